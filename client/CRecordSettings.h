#pragma once
// The Record Settings page: the client's own recording of each live window (on or off, daily
// span) and the storage settings of those recordings. Apply and Restore Default write them on
// a worker thread while the page waits under its loading overlay.
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <map>

#include "widgets/CLoadingWidget.h"
#include "widgets/NumberFields.h"
#include "platform/tulmoclient/TulmoClient.h"

class QCheckBox;

namespace Ui {
class CRecordSettings;
}

class CRecordSettings : public CLoadingWidget
{
    Q_OBJECT
public:
    // What a run needs of the platform; tests replace an entry to watch or steer it.
    struct Platform
    {
        int (*freeSpace)(char *path);
        int (*setRecordPlan)(RecordPlanUnit *plan);
        int (*setRecordSettings)(RecordSettings *settings);
    };
    static Platform &platform();

    explicit CRecordSettings(QWidget *parent = nullptr);
    ~CRecordSettings() override;

    void updateDiskInfo();
    void removeDiskCheckBox();
    void updateWindows();
    void updateSettings();

    void StartApplyThread();
    void StopApplyThread();
    static unsigned long ApplyThread(void *page);
    void applySet();
    void defaultSet();
    // Whole gibibytes free for unprivileged users on the file system of the path, or -1.
    static int GetDiskFreeSpace(char *path);

    const QMap<QString, QCheckBox *> &diskBoxes() const { return m_diskBoxes; }
    int currentWindowKey() const { return m_nCurrent; }
    bool isRunning() const { return m_bRunning; }

signals:
    void SaveSucess();
    void SaveError(QString text);
    void enableAllWindows(bool enable);

public slots:
    void onCurrentWindow(int index);
    void onApply();
    void onDefault();
    void onCheckEveryDay(int state);
    void onSaveSucess();
    void onSaveError(QString text);
    void onEnableAllWindow(bool enable);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The widget values a run works from, taken on the interface thread before it starts.
    struct Values
    {
        long start = 0;
        long end = 0;
        bool everyDay = true;
        unsigned char days[7] = {1, 1, 1, 1, 1, 1, 1};
        bool enabled = true;
        bool overwrite = false;
        int reserve = 0;
        int packet = 0;
        QStringList checkedDisks; // ascending path order
    };

    RecordPlanUnit *planFor(int key);
    std::array<QCheckBox *, 7> dayBoxes() const; // Monday first
    void takeValues();
    bool writePlans();
    bool writeSettings(RecordSettings *settings);
    void endRun(bool ok);
    void refresh();

    Ui::CRecordSettings *ui;
    CMyThread *m_pThread;
    std::map<int, RecordPlanUnit> m_plans; // by window key; -1 is "All"
    QMap<QString, QCheckBox *> m_diskBoxes;
    int m_nCurrent = 0;
    int m_nMode = 0; // 0 apply, 1 restore default
    Values m_values;
    int m_nMinLeaveSpace = 5000;
    int m_nMaxLeaveSpace = 5000000;
    int m_nMinPackageTime = 5;
    int m_nMaxPackageTime = 120;
    // Interface-thread state of a run: from its start until its end was reported.
    bool m_bRunning = false;
    bool m_bRefreshPending = false;
    std::atomic<bool> m_bRunOk{false};
    NumberFields m_numbers{this};
};
