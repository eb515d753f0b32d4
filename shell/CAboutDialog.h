#pragma once
#include <QScopedPointer>

#include "widgets/CBoxDialog.h"

struct sVersionInfo;
class QToolButton;

namespace Ui {
class CAboutDialog;
}

// Who the client is: logo, name, version, release date, e-mail and home page from the
// version file. Rows without a value are hidden; the support row never shows.
class CAboutDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget *parent = nullptr);
    CAboutDialog(const sVersionInfo &info, QWidget *parent = nullptr);
    ~CAboutDialog() override;

public slots:
    void onBtnClose();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::CAboutDialog> ui;
    QToolButton *m_pBtnClose = nullptr;
};
