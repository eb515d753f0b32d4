#pragma once
#include <memory>

#include "widgets/CDropWidget.h"

class QLineEdit;
class QLockFile;
class QToolButton;

// Function page 45: backs the user's own data up into a folder, restores such a copy through the
// restore tool (which ends the client), and converts a recorded stream file into AVI.
class CBackupWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CBackupWidget(QWidget *parent = nullptr);
    ~CBackupWidget() override;

    QLineEdit *backupPath() const { return m_pBackupPath; }
    QLineEdit *recoveryPath() const { return m_pRecoveryPath; }
    QLineEdit *recordFile() const { return m_pRecordFile; }
    QLineEdit *aviPath() const { return m_pAviPath; }
    // The lock the restore tool waits on: taken just before the tool starts, held to the end.
    static QString restoreLockName() { return QStringLiteral("restore.lock"); }

public slots:
    void onDevicesExportPathBtnClicked();
    void onDevicesExportClicked();
    void onDevicesImportPathBtnClicked();
    void onDevicesImportClicked();
    void onbtnH264BackClicked();
    void onbtnAviBrowseClicked();
    void onbtnConvertClicked();
    void onShowConverFinish();

private:
    QString userFolder() const;
    // The quote check of a chosen path: false, after the notice, for a path that fails it.
    bool pathAccepted(const QString &path);
    void pickFolder(QLineEdit *field);

    QLineEdit *m_pBackupPath;
    QLineEdit *m_pRecoveryPath;
    QLineEdit *m_pRecordFile;
    QLineEdit *m_pAviPath;
    std::unique_ptr<QLockFile> m_pRestoreLock;
};
