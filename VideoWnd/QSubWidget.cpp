/*
 * Lays out and drives one video cell: the render target, the title strip, the message label and
 * the fisheye tools are all children of this surface. Status reported by the render target sets
 * the playing and title-hidden flags, from which changePreportion derives the render target's
 * rectangle; the fisheye tools are then placed against that rectangle, so it must be up to date
 * first. Mouse input on the surface is translated into render target coordinates and passed on as
 * signals, while a still picture or idle background is painted by the surface itself.
 */
#include "QSubWidget.h"

#include <QLabel>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include "CVRToolWidget.h"
#include "CVideoFrame.h"
#include "core/CStyleManager.h"

namespace {

// On the steady clock, so that a clock change during the press does not count.
int heldMs(const QElapsedTimer &press)
{
    // The clock stays invalid until the first fisheye press inside the picture, and then the held
    // time counts as 0.
    return press.isValid() ? int(press.elapsed()) : 0;
}

} // namespace

// The title strip is created after the render target and so stacks above it. All children belong
// to Qt's parent ownership and need no delete in the destructor.
QSubWidget::QSubWidget(QWidget *parent, int index)
    : QFrame(parent)
    , m_frame(new CVideoFrame(this, 0))
    , m_index(index)
    , m_titleBar(new QWidget(this))
{
    setObjectName(QStringLiteral("QSubWidget"));
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);
    QSizePolicy policy = m_frame->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    m_frame->setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);

    connect(&m_hideTimer, &QTimer::timeout, this, &QSubWidget::onTimeOut);
    // The render target reports its own status and the drops it receives; the surface follows the
    // status and re-emits the drops for the page.
    connect(m_frame, &CVideoFrame::setWndStatus, this, &QSubWidget::SetWndStatus);
    connect(m_frame, &CVideoFrame::sig_setVRFishType, this, &QSubWidget::onSetVRFishType);
    connect(m_frame, &CVideoFrame::sig_openVideoByDrag, this, &QSubWidget::onOpenVideoByDrag);
    connect(m_frame, &CVideoFrame::sig_changeWndByDrag, this, &QSubWidget::onChangeWndByDrag);
    // Signal to signal: whatever the surface emits here, the render target emits again for its own
    // listeners, so mouse handling needs no direct call into it.
    connect(this, &QSubWidget::sig_setVRMountAndShapeType, m_frame, &CVideoFrame::sig_setVRMountAndShapeType);
    connect(this, &QSubWidget::sig_vrMouseEventType, m_frame, &CVideoFrame::sig_vrMouseEventType);

    m_titleBar->setFixedHeight(kTitleHeight);
    m_titleBar->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:0px;}"));
    // Without its own cursor the strip would inherit the pointing hand set on the surface.
    m_titleBar->setCursor(Qt::ArrowCursor);
    m_titleBar->hide();
}

QSubWidget::~QSubWidget()
{
    // Only the still picture is owned here; the background set through setBackground is borrowed
    // and must outlive its use by this cell.
    delete m_heldPicture;
}

void *QSubWidget::GetFrameHWND() const
{
    // The void pointer drops the type: it holds a CVideoFrame address, and only a cast back to
    // CVideoFrame * is valid, not one to a base class.
    return m_frame;
}

void QSubWidget::initWndType(_WND_TYPE type)
{
    m_wndType = type;
    // Only a tour layout cell shows no video; map previews show theirs like the others.
    if (type == WND_TYPE_TOUR) {
        m_frame->hide();
        setAcceptDrops(true);
    }
}

int QSubWidget::heightForWidth(int width) const
{
    // Keeps 4:3, rounded down: 640 gives 480, 250 gives 187.
    return int(width / 4.0 * 3);
}

// ---- Status and layout ----

void QSubWidget::SetWndStatus(int nStatus)
{
    // Any status but 0 counts as playing. Statuses 2 and 3 also hide the title strip, and only 3
    // puts the render target in mode 1.
    m_playing = nStatus != 0;
    m_titleBar->setVisible(m_playing);
    m_frame->setMode(nStatus == 3 ? 1 : 0);
    if (nStatus == 2) {
        m_titleHidden = true;
        m_titleBar->hide();
        changePreportion();
    } else if (nStatus == 3) {
        m_titleHidden = true;
        m_titleBar->hide();
    } else {
        // The flag must change before changePreportion, which reads it to decide whether the
        // strip's height is taken off the picture area.
        m_titleHidden = false;
        changePreportion();
    }
    if (!m_playing)
        m_frame->update();
}

