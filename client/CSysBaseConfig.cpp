#include "CSysBaseConfig.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QShowEvent>

#include "CAutoStartEntry.h"
#include "VideoWnd/CAutoCapture.h"
#include "core/CMainIni.h"
#include "facade/SavedPreview.h"
#include "core/ProgramRestart.h"
#include "platform/common/cipher/StringCipher.h"
#include "facade/CGlobalLogic.h"
#include "core/TextField.h"
#include "core/CSqlLogManager.h"
#include "platform/common/AppFolder.h"
#include "widgets/CFuncPageRegistry.h"
#include "widgets/FancyMessageBox.h"
#include "ui_CSysBaseConfig.h"

namespace {

// Item i of the retention and alarm-row boxes means kLogDays[i] and kAlarmRows[i].
const int kLogDays[] = {30, 60, 90};
const int kAlarmRows[] = {30000, 60000, 90000};

struct Fluency
{
    const char *text;
    int level;
};
const Fluency kFluencies[] = {
    {QT_TRANSLATE_NOOP("CSysBaseConfig", "Most Fluency"), 1},   {QT_TRANSLATE_NOOP("CSysBaseConfig", "More Fluency"), 2},
    {QT_TRANSLATE_NOOP("CSysBaseConfig", "Fluency"), 3},        {QT_TRANSLATE_NOOP("CSysBaseConfig", "Middle"), 4},
    {QT_TRANSLATE_NOOP("CSysBaseConfig", "Real Time"), 5},      {QT_TRANSLATE_NOOP("CSysBaseConfig", "More Real Time"), 6},
    {QT_TRANSLATE_NOOP("CSysBaseConfig", "Most Real Time"), 7},
};
constexpr int kDefaultFluency = 4;

// Display names the catalogue carries for the language file names.
[[maybe_unused]] const char *const kLanguageNames[] = {
    QT_TRANSLATE_NOOP("CSysBaseConfig", "SimpChinese"),   QT_TRANSLATE_NOOP("CSysBaseConfig", "Russian"),
    QT_TRANSLATE_NOOP("CSysBaseConfig", "TradChinese"),   QT_TRANSLATE_NOOP("CSysBaseConfig", "Portugues(Br)"),
    QT_TRANSLATE_NOOP("CSysBaseConfig", "English"),
};

constexpr int kMinCaptureSeconds = 30;
constexpr int kMaxCaptureSeconds = 6000;
constexpr int kDefaultCaptureSeconds = 60;
constexpr int kMaxDownloadPathLength = 170;
constexpr int kCipherBuffer = 256;

int indexOfValue(const int (&values)[3], int value)
{
    for (int i = 0; i < 3; ++i) {
        if (values[i] == value)
            return i;
    }
    return 0;
}

int valueAt(const int (&values)[3], int index)
{
    return index >= 0 && index < 3 ? values[index] : values[0];
}

int decimal(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The logged-in user's folder, which holds the per-user config.ini.
QString loggedInUserFolder()
{
    return userFolderOf(loggedInUser());
}

QString userFileOf(const QString &folder)
{
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/config.ini");
}

QVariant readUserFile(const QString &file, const char *key, const QVariant &fallback)
{
    return file.isEmpty() ? fallback : CMainIni::readSetting(file, QLatin1String(key), fallback);
}

void writeUserFile(const QString &file, const char *key, const QVariant &value)
{
    if (!file.isEmpty())
        CMainIni::writeSetting(file, QLatin1String(key), value);
}

// Hands the fluency to TulmoClient when it changes and stores it only when TulmoClient took it.
bool storeFluency(int level, QStringList *failures)
{
    if (level != CMainIni::GetFluencyLevel()) {
        const int result = CGlobalLogic::Instance()->setFluencyLevel(level);
        if (result <= 0) {
            *failures << QCoreApplication::translate("CSysBaseConfig", "The fluency level could not be set: %1")
                             .arg(CGlobalLogic::parseError(result));
            return false;
        }
    }
    CMainIni::SetFluencyLevel(level);
    return true;
}

} // namespace

CSysBaseConfig::CSysBaseConfig(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CSysBaseConfig)
{
    ui->setupUi(this);
    ui->comboBoxLogRetentionTime->addItems({tr("30days"), tr("60days"), tr("90days")});
    ui->comboBoxAlarmInfoNum->addItems({tr("30000"), tr("60000"), tr("90000")});
    fillLanguages();
    for (const Fluency &f : kFluencies)
        ui->comboBoxFluencyLevel->addItem(tr(f.text), f.level);
    ui->comboBoxPlaybackDownFormat->addItem(tr("H264"), 0);
    ui->comboBoxPlaybackDownFormat->addItem(tr("AVI"), 1);
    ui->lineEditAutoCapture->setRange(kMinCaptureSeconds, kMaxCaptureSeconds);
    // The period is named by the switch in front of it.
    m_numbers.add(ui->lineEditAutoCapture, ui->checkBoxAutoCapture->text());
    m_numbers.reachedBy(ui->checkBoxAutoCapture, {ui->lineEditAutoCapture});
    // The last parts of the addresses a change of address hands out, first to last.
    m_numbers.add(ui->lineEditStartIp, 0, 255);
    m_numbers.add(ui->lineEditEndIp, 0, 255);
    m_numbers.order(ui->lineEditStartIp, ui->lineEditEndIp);
    m_numbers.add(ui->lineEditPort, 0, 65535);

    // Built, loaded and applied, but not offered on this page.
    const QList<QWidget *> hidden = {
        ui->labelFluencyLevel,       ui->comboBoxFluencyLevel,    ui->PlayBackDownType,
        ui->comboBoxPlaybackDownFormat, ui->checkBoxBitRate,      ui->checkBoxStartRealplay,
        ui->checkBoxAutoLogin,       ui->checkBoxAutoStartApp,    ui->checkBoxForbidChange,
        ui->checkBoxShowWizard,      ui->label_4,                 ui->lineEditAlarmRecordPath,
        ui->toolButtonAlarmRecordBrowse, ui->labelAutoModfiyIpStart, ui->lineEditStartIp,
        ui->labelAutoModfiyIpEnd,    ui->lineEditEndIp,
        // bound to nothing
        ui->toolButtonShowWizard,    ui->labelPlatePicturePath,   ui->lineEditPlatePicturePath,
        ui->toolButtonPlateBrowse,   ui->labelIpAddress,          ui->lineEditIpAdress,
        ui->labelPort,               ui->lineEditPort,            ui->checkAutoUpload,
    };
    for (QWidget *w : hidden)
        w->hide();

    for (QWidget *w : QList<QWidget *>{ui->toolButtonApply, ui->toolButtonDefault, ui->toolButtonBrowse,
                                       ui->toolButtonLogPath, ui->toolButtonDownloadBrowse,
                                       ui->toolButtonAlarmRecordBrowse})
        w->setObjectName(QStringLiteral("CommonToolButton"));

    connect(ui->toolButtonApply, &QToolButton::clicked, this, &CSysBaseConfig::onApply);
    connect(ui->toolButtonDefault, &QToolButton::clicked, this, &CSysBaseConfig::onSettingDefault);
    connect(ui->toolButtonBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenFilePath);
    connect(ui->toolButtonLogPath, &QToolButton::clicked, this, &CSysBaseConfig::onOpenLogFilePath);
    connect(ui->toolButtonDownloadBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenDownloadFilePath);
    connect(ui->toolButtonAlarmRecordBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onAlarmRecordFilePath);
    connect(ui->checkBoxRememberPassword, &QCheckBox::stateChanged, this,
            &CSysBaseConfig::onCheckRememberPswStateChanged);
    connect(ui->checkBoxAutoLogin, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoLoginStateChanged);
    connect(ui->checkBoxAutoStartApp, &QCheckBox::stateChanged, this,
            &CSysBaseConfig::onCheckAutoStartAppStateChanged);
    connect(ui->checkBoxAutoCapture, &QCheckBox::stateChanged, this, &CSysBaseConfig::onAutoCaptureStateChanged);
    connect(this, &CSysBaseConfig::sig_autoCapture, CAutoCapture::Instance(), &CAutoCapture::onAutoCapture);
}

CSysBaseConfig::~CSysBaseConfig() = default;

void CSysBaseConfig::fillLanguages()
{
    // Directory order, unsorted; "_Qt" files are the toolkit's own catalogues.
    const QStringList files = QDir(tarvik::appFolder() + QStringLiteral("/translations/"))
                                  .entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    bool hasEnglish = false;
    for (QString name : files) {
        if (name.contains(QLatin1String("_Qt")) || !name.contains(QLatin1String(".qm")))
            continue;
        name.remove(QLatin1String(".qm"));
        const QByteArray key = name.toUtf8();
        ui->comboBoxLanguage->addItem(QCoreApplication::translate("CSysBaseConfig", key.constData()), name);
        hasEnglish = hasEnglish || name == QLatin1String("English");
    }
    if (!hasEnglish)
        ui->comboBoxLanguage->addItem(tr("English"), QStringLiteral("English"));
}

void CSysBaseConfig::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        load();
}

