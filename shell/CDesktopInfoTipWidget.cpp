/*
 * Draws the rounded tip with the count of unprocessed alarms and keeps it out of the way of the
 * program's windows. followWindow puts an event filter on the whole application; the filter runs
 * place() at once for the followed window and its free area, and through a zero timer for boxes.
 * place() takes a home position from placement() or from the last drag and lets clearOfBoxes()
 * shift it while boxes are shown. The operator's wish to see the tip is kept in m_bShown, apart
 * from the hiding that goes with a minimised window.
 */
#include "CDesktopInfoTipWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "CFuncWidgetManager.h"
#include "core/CStyleManager.h"
#include "ui_CDesktopInfoTipWidget.h"
#include "widgets/CBoxDialog.h"
#include "widgets/CTitleBar.h"
#include "widgets/WindowPlacement.h"

namespace {

// One for the program: the tip is a single window.
QPoint dragPosition;

// The program's boxes on show (dialogs and message boxes, not minimised).
QList<QWidget *> shownBoxes(const QWidget *tip)
{
    QList<QWidget *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != tip && window->isVisible() && qobject_cast<QDialog *>(window) && !window->isMinimized())
            boxes << window;
    }
    return boxes;
}

// What of a box the tip must never cover: its title bar, the window manager's or its own, and
// its buttons; in screen coordinates.
void keepClearOf(const QWidget *box, QVector<QRect> *keepClear)
{
    // A frame that starts above the area has a title strip of its own: frame top 100 and area top
    // 130 give a strip 30 high. With equal tops nothing is added here.
    const QRect frame = tarvik::windowFrame(box);
    const QRect area = tarvik::windowArea(box);
    if (area.top() > frame.top())
        *keepClear << QRect(frame.left(), frame.top(), frame.width(), area.top() - frame.top());
    if (const auto *boxDialog = qobject_cast<const CBoxDialog *>(box))
        *keepClear << QRect(area.left(), area.top(), area.width(), boxDialog->bandHeight() + 3);
    // mapTo gives the place within the box, so the area's corner is added: a button at (20, 200)
    // in an area starting at (300, 130) is kept clear at (320, 330).
    const auto onScreen = [&](const QWidget *child) {
        return QRect(area.topLeft() + child->mapTo(box, QPoint(0, 0)), child->size());
    };
    for (const CTitleBar *title : box->findChildren<CTitleBar *>()) {
        if (title->isVisible())
            *keepClear << onScreen(title);
    }
    for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisible())
            *keepClear << onScreen(button);
    }
}

// The style folder is read on the first call only, and start and stop act on this one shared
// movie.
QMovie *alarmMovie()
{
    // Lives as long as the program, like the tip's picture.
    static QMovie *movie = new QMovie(CStyleManager::styleDir() + QStringLiteral("/image/alarmtip.gif"));
    return movie;
}

} // namespace

CDesktopInfoTipWidget::CDesktopInfoTipWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , ui(new Ui::CDesktopInfoTipWidget)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("DesktopInfoTipWidget"));
    ui->labelMovie->setObjectName(QStringLiteral("DesktopInfoForwordMovie"));
    ui->labelMovie->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->labelInfo->setObjectName(QStringLiteral("DesktopInfoLabel"));

    QMovie *movie = alarmMovie();
    // The movie is started so that its first frame is loaded; the size of that frame sets the
    // tip's height.
    movie->start();
    const QSize pictureSize = movie->currentPixmap().size();
    movie->stop();
    ui->labelMovie->setMovie(movie);
    setFixedHeight(pictureSize.height());
    setToolTip(tr("Double click to see the messages"));
    tarvik::setStandsByItself(this);
    m_placeSoon.setSingleShot(true);
    // An interval of 0 fires once control is back in the event loop, and starting a pending timer
    // again restarts it, so a burst of starts ends in one place().
    m_placeSoon.setInterval(0);
    connect(&m_placeSoon, &QTimer::timeout, this, &CDesktopInfoTipWidget::place);

    CFuncWidgetManager *manager = CFuncWidgetManager::Instance();
    connect(this, &CDesktopInfoTipWidget::setActionText, manager, &CFuncWidgetManager::onSetActionText);
    connect(manager, &CFuncWidgetManager::setAlarmTipWidget, this, &CDesktopInfoTipWidget::onSetAlarmTipWidget);
}

CDesktopInfoTipWidget::~CDesktopInfoTipWidget() = default;

QString CDesktopInfoTipWidget::countText() const
{
    return ui->labelInfo->text();
}

QColor CDesktopInfoTipWidget::countColour() const
{
    return ui->labelInfo->palette().color(QPalette::WindowText);
}

