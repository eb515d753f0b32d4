#pragma once
// The "Global Config" tab of the Alarm Config page: for each device alarm kind whether the client
// takes it in and whether it sounds its tone, the tone's file with a Play button, and Apply.
// The settings live in config.ini through CMainIni; the facade reads them at every alarm.
#include <QScopedPointer>
#include <QWidget>

#include "widgets/NumberFields.h"

namespace Ui {
class CAlarmGlobalConfigWidget;
}

class CAlarmGlobalConfigWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmGlobalConfigWidget(QWidget *parent = nullptr);
    ~CAlarmGlobalConfigWidget() override;

    Ui::CAlarmGlobalConfigWidget *form() const { return ui.data(); }
    const NumberFields &numberFields() const { return m_numbers; }

public slots:
    void onApply();
    void onPlaySoundMD();
    void onPlaySoundVL();
    void onPlaySoundBD();
    void onPlaySoundIOAlarm();
    void onPlaySoundVA();
    void onPlaySoundDE();
    void onPlaySoundDF();
    void onPlaySoundFD();
    void onPlaySoundHumanDetect();
    void onAlarmRecordStateChanged(int state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void play(int row);

    QScopedPointer<Ui::CAlarmGlobalConfigWidget> ui;
    NumberFields m_numbers{this};
};
