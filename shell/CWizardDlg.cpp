#include "CWizardDlg.h"

#include <QStandardItemModel>
#include <cstring>

#include "widgets/CMessageBox.h"
#include "widgets/CWaitingWidget.h"
#include "core/CMainIni.h"
#include "devices/CDeviceLoginDlg.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "ui_CWizardDlg.h"

namespace {

const QString kAutoModifyKey = QStringLiteral("System/automodifyip");
constexpr int kDeviceManagerFunction = 6;
constexpr int kGroupColumn = 4;

} // namespace

CWizardDlg::CWizardDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(new Ui::CWizardDlg)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("WizardDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->toolButtonCancel->setObjectName(QStringLiteral("CommonToolButton"));
    ui->toolButtonNext->setObjectName(QStringLiteral("CommonToolButton"));

    m_pWaiting = new CWaitingWidget(CMainIni::wizardShownTime(),
                                    tr("Please wait for the program to automatically add nearby devices"), nullptr);
    connect(m_pWaiting, &CWaitingWidget::sig_timeout, this, &CWizardDlg::onAddAllNearbyDevice);

    connect(ui->toolButtonCancel, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->toolButtonNext, &QToolButton::clicked, this, &CWizardDlg::onNext);
    connect(ui->checkBoxDontShow, &QCheckBox::stateChanged, this, &CWizardDlg::onNextDontShowStateChanged);
}

CWizardDlg::~CWizardDlg()
{
    delete m_pWaiting;
}

void CWizardDlg::onNextDontShowStateChanged(int state)
{
    CMainIni::setShowWizard(state != Qt::Checked);
}

void CWizardDlg::onNext()
{
    if (ui->radioButtonAutoAdd->isChecked()) {
        // The question is the wizard's own, whichever window the toolkit takes for the active one.
        const int answer = CMessageBox::warning(
            this, tr("Prompt"),
            tr("This operation may modify the device's IP address,whether to continue?"), tr("Yes"), tr("No"),
            QString(), 0, -1);
        if (answer != 0)
            accept();
        else
            addAutomatically();
    } else if (ui->radioButtonManualAdd->isChecked()) {
        hide();
    }
    emit sig_action(kDeviceManagerFunction);
}

void CWizardDlg::addAutomatically()
{
    Tulmo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    CGlobalLogic::Instance()->getCurrentUser(&user);
    const QString name = QString::fromLocal8Bit(user.name, int(strnlen(user.name, sizeof user.name)));
    // The one place that forms a user's folder refuses names that could leave it.
    const QString settings = CMainIni::userSettingsFile(name);
    const bool before = !settings.isEmpty() && CMainIni::readSetting(settings, kAutoModifyKey, false).toBool();
    if (!settings.isEmpty())
        CMainIni::writeSetting(settings, kAutoModifyKey, true);
    CGlobalLogic::Instance()->enableAutoModDeviceIP(true);
    hide();

    m_bCountDownEnded = false;
    m_pWaiting->start();
    m_pWaiting->exec();
    if (m_bCountDownEnded)
        return;
    if (!settings.isEmpty())
        CMainIni::writeSetting(settings, kAutoModifyKey, before);
    CGlobalLogic::Instance()->enableAutoModDeviceIP(before);
}

void CWizardDlg::onAddAllNearbyDevice()
{
    m_bCountDownEnded = true;
    QStandardItemModel *model = CModelManager::Instance()->getModel(ModelLanSearchList);
    if (!model)
        return;
    QString user;
    QString password;
    enum { NotAsked, Given, Refused } account = NotAsked;
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QStandardItem *item = model->item(row, 0);
        if (!item)
            continue; // rows beyond the end after removals
        // A row without a password holds only the list's placeholder account.
        QString rowUser = item->data(RoleUser).toString();
        QString rowPassword = item->data(RolePassword).toString();
        if (rowPassword.isEmpty()) {
            if (account == NotAsked)
                account = CDeviceLoginDlg::foundDeviceAccount(this, m_pLoginDlg, &user, &password) ? Given : Refused;
            if (account == Refused)
                continue;
            rowUser = user;
            rowPassword = password;
        }
        const QStandardItem *groupCell = model->item(row, kGroupColumn);
        const long group = groupCell ? groupCell->data(RoleGroupId).toLongLong() : 0;
        const QString serial = item->data(RoleSerial).toString();
        const long added = CGlobalLogic::Instance()->addDevice(
            group, -1, item->data(RoleIP).toString(), item->data(RolePort).toInt(),
            serial + QLatin1Char('_') + item->data(RoleIdSuffix).toString(), rowUser, rowPassword, serial,
            item->data(RoleVendor).toInt(), 1, 0, 1);
        if (added > 0) {
            model->removeRow(row);
            --row; // the row that moved up is visited next
        }
    }
    password.fill(QLatin1Char('\0'));
}
