#pragma once
#include <QWidget>

class QHBoxLayout;

// A table cell that holds a row's buttons, centred, and remembers its row.
class CItemOperationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CItemOperationWidget(QWidget *parent = nullptr);

    void appendSubWidget(QWidget *widget, int row);
    int row() const { return m_row; }

private:
    QHBoxLayout *m_layout = nullptr;
    int m_row = -1;
};
