#pragma once
// The function numbers of the pages and the tab record, shared by the pages, the main window,
// its tab bar and the function-page manager.
#include <QIcon>
#include <QMetaType>
#include <QString>

class QWidget;

// The function number of each page of the main window.
enum FunctionWidget {
    FW_Home = 0,
    FW_NextRealPlay = 1, // the next free live page
    FW_RealPlay1 = 2,
    FW_RealPlay2 = 3,
    FW_RealPlay3 = 4,
    FW_RealPlay4 = 5,
    FW_DeviceManager = 6,
    FW_Playback = 7,
    FW_RecordSettings = 8,
    FW_Log = 9,
    FW_Tour = 10,
    FW_SystemConfig = 11,
    FW_AlarmInfo = 12,
    FW_DeviceConfig = 13,
    FW_AlarmConfig = 14,
    FW_UserManage = 15,
    FW_Cloud = 16,
    FW_DesktopTip = 44,
    FW_Backup = 45,
    FW_Decoder = 46,
    FW_BatchUpgrade = 47,
    FW_RecordPlan = 48,
    FW_EMap = 49,
};

// One tab of the main window, copied by value.
struct sTabInfo
{
    int id = -1;           // FunctionWidget number
    QString title;         // as shown
    QIcon icon;
    bool closable = false;
    QWidget *page = nullptr; // null until the page exists
};
Q_DECLARE_METATYPE(sTabInfo)
