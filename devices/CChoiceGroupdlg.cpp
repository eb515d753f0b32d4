#include "CChoiceGroupdlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "DeviceGroups.h"

CChoiceGroupdlg::CChoiceGroupdlg(QWidget *parent)
    : CBoxDialog(parent)
    , m_pGroups(new QComboBox(this))
    , m_pSave(new QToolButton(this))
    , m_pCancel(new QToolButton(this))
{
    setObjectName(QStringLiteral("BoxDialog_CChoiceGroupDlg"));
    setWindowTitle(tr("Choice Group"));
    setFixedSize(400, 200);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 10);
    auto *groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(30, 30, 30, 30);
    auto *label = new QLabel(tr("GroupName:"), this);
    label->setFixedSize(100, 30);
    m_pGroups->setFixedSize(150, 30);
    groupRow->addWidget(label);
    groupRow->addWidget(m_pGroups);
    auto *buttonRow = new QHBoxLayout;
    m_pSave->setText(tr("Save"));
    m_pCancel->setText(tr("Cancel"));
    for (QToolButton *button : {m_pSave, m_pCancel}) {
        button->setFixedSize(100, 35);
        button->setObjectName(QStringLiteral("CommonToolButton"));
        buttonRow->addWidget(button);
    }
    layout->addLayout(groupRow);
    layout->addLayout(buttonRow);

    connect(m_pSave, &QToolButton::clicked, this, &CChoiceGroupdlg::onSave);
    connect(m_pCancel, &QToolButton::clicked, this, &QDialog::close);
}

void CChoiceGroupdlg::updateGroupInfo()
{
    m_pGroups->clear();
    tarvik::devices::appendGroupItems(m_pGroups, tarvik::devices::readGroupList(), tr("Default Group"));
}

void CChoiceGroupdlg::onSave()
{
    // No current item (an empty list) chooses the default group.
    emit choiceGroupInfo(long(m_pGroups->currentData().toLongLong()));
    accept();
}
