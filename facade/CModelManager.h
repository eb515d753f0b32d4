#pragma once
// The shared item models: device trees, device lists, the search list, the alarm list and the
// view projects that every tree and list of the program shows. Only the manager's slots on
// the facade's signals fill them (the map tree excepted, which the map fills itself).
#include <QHash>
#include <QMultiHash>
#include <QIcon>
#include <QMutex>
#include <QObject>
#include <QStandardItemModel>
#include <QStringList>
#include <QThread>
#include <QWaitCondition>
#include <array>
#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tulmoclient/TulmoClient.h"

enum ModelType {
    ModelDeviceTree = 0,
    ModelDeviceCheckTree = 1,
    ModelDecoderTree = 2,
    ModelDecoderCheckTree = 3,
    ModelAlarmConfigTree = 4,
    ModelLanSearchList = 5,
    ModelAddedDeviceList = 6,
    ModelTreeWidgetTree = 7,
    ModelAlarmList = 8,
    ModelMapTree = 9,
    ModelPlanList = 10,
    ModelUpgradeList = 11,
};
constexpr int ModelCount = 12;

enum TreeItemKind { TreeItemGroup = 0, TreeItemDevice = 1, TreeItemChannel = 2 };

// Item data roles the trees and lists carry; other pages identify rows by them.
enum ModelItemRole {
    RoleViewId = Qt::UserRole + 1,
    RoleProcessed = Qt::UserRole + 1,
    RoleAddIdText = Qt::UserRole + 2,
    RoleName = Qt::UserRole + 2,
    RoleId = Qt::UserRole + 3,
    RoleItemKind = Qt::UserRole + 4,
    RoleIsIPC = Qt::UserRole + 5,
    RoleOnline = Qt::UserRole + 6,
    RoleOwnerDevice = Qt::UserRole + 6,
    RoleDeviceType = Qt::UserRole + 7,
    RoleModelType = Qt::UserRole + 8, // the number of the shared model a decoder-wall row comes from
    RoleDeviceName = Qt::UserRole + 9,
    RoleIP = Qt::UserRole + 10,
    RolePort = Qt::UserRole + 11,
    RoleSerial = Qt::UserRole + 12,
    RoleIdSuffix = Qt::UserRole + 13,
    RoleVendor = Qt::UserRole + 14,
    RoleLanDeviceType = Qt::UserRole + 15,
    RoleLoginState = Qt::UserRole + 16,
    RoleUser = Qt::UserRole + 18,
    RolePassword = Qt::UserRole + 19,
    RoleGroupId = Qt::UserRole + 20,
    RolePlaying = Qt::UserRole + 21,
    RoleHasSource = Qt::UserRole + 25,
    RoleStream = Qt::UserRole + 31,
    RoleSubmask = Qt::UserRole + 34,
    RoleGateway = Qt::UserRole + 35,
};

// A fixed type: callers pass any int, which the counters check.
enum DeviceNum_Type : int { OnlineDevicesNum = 0, AllDevicesNum = 1, OnlineNum = 2 };

class CModelManager : public QObject
{
    Q_OBJECT
public:
    static CModelManager *Instance();
    static void Uninstance();

    QStandardItemModel *getModel(int type) const;
    QStandardItem *findGroupItem(int type, long group) const;
    QStandardItem *findDeviceItem(int type, long device) const;
    QStandardItem *findChannelItem(int type, long device, int channel, int kind) const;

    QString GetChannelNameByIDAndChannelNo(long device, int channel);
    int getDecoderStatusByIDAndChannelNo(long device, int channel);
    int getDecoderStatusByDevice(long device);

    static int setTheDeviceNum(DeviceNum_Type type, int n);
    static int theDeviceNum(DeviceNum_Type type);
    static int m_nOnlineDevicesNum;
    static int m_nAllDevicesNum;
    static int m_nOnlineNum;

    Qt::CheckState checkSibling(QStandardItem *item);
    void treeItem_checkAllChild(QStandardItem *item, bool checked);
    void treeItem_checkAllChild_recursion(QStandardItem *item, bool checked);

    int removeModelRow(QStandardItem *parent, int row);
    int removeModelRow(QStandardItemModel *model, int row);

    void ClearAlarmList();
    int unprocessedAlarmCount() const { return m_unprocessedAlarms; }

    // The status poll on its worker thread.
    void StartJudgeDeviceStatusThread();
    bool StopJudgeDeviceStatusThread();
    static unsigned long JudgeDeviceStatusThread(void *object);
    void JudgeDeviceStatus();
    static int pollPeriodMs();
    static void setPollPeriodMs(int ms); // tests shorten the period

    // Diagnostics: request buffers handed out and not yet answered, and passes the poll began.
    int pendingRequestCount() const;
    int pollPasses() const { return m_pollPasses.load(); }
    bool isPolling() const;

signals:
    void updateUnprocessedAlarmNum(int, int);
    void getChannelName(long, char *);
    void getDecoderStatus(long, char *);
    void removeDevice(long);
    void updateOemDeviceStatusInfo(long);
    void updateAllDevicesNum();

public slots:
    void onTreeItemChanged(QStandardItem *item);
    void onTreeCheckChildChanged(QStandardItem *item);

