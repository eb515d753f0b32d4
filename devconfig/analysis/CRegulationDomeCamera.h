#pragma once
#include "VideoAnalyseRecords.h"
#include "widgets/CBoxDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class CDomeCameraPresetPoint;

// The dome camera tracking rule of one channel: preset-point tracking with its shelter areas,
// or cruise tracking along one of six lines of up to 20 preset points. The page loads it before
// each opening and copies both buffers back after getStrRuleBCT().
class CRegulationDomeCamera : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kLineCount = 6;
    static constexpr int kSlotCount = 20;
    // The PTZ command that turns the dome to a preset; the picture it takes is of this type.
    static constexpr int kGoToPreset = 19;
    static constexpr int kRulePicture = 4;

    explicit CRegulationDomeCamera(QWidget *parent = nullptr);

    void setGainDomeCameraDataValue(tagTulmo_BCT_RULE_S *rule, long channel, Tulmo_BALLCAMERA_COVER_S *cover);
    void onEnableAllControl(bool presetTracking);
    void showPresetPointInfo();

    const tagTulmo_BCT_RULE_S &rule() const { return m_rule; }
    const Tulmo_BALLCAMERA_COVER_S &cover() const { return m_cover; }
    CDomeCameraPresetPoint *presetPointDialog() const { return m_pPresetPoint; }
    QStandardItemModel *pointModel() const { return m_pModel; }
    QTableView *pointTable() const { return m_pTable; }
    int currentLine() const { return m_currentLine; }
    QPushButton *regionalBlockButton() const { return m_pRegionalBlock; }
    QPushButton *addButton() const { return m_pAdd; }
    QPushButton *deleteButton() const { return m_pDelete; }
    QPushButton *okButton() const { return m_pOk; }

signals:
    void updateCapturePic(QString path);
    void ptzControllOrder(int command, int preset, int channel, int speed, int pictureType);
    void getStrRuleBCT();

public slots:
    void onComboBoxTypeChanged(int index);
    void onComboBoxCruiseChanged(int index);
    void onSavePresetPointInfo();
    void onComboBoxPresetChanged(int index);
    void onAddPresetPoint();
    void onDeletaDataRow();
    void onOpenPresetPointSetting();
    void onUpdateCapturePic(QString strFile);
    void onSaveDomeConfigInfo();

private:
    void openPresetPointDialog();
    tagTulmo_BCT_POINT_S *currentLinePoints();

    tagTulmo_BCT_RULE_S m_rule = {};
    Tulmo_BALLCAMERA_COVER_S m_cover = {};
    long m_channel = 0;
    // -1 while the record names a line outside 0..5: no line is shown or edited then.
    int m_currentLine = 0;
    CDomeCameraPresetPoint *m_pPresetPoint;
    QStandardItemModel *m_pModel;

    QCheckBox *m_pEnable;
    QComboBox *m_pSpeed;
    QComboBox *m_pTargetSize;
    QComboBox *m_pChangedLimit;
    QComboBox *m_pType;
    QComboBox *m_pOverTime;
    QLabel *m_pKeepWatchLabel;
    QComboBox *m_pKeepWatch;
    QPushButton *m_pRegionalBlock;
    QLabel *m_pLineLabel;
    QComboBox *m_pLine;
    QLabel *m_pPresetLabel;
    QComboBox *m_pPreset;
    QLabel *m_pIntervalLabel;
    QLineEdit *m_pInterval;
    QTableView *m_pTable;
    QPushButton *m_pAdd;
    QPushButton *m_pDelete;
    QPushButton *m_pOk;
    QPushButton *m_pCancel;
};
