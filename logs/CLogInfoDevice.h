#pragma once
#include <QDateTime>
#include <QString>
#include <QWidget>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "platform/tulmoclient/TulmoClient.h"

class CLogStorage;
class QComboBox;
class QDateTimeEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The log a device keeps itself: searched, paged, exported and cleared through the facade, row
// by row as TulmoClient delivers them; "Set" edits where the device keeps that log.
class CLogInfoDevice : public QWidget
{
    Q_OBJECT
public:
    explicit CLogInfoDevice(QWidget *parent = nullptr);

    static constexpr int kAbilitySize = 219;

    // The type text, sub-type text and remark of one device log entry.
    void getStrType(int type, int subType, QString text);
    QString typeText() const { return m_strType; }
    QString subTypeText() const { return m_strSubType; }
    QString remarkText() const { return m_strRemark; }

    QComboBox *deviceList() const { return m_pDevice; }
    QComboBox *typeList() const { return m_pType; }
    QDateTimeEdit *beginEdit() const { return m_pBegin; }
    QDateTimeEdit *endEdit() const { return m_pEnd; }
    QToolButton *searchButton() const { return m_pSearch; }
    QToolButton *clearButton() const { return m_pClear; }
    QToolButton *setButton() const { return m_pSet; }
    QToolButton *exportButton() const { return m_pExport; }
    QToolButton *previousButton() const { return m_pPrevious; }
    QToolButton *nextButton() const { return m_pNext; }
    QTableView *table() const { return m_pTable; }
    QStandardItemModel *model() const { return m_pModel; }
    CLogStorage *storageDialog() const { return m_pStorage; }
    long rememberedDevice() const { return m_lDeviceID; }
    // The file the last export wrote.
    QString lastExportFile() const { return m_lastExport; }

public slots:
    void onSearchDeviceLogInfo();
    void onSearchPreviousLogInfo();
    void onSearchNextLogInfo();
    void onClearDevLog();
    void onExportDeiceLogInfo();
    void onGetDevLogConfig();
    void onCurrenIndexDeviceName(int index);
    void onCurrenIndexType(int index);
    void onDateTimeChangedBegin(const QDateTime &time);
    void onDateTimeChangedEnd(const QDateTime &time);
    void onDeviceLogInfoSearch(Tulmo_LogInfo record, int found);
    void onSetBtnState(long device, int previous, int next);
    void onDeviceConfigUpdate(long lDeviceID, int nChannel, int nConfigType, const char *config, int size, int result);
    void onDeviceConfigSaved(long lDeviceID, int nChannel, int nConfigType, int nResult);
    void onUpdateDevicesInfo(int nType);
    void onGetDevLogFunction();
    void onClearLogInfo();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void filterChanged(const QDateTime &begin, const QDateTime &end, int type, int device);
    void turnPage(int direction);
    long currentDeviceId() const;
    // False, with a notice, when the list is empty or another listed device has the same name:
    // TulmoClient finds the device by its name.
    bool deviceNameUsable();

    QDateTimeEdit *m_pBegin;
    QDateTimeEdit *m_pEnd;
    QComboBox *m_pType;
    QComboBox *m_pDevice;
    QToolButton *m_pSearch;
    QToolButton *m_pClear;
    QToolButton *m_pSet;
    QToolButton *m_pExport;
    QToolButton *m_pPrevious;
    QToolButton *m_pNext;
    QTableView *m_pTable;
    QStandardItemModel *m_pModel;
    CLogStorage *m_pStorage;

    QDateTime m_lastBegin;
    QDateTime m_lastEnd;
    int m_lastType = 0;
    int m_lastDevice = 0;
    bool m_previousOn = false;
    bool m_nextOn = false;
    long m_lDeviceID = -1;
    bool m_bRefill = true;
    // Which device and type an answer must name to be taken.
    long m_abilityAskedOf = -1;
    long m_storageAskedOf = -1;
    long m_storageSavedOf = -1;

    QString m_strType;
    QString m_strSubType;
    QString m_strRemark;
    char m_ability[kAbilitySize] = {};
    Tulmo_LogStorage m_storage{0, 0};
    QString m_lastExport;
};
