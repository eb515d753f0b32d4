#pragma once
#include <QString>

#include "devconfig/CPlaceholderPage.h"

// The "Face Detect" tab of the intelligent alarm page (type 74); not built yet: it shows
// its notice and saves nothing.
class CFaceDetectConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    static constexpr int Type = 74;

    explicit CFaceDetectConfig(QWidget *parent = nullptr);

signals:
    // Asks the frame for a snapshot of the bound channel.
    void catchPicture();

public slots:
    // The snapshot the frame took, as a file path.
    void onUpdateCapturePic(QString path);
};
