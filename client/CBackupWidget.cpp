#include "CBackupWidget.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QToolButton>
#include <QVBoxLayout>

#include "BackupFiles.h"
#include "core/CAppVersionInfo.h"
#include "core/CMainIni.h"
#include "core/LogCategories.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "platform/common/AppFolder.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

namespace {

constexpr int kRecoveryYes = 0;

QToolButton *toolButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    return button;
}

QLineEdit *pathField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setEnabled(false);
    return field;
}

// A group box holding one fixed-size widget at (30, 30) with the group's grid.
QGridLayout *groupGrid(QGroupBox *group, int width)
{
    group->setObjectName(QStringLiteral("ButtonPanelGroup"));
    auto *inner = new QWidget(group);
    inner->move(30, 30);
    inner->setFixedSize(width, 150);
    group->setMinimumSize(width + 60, 150 + 45);
    return new QGridLayout(inner);
}

} // namespace

CBackupWidget::CBackupWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CBackupWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 4);

    auto *database = new QGroupBox(tr("Database Backup"), this);
    QGridLayout *top = groupGrid(database, 700);
    QWidget *topArea = top->parentWidget();
    m_pBackupPath = pathField(topArea);
    m_pRecoveryPath = pathField(topArea);
    QToolButton *backupBrowse = toolButton(tr("Browse"), topArea);
    QToolButton *backup = toolButton(tr("Backup"), topArea);
    QToolButton *recoveryBrowse = toolButton(tr("Browse"), topArea);
    QToolButton *recovery = toolButton(tr("Recovery"), topArea);
    top->addWidget(new QLabel(tr("Backup data path:"), topArea), 0, 0);
    top->addWidget(m_pBackupPath, 0, 1);
    top->addWidget(backupBrowse, 0, 2);
    top->addWidget(backup, 0, 3);
    top->addWidget(new QLabel(tr("Recovery data path:"), topArea), 1, 0);
    top->addWidget(m_pRecoveryPath, 1, 1);
    top->addWidget(recoveryBrowse, 1, 2);
    top->addWidget(recovery, 1, 3);
    layout->addWidget(database);

    auto *record = new QGroupBox(tr("Record Backup"), this);
    QGridLayout *bottom = groupGrid(record, 780);
    QWidget *bottomArea = bottom->parentWidget();
    m_pRecordFile = pathField(bottomArea);
    m_pAviPath = pathField(bottomArea);
    m_pAviPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QToolButton *recordBrowse = toolButton(tr("Browse"), bottomArea);
    QToolButton *aviBrowse = toolButton(tr("Browse"), bottomArea);
    QToolButton *convert = toolButton(tr("H26x to avi Convert"), bottomArea);
    bottom->addWidget(new QLabel(tr("Record file:"), bottomArea), 3, 0);
    bottom->addWidget(m_pRecordFile, 3, 1);
    bottom->addWidget(recordBrowse, 3, 2);
    bottom->addWidget(new QLabel(tr("Save avi File path:"), bottomArea), 4, 0);
    bottom->addWidget(m_pAviPath, 4, 1);
    bottom->addWidget(aviBrowse, 4, 2);
    bottom->addWidget(convert, 4, 3);
    layout->addWidget(record);

    connect(backupBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportPathBtnClicked);
    connect(backup, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportClicked);
    connect(recoveryBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportPathBtnClicked);
    connect(recovery, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportClicked);
    connect(recordBrowse, &QToolButton::clicked, this, &CBackupWidget::onbtnH264BackClicked);
    connect(aviBrowse, &QToolButton::clicked, this, &CBackupWidget::onbtnAviBrowseClicked);
    connect(convert, &QToolButton::clicked, this, &CBackupWidget::onbtnConvertClicked);
    connect(CGlobalLogic::Instance(), &CGlobalLogic::emitConverSuccess, this, &CBackupWidget::onShowConverFinish);
}

CBackupWidget::~CBackupWidget() = default;

QString CBackupWidget::userFolder() const
{
    Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
    CGlobalLogic::Instance()->getCurrentUser(&user);
    return CMainIni::userFolder(tarvik::fieldText(user.name));
}

bool CBackupWidget::pathAccepted(const QString &path)
{
    if (!path.contains(QLatin1Char('\'')))
        return true;
    FancyMessageBox::showMessage(tr("path name can't contains American single quotes!"));
    return false;
}

void CBackupWidget::pickFolder(QLineEdit *field)
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("browse folder"), QStringLiteral("/"), QFileDialog::ShowDirsOnly);
    if (pathAccepted(folder))
        field->setText(folder);
}

