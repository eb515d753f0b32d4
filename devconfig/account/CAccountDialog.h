#pragma once
#include <QStringList>
#include <memory>

#include "AccountTexts.h"
#include "platform/tulmoclient/DeviceAccountRecords.h"
#include "widgets/CBoxDialog.h"

class QStandardItemModel;
class QTableView;

// What the account dialogs share: the device and list they were prepared with, the rights table
// with its check boxes, the name rule, and the road of their changes through the page.
class CAccountDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CAccountDialog(QWidget *parent = nullptr);

    int getNumByRightLanguage(const QString &right) const;
    QStandardItemModel *rightsModel() const { return m_pModel; }

public slots:
    void onIsSelectAll(int state);

protected:
    // Centres the dialog on the desktop and gives its two buttons the style sheet's name.
    void finishForm(QWidget *ok, QWidget *cancel);
    void setupRightsTable(QTableView *table);
    // Keeps a copy of the page's list and, when given, of its right texts.
    void takeList(long lDeviceID, int nChannel, int nType, const tagTulmo_UserManageInfo &list,
                  const STR_RIGHT_LANGUAGE *rights);
    // One row per name, numbered from 1 and shown by the display rule.
    void showRights(const char (*names)[Tulmo_AccountTextSize], int count);
    // Checks the rows whose name is among `granted`, unchecks the others.
    void checkRights(const char (*names)[Tulmo_AccountTextSize], const char (*granted)[Tulmo_AccountTextSize],
                     int grantedCount);
    // Copies the names of the checked rows (row i: names[i]) into `target`; their number.
    int takeCheckedRights(const char (*names)[Tulmo_AccountTextSize], int count,
                          char (*target)[Tulmo_AccountTextSize]) const;
    // The rule of user and group names; `refusal` is the notice of a refused name.
    static bool nameRule(const QString &name, const QString &refusal);
    // Sends through the page, which refuses a list not read in its present show.
    bool send(char *pBuffer, int nLength);
    void releaseList() { m_pCopy.reset(); }
    int groups() const { return m_pCopy ? Tulmo_AccountEntries(m_pCopy->groupCount, Tulmo_AccountMaxGroups) : 0; }
    int users() const { return m_pCopy ? Tulmo_AccountEntries(m_pCopy->userCount, Tulmo_AccountMaxUsers) : 0; }

    long m_lDeviceID = -1;
    int m_nChannel = -1;
    int m_nType = -1;
    std::unique_ptr<tagTulmo_UserManageInfo> m_pCopy;
    QStringList m_rightNames;
    QStringList m_rightTexts;
    QStandardItemModel *m_pModel = nullptr;
};
