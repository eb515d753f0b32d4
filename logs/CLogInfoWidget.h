#pragma once
#include <QMap>
#include <QString>

#include "widgets/CDropWidget.h"

class CLogInfoClient;
class CLogInfoDevice;
class QTabWidget;

// Function page "Log": the client's own log and the log a device keeps. The device tab offers
// the devices online at the moment the page is shown or a tab is chosen.
class CLogInfoWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CLogInfoWidget(QWidget *parent = nullptr);

    void getDeviceInfo();
    const QMap<qint64, QString> &deviceMap() const { return m_devices; }
    QTabWidget *tabs() const { return m_pTabs; }
    CLogInfoClient *clientTab() const { return m_pClient; }
    CLogInfoDevice *deviceTab() const { return m_pDevice; }

signals:
    void updateDevicesInfo(int nType);

public slots:
    void ontabShowChanged(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refillDevices();

    QTabWidget *m_pTabs;
    CLogInfoClient *m_pClient;
    CLogInfoDevice *m_pDevice;
    QMap<qint64, QString> m_devices;
};
