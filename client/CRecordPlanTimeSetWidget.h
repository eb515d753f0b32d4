#pragma once
// The record plan's "Time Set" tab: the week schedule of one planned channel as seven day bars,
// edited a day at a time in the period editor, saved (also onto ticked copy targets) or reset
// to the default week on a worker thread.
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/tulmoclient/TulmoClient.h"

class CCheckCombox;
class CRecordPlanTimWeekDayWidget;

namespace Ui {
class CRecordPlanTimeSetWidget;
}

class CRecordPlanTimeSetWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxPlannedChannels = 36;

    explicit CRecordPlanTimeSetWidget(QWidget *parent = nullptr);
    ~CRecordPlanTimeSetWidget() override;

    int showDevicesList(tagTulmo_RecordPlanDevice *records, int count);
    bool isHasChanged() const;

    void StartApplyThread();
    void StopApplyThread();
    static unsigned long ApplyThread(void *snapshot);

    CCheckCombox *copyTargets() const { return m_pCopyTargets; }
    CRecordPlanTimWeekDayWidget *dayBar(int day) const { return m_dayBars.value(day); }
    const tagTulmo_RecordPlanTime &workingWeek() const { return m_workingWeek; }
    const tagTulmo_RecordPlanTime &savedWeek() const { return m_savedWeek; }
    bool isRunning() const { return m_bRunning; }

signals:
    void SaveSucess();
    void SaveError(QString text);
    void enableAllWindows(bool enable);

public slots:
    void onRecordChannelChanged(int index);
    void onPeriodSetSignalMapper(int day);
    void onBtnSave();
    void onBtnDefault();
    void onSaveSucess();
    void onSaveError(QString text);
    void onEnableAllWindow(bool bEnable);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // What a run stores, taken on the interface thread before it starts.
    struct Snapshot
    {
        struct Target
        {
            long device;
            int channel;
            QString name;
        };
        CRecordPlanTimeSetWidget *tab = nullptr;
        int mode = 0;
        tagTulmo_RecordPlanTime week;
        QString name; // of the shown channel; empty with no planned channel
        QList<Target> targets;
    };

    void buildWeekArea();
    void showWorkingWeek();
    void startApply(int mode);
    static void applySet(const Snapshot &snapshot);
    static void defaultSet(const Snapshot &snapshot);
    static void storeTargets(const Snapshot &snapshot, QStringList *failed);
    static void report(const Snapshot &snapshot, const QStringList &failed);
    static void writeDefaultPeriods(tagTulmo_RecordPlanTime *week);

    bool m_bStop = false;
    CMyThread *m_pThread;
    int m_nMode = 0; // 0 Save, 1 Default
    Ui::CRecordPlanTimeSetWidget *ui;
    CCheckCombox *m_pCopyTargets;
    QList<CRecordPlanTimWeekDayWidget *> m_dayBars; // Sunday first
    tagTulmo_RecordPlanTime m_savedWeek;
    tagTulmo_RecordPlanTime m_workingWeek;
    tagTulmo_RecordPlanDevice *m_pSlots;
    int m_nCount = 0;
    int m_nSelected = -1;
    bool m_bListReady = false;
    bool m_bRunning = false;
    std::unique_ptr<Snapshot> m_pSnapshot;
};