void CSysBaseConfig::load()
{
    const int language = ui->comboBoxLanguage->findData(CMainIni::currentLanguage());
    if (language >= 0)
        ui->comboBoxLanguage->setCurrentIndex(language);

    const QString userFile = userFileOf(loggedInUserFolder());
    ui->comboBoxLogRetentionTime->setCurrentIndex(
        indexOfValue(kLogDays, readUserFile(userFile, "System/LogSavingdays", 0).toInt()));
    ui->comboBoxAlarmInfoNum->setCurrentIndex(indexOfValue(kAlarmRows, CMainIni::GetAlarmInfoNum()));
    const int fluency = ui->comboBoxFluencyLevel->findData(CMainIni::GetFluencyLevel());
    if (fluency >= 0)
        ui->comboBoxFluencyLevel->setCurrentIndex(fluency);
    ui->comboBoxPlaybackDownFormat->setCurrentIndex(CMainIni::GetPlaybackDownloadFormat());

    ui->checkBoxAutoStartApp->setChecked(CAutoStartEntry::isSet());

    CGlobalLogic *facade = CGlobalLogic::Instance();
    ui->lineEditPicturePath->setText(facade->getCapturePath());
    ui->lineEditDownloadPath->setText(facade->getDownloadPath());
    ui->lineEditAlarmRecordPath->setText(facade->getDevAlarmRecordPath());

    ui->checkBoxAutoSelectStream->setChecked(readUserFile(userFile, "Monitor/AutoStream", false).toBool());
    ui->checkBoxResumeLastPreviewStatus->setChecked(readUserFile(userFile, "Monitor/ResumePreview", false).toBool());

    // Order matters: each change runs the check-box rules, so a later box can undo an earlier rule.
    ui->checkBoxShowWizard->setChecked(CMainIni::isShowWizard());
    ui->checkBoxAutoLogin->setChecked(CMainIni::isAutoLogin());
    ui->checkBoxShowAlarmTips->setChecked(CMainIni::isShowAlarmTips());
    ui->checkBoxStartRealplay->setChecked(CMainIni::isAutoRealPlay());
    ui->checkBoxRememberPassword->setChecked(CMainIni::isSavePassword());
    ui->checkBoxAutoCapture->setChecked(CMainIni::isAutoCapture());
    ui->lineEditAutoCapture->setEnabled(CMainIni::isAutoCapture());
    ui->lineEditAutoCapture->setValue(CMainIni::GetAutoCaptureTime()); // the range clamps it
    ui->checkBoxForbidChange->setChecked(CMainIni::isForbidChange());
    ui->checkBoxBitRate->setChecked(CMainIni::isShowBitRate());
    ui->checkBoxAutoSyncSystemTime->setChecked(CMainIni::GetAutoSyncSystemTime());

    ui->lineEditStartIp->setText(QString::number(CMainIni::GetModifyStartIp()));
    ui->lineEditEndIp->setText(QString::number(CMainIni::GetModifyEndIp()));
    ui->lineEditLogPath->setText(CMainIni::GetLogExportPath());
}

