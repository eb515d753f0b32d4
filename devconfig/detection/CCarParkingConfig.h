#pragma once
#include "devconfig/CPlaceholderPage.h"

// Parking detection (type 345); not built yet.
class CCarParkingConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    explicit CCarParkingConfig(QWidget *parent = nullptr)
        : CPlaceholderPage(parent, 345)
    {
    }

signals:
    void catchPicture();

public slots:
    void onUpdateCapturePic(QString) {}
};
