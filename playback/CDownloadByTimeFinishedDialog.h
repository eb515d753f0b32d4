#pragma once
#include <QDialog>

class QLabel;

// Asks what to do with a recording whose span download has finished; used with exec(),
// the answer read from GetClickType().
class CDownloadByTimeFinishedDialog : public QDialog
{
    Q_OBJECT
public:
    enum ClickType { None = 0, OpenFilePath = 1, ContinueDownload = 2, Cancel = 3 };

    explicit CDownloadByTimeFinishedDialog(QWidget *parent = nullptr);

    int GetClickType() const { return m_clickType; }
    // What finished: the recording's device and channel as its row shows them, and the file
    // the span went to (empty when not known).
    void setFinished(const QString &device, const QString &channel, const QString &file);
    QString finishedText() const;

public slots:
    void onOpenFileBtnClick();
    void onContinueDownloadBtnClick();
    void onCancel();

private:
    void answer(int type);

    int m_clickType = None;
    QLabel *m_finished = nullptr;
};
