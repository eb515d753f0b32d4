#pragma once
#include <QLineEdit>

// An OSD line edit that cuts what is typed or pasted to a width budget: an ideograph takes two
// units, anything else one.
class COSDInfoLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    COSDInfoLineEdit(QWidget *parent, int limit);

    int limit() const { return m_limit; }
    // How many UTF-16 units of text fit the budget.
    static int fittingLength(const QString &text, int limit);

private slots:
    void slotFilter(QString text);

private:
    int m_limit;
};
