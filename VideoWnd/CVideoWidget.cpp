/*
 * Builds one cell of the video grid: a painted border, a title strip and a surface whose frame
 * address serves as the cell's handle. Input from the surface arrives in the slots below and
 * leaves again as signals that carry this handle, in several cases after sig_activWnd so that the
 * grid can make the cell current first. Commands run the other way, some straight to the surface
 * and some through the cell's own signals to virtual slots that a derived cell may override.
 */
#include "CVideoWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "CVideoFrame.h"
#include "QSubWidget.h"
#include "core/CStyleManager.h"

// The surface must come first, because the title strip is taken from it and the handle is read
// from its frame.
CVideoWidget::CVideoWidget(QWidget *parent, int index, int nParam, _WND_TYPE type)
    : QFrame(parent)
    , m_surface(nullptr)
    , m_index(index)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setObjectName(QStringLiteral("CVideoWidget"));

    m_outerLayout = new QVBoxLayout(this);
    m_outerLayout->setSpacing(1);
    m_outerLayout->setContentsMargins(0, 0, 0, 0);

    m_surface = new QSubWidget(this, index);
    m_titleStrip = m_surface->titleBar();
    // The strip's events now pass through eventFilter, where a derived cell can pick them up.
    m_titleStrip->installEventFilter(this);
    m_surface->initWndType(type);
    // The strip changes from 6 upwards; a value of 5 leaves it as the surface made it.
    if (nParam > 5) {
        m_titleStrip->setAttribute(Qt::WA_TranslucentBackground);
        m_titleStrip->setWindowOpacity(0.5);
    }

    m_titleLayout = new QHBoxLayout(m_titleStrip);
    m_titleLayout->setSpacing(1);
    m_titleLayout->setContentsMargins(0, 0, 0, 0);
    m_titleLabel = new QLabel(m_titleStrip);
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel{color:white;background:rgba(0,0,0,0)}"));
    m_titleLayout->addWidget(m_titleLabel);

    // The one-pixel margin keeps the surface off the edge where paintEvent draws the border;
    // without it the surface would cover the line.
    m_innerLayout = new QVBoxLayout;
    m_innerLayout->setContentsMargins(1, 1, 1, 1);
    m_innerLayout->addWidget(m_surface);
    m_outerLayout->addLayout(m_innerLayout);
    // Set only here, so the cell answers to one handle for its whole life, whatever page it is
    // moved to.
    m_handle = m_surface->frame();

    connect(m_surface, &QSubWidget::action, this, &CVideoWidget::slot_onMousePress);
    connect(m_surface, &QSubWidget::sig_rightBtnClick, this, &CVideoWidget::slot_OnMouseRightClick);
    connect(m_surface, &QSubWidget::DoubleClickVideoWidget, this, &CVideoWidget::slot_dbVideoWidget);
    connect(m_surface, &QSubWidget::floatingChanged, this, &CVideoWidget::slot_OnFloatingChanged);
    connect(m_surface, &QSubWidget::sig_openVideoByDrag, this, &CVideoWidget::slot_OnOpenVideoByDrag);
    connect(m_surface, &QSubWidget::sig_changeWndByDrag, this, &CVideoWidget::slot_OnChangeWndByDrag);
    connect(m_surface, &QSubWidget::sig_startDrag, this, &CVideoWidget::slot_OnStartDrag);
    // Virtual handlers run whoever raises the signal.
    connect(this, &CVideoWidget::sig_setBtnCheck, this, &CVideoWidget::slot_setBtnCheck);
    connect(this, &CVideoWidget::sig_resetWnd, this, &CVideoWidget::slot_resetWnd);
    connect(this, &CVideoWidget::sig_wndMesInfo, this, &CVideoWidget::slot_wndMesInfo);
}

// ---- Virtual operations ----

void CVideoWidget::OnActive(bool bActive, bool bShow)
{
    // A repeated call with the same state ends here, even when bShow differs, so the surface hears
    // of real changes only.
    if (bActive == m_active)
        return;
    m_active = bActive;
    m_surface->setActive(bActive, bShow);
    // Only the border ring changes.
    update(QRegion(rect()) - QRegion(rect().adjusted(2, 2, -2, -2)));
}

// QWidget's function of this name is not virtual: a call through a QWidget pointer would set the
// cell itself instead of the frame.
void CVideoWidget::setAcceptDrops(bool on)
{
    m_surface->frame()->setAcceptDrops(on);
}

// As with setAcceptDrops, the pointer type decides which function runs. A filter given here sees
// the frame's events, not those of the cell.
void CVideoWidget::installEventFilter(QObject *filter)
{
    m_surface->frame()->installEventFilter(filter);
}

void CVideoWidget::SetFishEyeEnable(bool, int) {}

void CVideoWidget::OnChangeProportion(int) {}

void CVideoWidget::SetWndTitle(const QString &title)
{
    m_titleLabel->setText(title);
}

// Does nothing for a plain cell; a derived cell with checkable buttons overrides it and is reached
// through the connection made in the constructor.
void CVideoWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CVideoWidget::slot_resetWnd()
{
    m_surface->Refresh();
    m_titleLabel->setText(QString());
}

// Message types other than title and text, such as WND_MSG_SPEED and WND_MSG_PROGRESS, have no
// effect unless an override handles them.
void CVideoWidget::slot_wndMesInfo(WndMessage_type type, int, QString text)
{
    if (type == WND_MSG_TITLE)
        m_titleLabel->setText(text);
    else if (type == WND_MSG_TEXT)
        m_surface->SetMessage(text);
}

