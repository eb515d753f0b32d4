#pragma once
#include "widgets/CBoxDialog.h"
#include "widgets/NumberFields.h"

class QLineEdit;
class QShowEvent;

namespace Ui {
class CDiskPartitionWidget;
}

// Divides one disk between a record and a picture partition. A size typed gives the other
// partition the rest of the disk; OK takes them only when neither is beyond the disk and both
// are at least 1 GB. Sends nothing itself: the disk
// page presets the sizes and reads them back after an accepted exec().
class CDiskPartitionWidget : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CDiskPartitionWidget(QWidget *parent = nullptr);
    ~CDiskPartitionWidget() override;

    void iniDlg();
    Ui::CDiskPartitionWidget *form() const { return m_pUi; }

    // Megabytes; set by the caller before exec(), nDiskSize to the sum of the other two.
    int nRecordPartitionSize = 0;
    int nPicturePartitionSize = 0;
    int nDiskSize = 0;

public slots:
    void onRecPartitionChanged(const QString &text);
    void onPicPartitionChanged(const QString &text);
    void onBtnOK();
    void onBtnCancel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void couple(const QString &text, int &typed, QLineEdit *otherEdit, int &other, bool &otherGuard);

    Ui::CDiskPartitionWidget *m_pUi;
    bool m_bRecordGuard = true;
    bool m_bPictureGuard = true;
    NumberFields m_numbers{this};
};
