#pragma once
#include "devconfig/CPlaceholderPage.h"

// Digital channels (type 63); not built yet.
class CDigitalChannelConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CDigitalChannelConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 63)
    {
    }

signals:
    void updateDigRemoteChannelConfig(long, int, int, char *, int);
    void updateDigRemoteChannelSearchDevice(long, int, int, char *, int, int);
    void updateDigitalChannelModifyDeviceIP(long, int, int, int);
};
