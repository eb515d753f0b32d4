#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QThread>
#include <QWidget>

#include "platform/tulmoclient/TulmoClient.h"

class CLoadingTableView;
class QComboBox;
class QDateTimeEdit;
class QStandardItemModel;
class QToolButton;

// The client's own operation log, read from the local log store a page of 128 records at a
// time, and exported as text. A page read walks the whole table, so it runs on a reader thread
// of the tab while the table shows that it is loading.
class CLogInfoClient : public QWidget
{
    Q_OBJECT
public:
    explicit CLogInfoClient(QWidget *parent = nullptr);
    ~CLogInfoClient() override;

    static constexpr int kPageSize = 128;

    // The operation name of a record's sub-type; empty for an unknown one.
    static QString operationName(int subType);

    QDateTimeEdit *beginEdit() const { return m_pBegin; }
    QDateTimeEdit *endEdit() const { return m_pEnd; }
    QComboBox *typeList() const { return m_pType; }
    QComboBox *subTypeList() const { return m_pSubType; }
    QToolButton *searchButton() const { return m_pSearch; }
    QToolButton *exportButton() const { return m_pExport; }
    QToolButton *backupButton() const { return m_pBackup; }
    QToolButton *previousButton() const { return m_pPrevious; }
    QToolButton *nextButton() const { return m_pNext; }
    CLoadingTableView *table() const { return m_pTable; }
    QStandardItemModel *model() const { return m_pModel; }
    // True from a page request until its summary has come.
    bool isReading() const { return m_reading; }
    QString lastExportFile() const { return m_lastExport; }

public slots:
    void onChangeTypeItem(int index);
    void onSearchLogInfo();
    void onSearchPreviousLogInfo();
    void onSearchNextLogInfo();
    void onQueryLogInfoResult(Tulmo_LogInfo record);
    void ongetQueryLogInfoNumResult(int page, int count, int firstId, int lastId);
    void onClearLogInfo();
    void onExportClientLogInfo();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestPage(int direction);
    // The "Device" cell of a record: the device's name now, or why there is none.
    QString deviceText(const Tulmo_LogInfo &record);
    void hideBackup();
    void stopReader();

    QDateTimeEdit *m_pBegin;
    QDateTimeEdit *m_pEnd;
    QComboBox *m_pType;
    QComboBox *m_pSubType;
    QToolButton *m_pSearch;
    QToolButton *m_pExport;
    QToolButton *m_pBackup;
    QWidget *m_pBackupGap;
    QToolButton *m_pPrevious;
    QToolButton *m_pNext;
    CLoadingTableView *m_pTable;
    QStandardItemModel *m_pModel;

    QThread m_reader;
    QObject *m_pReaderContext; // lives on the reader thread; page reads are queued to it
    bool m_reading = false;
    QString m_lastExport;
    // The names of the client's devices, read once a page when a record's id is no longer known.
    QSet<QByteArray> m_deviceNames;
    bool m_deviceNamesRead = false;
};
