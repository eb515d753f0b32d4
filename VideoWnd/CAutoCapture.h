#pragma once
#include <QObject>

// Takes a snapshot of every live window at a fixed period while automatic snapshots are on.
// GUI thread only: a coarse Qt timer drives it.
class CAutoCapture : public QObject
{
    Q_OBJECT
public:
    static CAutoCapture *Instance();
    static void UnInstance();

    QString GetFileFullName(QString name, int channel);
    // A device name made safe as one folder name: no separators, control characters or
    // leading dots, so a name cannot lead the snapshot out of the snapshot folder.
    static QString safeFolderName(const QString &name);

    int timerId() const { return m_timerId; }

public slots:
    void onAutoCapture(bool bEnable, int nTime);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    CAutoCapture() = default;
    ~CAutoCapture() override;

    static CAutoCapture *m_pInstance;
    int m_timerId = -1;
};