void QSubWidget::setWndProportionEnable(bool on)
{
    if (on == m_proportionEnabled)
        return;
    m_proportionEnabled = on;
    changePreportion();
}

void QSubWidget::setWndProportion(double ratio)
{
    // The ratio is width divided by height. It is stored even while fixed proportions are off and
    // takes effect once they are enabled; 0 fills the area.
    m_ratio = ratio;
    changePreportion();
}

void QSubWidget::setWndRealProportionEnable(bool on)
{
    m_realRatioEnabled = on;
    if (on) {
        // Switching on replaces the current ratio with the remembered real one; switching off
        // leaves the ratio in use as it is.
        m_ratio = m_realRatio;
        changePreportion();
    }
}

void QSubWidget::setWndRealProportion(double ratio)
{
    if (m_realRatioEnabled) {
        m_ratio = ratio;
        changePreportion();
    }
    // Remembered even while the real ratio is not in use, so that enabling it later starts from
    // the latest value.
    m_realRatio = ratio;
}

// Fits the picture into the area below the title strip. A 640 x 320 surface with a 20 pixel strip
// leaves 300 rows; ratio 1.5 gives 450 x 300 at (95, 20). When that width does not fit, the width
// decides instead: a 400 x 320 surface at ratio 2 would need 600 columns, so it gets 400 x 200 at
// (0, 70).
void QSubWidget::changePreportion()
{
    const int W = width();
    const int H = height();
    const int T = m_titleHidden ? 0 : m_titleBar->height();
    const int area = qMax(0, H - T);
    const double r = m_ratio;
    QRect target(0, T, W, area);
    if (m_proportionEnabled && r != 0.0) {
        const int w = int(r * area);
        if (w <= W) {
            target = QRect((W - w) / 2, T, w, area);
        } else {
            const int h = int(W / r);
            target = QRect(0, T + (area - h) / 2, W, h);
        }
    }
    // The fixed size is renewed on every layout; a surface smaller than the strip gives 0 rather
    // than a negative size.
    m_frame->setFixedSize(qMax(0, target.width()), qMax(0, target.height()));
    m_frame->move(target.topLeft());
    if (m_proportionEnabled)
        moveVRWidget(true, true);
}

void QSubWidget::resizeEvent(QResizeEvent *event)
{
    // The render target's new rectangle comes first, since the fisheye tools take both their size
    // class and their position from it.
    changePreportion();
    placeMessage();
    QFrame::resizeEvent(event);
    if (m_fishType != 0) {
        ChangedVRWidgetSize();
        moveVRWidget(true, true);
    }
}

void QSubWidget::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    if (m_active && m_playing)
        m_titleBar->show();
}

void QSubWidget::setActive(bool bActive, bool)
{
    // Recorded even when the strip is hidden, because other handlers test it; only the strip's
    // visibility and stacking are skipped.
    m_active = bActive;
    if (m_titleHidden)
        return;
    m_titleBar->setVisible(m_playing);
    if (bActive)
        m_titleBar->raise();
}

void QSubWidget::onTimeOut()
{
    m_hideTimer.stop();
    if (m_titleBar->isVisible() && !(QApplication::mouseButtons() & Qt::LeftButton) && m_active)
        m_titleBar->hide();
}

// The two results use different coordinates: the returned rectangle is relative to the surface,
// while topLeft, which may be null, receives the global screen position.
QRect QSubWidget::GetFrameRect(QPoint *topLeft) const
{
    if (topLeft)
        *topLeft = m_frame->mapToGlobal(QPoint(0, 0));
    return m_frame->geometry();
}

// ---- Pictures and text ----

void QSubWidget::Refresh()
{
    update();
}

