#pragma once
#include <QWidget>

// Base of the main window's function pages: a plain widget that accepts drops.
class CDropWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CDropWidget(QWidget *parent = nullptr);
};
