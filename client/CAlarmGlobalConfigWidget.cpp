/*
 * Shows the client's alarm settings, writes them back on Apply and plays the tone of a chosen
 * alarm kind. One table, kRows, ties each kind's controls to its CMainIni getters and setters, and
 * the loops that fill and save the page run over it. Each showing loads the controls from
 * CMainIni, edits stay in the controls until onApply stores them, and a Play button plays the path
 * its row displays. The Row names index the same table, so the two have to keep the same order.
 */
#include "CAlarmGlobalConfigWidget.h"

#include <QAbstractButton>

#include "CSoundPlayer.h"
#include "core/CGlobalData.h"
#include "core/CMainIni.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CAlarmGlobalConfigWidget.h"

namespace {

// One row per alarm kind, in the page's order.
struct KindRow
{
    // Pointers to members of the generated form, so one static table serves any instance; they are
    // resolved with ui.data()->*row.show.
    QCheckBox *Ui::CAlarmGlobalConfigWidget::*show;
    QCheckBox *Ui::CAlarmGlobalConfigWidget::*sound;
    QLineEdit *Ui::CAlarmGlobalConfigWidget::*file;
    // A function and not a member pointer: a pointer to a member of a derived button type does not
    // convert to one of QAbstractButton*, while a returned button pointer does.
    QAbstractButton *(*play)(Ui::CAlarmGlobalConfigWidget *);
    // Plain function pointers, so the CMainIni functions put here have to be static.
    bool (*isShown)();
    void (*setShown)(bool);
    bool (*isSounding)();
    void (*setSounding)(bool);
    // The bare file name; showEvent puts the sound folder in front of it.
    const char *soundFile;
};

using F = Ui::CAlarmGlobalConfigWidget;

// A new kind needs its row here and its name at the same position in Row, or the Play slots reach
// the wrong file.
const KindRow kRows[] = {
    {&F::checkBoxEnableMotionDetect, &F::checkBoxEnableMDSound, &F::lineEditSoundFileMD,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayMDSound; }, &CMainIni::isEnableMotionDetect,
     &CMainIni::EnableMotionDetect, &CMainIni::isEnableSoundMD, &CMainIni::EnableSoundMD, "motion.wav"},
    {&F::checkBoxBlindDetect, &F::checkBoxBDSound, &F::lineEditSoundFileBD,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayBDSound; }, &CMainIni::isEnableBlindDetect,
     &CMainIni::EnableBlindDetect, &CMainIni::isEnableSoundBD, &CMainIni::EnableSoundBD, "cover.wav"},
    {&F::checkBoxEnableVideoLoss, &F::checkBoxEnableVLSound, &F::lineEditSoundFileVL,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayVLSound; }, &CMainIni::isEnableVideoLoss,
     &CMainIni::EnableVideoLoss, &CMainIni::isEnableSoundVL, &CMainIni::EnableSoundVL, "lost.wav"},
    {&F::checkBoxEnableIOAlarm, &F::checkBoxEnableIOASound, &F::lineEditSoundFileIOA,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayIOASound; }, &CMainIni::isEnableIOAlarm,
     &CMainIni::EnableIOAlarm, &CMainIni::isEnableSoundIOAlarm, &CMainIni::EnableSoundIOAlarm, "outAlarm.wav"},
    {&F::checkBoxEnableVideoAnalyse, &F::checkBoxEnableVASound, &F::lineEditSoundFileVA,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayVASound; }, &CMainIni::isEnableVAalarm,
     &CMainIni::EnableVAalarm, &CMainIni::isEnableSoundVAalarm, &CMainIni::EnableSoundVAalarm, "analyze.wav"},
    {&F::checkBoxEnableHumanDetect, &F::checkBoxEnableHumanDetectSound, &F::lineEditSoundFileHumanDetect,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayHumanDetectSound; }, &CMainIni::isEnableHumanDetect,
     &CMainIni::EnableHumanDetect, &CMainIni::isEnableSoundHumanDetect, &CMainIni::EnableSoundHumanDetect,
     "humanDetect.wav"},
    {&F::checkBoxEnableFaceDetect, &F::checkBoxEnableFDSound, &F::lineEditSoundFileFD,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayFDSound; }, &CMainIni::isEnableFDalarm,
     &CMainIni::EnableFDalarm, &CMainIni::isEnableSoundFD, &CMainIni::EnableSoundFD, "facedetect.wav"},
    {&F::checkBoxEnableDiskFull, &F::checkBoxEnableDFSound, &F::lineEditSoundFileDF,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayDFSound; }, &CMainIni::isEnableDFalarm,
     &CMainIni::EnableDFalarm, &CMainIni::isEnableSoundDF, &CMainIni::EnableSoundDF, "diskfull.wav"},
    {&F::checkBoxEnableDiskError, &F::checkBoxEnableDESound, &F::lineEditSoundFileDE,
     [](F *f) -> QAbstractButton * { return f->toolButtonPlayDESound; }, &CMainIni::isEnableDEalarm,
     &CMainIni::EnableDEalarm, &CMainIni::isEnableSoundDE, &CMainIni::EnableSoundDE, "diskerror.wav"},
};

// Positions in kRows, counted from 0: MD is 0 for motion.wav, VL is 2 for lost.wav and DE is 8 for
// diskerror.wav.
enum Row { MD, BD, VL, IOA, VA, HumanDetect, FD, DF, DE };

} // namespace