QMovie *CDesktopInfoTipWidget::movie() const
{
    return alarmMovie();
}

// The first argument is not used. Zero and negative counts are both shown as a black "0" with the
// animation stopped.
void CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum(int, int unprocessed)
{
    QPalette palette = ui->labelInfo->palette();
    if (unprocessed > 0) {
        palette.setColor(QPalette::WindowText, Qt::red);
        ui->labelInfo->setPalette(palette);
        ui->labelInfo->setText(QString::number(unprocessed));
        alarmMovie()->start();
    } else {
        palette.setColor(QPalette::WindowText, Qt::black);
        ui->labelInfo->setPalette(palette);
        ui->labelInfo->setText(QStringLiteral("0"));
        alarmMovie()->stop();
    }
}

void CDesktopInfoTipWidget::onSetAlarmTipWidget()
{
    // The toggle goes by m_bShown, not by isVisible(), because the tip may be hidden only for as
    // long as its window is minimised. The emitted text names what the next click will do.
    if (m_bShown) {
        emit setActionText(tr("Show alarm tip"));
        hide();
        m_bShown = false;
    } else {
        emit setActionText(tr("Hide alarm tip"));
        show();
        m_bShown = true;
    }
}

void CDesktopInfoTipWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The grip point within the tip: a press at (1500, 90) on a tip at (1400, 70) stores (100,
        // 20), and a move to (1600, 190) then puts the tip at (1500, 170).
        dragPosition = event->globalPos() - frameGeometry().topLeft();
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        if (!m_pMenu) {
            m_pMenu = new QMenu(this);
            // The same slot as the tray entry, so hiding from here changes that entry's text too.
            m_pMenu->addAction(tr("Hide"), this, &CDesktopInfoTipWidget::onSetAlarmTipWidget);
        }
        m_pMenu->popup(event->globalPos());
    }
}

void CDesktopInfoTipWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit showFunction(FW_AlarmInfo);
}

void CDesktopInfoTipWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        move(event->globalPos() - dragPosition);
        m_bPlacedByHand = true;
        // Only a drag writes m_handPlace. When place() shifts the tip off a box this value stays,
        // and the tip can return to it.
        m_handPlace = pos();
        event->accept();
    }
}

QPoint CDesktopInfoTipWidget::placement(const QRect &desktop, const QSize &tip, const QRect &window,
                                        const QRect &freeArea)
{
    // x() + width() is used since QRect::right() is one less. A desktop 1920 wide at (0, 0) and a
    // tip 100 wide give the corner (1780, 70).
    const QPoint corner(desktop.x() + desktop.width() - tip.width() - 40, desktop.y() + 70);
    if (!QRect(corner, tip).intersects(window))
        return corner;
    // Against the right edge of the free area and centred in its height: an area of 300 x 80 at
    // (1000, 0) puts a 100 x 40 tip at (1200, 20). An empty area fails this test, which leaves the
    // corner even though the window lies under it.
    if (freeArea.width() >= tip.width() && freeArea.height() >= tip.height())
        return QPoint(freeArea.x() + freeArea.width() - tip.width(),
                      freeArea.y() + (freeArea.height() - tip.height()) / 2);
    return corner;
}

