#include "CLocalRecorder.h"

#include <QtDebug>

#include "CClientStore.h"
#include "CClock.h"
#include "CLiveFeed.h"
#include "MediaFiles.h"

namespace {

constexpr qint64 RowUpdateSeconds = 5;
constexpr int DefaultPacketMinutes = 60;

} // namespace

CLocalRecorder::CLocalRecorder(CClientStore &store, const Target &target, int packetMinutes, FolderChooser chooser)
    : m_store(store)
    , m_target(target)
    , m_packetSeconds(qint64(packetMinutes > 0 ? packetMinutes : DefaultPacketMinutes) * 60)
    , m_chooser(std::move(chooser))
{
}

CLocalRecorder::~CLocalRecorder()
{
    closeFile(CClock::get().wallSecs());
}

QString CLocalRecorder::currentPath() const
{
    QMutexLocker lock(&m_pathLock);
    return m_path;
}

void CLocalRecorder::write(const QByteArray &frames)
{
    if (m_failed)
        return;
    // The index stores wall times; a packet's length is measured on the steady clock.
    const qint64 now = CClock::get().wallSecs();
    const bool key = CLiveFeed::startsWithKeyFrame(frames);
    if (m_file.isOpen() && key && m_fileAge.elapsed() >= m_packetSeconds * 1000)
        closeFile(now);
    if (!m_file.isOpen()) {
        // A file starts with a key frame, so that it plays from its first byte.
        if (!key)
            return;
        if (!openFile(now)) {
            m_failed = true;
            return;
        }
    }
    if (m_file.write(frames) != frames.size()) {
        qWarning("TulmoClient: recording %s: %s", qPrintable(m_file.fileName()), qPrintable(m_file.errorString()));
        closeFile(now);
        m_failed = true;
        return;
    }
    m_bytes += frames.size();
    if (m_rowAge.elapsed() >= RowUpdateSeconds * 1000)
        updateRow(now);
}

bool CLocalRecorder::openFile(qint64 now)
{
    QString disk, folder;
    if (!m_chooser || !m_chooser(m_target, &disk, &folder))
        return false;
    const QString path = tulmo::freePath(
        folder + QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("/yyyyMMdd_hhmmss")) + QStringLiteral(".h264"));
    // The index hands the path out in a record field of 108 bytes.
    if (path.toLocal8Bit().size() >= 108) {
        qWarning("TulmoClient: the recording path %s is too long for the index", qPrintable(path));
        return false;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("TulmoClient: cannot record to %s: %s", qPrintable(path), qPrintable(m_file.errorString()));
        return false;
    }
    {
        QMutexLocker lock(&m_pathLock);
        m_path = path;
    }
    m_fileAge.start();
    m_rowAge.start();
    m_bytes = 0;
    if (!m_target.indexed)
        return true;
    CClientStore::LocalRecord row;
    row.device = m_target.device;
    row.channel = m_target.channel;
    row.type = m_target.type;
    row.begin = now;
    row.end = now;
    row.path = path.toLocal8Bit();
    row.disk = disk.toLocal8Bit();
    m_row = m_store.addLocalRecord(row);
    return true;
}

void CLocalRecorder::updateRow(qint64 now)
{
    m_rowAge.start();
    m_file.flush();
    if (m_row > 0)
        m_store.updateLocalRecord(m_row, now, int((m_bytes + 1023) / 1024));
}

void CLocalRecorder::closeFile(qint64 now)
{
    if (!m_file.isOpen())
        return;
    updateRow(now);
    m_file.close();
    m_row = 0;
    QMutexLocker lock(&m_pathLock);
    m_path.clear();
}
