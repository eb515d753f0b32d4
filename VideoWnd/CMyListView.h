#pragma once
#include <QListView>

// The list of saved views in the device tree panel; adds a right-click signal.
class CMyListView : public QListView
{
    Q_OBJECT
public:
    explicit CMyListView(QWidget *parent);

signals:
    void rightClicked(QModelIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