void QSubWidget::SetMessage(const QString &text)
{
    // The label is created with the first text that is not empty, then reused; an empty text hides
    // it.
    m_message = text;
    // The render target covers the surface and draws over whatever the surface paints: the
    // text lies in a label above it.
    if (!m_messageLabel && !text.isEmpty()) {
        m_messageLabel = new QLabel(this);
        m_messageLabel->setObjectName(QStringLiteral("SurfaceMessage"));
        m_messageLabel->setAlignment(Qt::AlignCenter);
        // A refusal's reason is longer than a line of the cell.
        m_messageLabel->setWordWrap(true);
        // Clicks over the text must reach the widgets below it, or a message would block selecting
        // and dragging the cell.
        m_messageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_messageLabel->setStyleSheet(QStringLiteral("QLabel{color:rgb(255,255,255);background:transparent;}"));
    }
    if (m_messageLabel) {
        m_messageLabel->setText(text);
        placeMessage();
        m_messageLabel->setVisible(!text.isEmpty());
        m_messageLabel->raise();
    }
    update();
}

void QSubWidget::placeMessage()
{
    if (!m_messageLabel)
        return;
    QFont font = m_messageLabel->font();
    // The text grows with the cell: 500 pixels give 20 points. Below 25 pixels the quotient is 0,
    // which is no valid point size, so the font keeps its size.
    if (width() / 25 > 0)
        font.setPointSize(width() / 25);
    font.setWeight(63);
    m_messageLabel->setFont(font);
    m_messageLabel->setGeometry(rect());
}

void QSubWidget::StatPicture(const QString &path)
{
    if (!path.isEmpty() && !m_heldPicture) {
        m_heldPicture = new QImage;
        m_frame->hide();
    }
    update();
}

void QSubWidget::StopPicture()
{
    // Nulling the pointer matters as much as the delete: it lets PaintOpen take a new picture and
    // the idle background show again.
    delete m_heldPicture;
    m_heldPicture = nullptr;
    m_frame->show();
    update();
}

// Expects tightly packed rows of width * 3 bytes. A picture already held is kept, so a new one is
// accepted only after StopPicture; null data or an empty size stores nothing.
void QSubWidget::PaintOpen(const uchar *data, int width, int height)
{
    // Copied: the caller's buffer need not outlive this call.
    if (!m_heldPicture && data && width > 0 && height > 0)
        m_heldPicture = new QImage(QImage(data, width, height, width * 3, QImage::Format_RGB888).copy());
    update();
}

bool QSubWidget::ShowPlaybackPicture(const QString &path)
{
    return m_frame->ShowPlaybackPicture(path);
}

void QSubWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_heldPicture)
        painter.drawImage(rect().adjusted(2, 2, -2, -2), *m_heldPicture);
    // The background appears only in an idle cell without a still picture, and not in decoder or
    // tour cells.
    if (!m_playing && m_wndType != WND_TYPE_DECODER && m_wndType != WND_TYPE_TOUR && !m_heldPicture && m_background
        && !m_background->isNull())
        painter.drawImage(rect(), *m_background);
}

// ---- Floating ----

void QSubWidget::setFloating(bool floating)
{
    if (floating) {
        // The position must be read before the flags change: setWindowFlags reparents and hides
        // the widget, which is also why both branches show it again.
        const QPoint where = mapToGlobal(QPoint(0, 0));
        setWindowFlags(Qt::Window);
        move(where);
        showNormal();
    } else {
        setWindowFlags(Qt::Widget);
        show();
    }
    m_floating = floating;
    emit floatingChanged(floating);
}

// ---- Mouse ----

bool QSubWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Observes without consuming: the base filter returns false, so the render target still gets
    // its events.
    return QFrame::eventFilter(watched, event);
}

QPoint QSubWidget::framePoint(const QPoint &surfacePos) const
{
    return surfacePos - m_frame->pos();
}

bool QSubWidget::insideFrame(const QPoint &p) const
{
    // The first row and column are excluded: for a width of 400, x runs from 1 to 399.
    return p.x() > 0 && p.x() < m_frame->width() && p.y() > 0 && p.y() < m_frame->height();
}

void QSubWidget::startDrag()
{
    emit sig_startDrag();
}

