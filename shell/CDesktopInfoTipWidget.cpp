#include "CDesktopInfoTipWidget.h"

#include <QBitmap>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QGuiApplication>
#include <QScreen>

#include "CFuncWidgetManager.h"
#include "core/CStyleManager.h"
#include "ui_CDesktopInfoTipWidget.h"

namespace {

// One for the program: the tip is a single window.
QPoint dragPosition;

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
    movie->start();
    const QSize pictureSize = movie->currentPixmap().size();
    movie->stop();
    ui->labelMovie->setMovie(movie);
    setFixedHeight(pictureSize.height());
    setToolTip(tr("Double click to see the messages"));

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
        dragPosition = event->globalPos() - frameGeometry().topLeft();
        event->accept();
    } else if (event->button() == Qt::RightButton) {
        if (!m_pMenu) {
            m_pMenu = new QMenu(this);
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
        event->accept();
    }
}

QPoint CDesktopInfoTipWidget::placement(const QRect &desktop, const QSize &tip, const QRect &window,
                                        const QRect &freeArea)
{
    const QPoint corner(desktop.x() + desktop.width() - tip.width() - 40, desktop.y() + 70);
    if (!QRect(corner, tip).intersects(window))
        return corner;
    if (freeArea.width() >= tip.width() && freeArea.height() >= tip.height())
        return QPoint(freeArea.x() + freeArea.width() - tip.width(),
                      freeArea.y() + (freeArea.height() - tip.height()) / 2);
    return corner;
}

void CDesktopInfoTipWidget::followWindow(QWidget *window, QWidget *freeArea)
{
    for (QWidget *watched : {m_pWindow.data(), m_pFreeArea.data()}) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_pWindow = window;
    m_pFreeArea = freeArea;
    for (QWidget *watched : {window, freeArea}) {
        if (watched)
            watched->installEventFilter(this);
    }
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
    if (!m_pWindow || m_bPlacedByHand)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    QRect free;
    if (m_pFreeArea && m_pFreeArea->isVisible())
        free = QRect(m_pFreeArea->mapToGlobal(QPoint(0, 0)), m_pFreeArea->size());
    move(placement(desktop, size(), m_pWindow->frameGeometry(), free));
}

bool CDesktopInfoTipWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pWindow && event->type() == QEvent::WindowStateChange) {
        if (m_pWindow->isMinimized()) {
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
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowStateChange:
        place();
        break;
    default:
        break;
    }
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
        QPainter painter(&shape);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 27, 27);
        painter.fillPath(path, Qt::color1);
    }
    setMask(shape);
    keepRoom();
    QWidget::resizeEvent(event);
}
