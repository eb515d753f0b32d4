#pragma once
// The record plan's "Device Set" tab: the planned channels as tiles in a drop area beside the
// record-plan device tree. A channel is written to its slot when it is added; Save renumbers the
// tiles into slots 1 to n and empties the rest.
#include <QList>
#include <QString>
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class CDeviceTreeWidget;
class CRecordPlanDeviceSetItem;
class CScrollArea;
class QMimeData;
class QToolButton;

class CRecordPlanDeviceSetWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPlannedChannels = 36;

    explicit CRecordPlanDeviceSetWidget(QWidget *parent = nullptr);
    ~CRecordPlanDeviceSetWidget() override;

    int getDeviceHasAdd(long deviceId, int channel, QString text = QString());
    int saveRecordPlan(long slot, long deviceId, int channel, QString channelName, tagTulmo_RecordPlanDevice *out);
    int updateItemListLayout();
    int showDevicesList(tagTulmo_RecordPlanDevice *records, int count);
    // What a drag of the device's channel (-1: the whole device) carries to the drop area.
    static QMimeData *recordChannelData(long deviceId, int channel);

    const QList<CRecordPlanDeviceSetItem *> &tiles() const { return m_items; }
    CDeviceTreeWidget *deviceTree() const { return m_pTree; }
    CScrollArea *dropArea() const { return m_pArea; }
    QWidget *tileArea() const { return m_pInner; }
    QToolButton *saveButton() const { return m_pSave; }

public slots:
    void onAddDeviceToRecordPlan(long deviceId, int channel, QString channelName);
    void onRemoveDevice(long deviceId, int channel, long tile);
    void onBtnSave();
    void onDragStart(long deviceId, int channel, int treeType);
    void onAddDevicePlanByDrag(long deviceId, int channel);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CRecordPlanDeviceSetItem *newTile(tagTulmo_RecordPlanDevice *record);

    CDeviceTreeWidget *m_pTree;
    CScrollArea *m_pArea;
    QWidget *m_pInner;
    QToolButton *m_pSave;
    QList<CRecordPlanDeviceSetItem *> m_items;
};
