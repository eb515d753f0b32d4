// The device list page's added-device list: the row buttons, their actions, the disk and record
// status, removal, renaming in place, and the manual add and add group commands.
#include "CDeviceManagerWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>
#include <cstring>
#include <memory>

#include "CAddGroupDlg.h"
#include "CDeviceEditDlg.h"
#include "CModifyDeviceIP.h"
#include "CShowDimenCode.h"
#include "DeviceEdits.h"
#include "DeviceFormRules.h"
#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "widgets/CItemOperationWidget.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "ui_DeviceManagerWidget.h"

using namespace tarvik::devices;
using tarvik::fieldText;

namespace {

enum Column { NameColumn = 1, DiskColumn = 7, RecordColumn = 8, ActionColumn = 10 };
constexpr int SmallButton = 20;
constexpr int LargeButton = 22;
constexpr int MaxRecordChannels = 64;

// Where the status record keeps what the status buttons show.
constexpr int DiskTableOffset = 8;
constexpr int DiskEntrySize = 12;
constexpr int DiskCount = 8;
constexpr int DiskTotalOffset = 4;
constexpr int DiskFreeOffset = 8;
constexpr int RecordStateOffset = 104;
static_assert(RecordStateOffset == DiskTableOffset + DiskCount * DiskEntrySize, "status record layout");
static_assert(RecordStateOffset + MaxRecordChannels == offsetof(Tulmo_OemDeviceStatusInfo, version),
              "status record layout");

enum Shown { Always, OwnVendorByAddress, OwnVendor, CloudAccount };

struct ActionButton
{
    const char *name;
    const char *icon;
    const char *tip;
    Shown when;
    int laterSize; // rows added after the page was built
};
const ActionButton kActions[] = {
    {"EditDeviceButton", "/icons/edit.png", QT_TRANSLATE_NOOP("CDeviceManagerWidget", "Edit"), Always, LargeButton},
    {"DimenCodeImageButton", "/icons/DimenCodeImage.png", QT_TRANSLATE_NOOP("CDeviceManagerWidget", "DimenCode"),
     OwnVendorByAddress, LargeButton},
    {"ModifyIpButton", "/icons/modifyip.png", QT_TRANSLATE_NOOP("CDeviceManagerWidget", "Modify IP"),
     OwnVendorByAddress, LargeButton},
    {"RefreshButton", "/icons/refresh.png", QT_TRANSLATE_NOOP("CDeviceManagerWidget", "Refresh"), OwnVendor,
     SmallButton},
    {"CloudButton", "/icons/cloud.png", QT_TRANSLATE_NOOP("CDeviceManagerWidget", "Device Has been Added to My Cloud"),
     CloudAccount, LargeButton},
};

QStandardItemModel *addedModel()
{
    return CModelManager::Instance()->getModel(ModelAddedDeviceList);
}

QIcon skinIcon(const char *path)
{
    QIcon icon;
    icon.addFile(CStyleManager::styleDir() + QLatin1String(path), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

QToolButton *rowButton(const char *name, const char *icon, const QString &tip, int side)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setIcon(skinIcon(icon));
    button->setToolTip(tip);
    if (side > 0) {
        button->setFixedSize(side, side);
        button->setIconSize(QSize(side, side));
    }
    return button;
}

QWidget *filler()
{
    auto *w = new QWidget;
    w->setFixedSize(SmallButton, SmallButton);
    return w;
}

quint32 readU32(const unsigned char *at)
{
    quint32 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

void CDeviceManagerWidget::setUpAddedTable()
{
    CLoadingTableView *table = m_ui->ExistingDevices;
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->setMouseTracking(true);
    table->init(addedModel(), true);
    m_pSelectAllExisting = addSelectAllBox(table, QMargins(5, 5, 5, 5));
}

void CDeviceManagerWidget::onDeviceRowAdded(const QModelIndex &, int first, int last)
{
    for (int row = first; row <= last; ++row)
        addRowWidgets(row, false);
}

void CDeviceManagerWidget::addRowWidgets(int row, bool atConstruction)
{
    QStandardItemModel *model = addedModel();
    if (!model)
        return;
    const long id = long(model->index(row, 0).data(RoleId).toLongLong());
    CGlobalLogic *facade = CGlobalLogic::Instance();
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    const bool readable = facade->getDeviceInfo(id, &device) > 0;
    Tulmo_UserInfo user = tarvik::zeroed<Tulmo_UserInfo>();
    facade->getCurrentUser(&user);

    const auto statusCell = [&](const char *name, const char *icon, const QString &tip, QButtonGroup *group,
                                int column) {
        QToolButton *button = rowButton(name, icon, tip, SmallButton);
        button->setCheckable(false);
        button->setEnabled(false);
        group->addButton(button, int(id));
        auto *cell = new CItemOperationWidget;
        cell->appendSubWidget(button, row);
        m_ui->ExistingDevices->setIndexWidget(model->index(row, column), cell);
    };
    statusCell("DiskStatusButton", "/icons/disk_online.png", tr("Disk status unkown"), m_pDiskStatusGroup, DiskColumn);
    statusCell("RecordStatusButton", "/icons/record_online.png", tr("Record status unkown"), m_pRecordStatusGroup,
               RecordColumn);

    QButtonGroup *const groups[] = {m_pEditGroup, m_pDimenCodeGroup, m_pModifyIPGroup, m_pRefreshGroup, nullptr};
    const bool own = readable && isOwnVendor(device.vendor);
    const bool byAddress = own && (device.loginType == 0 || device.loginType == -1);
    auto *cell = new CItemOperationWidget;
    bool fillerForAddress = false;
    for (int i = 0; i < int(std::size(kActions)); ++i) {
        const ActionButton &action = kActions[i];
        const bool shown = action.when == Always || (action.when == OwnVendorByAddress && byAddress)
                           || (action.when == OwnVendor && own) || (action.when == CloudAccount && user.accountType == 1);
        if (!shown) {
            // The first rows keep their buttons in line: one filler for the code and address
            // buttons together, two for the refresh button.
            if (atConstruction && action.when == OwnVendorByAddress && !fillerForAddress) {
                cell->appendSubWidget(filler(), row);
                fillerForAddress = true;
            } else if (atConstruction && action.when == OwnVendor) {
                cell->appendSubWidget(filler(), row);
                cell->appendSubWidget(filler(), row);
            }
            continue;
        }
        const int side = action.when == CloudAccount ? LargeButton : atConstruction ? SmallButton : action.laterSize;
        QToolButton *button = rowButton(action.name, action.icon, tr(action.tip), side);
        if (groups[i]) {
            groups[i]->addButton(button, int(id));
        } else {
            button->setCheckable(true);
            button->setChecked(true);
            QIcon cloud = skinIcon(action.icon);
            cloud.addFile(CStyleManager::styleDir() + QLatin1String(action.icon), QSize(LargeButton, LargeButton),
                          QIcon::Normal, QIcon::On);
            button->setIcon(cloud);
        }
        cell->appendSubWidget(button, row);
    }
    m_ui->ExistingDevices->setIndexWidget(model->index(row, ActionColumn), cell);
}

void CDeviceManagerWidget::onDeviceInfo(int deviceId)
{
    setClickedTableRow(deviceId);
    m_pDeviceEditDlg->setDeviceID(deviceId);
    m_pDeviceEditDlg->exec();
}

void CDeviceManagerWidget::onShowDimenCode(int deviceId)
{
    setClickedTableRow(deviceId);
    Tulmo_DeviceInfo device = tarvik::zeroed<Tulmo_DeviceInfo>();
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0 || device.serial[0] == '\0')
        return;
    m_pShowDimenCode->onShowDimenCode(deviceId);
    m_pShowDimenCode->exec();
}

void CDeviceManagerWidget::onModifyIP(int deviceId)
{
    setClickedTableRow(deviceId);
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device);
    if (!isOwnVendor(device.vendor)) {
        FancyMessageBox::showMessage(tr("This device isn't support Modify IP!"));
        return;
    }
    if (device.mac[0] == '\0') {
        FancyMessageBox::showMessage(tr("Manually add device isn't support Modify IP!"));
        return;
    }
    if (!m_pModifyDeviceIP)
        m_pModifyDeviceIP = new CModifyDeviceIP(this);
    if (m_pModifyDeviceIP->setWnd(fieldText(device.serial), fieldText(device.mac)) >= 1)
        m_pModifyDeviceIP->exec();
    else
        m_pModifyDeviceIP->hide();
}

void CDeviceManagerWidget::onRefreshDeviceStatusInfo(int deviceId)
{
    setClickedTableRow(deviceId);
    CGlobalLogic::Instance()->getOemDeviceStatusInfo(deviceId);
}

void CDeviceManagerWidget::onUpdateOemDeviceStatusInfo(long deviceId)
{
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &device) <= 0)
        return;
    const Tulmo_OemDeviceStatusInfo *status = device.oemStatus;
    const bool known = status && status->version[0] != '\0';
    const auto *raw = reinterpret_cast<const unsigned char *>(status);

    if (QAbstractButton *disk = m_pDiskStatusGroup->button(int(deviceId))) {
        disk->setEnabled(known);
        if (!known) {
            disk->setToolTip(tr("Disk status unkown"));
        } else {
            quint64 total = 0;
            quint64 free = 0;
            for (int i = 0; i < DiskCount; ++i) {
                const unsigned char *entry = raw + DiskTableOffset + i * DiskEntrySize;
                if (entry[0] & 1) {
                    total += readU32(entry + DiskTotalOffset);
                    free += readU32(entry + DiskFreeOffset);
                }
            }
            disk->setToolTip(QStringLiteral("%1:%2MB\n%3:%4MB").arg(tr("Total Space")).arg(total).arg(tr("Remain Space")).arg(free));
        }
    }
    QAbstractButton *record = m_pRecordStatusGroup->button(int(deviceId));
    if (!record)
        return;
    record->setEnabled(known);
    if (!known) {
        record->setToolTip(tr("Record status unkown"));
        return;
    }
    const int channels = qMin(MaxRecordChannels, device.analogChannels + device.digitalChannels);
    QStringList lines;
    for (int c = 1; c <= channels; ++c) {
        const bool recording = static_cast<signed char>(raw[RecordStateOffset + c - 1]) > 0;
        lines << QStringLiteral("%1%2:%3").arg(tr("Channel")).arg(c).arg(recording ? tr("Recording") : tr("unRecord"));
    }
    record->setToolTip(lines.join(QLatin1Char('\n')));
}

