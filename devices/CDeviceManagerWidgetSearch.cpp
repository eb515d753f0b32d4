// The device list page's search list: searching, adding the checked found devices, and the
// address editor of a found device.
#include "CDeviceManagerWidget.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QStandardItemModel>

#include "CChoiceGroupdlg.h"
#include "CDeviceLoginDlg.h"
#include "core/CMainIni.h"
#include "facade/CGlobalLogic.h"
#include "facade/CModelManager.h"
#include "facade/CSearchDeviceThread.h"
#include "widgets/CFuncPageRegistry.h"
#include "widgets/FancyMessageBox.h"
#include "ui_DeviceManagerWidget.h"

namespace {

constexpr int AddressColumn = 3;
constexpr int NameColumn = 1;

QStandardItemModel *searchModel()
{
    return CModelManager::Instance()->getModel(ModelLanSearchList);
}

} // namespace

void CDeviceManagerWidget::setUpSearchTable()
{
    CLoadingTableView *table = m_ui->searchedDevices;
    QHeaderView *header = table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, table,
            [table](int column) { table->sortByColumn(column, table->horizontalHeader()->sortIndicatorOrder()); });
    table->init(searchModel(), true);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    const bool vendor = uint(CGlobalLogic::Instance()->getVendorCap()) > 1;
    const int widths[] = {25, 95, 124, 124, 80};
    for (int c = 0; c < (vendor ? 5 : 4); ++c)
        table->setColumnWidth(c, widths[c]);
    header->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pSelectAllSearched = addSelectAllBox(table, QMargins(3, 5, 5, 5));
    // The list lets no cell be edited by a trigger; the address of a found device opens its
    // editor on a double click.
    connect(table, &QTableView::doubleClicked, this, [table](const QModelIndex &index) {
        if (index.column() == AddressColumn && (index.flags() & Qt::ItemIsEditable))
            table->edit(index);
    });
}

void CDeviceManagerWidget::onSearchDevice()
{
    CFuncPageRegistry::instance()->startSearchDevicesThread(CMainIni::_nSearchDeviceTime * 1000, Tulmo_Search_IPv4);
}

void CDeviceManagerWidget::onIPV6Search()
{
    CFuncPageRegistry::instance()->startSearchDevicesThread(CMainIni::_nSearchDeviceTime * 1000, Tulmo_Search_IPv6);
}

void CDeviceManagerWidget::onEnableSearchShowAddedDevices(int state)
{
    CFuncPageRegistry::instance()->getSearchThread()->enableSearchAddedDevice(state != Qt::Unchecked);
}

void CDeviceManagerWidget::onSelectAllSearchDevices(int state)
{
    QStandardItemModel *model = searchModel();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (QStandardItem *first = model->item(row, 0))
            first->setCheckState(Qt::CheckState(state));
    }
}

bool CDeviceManagerWidget::searchedDeviceLogin(QString *user, QString *password)
{
    return CDeviceLoginDlg::foundDeviceAccount(this, m_pLoginDlg, user, password);
}

void CDeviceManagerWidget::onAddSearchedDevice()
{
    QStandardItemModel *model = searchModel();
    int checked = 0;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        QStandardItem *first = model->item(row, 0);
        checked += first && first->checkState() == Qt::Checked ? 1 : 0;
    }
    if (checked == 0) {
        FancyMessageBox::showMessage(tr("Please select one item in the above!"));
        return;
    }
    m_pChoiceGroupdlg->updateGroupInfo();
    if (m_pChoiceGroupdlg->exec() != QDialog::Accepted)
        return;
    QString user;
    QString password;
    if (!searchedDeviceLogin(&user, &password))
        return;

    CGlobalLogic *facade = CGlobalLogic::Instance();
    for (int row = 0; row < model->rowCount();) {
        QStandardItem *first = model->item(row, 0);
        if (!first || first->checkState() != Qt::Checked) {
            ++row;
            continue;
        }
        const QString name = model->item(row, NameColumn) ? model->item(row, NameColumn)->text() : QString();
        const long result = facade->addDevice(m_nGroupId, 0, first->data(RoleIP).toString(),
                                              first->data(RolePort).toInt(), first->data(RoleAddIdText).toString(),
                                              user, password, name, first->data(RoleVendor).toInt(), 1, 0, 1);
        if (result > 0) {
            model->removeRow(row); // the model counts the rows left
            continue;
        }
        FancyMessageBox::showMessage(CGlobalLogic::parseError(int(result)));
        ++row;
    }
    password.fill(QLatin1Char('\0'));
    m_pSelectAllSearched->setChecked(false);
}

void CDeviceManagerWidget::onIPSaved(int row, const QString &ip, int port, const QString &submask,
                                     const QString &gateway)
{
    QStandardItemModel *model = searchModel();
    if (row < 0 || !model || row >= model->rowCount())
        return;
    QStandardItem *first = model->item(row, 0);
    QStandardItem *name = model->item(row, NameColumn);
    QStandardItem *address = model->item(row, AddressColumn);
    if (!first || !address)
        return;
    const QString old = first->data(RoleIP).toString();
    if (old != ip && name && name->text() == old)
        name->setText(ip);
    address->setData(ip, RoleIP);
    address->setData(port, RolePort);
    address->setData(submask, RoleSubmask);
    address->setData(gateway, RoleGateway);
    address->setText(QStringLiteral("%1:%2").arg(ip).arg(port));
    first->setData(ip, RoleIP);
    first->setData(port, RolePort);
}
