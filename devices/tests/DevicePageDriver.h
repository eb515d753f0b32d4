/*
 * Finds and operates the widgets of the device list page for tests, and owns the page's lifetime
 * in a fixture. The driver reaches buttons, labels and tables through a plain page pointer, but
 * reads list contents from the models of CModelManager, which the page shares. Row access goes
 * from a device id to its current row and from there to a text or a cell widget. The fixture sets
 * the driver's pointer in makePage(), so widget lookups need that call first.
 */
#pragma once
// What a test of the device list page reads and presses: its buttons by text, its two tables
// and the widgets of an added device's row.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "DevicesFixture.h"
#include "devices/CDeviceManagerWidget.h"
#include "facade/CModelManager.h"
#include "shell/CFuncWidgetManager.h"

namespace tarvik::test {

struct DevicePageDriver
{
    // Not owned; it refers to the page held by DevicePageTest::m_page.
    CDeviceManagerWidget *page = nullptr;

    QAbstractButton *button(const QString &text) const { return buttonWithText(page, text); }
    QTableView *searchTable() const { return child<QTableView>(page, "SearchedDeviceTable"); }
    QTableView *addedTable() const { return child<QTableView>(page, "AddedDeviceTable"); }
    static QStandardItemModel *searched() { return CModelManager::Instance()->getModel(ModelLanSearchList); }
    static QStandardItemModel *added() { return CModelManager::Instance()->getModel(ModelAddedDeviceList); }
    QString label(const char *name) const { return child<QLabel>(page, name)->text(); }
    // Recognises the box by its tooltip among the table's child widgets. Records a test failure
    // and returns null when there is none.
    static QCheckBox *selectAll(QTableView *table)
    {
        for (QCheckBox *box : table->findChildren<QCheckBox *>()) {
            if (box->toolTip() == "Select All")
                return box;
        }
        ADD_FAILURE() << "no select-all box";
        return nullptr;
    }
    // Looked up afresh on each call, since rows can move. An id without a row gives -1, which
    // makes an invalid index: addedText() then returns an empty text and cell() null.
    static int addedRow(long device)
    {
        QStandardItem *first = CModelManager::Instance()->findDeviceItem(ModelAddedDeviceList, device);
        return first ? first->row() : -1;
    }
    QString addedText(long device, int column) const { return added()->index(addedRow(device), column).data().toString(); }
    // Sets the mark in the model directly, without a mouse click on the view.
    static void check(QStandardItemModel *model, int row, bool on)
    {
        model->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QWidget *cell(long device, int column) const
    {
        return addedTable()->indexWidget(added()->index(addedRow(device), column));
    }
    // A row button by object name (null when the row has none).
    QToolButton *rowButton(long device, const char *name) const
    {
        // The row's buttons are spread over these cells; they are tried in this order and the
        // first match wins.
        for (int column : {7, 8, 10}) {
            if (QWidget *w = cell(device, column)) {
                if (auto *found = w->findChild<QToolButton *>(QString::fromLatin1(name)))
                    return found;
            }
        }
        return nullptr;
    }
    QStringList actionButtons(long device) const
    {
        QStringList names;
        if (QWidget *w = cell(device, 10)) {
            // Direct children only, so parts inside a button are not listed. Unnamed widgets
            // appear as "filler", which keeps their position visible.
            for (QWidget *sub : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                names << (sub->objectName().isEmpty() ? QStringLiteral("filler") : sub->objectName());
        }
        return names;
    }
};

// A fixture that shows the page over the fixture Base (with or without recorders).
template <typename Base>
class DevicePageTest : public Base
{
protected:
    void makePage()
    {
        // Destroys an earlier page before the new one is built, so two pages do not exist side by
        // side.
        m_page.reset();
        m_page = std::make_unique<CDeviceManagerWidget>();
        m_page->resize(1016, 656);
        m_page->show();
        d.page = m_page.get();
    }
    // Called from TearDown while the models still exist. The page goes before CFuncWidgetManager,
    // and d.page must not be used afterwards.
    void destroyWidgets() override
    {
        m_page.reset();
        CFuncWidgetManager::Uninstance();
    }

    std::unique_ptr<CDeviceManagerWidget> m_page;
    DevicePageDriver d;
};

} // namespace tarvik::test
