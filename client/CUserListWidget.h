#pragma once
// The users of the User Manager page: one row per client user in order of arrival, then the
// add button while fewer than five rows are shown.
#include <QList>
#include <QScopedPointer>
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class QFrame;
class QHBoxLayout;
class QToolButton;
class CUserInfoWidget;

namespace Ui {
class CUserListWidget;
}

class CUserListWidget : public QWidget
{
    Q_OBJECT
public:
    // From this many rows on there is no add button.
    static constexpr int MaxShownForAdd = 5;
    // The default names "operator", then operator2 up to this number.
    static constexpr int LastOperatorNumber = 254;

    explicit CUserListWidget(QWidget *parent = nullptr);
    ~CUserListWidget() override;

    int rowCount() const { return m_nRowCount; }
    // The user rows in the order the box shows them.
    QList<CUserInfoWidget *> rows() const;
    QToolButton *addButton() const { return m_pAddButton; }

public slots:
    void onUserAdded(Tulmo_UserInfo user);
    void onAddUser();
    void onUserRemoved(long id);

private:
    QScopedPointer<Ui::CUserListWidget> ui;
    QHBoxLayout *m_pLayout = nullptr;
    QToolButton *m_pAddButton = nullptr;
    QFrame *m_pFiller = nullptr;
    int m_nRowCount = 0;
};