void CSysBaseConfig::onApply()
{
    // A period below its minimum has a notice of its own; like any refusal it stores nothing.
    bool typed = false;
    const int asked = ui->lineEditAutoCapture->cleanText().toInt(&typed);
    if (ui->lineEditAutoCapture->isEnabled() && typed && asked < kMinCaptureSeconds) {
        FancyMessageBox::showMessage(tr("Auto capture time interval must be more than 30 seconds"));
        ui->lineEditAutoCapture->setFocus();
        return;
    }
    if (!m_numbers.check())
        return;
    const Tulmo_UserInfo user = loggedInUser();
    const QString userFile = userFileOf(userFolderOf(user));
    const bool autoCapture = ui->checkBoxAutoCapture->isChecked();
    const int period = ui->lineEditAutoCapture->value();

    CMainIni::SetShowBitRate(ui->checkBoxBitRate->isChecked());
    CMainIni::SetForbidChange(ui->checkBoxForbidChange->isChecked());
    CMainIni::SetModifyStartIp(decimal(ui->lineEditStartIp->text()));
    CMainIni::SetModifyEndIp(decimal(ui->lineEditEndIp->text()));
    CMainIni::EnableAutoCapture(autoCapture);
    CMainIni::SetAutoCaptureTime(period);
    emit sig_autoCapture(autoCapture, period);

    writeUserFile(userFile, "Monitor/AutoStream", ui->checkBoxAutoSelectStream->isChecked());
    const int days = valueAt(kLogDays, ui->comboBoxLogRetentionTime->currentIndex());
    writeUserFile(userFile, "System/LogSavingdays", days);
    CSqlLogManager::Instance()->SetLogMaxSaveDays(days);
    CMainIni::SetMaxAlarmInfoNum(valueAt(kAlarmRows, ui->comboBoxAlarmInfoNum->currentIndex()));

    // Refusals of TulmoClient are told instead of "Success!".
    QStringList failures;
    storeFluency(ui->comboBoxFluencyLevel->currentData().toInt(), &failures);
    CMainIni::SetPlaybackDownloadFormat(ui->comboBoxPlaybackDownFormat->currentIndex());
    CMainIni::SetAutoSyncSystemTime(ui->checkBoxAutoSyncSystemTime->isChecked());
    writeUserFile(userFile, "Monitor/ResumePreview", ui->checkBoxResumeLastPreviewStatus->isChecked());

    const bool autoStart = ui->checkBoxAutoStartApp->isChecked();
    if (!(autoStart ? CAutoStartEntry::set() : CAutoStartEntry::remove()))
        failures << tr("The auto start entry %1 could not be changed.").arg(CAutoStartEntry::entryFile());

    CGlobalLogic *facade = CGlobalLogic::Instance();
    const struct
    {
        QLineEdit *field;
        int (CGlobalLogic::*set)(const QString &);
        const char *what;
    } folders[] = {
        {ui->lineEditPicturePath, &CGlobalLogic::setCapturePath, QT_TR_NOOP("Picture Path")},
        {ui->lineEditDownloadPath, &CGlobalLogic::setDownloadPath, QT_TR_NOOP("Download Path")},
        {ui->lineEditAlarmRecordPath, &CGlobalLogic::setAlarmRecordPath, QT_TR_NOOP("Alarm Record Path")},
    };
    for (const auto &folder : folders) {
        const int result = (facade->*folder.set)(folder.field->text());
        if (result <= 0)
            failures << tr("%1 \"%2\" was refused: %3")
                            .arg(tr(folder.what), folder.field->text(), CGlobalLogic::parseError(result));
    }
    CMainIni::SetLogExportPath(ui->lineEditLogPath->text());

    CMainIni::setShowWizard(ui->checkBoxShowWizard->isChecked());
    CMainIni::setAutoLogin(ui->checkBoxAutoLogin->isChecked());
    CMainIni::setSavePassword(ui->checkBoxRememberPassword->isChecked());
    if (ui->checkBoxRememberPassword->isChecked()) {
        char hex[kCipherBuffer] = {};
        EncryptStringEX(tarvik::fieldBytes(user.password).constData(), hex);
        CMainIni::setUser(tarvik::fieldText(user.name), QString::fromLatin1(hex), user.accountType);
    }
    CMainIni::setAutoRealPlay(ui->checkBoxStartRealplay->isChecked());

    if (!failures.isEmpty())
        FancyMessageBox::showMessage(failures.join(QLatin1Char('\n')));

    const QString language = ui->comboBoxLanguage->currentData().toString();
    const bool tips = ui->checkBoxShowAlarmTips->isChecked();
    if (language != CMainIni::currentLanguage() || tips != CMainIni::isShowAlarmTips()) {
        // Both take effect at the next start, also when the restart is declined.
        CMainIni::setLanguage(language);
        CMainIni::setShowAlarmTips(tips);
        if (askRestart()) {
            CFuncPageRegistry::instance()->saveLivePagesState();
            saveResumePreviewOfLoggedInUser();
            QCoreApplication::exit(tarvik::RestartResult);
        }
        return;
    }
    if (failures.isEmpty())
        FancyMessageBox::showMessage(tr("Success!"));
}

