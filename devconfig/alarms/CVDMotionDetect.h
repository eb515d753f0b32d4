#pragma once
#include <QString>

#include "devconfig/CConfigPageBase.h"

// The "Motion Detect" tab of the video detect container (type 47). It fetches its record when
// shown; the form, its save and the region dialogs are not built yet, so its save sends nothing.
class CVDMotionDetect : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int Type = 47;

    explicit CVDMotionDetect(QWidget *parent = nullptr);

    // Pictures that reached the tab through the container, the last one's path.
    int picturesTaken() const { return m_nPictures; }
    QString lastPicture() const { return m_lastPicture; }

signals:
    // Asks the frame, through the container, for a picture of the bound channel.
    void catchPicture();

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onUpdateCapturePic(QString path);

private:
    char *m_pRecord = nullptr;
    int m_nPictures = 0;
    QString m_lastPicture;
};
