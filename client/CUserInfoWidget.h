#pragma once
// One tile of the user list: a client user's picture, name and masked password, edited in
// place, with the user's rights dialog behind the picture and a remove button for operators.
#include <QScopedPointer>
#include <QString>
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class QToolButton;
class CUserAuthorityWidget;

namespace Ui {
class CUserInfoWidget;
}

class CUserInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CUserInfoWidget(QWidget *parent = nullptr);
    ~CUserInfoWidget() override;

    void initWithInfo(Tulmo_UserInfo user);
    Tulmo_UserInfo userInfo() const { return m_user; }
    void setEditStyle(bool edit);
    // The rules of a user name; shows the notice of the first rule broken.
    bool isTrueName(QString name);

    bool isEditing() const { return m_bEditing; }
    CUserAuthorityWidget *authorityDialog() const { return m_pAuthority; }

signals:
    void showUserAuthority(Tulmo_UserInfo user);
    void removeUser(long id);

public slots:
    void onEditPassword();
    void onOK();
    void onCancel();
    void onEditUserAuthority();
    void onConfirmPasswordChanged(QString text);
    void onPasswordChanged(QString psw);
    void onRemove();
    void onSetUserInfo(Tulmo_UserInfo user);
    void onEditUserName(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shows the record's name and password again, the confirmation empty.
    void restoreFields();
    void setNameField(const QString &name);
    void showPasswordMatch(bool match);

    QScopedPointer<Ui::CUserInfoWidget> ui;
    Tulmo_UserInfo m_user;
    QToolButton *m_pRemoveButton = nullptr;
    QToolButton *m_pUserTag = nullptr;
    CUserAuthorityWidget *m_pAuthority = nullptr;
    QString m_strLastName;
    bool m_bEditing = false;
};