    void onGroupAdded(Tulmo_DeviceGroupInfo group);
    void onDeviceAdded(Tulmo_DeviceInfo record);
    void onUpdateDeviceInfo(Tulmo_DeviceInfo record);
    void onDeviceRemoved(Tulmo_DeviceInfo record);
    void onGroupRemoved(long group);

    void onDeviceConnected(long device);
    void onDeviceDisconnected(long device);
    void onDeviceStatusChanged(long device, int state);
    void onRealPlayStarted(long device, int channel, int stream);
    void onRealPlayStoped(long device, int channel);
    void onUpdateChannelName(long device, char *buffer, int result);
    void onUpdateDecoderStatus(long device, char *buffer, int result);
    void onUpdateOemDeviceStatusInfo(long device);
    void onOutputModeConfigChanged(long device, int);
    void onViewProjectAdded(int id, const QString &name);

    void onStartSearchDevice();
    void onDeviceSearched(Tulmo_LanDeviceInfo info, int kind);

    // One alarm, one row.
    void onAlarmInfo(Tulmo_LogInfo record);
    // The alarms of one display tick: one insertion into the list.
    void onAlarmBatch(const QVector<Tulmo_LogInfo> &records);
    void onProcessSatusChanged(int row, bool processed);
    void onClearList();

private:
    // The cells of an alarm's row, numbered as it arrives.
    QList<QStandardItem *> alarmRow(const Tulmo_LogInfo &record, int number);
    // The poll's requests cross to the interface thread, where the request buffers are kept.
    void requestDeviceState(long device, bool status, bool names, bool oem);

    enum RequestKind { ChannelNameRequest, DecoderStatusRequest };
    struct Request
    {
        long device;
        RequestKind kind;
        std::unique_ptr<char[]> buffer;
    };

    // The device rows of the trees and device lists by device id, kept exact by each model's
    // own row signals (a device row carries its id before it is inserted and keeps it), so a
    // state change or an answer finds its rows without a search over all devices.
    struct DeviceRows
    {
        QMultiHash<long, QStandardItem *> byDevice;
        QHash<const QStandardItem *, long> deviceOf;
    };
    static bool hasDeviceRows(int type);
    void watchDeviceRows(int type);
    void indexDeviceRows(int type, const QModelIndex &parent, int first, int last, bool add);
    void indexDeviceRow(int type, QStandardItem *item, bool add);
    QList<QStandardItem *> deviceItems(int type, long device) const;
    QStandardItem *scanDeviceItem(int type, long device) const;

    CModelManager();
    ~CModelManager() override;

    char *newRequest(long device, RequestKind kind);
    std::unique_ptr<char[]> takeRequest(char *buffer);
    void releaseRequests(long device);
    void requestChannelNames(long device);
    // The OEM status request leaves from a thread of its own: TulmoClient checks the device in
    // its store first, which the interface thread should not wait for. The answer comes as a
    // message, as before.
    void requestOemStatus(long device);

    // Device records as TulmoClient last gave them. Frequent answers read the copy, so that the
    // interface thread does not wait for TulmoClient while the poll lists devices on its thread.
    int readDevice(long device, Tulmo_DeviceInfo *record);
    int cachedDevice(long device, Tulmo_DeviceInfo *record);

    // Keeps counter 0 equal to the rows of the search list.
    void countSearchedRows();

    QIcon icon(const char *file) const;
    QString groupName(long group);
    void appendDeviceRows(const Tulmo_DeviceInfo &record);
    void appendAddedDeviceRow(const Tulmo_DeviceInfo &record);
    void appendUpgradeRow(const Tulmo_DeviceInfo &record);
    void setOemCells(int row, const Tulmo_DeviceInfo &record);
    // "Channel<n>" for channel n - 1.
    const QString &channelRowText(int channel) const;
    // Rows for channels 0..count-1 of a device, with the stream role when one is given.
    QList<QStandardItem *> newChannelRows(long device, int count, bool checkable, int vendor,
                                          const QVariant &stream) const;
    void setCheckStateQuietly(QStandardItem *item, Qt::CheckState state);
    bool pollStopping() const { return m_stopPoll.load(); }
    void pollWait(int ms);

    static CModelManager *s_this;

    std::array<QStandardItemModel *, ModelCount> m_models{};
    QStringList m_alarmKindNames;
    QStringList m_alarmStateNames;
    int m_unprocessedAlarms = 0;
    int m_searchVendorColumns = 0; // 1 when the search list shows the vendor column
    std::unordered_map<const char *, Request> m_requests; // by buffer
    std::array<DeviceRows, ModelCount> m_deviceRows;
    mutable QHash<QString, QIcon> m_icons;
    mutable QStringList m_channelTexts;
    QHash<long, Tulmo_DeviceInfo> m_records;

    QThread m_requestThread;
    std::unique_ptr<QObject> m_requestContext;
    CMyThread *m_pollThread = nullptr;
    std::atomic<bool> m_stopPoll{false};
    std::atomic<int> m_pollPasses{0};
    QMutex m_pollMutex;
    QWaitCondition m_pollWake;
};
