#pragma once
#include <QWidget>

class QHBoxLayout;

// The box of row buttons that list pages put into a table cell, centred.
class CItemOperationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CItemOperationWidget(QWidget *parent = nullptr);

    // Appends the widget (the box becomes its parent) and keeps the row; null is ignored.
    void appendSubWidget(QWidget *widget, int row);
    int row() const { return m_nRow; }

private:
    QHBoxLayout *m_pLayout;
    int m_nRow = -1;
};
