#pragma once
#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class CWaitingWidget;
}

// A small frameless count-down of whole seconds with a "Cancel" button. At zero it hides
// itself and signals sig_timeout(); "Cancel" hides it without the signal. Hiding ends a
// modal run, so callers may exec() it.
class CWaitingWidget : public QDialog
{
    Q_OBJECT
public:
    CWaitingWidget(int seconds, const QString &content, QWidget *parent = nullptr);
    ~CWaitingWidget() override;

    bool start();
    bool stop();
    int remainingSeconds() const { return m_nRemaining; }
    bool isCounting() const { return m_nTimerId != 0; }
    int timerId() const { return m_nTimerId; }
    QString timerText() const;

signals:
    void sig_timeout();

public slots:
    void onCancel();
    // Escape ends the count-down like "Cancel": a hidden count-down must not fire later.
    void reject() override;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void showRemaining();

    QScopedPointer<Ui::CWaitingWidget> ui;
    int m_nSeconds;
    int m_nRemaining;
    int m_nTimerId = 0;
};
