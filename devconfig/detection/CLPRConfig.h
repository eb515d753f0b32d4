#pragma once
#include <QString>
#include <memory>

#include "CAreaDrawDialog.h"
#include "PlateRegionTable.h"
#include "platform/tulmoclient/DeviceConfigRecords.h"

class QComboBox;

namespace Ui {
class CLPRConfig;
}

// "Plate Area and Config": the plate part of a channel's plate detection (the default plate
// prefix, the widths to detect and the plate area dragged over a picture of the channel). It
// edits its own copy of the plate record; the plate detection tab hands the record in at every
// load and takes it back when it saves. It never talks to the device. The plate area is drawn as
// the face area is, into the area of the record it holds.
class CLPRConfig : public CAreaDrawDialog
{
    Q_OBJECT
public:
    static constexpr int LeastWidth = 50;
    static constexpr int MostWidth = 250;

    explicit CLPRConfig(QWidget *parent = nullptr);
    ~CLPRConfig() override;

    // Copies `cfg` (when given) into the held record and loads the controls from it, keeps the
    // picture's path and, while shown, loads the picture.
    int initPlateInfo(tagTulmo_PlateDetectCfg *cfg, QString picturePath);
    int getPlateInfo(tagTulmo_PlateDetectCfg *cfg);
    int setCurrentIndexByItemData(QComboBox *box, int value);
    int getCurrentIndexByItemData(QComboBox *box);

    void initLicensePlateLetterCode_Short(QString (*cityLists)[PlateLetterCount], QString *abbreviations,
                                          QString *names);
    void initLicensePlateLetterCode(QString (*cityLists)[PlateLetterCount], QString *abbreviations, QString *names,
                                    Province_LicensePlateLetterCode code);

    Ui::CLPRConfig *form() const { return m_pUi; }
    const tagTulmo_PlateDetectCfg &heldRecord() const { return *m_pConfig; }
    // The region record of `code` (0..41).
    const LicensePlateLetterCode &region(int code) const { return m_pRegions[code]; }

public slots:
    void onCurrentProvinecNameChanged(int row);
    void onCurrentCityNameChanged(int row);
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult);
    void onSaveConfig();
    void onOK();
    void onApply();
    void onCancel();
    void onStateChanged(int state);

private:
    // The first row carrying `value`, -1 when none does.
    static int rowOf(const QComboBox *box, int value);
    void loadControls();
    // The widths, region and city into the held record; false, with the notice, for widths out
    // of range.
    bool storeControls();

    Ui::CLPRConfig *m_pUi;
    std::unique_ptr<tagTulmo_PlateDetectCfg> m_pConfig;
    std::unique_ptr<LicensePlateLetterCode[]> m_pRegions;
};
