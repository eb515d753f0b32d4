#pragma once
#include <QString>
#include <QWidget>

class QTabWidget;
class QToolButton;

// A page of configuration tabs: the tabs the bound device offers, rebuilt on every show, with
// one Apply, OK and Cancel row acting on the shown tab. The tabs themselves are the subclass's.
class CTabbedConfigPage : public QWidget
{
    Q_OBJECT
public:
    ~CTabbedConfigPage() override;

    QTabWidget *tabWidget() const { return m_pTabWidget; }
    QToolButton *applyButton() const { return m_pApply; }
    QToolButton *okButton() const { return m_pOk; }
    QToolButton *cancelButton() const { return m_pCancel; }

signals:
    void returnToMainPanel();
    void catchPicture();
    void updateCapturePic(QString path);

public slots:
    void onApply();
    void onOk();

protected:
    CTabbedConfigPage(const QString &objectName, QWidget *parent);

    // Refills the tab row for the bound device, in the page's order; a tab is made the first
    // time a device offers it and kept.
    virtual void rebuildTabs() = 0;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTabWidget *m_pTabWidget;
    QToolButton *m_pApply;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
};
