#include "CDisplayWidget.h"

#include "CVideoFrame.h"
#include "facade/CGlobalLogic.h"
#include "shell/FancyMessageBox.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QThread>
#include <cmath>

CDisplayWidget::CDisplayWidget(QWidget *parent, int wndType, int baseWnd, int shownCount)
    : QWidget(parent)
    , m_grid(new QWidget(this))
    , m_gridLayout(new QGridLayout(m_grid))
    , m_base(baseWnd)
    , m_kind(wndType)
    , m_parent(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_grid->setObjectName(QStringLiteral("CVideoWnd"));
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(1);
    layout->addWidget(m_grid);
    m_grid->installEventFilter(this);

    m_shown = qBound(1, shownCount, kMaxWindows);
    ensureCells(m_shown);
    for (int w = m_base; w < m_base + m_shown; ++w)
        registerWindow(w);
    layoutCells();
    connect(this, &CDisplayWidget::changeWindowMode, this, &CDisplayWidget::setWindowMode);
}

void CDisplayWidget::ensureCells(int count)
{
    while (m_cells.size() < count) {
        Cell cell;
        cell.frame = new CVideoFrame(m_grid, 0);
        cell.frame->installEventFilter(this);
        m_cells.append(cell);
    }
}

void CDisplayWidget::registerWindow(int window)
{
    const int index = window - m_base;
    if (index < m_registered || index >= m_cells.size())
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    facade->createPlayWindow(window, m_cells[index].frame, m_kind == 2);
    m_registered = index + 1;
    long device = 0;
    int channel = 0;
    if (facade->getWindowChannelInfo(window, &device, &channel) > 0)
        onOpenVideo(window, device | (long(channel) << 24));
}

void CDisplayWidget::layoutCells()
{
    const int columns = qMax(1, int(std::ceil(std::sqrt(double(m_shown)))));
    for (int i = 0; i < m_cells.size(); ++i) {
        CVideoFrame *frame = m_cells[i].frame;
        m_gridLayout->removeWidget(frame);
        if (i < m_shown) {
            m_gridLayout->addWidget(frame, i / columns, i % columns);
            frame->show();
        } else {
            frame->hide();
        }
    }
}

void CDisplayWidget::setWindowMode(int n)
{
    n = qBound(1, n, kMaxWindows);
    CGlobalLogic *facade = CGlobalLogic::Instance();
    facade->setPlaySDKRender(m_base, m_base + n, true);
    facade->setPlaySDKRender(m_base + n, m_base + kMaxWindows, false);
    if (m_shown > n)
        m_active = 0;
    m_shown = n;
    ensureCells(n);
    layoutCells();
    for (int w = m_base + m_registered; w < m_base + n; ++w)
        registerWindow(w);
}

CDisplayWidget::Cell *CDisplayWidget::cellOf(int window)
{
    const int index = window - m_base;
    return index >= 0 && index < m_cells.size() ? &m_cells[index] : nullptr;
}

void CDisplayWidget::onOpenVideo(int window, long param)
{
    if (Cell *cell = cellOf(window)) {
        cell->status = 1;
        cell->param = param;
        cell->frame->update();
    }
}

void CDisplayWidget::onCloseVideo(int window)
{
    QThread::usleep(1000);
    if (Cell *cell = cellOf(window)) {
        cell->status = 0;
        cell->param = 0;
        cell->frame->VideoEnd();
        cell->frame->update();
    }
}

long CDisplayWidget::GetVideoParam(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells[index].param : 0;
}

bool CDisplayWidget::IsCurrentWndPlaying() const
{
    return m_active >= 0 && m_active < m_cells.size() && m_cells[m_active].status == 1;
}

bool CDisplayWidget::IsChannelPlaying(long device, int channel) const
{
    for (int i = 0; i < m_shown && i < m_cells.size(); ++i) {
        const Cell &cell = m_cells[i];
        if (cell.status == 1 && (cell.param & 0xFFFFFF) == device && (cell.param >> 24) == channel)
            return true;
    }
    return false;
}

void CDisplayWidget::onActiveWnd(int index)
{
    if (index >= 0 && index < m_shown)
        m_active = index;
}

void CDisplayWidget::ActiveNext(bool)
{
    m_active = m_active + 1 >= m_shown ? 0 : m_active + 1;
    emit activeWnd(m_active);
}

void CDisplayWidget::onShowFullScreen(bool on)
{
    m_fullScreen = on;
    if (on) {
        m_grid->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint);
        const QRect screen = QApplication::desktop()->screenGeometry(m_parent ? m_parent : this);
        m_grid->setMaximumSize(screen.size());
        m_grid->move(screen.topLeft());
        m_grid->showMaximized();
        m_grid->raise();
        FancyMessageBox::showMessage(tr("Press the key 'ESC' to exit the full screen"));
    } else {
        m_grid->setWindowFlags(Qt::WindowFlags());
        m_grid->setMaximumSize(4096, 4096);
        m_grid->show();
    }
}

bool CDisplayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress && m_grid->isMaximized()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        onShowFullScreen(false);
        emit setWndModeNum();
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < m_shown && i < m_cells.size(); ++i) {
            if (watched == m_cells[i].frame) {
                m_active = i;
                emit activeWnd(i);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
