#pragma once
#include "CPlatformPage.h"

namespace Ui {
class CNetVPNConfig;
}

// The VPN account and server (type 33): by name and port, or by address, as the record says.
class CNetVPNConfig : public CPlatformPage
{
    Q_OBJECT
public:
    explicit CNetVPNConfig(QWidget *parent = nullptr);
    ~CNetVPNConfig() override;

    Ui::CNetVPNConfig *form() const { return m_pUi; }

public slots:
    void onStateChanged(int state);

protected:
    void fieldsLoading() override;
    QVector<Field> activeFields() const override;

private:
    bool nameMode() const;

    Ui::CNetVPNConfig *m_pUi;
    QVector<Field> m_common;
    QVector<Field> m_byName;
    QVector<Field> m_byAddress;
};
