#pragma once
#include <QDialog>
#include <QScopedPointer>

class QPropertyAnimation;

namespace Ui {
class CLoginDlg;
}

// The frameless dialog in which the operator logs the client in before the main window
// exists. The account types offered come from TulmoClient's platform capability bits; the
// account type used is the remembered one and is never shown. A successful login through
// the visible dialog remembers the account (the password only in its enciphered form).
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CLoginDlg(QWidget *parent = nullptr);
    ~CLoginDlg() override;

    // Start-up's login: with automatic login the remembered account is tried while the
    // dialog is hidden; the dialog runs modally only when that fails. True when logged in.
    static bool loginAtStartUp(CLoginDlg &dialog);

    // Fills the account-type choice from capability bits (bit n: type n) and selects the
    // remembered type when more than one is offered. The constructor calls it with
    // TulmoClient's bits.
    void offerAccountTypes(int capabilityBits, int rememberedType);
    // The account type the login passes: the current entry's, 0 when none is current.
    int accountType() const;
    // Name of an account type (0 "Local", 1 "Cloud", 2 "Platform", 3 "ARSP").
    static QString accountTypeName(int type);

public slots:
    bool onAccept();
    void onCancel();
    void onAccountTypeChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPoint m_dragOffset;
    QScopedPointer<Ui::CLoginDlg> ui;
    QPropertyAnimation *m_pFadeIn = nullptr;
};
