#pragma once
#include <QWidget>

class QLabel;
class CMyIpPartLineEdit;

// Editor of one dotted IPv4 address made of four byte fields.
class CMyIpAddrEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CMyIpAddrEdit(QWidget *parent = nullptr);

    void setText(const QString &address);
    QString text() const;
    void setEnabled(bool enabled);
    void setStyleSheet(const QString &sheet);

    // Four numbers 0..255 of one to three digits, separated by dots, nothing around them.
    static bool isValidAddress(const QString &address);

signals:
    void textchanged(const QString &text);
    void textedited(const QString &text);

public slots:
    void onKeyPressLeftOrRight(int key, int partIndex);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void textchangedslot(const QString &text);
    void texteditedslot(const QString &text);
    void onAddressPasted(const QString &address);

private:
    CMyIpPartLineEdit *m_parts[4];
    QLabel *m_dots[3];
};