// Tries each pairing of candidate x and y values, drops those touching keepClear, and takes the
// least covered place, then the nearest to home. If none is left, the result is home.
QPoint CDesktopInfoTipWidget::clearOfBoxes(const QPoint &home, const QSize &tip, const QRect &desktop,
                                           const QVector<QRect> &boxes, const QVector<QRect> &keepClear)
{
    // Sums the overlap with each box, so a spot under two overlapping boxes counts twice.
    const auto covered = [&](const QRect &at) {
        qint64 area = 0;
        for (const QRect &box : boxes) {
            const QRect both = at & box;
            if (!both.isEmpty())
                area += qint64(both.width()) * both.height();
        }
        return area;
    };
    if (covered(QRect(home, tip)) == 0)
        return home;
    // The best places lie against an edge of what is in the way, or of the desktop.
    QVector<int> xs{home.x(), desktop.left(), desktop.right() + 1 - tip.width()};
    QVector<int> ys{home.y(), desktop.top(), desktop.bottom() + 1 - tip.height()};
    for (const QVector<QRect> *rects : {&boxes, &keepClear}) {
        for (const QRect &r : *rects) {
            // Both values make the tip touch the rectangle without overlapping it: for a tip 100
            // wide and a left edge at 500, x is 400 and the tip ends at 499.
            xs << r.left() - tip.width() << r.right() + 1;
            ys << r.top() - tip.height() << r.bottom() + 1;
        }
    }
    // Each value is tried once: one box with two keepClear rectangles gives at most 9 x values and
    // 9 y values, so 81 places.
    for (QVector<int> *edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    QPoint best = home;
    qint64 bestCovered = -1;
    qint64 bestDistance = 0;
    for (const int x : xs) {
        for (const int y : ys) {
            // The place is adjusted to the desktop before it is tested, so overlap and distance
            // are those of the place that would be returned.
            const QPoint at = tarvik::insideArea(QPoint(x, y), tip, desktop);
            const QRect place(at, tip);
            if (std::any_of(keepClear.begin(), keepClear.end(), [&](const QRect &r) { return r.intersects(place); }))
                continue;
            const qint64 area = covered(place);
            const QPoint way = at - home;
            // Squared distance is enough for comparing. The 64-bit type is needed because an
            // offset of 50000 squared is 2,500,000,000, more than a 32-bit int holds.
            const qint64 distance = qint64(way.x()) * way.x() + qint64(way.y()) * way.y();
            // A bestCovered of -1 means no place has been accepted yet. The comparisons are
            // strict, so of equal places the first one tried stays.
            if (bestCovered < 0 || area < bestCovered || (area == bestCovered && distance < bestDistance)) {
                best = at;
                bestCovered = area;
                bestDistance = distance;
            }
        }
    }
    return best;
}

void CDesktopInfoTipWidget::followWindow(QWidget *window, QWidget *freeArea)
{
    // Both are held as QPointer and turn null when the widget is destroyed. A null window leaves
    // the filter off, and place() then returns at once.
    m_pWindow = window;
    m_pFreeArea = freeArea;
    // The window, its free area and every box of the program are watched from here.
    qApp->removeEventFilter(this);
    if (window)
        qApp->installEventFilter(this);
    keepRoom();
    place();
}

void CDesktopInfoTipWidget::keepRoom()
{
    // The free area never gets narrower than the tip, however many tabs are open: the tip
    // always has a place there, off the page and off every button.
    if (m_pFreeArea)
        m_pFreeArea->setMinimumWidth(width());
}

void CDesktopInfoTipWidget::place()
{
    if (!m_pWindow)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans the screens of the whole virtual desktop, so the corner may lie
    // on another screen than the primary one.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    // A dragged tip skips placement() but still goes through clearOfBoxes() below.
    QPoint home = m_handPlace;
    if (!m_bPlacedByHand) {
        QRect free;
        if (m_pFreeArea && m_pFreeArea->isVisible())
            free = QRect(tarvik::windowArea(m_pWindow).topLeft() + m_pFreeArea->mapTo(m_pWindow, QPoint(0, 0)),
                         m_pFreeArea->size());
        home = placement(desktop, size(), tarvik::windowFrame(m_pWindow), free);
    }
    QVector<QRect> boxes;
    QVector<QRect> keepClear;
    for (const QWidget *box : shownBoxes(this)) {
        boxes << tarvik::windowFrame(box);
        keepClearOf(box, &keepClear);
    }
    move(clearOfBoxes(home, size(), desktop, boxes, keepClear));
}

bool CDesktopInfoTipWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Watching every object of the program: only these events can change the tip's place.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // watched is never null, so a destroyed window or free area cannot match here, and m_pWindow
    // is valid wherever it is used below.
    if (watched != m_pWindow && watched != m_pFreeArea) {
        // A box that comes, goes or moves, or the tip shown again.
        if (watched == this ? event->type() == QEvent::Show
                            : watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()
                                  && qobject_cast<QDialog *>(watched))
            m_placeSoon.start();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_pWindow && event->type() == QEvent::WindowStateChange) {
        if (m_pWindow->isMinimized()) {
            // Only a tip that was visible is marked, so restoring the window does not bring back
            // one the operator had hidden.
            if (isVisible()) {
                hide();
                m_bHiddenWithWindow = true;
            }
        } else if (m_bHiddenWithWindow) {
            m_bHiddenWithWindow = false;
            if (m_bShown)
                show();
        }
    }
    if (event->type() != QEvent::Hide)
        place();
    return QWidget::eventFilter(watched, event);
}

void CDesktopInfoTipWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
}

void CDesktopInfoTipWidget::resizeEvent(QResizeEvent *event)
{
    QBitmap shape(size());
    shape.fill(Qt::color0);
    {
        // The painter must be finished before the bitmap is used as a mask, hence the inner block.
        // Pixels of color1 stay visible; those of color0 are cut away.
        QPainter painter(&shape);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 27, 27);
        painter.fillPath(path, Qt::color1);
    }
    setMask(shape);
    // The tip's width may have changed, and the free area's minimum width follows it.
    keepRoom();
    QWidget::resizeEvent(event);
}
