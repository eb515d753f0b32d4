#pragma once
#include <QMap>

#include "platform/tulmoclient/DeviceConfigRecords.h"
#include "widgets/CBoxDialog.h"

class COSDInfoLineEdit;

namespace Ui {
class COsdInfoDlg;
}

// Edits the OSD text lines of one channel within their width budget; the opener writes them
// back into its OSD block only when the dialog is accepted.
class COsdInfoDlg : public CBoxDialog
{
    Q_OBJECT
public:
    explicit COsdInfoDlg(QWidget *parent = nullptr);
    ~COsdInfoDlg() override;

    void initData(int count, int channel, tagTulmo_OSDInfoConfigAll *all);
    void getOsdInfo(tagTulmo_OSDInfoConfigAll *all);

    const QMap<int, COSDInfoLineEdit *> &edits() const { return m_edits; }
    Ui::COsdInfoDlg *form() const { return m_pUi; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    Ui::COsdInfoDlg *m_pUi;
    int m_count = 0;
    int m_channel = 0;
    QMap<int, COSDInfoLineEdit *> m_edits;
};
