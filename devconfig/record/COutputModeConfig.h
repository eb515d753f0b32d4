#pragma once
#include <QPoint>
#include <QString>

#include "devconfig/CConfigPageBase.h"

class QPushButton;
class COverplayOSDWidget;
class COsdInfoWidget;
class CRegionalCoverageWidget;
struct ChannelOverlayBlock;
struct OUTPUT_MODE_CONFIG_INFO;
struct Tulmo_OSDInfoConfig;

namespace Ui {
class CEncodeOverlayConfig;
}

// What the device lays over the bound channel's video (type 42), edited on a picture captured
// from it: the channel and time titles, up to four masks, the OSD lines, the channel names and
// the device-wide display settings. The titles and OSD lines also go out as 1-bit bitmaps.
class COutputModeConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit COutputModeConfig(QWidget *parent = nullptr);
    ~COutputModeConfig() override;

    Ui::CEncodeOverlayConfig *form() const { return m_pUi; }
    OUTPUT_MODE_CONFIG_INFO *record() const { return m_pRecord; }
    QPushButton *applyButton() const { return m_pApply; }
    QPushButton *okButton() const { return m_pOK; }
    QPushButton *cancelButton() const { return m_pCancel; }
    // The overlay widgets, null until first used: 0 channel title, 1 time title, 2 OSD block.
    QWidget *titleWidget(int which) const;
    CRegionalCoverageWidget *maskWidget(int k) const { return k >= 0 && k < 4 ? m_pMasks[k] : nullptr; }
    // The preview's rectangle in the page.
    QRect getVideoArea() const;

signals:
    void returnToMainPanel();
    void capture();
    // A save of any record through the frame.
    void saveBuf(int nType, char *pBuffer, int nLength);

public slots:
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onSaveConfig() override;
    void onApply();
    void onOK();
    void onCancel();
    void onUpdateCapturePic(QString path);
    void onDeviceChanged(long lDeviceID, int nChannel);
    void onChannelNameChanged(QString text);
    void onChannelStateChanegd(int state);
    void onTimeStateChanged(int state);
    void onOsdStateChanged(int state);
    void onReginMaskStateChanged(int state);
    void onAddReginMask();
    void onSliderValueChanged(int value);
    void onChannelNameSetting();
    void onOsdInfoSetting();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void onEnableAllControl(bool enable);
    void forgetPlaces();
    void applyVisibility();
    void onShowTimeChannel(int which);
    void onSaveTimeChannel(int which);
    void onShowRegionMask();
    void onSaveRegionMask();
    void onSaveBuf();
    void onSaveOsdBuf();
    void fillResolutions();
    void saveResolution();
    COverplayOSDWidget *titleLabel(int kind);
    COsdInfoWidget *osdBlock();
    void resizeToText(QWidget *widget, int height);
    ChannelOverlayBlock *block() const;
    Tulmo_OSDInfoConfig *osdElement() const;
    char *nameSlot() const;
    QString timeTitleText() const;

    Ui::CEncodeOverlayConfig *m_pUi;
    QWidget *m_pForm;
    QPushButton *m_pApply;
    QPushButton *m_pOK;
    QPushButton *m_pCancel;
    OUTPUT_MODE_CONFIG_INFO *m_pRecord = nullptr;
    long m_lDeviceID = 0;
    long m_lChannel = -1;
    int m_nSlot = -1;            // the channel's slot in the record, -1 for none
    COverplayOSDWidget *m_pChannelTitle = nullptr;
    COverplayOSDWidget *m_pTimeTitle = nullptr;
    COsdInfoWidget *m_pOsd = nullptr;
    CRegionalCoverageWidget *m_pMasks[4] = {};
    // Where the last fill put each title and each mask's left, top, right and bottom edge; an
    // edge still there keeps its record value.
    QPoint m_titlePlaced[3];
    int m_maskPlaced[4][4];
    QString m_lastName;
    bool m_sliderFollowed = false;
    bool m_resolutionPicked = false;
};
