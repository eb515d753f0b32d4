#pragma once
#include <QWidget>

class QLabel;

// Stands in the frame's stack for a page that is not built yet: it names its class, offers the
// way back to the home panel and saves nothing. Each page's own class derives from it until the
// page itself is written.
class CPlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    // configType: the record the real page edits, -1 for a container of pages.
    explicit CPlaceholderPage(QWidget *parent, int configType = -1);

    int configType() const { return m_nConfigType; }
    QString notice() const;
    // How many relayed results reached the page: the container's road to a page can be checked
    // before the page itself is built.
    int relaysTaken() const { return m_nRelays; }

signals:
    void returnToMainPanel();

protected:
    void showEvent(QShowEvent *event) override;
    void takeRelay() { ++m_nRelays; }
    // For a tab of a container, whose own row leads back.
    void hideBackButton();

private:
    int m_nConfigType;
    QLabel *m_pNotice;
    QWidget *m_pBack;
    int m_nRelays = 0;
};