void CBackupWidget::onDevicesExportPathBtnClicked()
{
    pickFolder(m_pBackupPath);
}

void CBackupWidget::onDevicesImportPathBtnClicked()
{
    pickFolder(m_pRecoveryPath);
}

void CBackupWidget::onbtnAviBrowseClicked()
{
    pickFolder(m_pAviPath);
}

void CBackupWidget::onbtnH264BackClicked()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Look up File"), QStringLiteral("/"),
                                                      tr("Record File") + QStringLiteral("(*.h264 *.h265)"));
    if (pathAccepted(file))
        m_pRecordFile->setText(file);
}

void CBackupWidget::onDevicesExportClicked()
{
    using namespace tarvik::backup;
    const QString target = m_pBackupPath->text();
    if (!pathAccepted(target))
        return;
    if (target.isEmpty() || !QFileInfo::exists(target)) {
        FancyMessageBox::showMessage(tr("please select file path"));
        return;
    }
    const QString user = userFolder();
    if (user.isEmpty() || !QFileInfo(user).isDir())
        return;
    int copies = 0;
    int failed = 0;
    const auto copyAll = [&](const QString &from, const QString &to, const QStringList &patterns) {
        for (const QString &name : filesOf(from, patterns)) {
            ++copies;
            if (!copyReplacing(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
                ++failed;
        }
    };
    copyAll(user, target, dataPatterns());
    const QString maps = target + QStringLiteral("/maps");
    QDir().mkpath(maps);
    copyAll(user + QStringLiteral("/maps"), maps, mapPatterns());
    if (failed == 0)
        FancyMessageBox::showMessage(tr("Backup data succeed"));
    else
        FancyMessageBox::showMessage(tr("Backup data failed: %1 of %2 files could not be copied").arg(failed).arg(copies));
}

void CBackupWidget::onDevicesImportClicked()
{
    const QString source = m_pRecoveryPath->text();
    if (!pathAccepted(source))
        return;
    if (source.isEmpty() || !QFileInfo(source).isDir()) {
        FancyMessageBox::showMessage(tr("please select file path"));
        return;
    }
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                              tr("Recovery data need reboot the application, do you reboot application now?"),
                              tr("Yes"), tr("No"), QString(), 0, -1)
        != kRecoveryYes)
        return;
    const QString user = userFolder();
    const QString tool = tarvik::appFolder() + QStringLiteral("/RestoreData");
    const QString appName = CAppVersionInfo().versionInfo().strAppName;
    // The tool waits on this lock, so it restores only once this client has ended.
    m_pRestoreLock.reset(new QLockFile(user + QLatin1Char('/') + restoreLockName()));
    m_pRestoreLock->setStaleLockTime(0);
    const bool locked = !user.isEmpty() && m_pRestoreLock->tryLock(0);
    if (!locked || !QProcess::startDetached(tool, {source, user, appName}, tarvik::appFolder())) {
        m_pRestoreLock.reset();
        FancyMessageBox::showMessage(tr("The restore tool could not be started: nothing was restored"));
        return;
    }
    qCDebug(lcStartup).noquote() << "RestoreData Path:" << tool;
    QCoreApplication::exit(0);
}

void CBackupWidget::onbtnConvertClicked()
{
    const QString file = m_pRecordFile->text();
    if (!file.endsWith(QLatin1String(".h264")) && !file.endsWith(QLatin1String(".h265"))) {
        FancyMessageBox::showMessage(tr("Please select record file format in h264 or h265"));
        return;
    }
    const QString folder = m_pAviPath->text();
    if (folder.isEmpty()) {
        FancyMessageBox::showMessage(tr("please select file path"));
        return;
    }
    if (!QFileInfo(folder).isDir()) {
        FancyMessageBox::showMessage(tr("Directory does not exist"));
        return;
    }
    const QString name = file.mid(file.lastIndexOf(QLatin1Char('/')));
    const QString aviName = name.left(name.size() - 5) + QStringLiteral(".avi");
    qCDebug(lcPlayback).noquote() << name;
    qCDebug(lcPlayback).noquote() << aviName;
    const int result = CGlobalLogic::Instance()->ChangedRecordFormH264ToAVI(file, folder + aviName, 0);
    if (result <= 0)
        FancyMessageBox::showMessage(tr("Convert failed") + QStringLiteral(" ") + CGlobalLogic::parseError(result));
}

void CBackupWidget::onShowConverFinish()
{
    FancyMessageBox::showMessage(tr("Convert finish"));
}