bool CSysBaseConfig::askRestart()
{
    return QMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                 tr("Do you want to restart this application immediately?"), tr("Yes"), tr("No"),
                                 QString(), 0, -1)
           == 0;
}

void CSysBaseConfig::onSettingDefault()
{
    const QString folder = loggedInUserFolder();
    const QString userFile = userFileOf(folder);

    ui->comboBoxLogRetentionTime->setCurrentIndex(0);
    ui->comboBoxAlarmInfoNum->setCurrentIndex(0);
    writeUserFile(userFile, "System/LogSavingdays", kLogDays[0]);
    writeUserFile(userFile, "System/MaxAlarmInfoNum", ui->comboBoxAlarmInfoNum->currentText().toInt());
    CSqlLogManager::Instance()->SetLogMaxSaveDays(kLogDays[0]);

    ui->lineEditPicturePath->setText(folder + QStringLiteral("/pictures"));
    ui->lineEditDownloadPath->setText(folder + QStringLiteral("/downloads"));
    ui->lineEditAlarmRecordPath->setText(folder + QStringLiteral("/AlarmRecord"));

    const int chinese = ui->comboBoxLanguage->findText(tr("SimpChinese"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->comboBoxLanguage->setCurrentIndex(chinese >= 0 ? chinese : 0);

    for (QCheckBox *box : {ui->checkBoxAutoCapture, ui->checkBoxBitRate, ui->checkBoxForbidChange,
                           ui->checkBoxAutoStartApp, ui->checkBoxResumeLastPreviewStatus,
                           ui->checkBoxAutoSelectStream, ui->checkBoxStartRealplay})
        box->setChecked(false);
    ui->checkBoxShowAlarmTips->setChecked(true);
    for (QCheckBox *box : {ui->checkBoxShowWizard, ui->checkBoxAutoLogin, ui->checkBoxRememberPassword})
        box->setChecked(false);

    ui->lineEditAutoCapture->setValue(kDefaultCaptureSeconds);
    ui->lineEditStartIp->setText(QStringLiteral("101"));
    ui->lineEditEndIp->setText(QStringLiteral("255"));
    ui->comboBoxFluencyLevel->setCurrentIndex(ui->comboBoxFluencyLevel->findData(kDefaultFluency));
    ui->comboBoxPlaybackDownFormat->setCurrentIndex(0);

    QStringList failures;
    if (!storeFluency(kDefaultFluency, &failures))
        FancyMessageBox::showMessage(failures.join(QLatin1Char('\n')));

    ui->checkBoxAutoSyncSystemTime->setChecked(true);
    CMainIni::SetAutoSyncSystemTime(true);
    ui->lineEditLogPath->setText(folder + QStringLiteral("/log"));
}

bool CSysBaseConfig::choosePath(QLineEdit *field, int maxLength)
{
    const QString start = field->text().isEmpty() ? QStringLiteral("/home") : field->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Open Directory"), start,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty())
        return false;
    if (maxLength >= 0 && chosen.size() > maxLength) {
        FancyMessageBox::showMessage(tr("Download path is too long, please reset the download path"));
        return false;
    }
    field->setText(chosen);
    return true;
}

void CSysBaseConfig::onOpenFilePath() { choosePath(ui->lineEditPicturePath); }
void CSysBaseConfig::onOpenLogFilePath() { choosePath(ui->lineEditLogPath); }
void CSysBaseConfig::onOpenDownloadFilePath() { choosePath(ui->lineEditDownloadPath, kMaxDownloadPathLength); }
void CSysBaseConfig::onAlarmRecordFilePath() { choosePath(ui->lineEditAlarmRecordPath); }

void CSysBaseConfig::onCheckRememberPswStateChanged(int state)
{
    if (state != Qt::Checked) {
        ui->checkBoxAutoStartApp->setChecked(false);
        ui->checkBoxAutoLogin->setChecked(false);
    }
}

void CSysBaseConfig::onCheckAutoLoginStateChanged(int state)
{
    if (state != Qt::Checked)
        ui->checkBoxAutoStartApp->setChecked(false);
}

void CSysBaseConfig::onCheckAutoStartAppStateChanged(int state)
{
    if (state == Qt::Checked) {
        ui->checkBoxRememberPassword->setChecked(true);
        ui->checkBoxAutoLogin->setChecked(true);
    }
}

void CSysBaseConfig::onAutoCaptureStateChanged(int state)
{
    ui->lineEditAutoCapture->setEnabled(state == Qt::Checked);
}
