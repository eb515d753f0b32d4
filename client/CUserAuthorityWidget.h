#pragma once
// The "User Rights" dialog of one client user: the ten client rights as checkable rows, handed
// back to the owning row as a new rights word on OK. The administrator's rights are shown only.
#include <QScopedPointer>
#include <QStringList>

#include "platform/tulmoclient/TulmoClient.h"
#include "widgets/CBoxDialog.h"

class QStandardItemModel;

namespace Ui {
class CUserAuthorityWidget;
}

class CUserAuthorityWidget : public CBoxDialog
{
    Q_OBJECT
public:
    // The client rights the dialog edits: bits 0 to 9 of the rights word.
    static constexpr int RightCount = 10;

    explicit CUserAuthorityWidget(QWidget *parent = nullptr);
    ~CUserAuthorityWidget() override;

    // The rights word the ticked rows make.
    int checkedRights() const;
    bool isRightChecked(int right) const;

signals:
    void setUserInfo(Tulmo_UserInfo user);

public slots:
    void onShowUserAuthority(Tulmo_UserInfo user);
    void onBtnOk();
    void onBtnCancel();
    void onStateChangded(int state);

private:
    void setAllChecked(bool checked);

    QScopedPointer<Ui::CUserAuthorityWidget> ui;
    QStandardItemModel *m_pModel = nullptr;
    Tulmo_UserInfo m_user;
    QStringList m_rightNames;
};
