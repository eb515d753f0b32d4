#pragma once
#include <QHash>
#include <QIcon>

#include "CConfigPageBase.h"

class CButtonPanel;

// The button groups of the configuration home panel (the main window's home page has 0 to 2).
enum ConfigPanelType {
    ConfigPanelGeneral = 3,
    ConfigPanelAlarm = 4,
    ConfigPanelStorage = 5,
    ConfigPanelTool = 6,
};

// Home page of the configuration frame (type 0): four groups of function buttons that follow the
// bound device, its channel and its ability record.
class CDeviceConfigPanel : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CDeviceConfigPanel(QWidget *parent = nullptr);

    int appendButton(ConfigPanelType group, const QString &text, const QString &tip, const QIcon &icon, int id,
                     const QString &imageName);
    void setButtonHiden(ConfigPanelType group, int id, bool hidden);

    CButtonPanel *group(ConfigPanelType group) const;
    // Whether a button exists and is not hidden by the passes.
    bool isButtonShown(int id) const;
    long boundDevice() const { return m_lBoundDevice; }
    // Only devices of these vendor codes can be configured here.
    static bool vendorWorks(int vendor);

signals:
    void functionSelected(int id);

public slots:
    void onBindDeviceChannel(long lDeviceID, int nChannel);
    void onUpdateConfig(int nType, long lDeviceID, int nChannel, char *pConfig, int nResult) override;
    void onUpdateDeviceUpgradeProgress(long lDeviceID, long, int, int nProgress, int nStage, int);

public:
    // What the visibility rules of the button passes look at.
    struct Facts;

private:
    void setGroupsEnabled(bool enabled);
    void applyPass(const Facts &facts, bool final);

    CButtonPanel *m_pGeneral;
    CButtonPanel *m_pAlarm;
    CButtonPanel *m_pStorage;
    CButtonPanel *m_pTool;
    long m_lBoundDevice = 0;
    SDK_SystemFunction *m_pRecord = nullptr;
    QHash<int, ConfigPanelType> m_buttonGroups;
    QHash<int, bool> m_hidden;
};
