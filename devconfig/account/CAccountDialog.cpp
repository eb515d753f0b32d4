#include "CAccountDialog.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <cstring>

#include "CUserManagerConfig.h"
#include "widgets/FancyMessageBox.h"

CAccountDialog::CAccountDialog(QWidget *parent)
    : CBoxDialog(parent)
{
}

void CAccountDialog::finishForm(QWidget *ok, QWidget *cancel)
{
    ok->setObjectName(QStringLiteral("NormalControlButton"));
    cancel->setObjectName(QStringLiteral("NormalControlButton"));
}

void CAccountDialog::setupRightsTable(QTableView *table)
{
    m_pModel = new QStandardItemModel(0, 2, this);
    m_pModel->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
    table->setModel(m_pModel);
    table->setColumnWidth(0, 70);
    table->setColumnWidth(1, 300);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSortIndicatorShown(true);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
}

void CAccountDialog::takeList(long lDeviceID, int nChannel, int nType, const tagTulmo_UserManageInfo &list,
                              const STR_RIGHT_LANGUAGE *rights)
{
    m_pCopy.reset(new tagTulmo_UserManageInfo(list));
    m_lDeviceID = lDeviceID;
    m_nChannel = nChannel;
    m_nType = nType;
    m_rightNames = rights ? rights->rightNames : QStringList();
    m_rightTexts = rights ? rights->rightTexts : QStringList();
}

int CAccountDialog::getNumByRightLanguage(const QString &right) const
{
    return m_rightNames.indexOf(right);
}

void CAccountDialog::showRights(const char (*names)[Tulmo_AccountTextSize], int count)
{
    m_pModel->removeRows(0, m_pModel->rowCount());
    STR_RIGHT_LANGUAGE table{m_rightNames, m_rightTexts};
    for (int r = 0; r < Tulmo_AccountEntries(count, Tulmo_AccountMaxRights); ++r) {
        auto *number = new QStandardItem(QString::number(r + 1));
        number->setTextAlignment(Qt::AlignCenter);
        number->setCheckable(true);
        auto *text = new QStandardItem(account::rightDisplayText(table, account::fieldText(names[r], Tulmo_AccountTextSize)));
        text->setTextAlignment(Qt::AlignCenter);
        m_pModel->appendRow({number, text});
    }
}

void CAccountDialog::checkRights(const char (*names)[Tulmo_AccountTextSize],
                                 const char (*granted)[Tulmo_AccountTextSize], int grantedCount)
{
    const int count = Tulmo_AccountEntries(grantedCount, Tulmo_AccountMaxRights);
    for (int r = 0; r < m_pModel->rowCount(); ++r) {
        bool on = false;
        for (int g = 0; g < count && !on; ++g)
            on = std::strncmp(names[r], granted[g], Tulmo_AccountTextSize) == 0;
        m_pModel->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

int CAccountDialog::takeCheckedRights(const char (*names)[Tulmo_AccountTextSize], int count,
                                      char (*target)[Tulmo_AccountTextSize]) const
{
    int taken = 0;
    for (int r = 0; r < m_pModel->rowCount() && r < Tulmo_AccountEntries(count, Tulmo_AccountMaxRights); ++r) {
        if (m_pModel->item(r, 0)->checkState() == Qt::Checked)
            std::memcpy(target[taken++], names[r], Tulmo_AccountTextSize);
    }
    return taken;
}

void CAccountDialog::onIsSelectAll(int state)
{
    for (int r = 0; r < m_pModel->rowCount(); ++r)
        m_pModel->item(r, 0)->setCheckState(Qt::CheckState(state));
}

bool CAccountDialog::nameRule(const QString &name, const QString &refusal)
{
    const QByteArray text = name.trimmed().toLocal8Bit();
    const bool refused = text.isEmpty() || text.startsWith('&') || text.contains('.') || text.contains('[')
        || text.contains(']') || text.contains('%') || text.contains('"') || text.contains('\\');
    if (refused)
        FancyMessageBox::showMessage(refusal);
    return !refused;
}

bool CAccountDialog::send(char *pBuffer, int nLength)
{
    auto *page = qobject_cast<CUserManagerConfig *>(parentWidget());
    return page && page->sendChange(m_lDeviceID, m_nChannel, m_nType, pBuffer, nLength);
}