void CDeviceManagerWidget::onRemoveDevice()
{
    QStandardItemModel *model = addedModel();
    int checked = 0;
    for (int row = 0; model && row < model->rowCount(); ++row)
        checked += model->item(row, 0) && model->item(row, 0)->checkState() == Qt::Checked ? 1 : 0;
    if (checked == 0) {
        FancyMessageBox::showMessage(tr("Please select a device."));
        return;
    }
    if (CMessageBox::question(QApplication::activeWindow(), tr("Prompt"), tr("Are you sure to remove the devices?"),
                              tr("Yes"), tr("No"), QString(), 0, -1)
        != 0)
        return;
    for (int row = 0; row < model->rowCount();) {
        QStandardItem *first = model->item(row, 0);
        if (!first || first->checkState() != Qt::Checked) {
            ++row;
            continue;
        }
        const long id = long(first->data(RoleId).toLongLong());
        if (CGlobalLogic::Instance()->removeDevice(id) < 0) {
            FancyMessageBox::showMessage(tr("remove device failed, please try again"));
            ++row;
            continue;
        }
        onRemoveDeviceGroupBtn(id);
        // A removed device's row has left the model; the same index now holds the next row.
        if (row < model->rowCount() && model->item(row, 0) == first)
            ++row;
    }
    m_pSelectAllExisting->setChecked(false);
}

