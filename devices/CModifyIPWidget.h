#pragma once
#include <QWidget>

class QThread;

namespace Ui {
class CModifyIPWidget;
}

// The editor of a searched device's address: address, port, mask, gateway and the login that
// authorises the change; OK sends it without logging in to the device first. The device is
// reached on a thread of its own while a count-down shows that the interface waits for it.
class CModifyIPWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CModifyIPWidget(QWidget *parent);
    ~CModifyIPWidget() override;

    void setIndex(int row) { m_row = row; }
    void setID(const QString &key) { m_key = key; }
    void setIP(const QString &ip);
    void setPort(int port);
    void setSubmask(const QString &submask);
    void setGateway(const QString &gateway);

    int getIndex() const { return m_row; }
    QString getID() const { return m_key; }
    QString getIP() const;
    int getPort() const;
    QString getSubmask() const;
    QString getGateway() const;


signals:
    void ipSaved(int row, QString ip, int port, QString submask, QString gateway);

public slots:
    void onSave();

private:
    Ui::CModifyIPWidget *m_ui;
    QThread *m_worker = nullptr;   // the change on its way; joined before the editor goes
    int m_row = -1;
    QString m_key;
};