CAlarmGlobalConfigWidget::CAlarmGlobalConfigWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CAlarmGlobalConfigWidget)
{
    ui->setupUi(this);
    ui->toolButtonApply->setObjectName(QStringLiteral("CommonToolButton"));
    // setupUi gives each button its own object name, so the shared one has to be set after it.
    // From then on the buttons are told apart by their ui members, not by name.
    for (const KindRow &row : kRows)
        row.play(ui.data())->setObjectName(QStringLiteral("CommonToolButton"));
    m_numbers.add(ui->lineEditPreRecord, ui->label->text(), 0, 10);
    m_numbers.reachedBy(ui->checkBoxAlarmRecord, {ui->lineEditPreRecord});
    // Set by hand because stateChanged comes only with a change: loading a false setting into a
    // box that is already clear would not disable the field.
    ui->lineEditPreRecord->setEnabled(false);
    // No part of the client acts on alarm recording: its controls stay hidden.
    ui->checkBoxAlarmRecord->hide();
    ui->label->hide();
    ui->lineEditPreRecord->hide();
    ui->label_2->hide();

    connect(ui->checkBoxAlarmRecord, &QCheckBox::stateChanged, this, &CAlarmGlobalConfigWidget::onAlarmRecordStateChanged);
    connect(ui->toolButtonApply, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onApply);
    connect(ui->toolButtonPlayMDSound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundMD);
    connect(ui->toolButtonPlayBDSound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundBD);
    connect(ui->toolButtonPlayVLSound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundVL);
    connect(ui->toolButtonPlayIOASound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundIOAlarm);
    connect(ui->toolButtonPlayVASound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundVA);
    connect(ui->toolButtonPlayHumanDetectSound, &QAbstractButton::clicked, this,
            &CAlarmGlobalConfigWidget::onPlaySoundHumanDetect);
    connect(ui->toolButtonPlayFDSound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundFD);
    connect(ui->toolButtonPlayDFSound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundDF);
    connect(ui->toolButtonPlayDESound, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onPlaySoundDE);
}

// Defined here, where the generated form is a complete type; the header only declares it, and
// QScopedPointer needs the full type to delete it.
CAlarmGlobalConfigWidget::~CAlarmGlobalConfigWidget() = default;

// Reloads every control, so edits that were not applied are dropped the next time the page is
// shown.
void CAlarmGlobalConfigWidget::showEvent(QShowEvent *event)
{
    for (const KindRow &row : kRows) {
        (ui.data()->*row.show)->setChecked(row.isShown());
        (ui.data()->*row.sound)->setChecked(row.isSounding());
    }
    // If this changes the box, onAlarmRecordStateChanged runs at once and sets whether the
    // pre-record field can be edited.
    ui->checkBoxAlarmRecord->setChecked(CMainIni::isEnableAlarmRecord());
    ui->lineEditPreRecord->setText(QString::number(CMainIni::GetPreRecordTime()));
    // Folder and file name are joined with nothing between them, so the folder has to end with its
    // own separator.
    const QString folder = CGlobalData::Instance()->GetSoundPath();
    for (const KindRow &row : kRows)
        (ui.data()->*row.file)->setText(folder + QLatin1String(row.soundFile));
    QWidget::showEvent(event);
}

void CAlarmGlobalConfigWidget::onApply()
{
    // A failed check leaves before the first setter, so the settings are stored all together or
    // not at all. The sound paths are not stored; showEvent builds them anew.
    if (!m_numbers.check())
        return;
    // The setters' results are not looked at here, so failures are found by comparing this count
    // afterwards: 2 before and 3 after means that a write failed in between.
    const int failedBefore = CMainIni::failedSettingsWrites();
    for (const KindRow &row : kRows) {
        row.setShown((ui.data()->*row.show)->isChecked());
        row.setSounding((ui.data()->*row.sound)->isChecked());
    }
    CMainIni::EnableAlarmRecord(ui->checkBoxAlarmRecord->isChecked());
    CMainIni::SetPreRecordTime(ui->lineEditPreRecord->text().toInt());
    // The settings govern alarms from now on either way; only the file may not hold them.
    if (CMainIni::failedSettingsWrites() != failedBefore)
        FancyMessageBox::showMessage(tr("The alarm settings could not be saved to config.ini; they apply until "
                                        "the program ends."));
    else
        FancyMessageBox::showMessage(tr("Success!"));
}

// Plays the text of the row's field, which showEvent has filled, not the table's file name. The
// row is not range-checked and has to be one of the Row values: play(VL) takes kRows[2] and so
// lineEditSoundFileVL.
void CAlarmGlobalConfigWidget::play(int row)
{
    CSoundPlayer::instance()->play((ui.data()->*kRows[row].file)->text());
}

void CAlarmGlobalConfigWidget::onPlaySoundMD() { play(MD); }
void CAlarmGlobalConfigWidget::onPlaySoundVL() { play(VL); }
void CAlarmGlobalConfigWidget::onPlaySoundBD() { play(BD); }
void CAlarmGlobalConfigWidget::onPlaySoundIOAlarm() { play(IOA); }
void CAlarmGlobalConfigWidget::onPlaySoundVA() { play(VA); }
void CAlarmGlobalConfigWidget::onPlaySoundDE() { play(DE); }
void CAlarmGlobalConfigWidget::onPlaySoundDF() { play(DF); }
void CAlarmGlobalConfigWidget::onPlaySoundFD() { play(FD); }
void CAlarmGlobalConfigWidget::onPlaySoundHumanDetect() { play(HumanDetect); }

void CAlarmGlobalConfigWidget::onAlarmRecordStateChanged(int state)
{
    // Only a full check enables the field; a partly checked state would count as off.
    ui->lineEditPreRecord->setEnabled(state == Qt::Checked);
}
