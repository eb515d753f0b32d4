#pragma once
#include <QSize>
#include <QString>
#include <QWidget>

class QScrollArea;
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
    // The scroll area around the tabs, null on a page without one.
    QScrollArea *scrollArea() const { return m_pScrollArea; }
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
    // With a valid `scrolledMinimum` the tabs keep that least size inside a scroll area.
    CTabbedConfigPage(const QString &objectName, QWidget *parent, QSize scrolledMinimum = QSize());

    // Refills the tab row for the bound device, in the page's order; a tab is made the first
    // time a device offers it and kept.
    virtual void rebuildTabs() = 0;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void followCurrentTab();

    QScrollArea *m_pScrollArea = nullptr;
    QTabWidget *m_pTabWidget;
    QToolButton *m_pApply;
    QToolButton *m_pOk;
    QToolButton *m_pCancel;
};