void QSubWidget::mousePressEvent(QMouseEvent *event)
{
    // Sent for every button and before anything else, so listeners know which cell is meant before
    // a right click or fisheye signal arrives.
    emit action(this);
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        m_dragStarted = false;
        m_pressPos = event->pos();
        if (m_fishType != 0) {
            const QPoint p = framePoint(event->pos());
            if (insideFrame(p)) {
                // The clock and the start point are taken together; later type 3 events report
                // distance and time from here.
                m_vrPressClock.start();
                m_vrPressPoint = p;
                emit sig_vrMouseEventType(0, p.x(), p.y(), 0);
            } else {
                m_vrPressPoint = event->pos();
            }
        }
    } else if (event->button() == Qt::RightButton) {
        emit sig_rightBtnClick();
    }
    QFrame::mousePressEvent(event);
}

void QSubWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftDown = false;
        if (m_fishType != 0) {
            const QPoint p = framePoint(event->pos());
            if (insideFrame(p)) {
                const int held = heldMs(m_vrPressClock);
                // The gesture's total goes out before the release itself. Pressed at (100, 80) and
                // released 200 ms later at (160, 50), it sends type 3 with (60, -30, 200), then
                // type 1 with (160, 50, 0).
                emit sig_vrMouseEventType(3, p.x() - m_vrPressPoint.x(), p.y() - m_vrPressPoint.y(), held);
                emit sig_vrMouseEventType(1, p.x(), p.y(), 0);
            }
        }
    }
    QFrame::mouseReleaseEvent(event);
}

void QSubWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit action(this);
    if (event->button() == Qt::LeftButton)
        emit DoubleClickVideoWidget(m_index);
    QFrame::mouseDoubleClickEvent(event);
}

void QSubWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Both tests are needed: the button must be down now, and its press must have begun on this
    // surface.
    if ((event->buttons() & Qt::LeftButton) && m_leftDown) {
        if (m_fishType != 0) {
            const QPoint p = framePoint(event->pos());
            if (insideFrame(p)) {
                emit sig_vrMouseEventType(2, p.x(), p.y(), 0);
            } else {
                // The negative time tells a drag that left the picture from the release inside it,
                // which sends the same type with a time of 0 or more.
                const int held = -heldMs(m_vrPressClock);
                emit sig_vrMouseEventType(3, p.x() - m_vrPressPoint.x(), p.y() - m_vrPressPoint.y(), held);
            }
        }
        // One drag per press: the page's drag takes the rest of the gesture.
        if (!m_dragStarted && (event->pos() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragStarted = true;
            startDrag();
        }
    }
    QFrame::mouseMoveEvent(event);
}

void QSubWidget::wheelEvent(QWheelEvent *event)
{
    if (m_fishType != 0) {
        const QPoint p = framePoint(event->position().toPoint());
        if (insideFrame(p))
            emit sig_vrMouseEventType(4, p.x(), p.y(), event->angleDelta().y());
    }
    // Accepted in every case, so the wheel does not travel on to a parent widget.
    event->accept();
}

// ---- Drops relayed from the render target ----

void QSubWidget::onOpenVideoByDrag(long device, int channel)
{
    emit sig_openVideoByDrag(device, channel);
}

void QSubWidget::onChangeWndByDrag(int window)
{
    emit sig_changeWndByDrag(window);
}

// ---- Fisheye controls ----

