#pragma once
#include <QDialog>
#include <QString>

#include "platform/tulmoclient/DeviceConfigRecords.h"

class CCoverArea;
class QComboBox;
class QLabel;
class QPushButton;

// "Regional Settings": the parking places of one channel drawn as rectangles over a picture of
// it. It edits a working copy of the channel's parking parameters; the page copies it back when
// it saves.
class CDistrictSetDisplay : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Areas = Tulmo_PgsAreas;

    explicit CDistrictSetDisplay(QWidget *parent = nullptr);

    QLabel *pictureLabel() const { return m_pPicture; }
    QComboBox *countBox() const { return m_pCount; }
    QPushButton *okButton() const { return m_pOK; }
    QPushButton *cancelButton() const { return m_pCancel; }
    // Rectangle i, null before the first load.
    CCoverArea *area(int i) const { return m_areas[i]; }
    const tagTulmo_PgsDetectParam &workingCopy() const { return m_param; }
    QString picturePath() const { return m_strImage; }

    // Stored places (0..8192 of the picture) to pixels in `video`, and back; both truncate and
    // neither clamps.
    static QRect toPixels(const tagTulmo_PgsArea &area, const QRect &video);
    static tagTulmo_PgsArea toScale(const QRect &pixels, const QRect &video);
    // The label's size for a picture of `picture` shown `width` pixels wide.
    static QSize labelSize(const QSize &picture, int width);

public slots:
    int initPlateInfo(Tulmo_PgsDetectParam *config, QString strImage);
    int getPlateInfo(Tulmo_PgsDetectParam *config);
    void onUpdateCapturePic(QString pic);
    void onShowNumChange(int index);
    QRect getVideoArea();
    void onOK();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CCoverArea *ensureArea(int i, const QString &caption);

    QLabel *m_pPicture;
    QComboBox *m_pCount;
    QPushButton *m_pOK;
    QPushButton *m_pCancel;
    tagTulmo_PgsDetectParam m_param = {};
    QString m_strImage;
    CCoverArea *m_areas[Areas] = {};
};
