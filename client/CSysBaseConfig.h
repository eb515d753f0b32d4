#pragma once
// The basic settings of the client: folders, log and alarm-row limits, language, automatic
// snapshots and the start-up and display switches. Every show reloads the controls from
// where the values live; the controls are the only state until Apply.
#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

#include "widgets/NumberFields.h"

namespace Ui {
class CSysBaseConfig;
}
class QLineEdit;

class CSysBaseConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CSysBaseConfig(QWidget *parent = nullptr);
    ~CSysBaseConfig() override;

    Ui::CSysBaseConfig *form() const { return ui.data(); }
    const NumberFields &numberFields() const { return m_numbers; }

signals:
    void sig_autoCapture(bool enable, int seconds);

public slots:
    void onApply();
    void onSettingDefault();
    void onOpenFilePath();
    void onOpenLogFilePath();
    void onOpenDownloadFilePath();
    void onAlarmRecordFilePath();

    void onCheckRememberPswStateChanged(int state);
    void onCheckAutoLoginStateChanged(int state);
    void onCheckAutoStartAppStateChanged(int state);
    void onAutoCaptureStateChanged(int state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillLanguages();
    void load();
    // The folder chooser for one path field; false when the choice was cancelled or refused.
    bool choosePath(QLineEdit *field, int maxLength = -1);
    bool askRestart();

    QScopedPointer<Ui::CSysBaseConfig> ui;
    NumberFields m_numbers{this};
};
