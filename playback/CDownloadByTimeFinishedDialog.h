#pragma once
#include <QDialog>

// Asks what to do with a recording whose span download has finished; used with exec(),
// the answer read from GetClickType().
class CDownloadByTimeFinishedDialog : public QDialog
{
    Q_OBJECT
public:
    enum ClickType { None = 0, OpenFilePath = 1, ContinueDownload = 2, Cancel = 3 };

    explicit CDownloadByTimeFinishedDialog(QWidget *parent = nullptr);

    int GetClickType() const { return m_clickType; }

public slots:
    void onOpenFileBtnClick();
    void onContinueDownloadBtnClick();
    void onCancel();

private:
    void answer(int type);

    int m_clickType = None;
};
