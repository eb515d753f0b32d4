#pragma once
#include <QString>

#include "devconfig/CPlaceholderPage.h"

// The "Plate Detect" tab of the intelligent alarm page (type 72); not built yet: it shows
// its notice and saves nothing.
class CLPRDetectConfig : public CPlaceholderPage
{
    Q_OBJECT
public:
    static constexpr int Type = 72;

    explicit CLPRDetectConfig(QWidget *parent = nullptr);

signals:
    // Asks the frame for a snapshot of the bound channel.
    void catchPicture();

public slots:
    // The snapshot the frame took, as a file path.
    void onUpdateCapturePic(QString path);
};
