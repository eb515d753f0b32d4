#pragma once
#include "VideoAnalyseRecords.h"
#include "widgets/CBoxDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class CRegionalCoverageWidget;

// Up to six shelter areas of a dome channel, placed on a picture the dome took at its
// keep-watch preset. The owner hands in the record before each opening and copies it back
// after savePresetPointInfo().
class CDomeCameraPresetPoint : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kAreaCount = 6;

    explicit CDomeCameraPresetPoint(QWidget *parent = nullptr);

    void updataPresetPointInfo(Tulmo_BALLCAMERA_COVER_S *cover);
    void onShowRegionMask(bool show);
    // The picture label's geometry in the dialog; the areas live within it.
    QRect getVideoArea() const;

    const Tulmo_BALLCAMERA_COVER_S &cover() const { return m_cover; }
    CRegionalCoverageWidget *area(int i) const { return i >= 0 && i < kAreaCount ? m_pAreas[i] : nullptr; }
    QCheckBox *enableBox() const { return m_pEnable; }
    QToolButton *addButton() const { return m_pAdd; }
    QPushButton *okButton() const { return m_pOk; }
    QLabel *pictureLabel() const { return m_pPicture; }

signals:
    void updateCapturePic(QString path);
    void savePresetPointInfo();

public slots:
    void onSaveRegionMask();
    void onAddReginMask();
    void onEnableCheckStatusChanged(int state);
    void getCapturePictureInfo(QString path);

private:
    Tulmo_BALLCAMERA_COVER_S m_cover = {};
    CRegionalCoverageWidget *m_pAreas[kAreaCount] = {};
    QLabel *m_pPicture;
    QCheckBox *m_pEnable;
    QToolButton *m_pAdd;
    QPushButton *m_pOk;
    QPushButton *m_pCancel;
};
