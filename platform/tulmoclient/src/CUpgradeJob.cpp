#include "CUpgradeJob.h"

#include <QFile>

#include "CDeviceLink.h"
#include "CLibrary.h"
#include "LinkProtocol.h"

namespace {

constexpr int DeviceTimeoutMs = 120000;
constexpr qint64 MaxImage = 256 * 1024 * 1024;
constexpr int OpenFileError = -10008;
constexpr int NotConnected = -1;

} // namespace

CUpgradeJob::CUpgradeJob(CDeviceLink &link, const QVector<long> &devices, const QByteArray &image,
                         const QString &imagePath, int kind, bool batch)
    : m_link(link)
    , m_devices(devices)
    , m_image(image)
    , m_imagePath(imagePath)
    , m_kind(kind)
    , m_batch(batch)
{
    m_deviceTimeout.setSingleShot(true);
    m_deviceTimeout.setInterval(DeviceTimeoutMs);
    connect(&m_deviceTimeout, &QTimer::timeout, this, [this] { finishDevice(Failed, Tulmo_Err_Timeout); });
}

void CUpgradeJob::report(long device, int progress, int stage, int result)
{
    CMessage m;
    m.kind = Tulmo_Msg_Config;
    m.sub = Tulmo_Cfg_UpgradeProgress;
    m.device = device;
    m.p4 = m_batch ? 2 : m_kind;
    m.p5 = progress;
    m.p6 = CMessage::number(stage);
    m.p7 = CMessage::number(result);
    m.p8 = static_cast<unsigned long>(device);
    m_link.m_library.post(std::move(m));
}

void CUpgradeJob::start()
{
    if (m_kind == 0 && !m_imageRead) {
        m_imageRead = true;
        QFile file(m_imagePath);
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxImage)
            m_image.clear();
        else
            m_image = file.readAll();
    }
    beginDevice();
}

void CUpgradeJob::beginDevice()
{
    if (m_index >= m_devices.size()) {
        if (m_batch)
            report(-1, 100, m_succeeded == m_devices.size() ? Succeeded : Failed, m_succeeded);
        m_link.jobFinished(this);
        return;
    }
    const long device = m_devices[m_index];
    report(device, 0, Started, 0);
    if (m_image.isEmpty()) {
        finishDevice(Failed, m_kind == 0 ? OpenFileError : Tulmo_Err_InvalidParam);
        return;
    }
    if (!m_link.isOnline(device)) {
        finishDevice(Failed, NotConnected);
        return;
    }
    m_sent = 0;
    m_deviceTimeout.start();
    const QByteArray online = m_kind == 1 ? m_image : QByteArray();
    m_link.request(device, tlink::UpgradeBegin,
                   CPayloadWriter().i32(m_kind).i64(m_kind == 0 ? m_image.size() : 0).bytes(online).data(),
                   [this, device](int result, CPayloadReader &) {
                       if (currentDevice() != device)
                           return;
                       if (result <= 0)
                           finishDevice(Failed, result);
                       else if (m_kind == 0)
                           sendChunk();
                       else
                           m_link.request(device, tlink::UpgradeEnd, QByteArray(), [this, device](int r, CPayloadReader &) {
                               if (currentDevice() == device && r <= 0)
                                   finishDevice(Failed, r);
                           });
                   });
}

void CUpgradeJob::sendChunk()
{
    const long device = m_devices[m_index];
    if (m_sent >= m_image.size()) {
        m_link.request(device, tlink::UpgradeEnd, QByteArray(), [this, device](int result, CPayloadReader &) {
            if (currentDevice() == device && result <= 0)
                finishDevice(Failed, result);
        });
        return;
    }
    const QByteArray chunk = m_image.mid(m_sent, tlink::UpgradeChunk);
    m_link.request(device, tlink::UpgradeData, CPayloadWriter().bytes(chunk).data(),
                   [this, device, size = chunk.size()](int result, CPayloadReader &) {
                       if (currentDevice() != device)
                           return;
                       if (result <= 0) {
                           finishDevice(Failed, result);
                           return;
                       }
                       m_sent += size;
                       report(device, int(qint64(m_sent) * 100 / m_image.size()), Sending, 0);
                       sendChunk();
                   });
}

void CUpgradeJob::progressEvent(const LinkFrame &frame)
{
    CPayloadReader reader(frame.payload);
    const int stage = reader.i32();
    const int progress = reader.i32();
    const int result = reader.i32();
    if (!reader.ok())
        return;
    if (stage == Succeeded || stage == Failed)
        finishDevice(stage, result);
    else
        report(currentDevice(), qBound(0, progress, 100), stage, result);
}

void CUpgradeJob::deviceLost(long device)
{
    if (device == currentDevice())
        finishDevice(Failed, NotConnected);
}

void CUpgradeJob::finishDevice(int stage, int result)
{
    m_deviceTimeout.stop();
    const long device = currentDevice();
    if (stage == Succeeded)
        ++m_succeeded;
    report(device, stage == Succeeded ? 100 : 0, stage, result);
    ++m_index;
    // The next device starts from the event loop, not inside this device's callbacks.
    QMetaObject::invokeMethod(this, [this] { beginDevice(); }, Qt::QueuedConnection);
}
