#pragma once
// One firmware upgrade of one or several devices, run on the link thread: the image goes to each
// device in chunks, the device reports its own progress, then the next device follows.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

class CDeviceLink;
struct LinkFrame;

class CUpgradeJob : public QObject
{
    Q_OBJECT
public:
    enum Stage { Failed = 0, Succeeded = 1, Started = 2, Downloading = 3, Sending = 4, Upgrading = 5 };

    CUpgradeJob(CDeviceLink &link, const QVector<long> &devices, const QByteArray &image, const QString &imagePath,
                int kind, bool batch);

    void start();
    long currentDevice() const { return m_index < m_devices.size() ? m_devices[m_index] : 0; }
    void progressEvent(const LinkFrame &frame);
    void deviceLost(long device);

private:
    void beginDevice();
    void sendChunk();
    void finishDevice(int stage, int result);
    void report(long device, int progress, int stage, int result);

    CDeviceLink &m_link;
    const QVector<long> m_devices;
    QByteArray m_image;
    const QString m_imagePath;
    const int m_kind;          // 0 image file, 1 online record
    const bool m_batch;
    int m_index = 0;
    int m_sent = 0;
    int m_succeeded = 0;
    bool m_imageRead = false;
    QTimer m_deviceTimeout;
};
