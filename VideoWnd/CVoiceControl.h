#pragma once
#include <QMenu>

// The sound button's pop-up of the monitor tool bar: an empty menu of fixed size.
class CVoiceControl : public QMenu
{
    Q_OBJECT
public:
    explicit CVoiceControl(QWidget *parent = nullptr);
};
