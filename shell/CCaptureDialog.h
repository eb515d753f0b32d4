#pragma once
#include <QImage>
#include <QScopedPointer>

#include "widgets/CBoxDialog.h"

namespace Ui {
class CCaptureDialog;
}

// Shows a snapshot TulmoClient has just written for a play window, with its device, channel,
// time, format, size and folder, and asks whether to keep it. It never writes, copies or
// moves the file: its owner deletes the file unless the dialog was accepted.
class CCaptureDialog : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CCaptureDialog(QWidget *parent = nullptr);
    ~CCaptureDialog() override;

    // Fills the dialog for the picture at path; 0 on success, -1 when it cannot be loaded.
    // The play window is not used.
    int setImage(long deviceId, int channel, int window, const QString &path);

    QString picturePath() const { return m_strPath; }
    bool isLoaded() const { return m_bLoaded; }
    QImage picture() const { return m_picture; }
    // The format shown for a format name of the image reader ("jpeg" -> "JPG").
    static QString formatText(const QByteArray &readerFormat);

public slots:
    void onSavePicure();
    void onCancel();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::CCaptureDialog> ui;
    QString m_strPath;
    bool m_bLoaded = false;
    QImage m_picture;
};
