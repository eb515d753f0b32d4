#pragma once
#include <QTabWidget>

// A tab widget whose owner may style and steer its tab bar.
class CTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit CTabWidget(QWidget *parent = nullptr);
    QTabBar *getTabBar() const { return tabBar(); }
};
