/*
 * Runs one timer whose ticks walk the list of playing windows and ask the facade for a bitmap of
 * each. onAutoCapture starts, restarts or stops it, and m_timerId, where -1 means no timer, is the
 * state it shares with timerEvent.
 */
#include "CAutoCapture.h"

#include <QDateTime>
#include <QTimerEvent>

#include "core/CGlobalData.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"

CAutoCapture *CAutoCapture::m_pInstance = nullptr;

CAutoCapture *CAutoCapture::Instance()
{
    if (!m_pInstance)
        m_pInstance = new CAutoCapture;
    return m_pInstance;
}

void CAutoCapture::UnInstance()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CAutoCapture::~CAutoCapture()
{
    if (m_timerId >= 0)
        killTimer(m_timerId);
}

void CAutoCapture::onAutoCapture(bool bEnable, int nTime)
{
    // The running timer goes first, so a second call replaces the period instead of leaving two
    // timers ticking.
    if (m_timerId >= 0) {
        killTimer(m_timerId);
        m_timerId = -1;
    }
    if (bEnable && nTime > 0) {
        // nTime is in seconds: 5 gives 5000 ms. startTimer returns 0 on failure, which is kept as
        // -1.
        const int id = startTimer(nTime * 1000, Qt::CoarseTimer);
        m_timerId = id > 0 ? id : -1;
    }
}

QString CAutoCapture::safeFolderName(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name)
        safe.append(c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
                        ? QLatin1Char('_')
                        : c);
    // Only the leading run of dots changes: "../a.b" became ".._a.b" above and ends as "___a.b".
    for (int i = 0; i < safe.size() && safe[i] == QLatin1Char('.'); ++i)
        safe[i] = QLatin1Char('_');
    return safe;
}

QString CAutoCapture::GetFileFullName(QString name, int channel)
{
    // Channels count from 0 here but from 1 in folder names: channel 0 of "Gate" goes to Gate_1.
    return QStringLiteral("%1/%2_%3/%4.bmp")
        .arg(CGlobalLogic::Instance()->getCapturePath(), safeFolderName(name))
        .arg(channel + 1)
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
}

void CAutoCapture::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId)
        return;
    CGlobalLogic *facade = CGlobalLogic::Instance();
    for (const REAL_PLAY_INFO *entry : CGlobalData::Instance()->GetRealPlayingList()) {
        if (!entry)
            continue;
        Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
        facade->getDeviceInfo(entry->lDeviceID, &record);
        QByteArray file = GetFileFullName(tarvik::fieldText(record.name), entry->nChannel).toLocal8Bit();
        facade->captureByWnd(entry->nWnd, 0, file.data(), false);
    }
}