void CDeviceManagerWidget::onRemoveDeviceGroupBtn(long deviceId)
{
    if (QAbstractButton *edit = m_pEditGroup->button(int(deviceId)))
        m_pEditGroup->removeButton(edit);
}

void CDeviceManagerWidget::onSelectAllExistDevices(int state)
{
    QStandardItemModel *model = addedModel();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (QStandardItem *first = model->item(row, 0))
            first->setCheckState(Qt::CheckState(state));
    }
}

void CDeviceManagerWidget::restoreDeviceName(long deviceId, const QString &name)
{
    QStandardItemModel *model = addedModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStandardItem *first = model->item(row, 0);
        if (!first || first->data(RoleId).toLongLong() != deviceId)
            continue;
        first->setData(name, RoleDeviceName);
        model->setData(model->index(row, NameColumn), name, Qt::EditRole);
        model->setData(model->index(row, NameColumn), int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
}

void CDeviceManagerWidget::onCloseEditDeviceName(QWidget *editor, QAbstractItemDelegate::EndEditHint)
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    QStandardItemModel *model = addedModel();
    if (!line || !model)
        return;
    const QString name = line->text();
    bool isRow = false;
    const int row = line->placeholderText().toInt(&isRow);
    QStandardItem *first = isRow ? model->item(row, 0) : nullptr;
    if (!first)
        return;
    const long id = long(first->data(RoleId).toLongLong());
    Tulmo_DeviceInfo device = tarvik::defaultDeviceInfo();
    if (CGlobalLogic::Instance()->getDeviceInfo(id, &device) <= 0)
        return;
    const QString stored = fieldText(device.name);

    QString refusal;
    if (name.isEmpty())
        refusal = tr("Device name can't be Empty");
    else if (hasForbiddenNameCharacter(name))
        refusal = forbiddenNameNotice();
    else if (!fitsTextField(name))
        refusal = textLimitNotice(tr("Device name"), tr("Maximum character limit is"));
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        restoreDeviceName(id, stored);
        return;
    }
    if (name == stored)
        return;
    tarvik::copyTextField(device.name, name.toLocal8Bit());
    const int result = editDevice(id, &device);
    if (result < 0) {
        const bool nameTaken = result == Tulmo_Err_DeviceNameExist || result == Tulmo_Err_InvalidParam;
        const int shown = nameTaken                            ? Tulmo_Err_DeviceNameExist
                          : result == Tulmo_Err_DeviceNotExist ? Tulmo_Err_DeviceNotExist
                                                               : Tulmo_Err_Unknown;
        FancyMessageBox::showMessage(CGlobalLogic::parseError(shown));
        restoreDeviceName(id, stored);
    }
}

void CDeviceManagerWidget::onAddManual()
{
    m_pDeviceEditDlg->setDeviceID(-1);
    m_pDeviceEditDlg->exec();
}

void CDeviceManagerWidget::onAddGroup()
{
    CAddGroupDlg dialog(nullptr);
    dialog.exec();
}
