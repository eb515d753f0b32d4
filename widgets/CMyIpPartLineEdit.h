#pragma once
#include <QLineEdit>

class QValidator;

// One byte of a dotted IPv4 address; four of them make a CMyIpAddrEdit.
class CMyIpPartLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    CMyIpPartLineEdit(QWidget *parent, int partIndex);

    void set_nexttab_edit(QLineEdit *next) { m_pNextEdit = next; }
    void setEditCursorPosition(int key);
    int partIndex() const { return m_nPartIndex; }

    // True for "" and for one to three digits with a value up to 255.
    static bool isOctetText(const QString &text);

signals:
    void keyPressLeftOrRight(int key, int partIndex);
    // A whole dotted address was pasted into this part; the editor spreads it over the four.
    void addressPasted(const QString &address);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void text_edited(const QString &text);
    void pasteChecked();

private:
    void focusNext();

    QLineEdit *m_pNextEdit = nullptr;
    int m_nPartIndex;
};