// ---- Operations ----

void CVideoWidget::reportButton(Btn_Type_EX button)
{
    // With a direct connection the grid has already switched its active handle when the button
    // signal follows, so a listener asking for the current window gets this cell.
    emit sig_activWnd(m_handle);
    emit sig_OnBtnClick(m_handle, button);
}

// Going through a signal means that a call from another thread is queued to the cell's thread,
// while a call from the cell's own thread has run slot_resetWnd by the time it returns.
void CVideoWidget::ResetWindow()
{
    emit sig_resetWnd();
}

void CVideoWidget::RefreshWnd()
{
    update();
}

void CVideoWidget::SetBtnCheck(Btn_Type_EX button, bool checked)
{
    emit sig_setBtnCheck(button, checked);
}

void CVideoWidget::SetWndMessage(WndMessage_type type, int value, const QString &text)
{
    emit sig_wndMesInfo(type, value, text);
}

void CVideoWidget::SetWndStatus(int status)
{
    m_surface->SetWndStatus(status);
}

void CVideoWidget::updateWnd()
{
    m_surface->update();
    // The frame is a widget of its own and is asked to repaint separately from the surface around
    // it.
    m_surface->frame()->update();
}

void CVideoWidget::StatPicture(const QString &path)
{
    m_surface->StatPicture(path);
}

void CVideoWidget::StopPicture()
{
    m_surface->StopPicture();
}

void CVideoWidget::setWndProportionEnable(bool on)
{
    m_surface->setWndProportionEnable(on);
}

void CVideoWidget::setWndProportion(double ratio)
{
    m_surface->setWndProportion(ratio);
}

void CVideoWidget::setWndRealProportion(double ratio)
{
    m_surface->setWndRealProportion(ratio);
}

void CVideoWidget::setWndRealProportionEnable(bool on)
{
    m_surface->setWndRealProportionEnable(on);
}

void CVideoWidget::moveTitlebar()
{
    // Only the active cell brings its strip to the top left corner and above its sibling widgets.
    if (!m_active)
        return;
    m_titleStrip->move(0, 0);
    m_titleStrip->raise();
}

bool CVideoWidget::isFloating() const
{
    return m_surface->isFloating();
}

QRect CVideoWidget::GetFrameRect(QPoint *topLeft) const
{
    return m_surface->GetFrameRect(topLeft);
}

bool CVideoWidget::IsPlaying() const
{
    return m_surface->isPlaying();
}

bool CVideoWidget::ShowPlaybackPictrue(const QString &path)
{
    return m_surface->ShowPlaybackPicture(path);
}

int CVideoWidget::getWndType() const
{
    return m_surface->getWndType();
}

// ---- Slots from the surface ----

void CVideoWidget::setSubFloating(bool floating)
{
    m_surface->setFloating(floating);
}

void CVideoWidget::slot_onMousePress(QSubWidget *)
{
    emit sig_activWnd(m_handle);
}

void CVideoWidget::slot_OnMouseRightClick()
{
    emit sig_activWnd(m_handle);
    emit sig_OnMouseRightBtnClick(m_handle);
}

void CVideoWidget::slot_dbVideoWidget()
{
    emit sig_dbWndclick(m_handle);
}

void CVideoWidget::slot_OnFloatingChanged(bool floating)
{
    emit floatingChanged(m_handle, floating);
}

void CVideoWidget::slot_OnChangeProtortion(int choice)
{
    // The mark is used up by the first choice that arrives: a change made by code does not
    // activate the cell, the next one by the user does. The choice itself is reported in both
    // cases.
    if (m_proportionSetByCode)
        m_proportionSetByCode = false;
    else
        emit sig_activWnd(m_handle);
    emit sig_ChangeProtortion(m_handle, choice);
    setFocus();
}

void CVideoWidget::slot_OnChangeFishMode(int mode)
{
    emit sig_activWnd(m_handle);
    emit sig_ChangeFishMode(m_handle, mode);
    setFocus();
}

void CVideoWidget::slot_OnOpenVideoByDrag(long lDevId, int nChannel)
{
    emit sig_activWnd(m_handle);
    emit sig_openVideoByDrag(m_handle, lDevId, nChannel);
}

void CVideoWidget::slot_OnChangeWndByDrag(int nDragWndNo)
{
    emit sig_changeWndByDrag(m_handle, nDragWndNo);
}

void CVideoWidget::slot_OnStartDrag()
{
    emit sig_startDragFrame(m_handle);
}

// ---- Events ----

bool CVideoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The base class returns false, so watched events continue to the strip.
    return QFrame::eventFilter(watched, event);
}

void CVideoWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(CStyleManager::color(m_active ? 25 : 26));
    // A one-pixel pen draws on the right and bottom edge as well, hence the -1: a cell 100 wide
    // gets its lines at x = 0 and x = 99.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CVideoWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The strip keeps its height and is 4 pixels narrower than the cell; a cell under 4 pixels
    // wide gives 0, never a negative size.
    m_titleStrip->setFixedSize(qMax(0, width() - 4), m_titleStrip->height());
}

void CVideoWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Back from floating, the surface returns to its place.
    if (!m_surface->isFloating() && m_innerLayout->indexOf(m_surface) < 0)
        m_innerLayout->addWidget(m_surface);
}

void CVideoWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    // An explicit hide outlasts the cell's own: when the cell is shown again, the strip stays
    // hidden until something shows it.
    m_titleStrip->hide();
}