void QSubWidget::onSetVRFishType(int nType, int mount, int shape)
{
    // Type 0 ends fisheye mode. The pointers are cleared because layout and later calls test them
    // to learn whether the tools exist.
    if (nType == 0) {
        delete m_vrButton;
        m_vrButton = nullptr;
        delete m_vrTool;
        m_vrTool = nullptr;
        m_fishType = 0;
        return;
    }
    bool created = false;
    if (!m_vrButton && nType != m_fishType) {
        m_vrButton = new QToolButton(this);
        m_vrButton->setFixedSize(20, 20);
        m_vrButton->setFocusPolicy(Qt::TabFocus);
        m_vrButton->setToolTip(tr("VR Tools"));
        m_vrButton->setAutoFillBackground(true);
        m_vrButton->setObjectName(QStringLiteral("VRTool"));
        // Set on the surface, not on the button; the object name in the selectors limits the rules
        // to the fisheye button.
        setStyleSheet(QStringLiteral(
                          "QToolButton#VRTool{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
                          "border-image:url(%1/Lentiq/VR_Tool_Normal.png)}"
                          "QToolButton#VRTool:hover{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
                          "border-image:url(%1/Lentiq/VR_Tool_Select.png)}"
                          "QToolButton#VRTool:press{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
                          "border-image:url(%1/Lentiq/VR_Tool_Select.png)}"
                          "QToolButton#VRTool:checked{border:0px;background: transparent;background-color:rgba(0,0,0,200);"
                          "border-image:url(%1/Lentiq/VR_Tool_Select.png);}")
                          .arg(CStyleManager::styleDir() + QStringLiteral("/icons")));
        m_vrButton->setCheckable(true);
        m_vrButton->setChecked(false);
        moveVRWidget(true, false);
        m_vrButton->show();
        connect(m_vrButton, &QToolButton::clicked, this, &QSubWidget::onBtnVRTool);
        created = true;
    }
    if (!m_vrTool && nType != m_fishType) {
        m_fishType = nType;
        m_vrTool = new CVRToolWidget(nType, mount, shape, this);
        // Choices in the tool bar go straight to the render target's signal, without passing
        // through the surface.
        connect(m_vrTool, &CVRToolWidget::sig_setVRMountAndShapeType, m_frame, &CVideoFrame::sig_setVRMountAndShapeType);
        // Size before position: the tool bar is aligned by its height, so moving it first would
        // leave it misplaced.
        ChangedVRWidgetSize();
        moveVRWidget(true, true);
        m_vrTool->hide();
        created = true;
    }
    // With the tools already there, a call only refreshes the mount and shape shown.
    if (!created && m_vrTool)
        m_vrTool->setShowType(mount, shape);
    m_fishType = nType;
}

void QSubWidget::onBtnVRTool(bool checked)
{
    if (!m_vrTool)
        return;
    if (checked) {
        // The tool bar is placed again before it appears; the button itself stays where it is.
        moveVRWidget(false, true);
        m_vrTool->show();
        m_vrTool->raise();
    } else {
        m_vrTool->hide();
    }
}

void QSubWidget::ChangedVRWidgetSize()
{
    if (!m_vrButton || !m_vrTool)
        return;
    // Pictures narrower than 240 pixels get half-size tools: at 239 the button is 10 x 10 and a
    // kind 1 bar 20 high, at 240 they are 20 x 20 and 40.
    const bool small = m_frame->width() < 240;
    const int kind = m_vrTool->getVRType();
    m_vrButton->setFixedSize(small ? QSize(10, 10) : QSize(20, 20));
    m_vrTool->changedBtnSize(small ? 1 : 0);
    m_vrTool->adjustSize();
    if (kind == 1)
        m_vrTool->setFixedHeight(small ? 20 : 40);
    else if (kind == 2)
        m_vrTool->setFixedHeight(small ? 10 : 20);
    if (!m_vrTool->isHidden()) {
        m_vrTool->hide();
        m_vrTool->show();
    }
}

void QSubWidget::moveVRWidget(bool button, bool toolBar)
{
    // Both are children of this surface: the picture's bottom-left corner in its coordinates.
    const QRect f = m_frame->geometry();
    if (button && m_vrButton) {
        // isHidden tells the button's own state; isVisible would also be false while the whole
        // surface is not shown, and the button would then stay hidden.
        const bool shown = !m_vrButton->isHidden();
        m_vrButton->hide();
        m_vrButton->move(f.x(), f.y() + f.height() - m_vrButton->height());
        if (shown)
            m_vrButton->show();
        m_vrButton->raise();
    }
    if (toolBar && m_vrTool && m_vrButton) {
        // The bar stands right of the button with bottoms level. For a 400 x 300 picture at (0,
        // 20), a 20 pixel button goes to (0, 300) and a bar 40 high to (20, 280).
        m_vrTool->move(m_vrButton->x() + m_vrButton->width(),
                       m_vrButton->y() + m_vrButton->height() - m_vrTool->height());
        m_vrTool->update();
    }
}
