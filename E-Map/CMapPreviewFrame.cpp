#include "CMapPreviewFrame.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QGridLayout>

#include "VideoWnd/CVideoWnd.h"
#include "VideoWnd/VideoWndTypes.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CDialogTitle.h"

namespace {

constexpr int kFirstWindow = 393;
constexpr int kTitleHeight = 30;
constexpr int kCellParam = 6;
constexpr int kSubStream = 1;

} // namespace

CMapPreviewFrame::CMapPreviewFrame(QWidget *parent, int n, int, QString id)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog)
    , m_nNumber(n + 1)
    , m_strID(std::move(id))
{
    setObjectName(QStringLiteral("CMapPreviewFrame"));
    setMinimumSize(320, 210);
    setMaximumSize(QApplication::desktop()->size());
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pTitle = new CDialogTitle(this);
    m_pTitle->setFixedHeight(kTitleHeight);
    m_pTitle->initUI(CStyleManager::styleDir());
    m_pTitle->setTextColor(CStyleManager::titleTextColor());
    m_pTitle->setTitle(QString());
    layout->addWidget(m_pTitle, 0, 0, 1, 2);

    m_pVideoWnd = new CVideoWnd(this);
    m_pVideoWnd->setEventFilter(this);
    m_pVideoWnd->Init(WND_TYPE_MAP, 1, kCellParam);
    m_pVideoWnd->SetShowWndNum(1);
    m_pVideoWnd->SetActiveWnd(0);
    m_pVideoWnd->setWndProportionEnable(true);
    layout->addWidget(m_pVideoWnd, 1, 0, 1, 2);

    CGlobalLogic::Instance()->createPlayWindow(playWindow(n), m_pVideoWnd->GetHWND(0), 0);
    connect(m_pTitle, &CDialogTitle::closed, this, &CMapPreviewFrame::onClosed);
}

CMapPreviewFrame::~CMapPreviewFrame()
{
    // At exit the facade has ended first, and its library with it.
    if (!CGlobalLogic::exists())
        return;
    stopVideo();
    // The cell's surface goes with the frame: the play window lets go of it first.
    CGlobalLogic::Instance()->createPlayWindow(playWindow(m_nNumber - 1), nullptr, 0);
}

int CMapPreviewFrame::playWindow(int n)
{
    return kFirstWindow + n;
}

void CMapPreviewFrame::gainDeviceInfo(long device, QPoint place, int n, int channel)
{
    if (device < 0)
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    if (m_lDevice > 0 && m_lDevice != device && m_nChannel != channel)
        facade->stopRealPlayByWnd(playWindow(n), 0);
    setGeometry(place.x(), place.y(), 320, 210);

    Tulmo_DeviceInfo info = tarvik::defaultDeviceInfo();
    if (facade->getDeviceInfo(device, &info) > 0)
        m_pTitle->setTitle(QStringLiteral("%1 %2%3").arg(tarvik::fieldText(info.name), tr("Channel")).arg(channel + 1));

    void *cell = m_pVideoWnd->GetCurrentWnd();
    const int window = playWindow(n) + m_pVideoWnd->IndexFromHandle(cell);
    // Only a start the facade took counts as playing; a refused one is asked again next time.
    if (facade->startRealPlay(device, channel, window, kSubStream) > 0) {
        m_pVideoWnd->SetWndStatus(cell, 1);
        m_bPlaying = true;
    }
    m_lDevice = device;
    m_nChannel = channel;
}

void CMapPreviewFrame::onClosed()
{
    stopVideo();
    close();
}

void CMapPreviewFrame::stopVideo()
{
    if (m_lDevice > 0 && m_nChannel >= 0) {
        CGlobalLogic::Instance()->stopRealPlayByWnd(playWindow(m_nNumber - 1), 0);
        m_pVideoWnd->SetWndStatus(m_pVideoWnd->GetCurrentWnd(), 0);
        m_lDevice = 0;
        m_nChannel = 0;
    }
    m_bPlaying = false;
}
