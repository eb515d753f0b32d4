#pragma once
#include "CTitleBar.h"

// Title bar of dialogs and tool windows: moves, maximises and hides its owner.
class CDialogTitle : public CTitleBar
{
    Q_OBJECT
public:
    explicit CDialogTitle(QWidget *owner);

    void initUI(const QString &styleDir);

signals:
    void closed();
    void maximumSignal(bool maximised);

public slots:
    void onMinimal() override;
    void onMaxNormal(bool maximize) override;
    void onClose() override;

private:
    QString m_styleDir;
};
