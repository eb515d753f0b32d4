#pragma once
#include <QLabel>
#include <atomic>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

// The one transient notice of the program: a frameless box above all windows that fades in,
// stays for a moment and fades out. Pages call showMessage; other threads showMessageQueued.
class FancyMessageBox : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
public:
    explicit FancyMessageBox(QWidget *parent = nullptr);
    FancyMessageBox(const QString &text, QWidget *parent = nullptr);

    // Start-up calls Instance() on the interface thread, so the box lives there from the first notice on.
    static FancyMessageBox *Instance();
    static void UnInstance();
    static void showMessage(const QString &text);
    static void showMessageQueued(const QString &text);

    void emit_message(const QString &text) { emit signal_message(text); }
    // Replaces QWidget::show for callers of this class: restarts the fade from transparent.
    void show();

    double opacity() const;
    void setOpacity(double value);
    QPropertyAnimation *fadeAnimation() const { return m_pAnimation; }

signals:
    void signal_message(const QString &text);

public slots:
    void slot_message(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void init();
    static QFont noticeFont();

    static std::atomic<FancyMessageBox *> s_this;
    QGraphicsOpacityEffect *m_pEffect = nullptr;
    QPropertyAnimation *m_pAnimation = nullptr;
};
