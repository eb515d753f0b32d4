#pragma once
#include <QWidget>

namespace Ui {
class CChnDAModeWnd;
}

// One channel tile of the custom channel mode: its label and, where the page lets the channel
// switch, a button whose picture follows the switch state ("toD" while true, "toA" otherwise).
class CChnDAModeWnd : public QWidget
{
    Q_OBJECT
public:
    CChnDAModeWnd(QWidget *parent, int number);
    ~CChnDAModeWnd() override;

    int number() const { return m_nNumber; }
    bool daStatus() const { return m_nStatus != 0; }
    void setBtnVisible(bool visible);
    bool btnVisible() const;
    void setChannelText(const QString &text);
    QString channelText() const;
    QString iconPath() const { return m_iconPath; }
    Ui::CChnDAModeWnd *form() const { return m_pUi; }

    int m_nChannelType = 1;     // 1 analog, 0 digital: the page's, the tile never reads it

signals:
    void updateChannelMode(int number);

public slots:
    void on_btnDAChange_clicked();
    void setDAStatus(bool nType);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::CChnDAModeWnd *m_pUi;
    int m_nNumber;
    int m_nStatus = 0;
    QString m_iconPath;         // the picture the button holds
};
