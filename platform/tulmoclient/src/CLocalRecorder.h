#pragma once
// The client's recording of one live window: the stream's frames as they arrive, in files of the
// private frame format that begin at a key frame and are cut after the packet time; each file is
// a row of the store's recording index from the moment it opens (unless the target says not).
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QString>
#include <atomic>
#include <functional>

class CClientStore;

class CLocalRecorder
{
public:
    struct Target
    {
        long device = 0;
        int channel = 0;
        int window = 0;
        int type = 4;                // manual
        QByteArray deviceName;
        bool indexed = true;         // false: the files are not rows of the recording index
    };
    // The disk and folder for the next file, after making room; false when there is no room.
    using FolderChooser = std::function<bool(const Target &, QString *disk, QString *folder)>;

    CLocalRecorder(CClientStore &store, const Target &target, int packetMinutes, FolderChooser chooser);
    ~CLocalRecorder();
    CLocalRecorder(const CLocalRecorder &) = delete;
    CLocalRecorder &operator=(const CLocalRecorder &) = delete;

    const Target &target() const { return m_target; }
    // Link thread: a block of whole frames.
    void write(const QByteArray &frames);
    // Set when a file could not be made or written; the recording then has ended.
    bool failed() const { return m_failed; }
    // Any thread: the file being written, empty between files.
    QString currentPath() const;

private:
    bool openFile(qint64 now);
    void closeFile(qint64 now);
    void updateRow(qint64 now);

    CClientStore &m_store;
    const Target m_target;
    const qint64 m_packetSeconds;
    FolderChooser m_chooser;
    QFile m_file;
    mutable QMutex m_pathLock;
    QString m_path;               // under m_pathLock
    long m_row = 0;
    QElapsedTimer m_fileAge;
    QElapsedTimer m_rowAge;
    qint64 m_bytes = 0;
    std::atomic<bool> m_failed{false};
};
