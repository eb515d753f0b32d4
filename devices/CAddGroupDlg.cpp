#include "CAddGroupDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "DeviceFormRules.h"
#include "DeviceGroups.h"
#include "facade/CGlobalLogic.h"
#include "widgets/FancyMessageBox.h"

using namespace tarvik::devices;

CAddGroupDlg::CAddGroupDlg(QWidget *parent)
    : CBoxDialog(parent)
    , m_pLabel(new QLabel(tr("Name:"), this))
    , m_pName(new QLineEdit(this))
{
    setObjectName(boxObjectName("CAddGroupDlg"));
    setFixedSize(400, 200);
    setWindowTitle(tr("Add Group"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 10);
    layout->setSpacing(10);
    auto *nameRow = new QHBoxLayout;
    m_pLabel->setFixedHeight(30);
    m_pName->setFixedHeight(30);
    m_pName->setPlaceholderText(tr("Input group name please"));
    nameRow->addWidget(m_pLabel);
    nameRow->addWidget(m_pName);
    auto *buttons = new QHBoxLayout;
    auto *save = new QToolButton(this);
    auto *saveAndContinue = new QToolButton(this);
    auto *cancel = new QToolButton(this);
    save->setText(tr("Save"));
    saveAndContinue->setText(tr("Save and Continue"));
    cancel->setText(tr("Cancel"));
    save->setFixedSize(80, 35);
    saveAndContinue->setFixedHeight(35);
    cancel->setFixedSize(80, 35);
    for (QToolButton *button : {save, saveAndContinue, cancel}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        buttons->addWidget(button);
    }
    layout->addLayout(nameRow);
    layout->addLayout(buttons);

    connect(save, &QToolButton::clicked, this, &CAddGroupDlg::onSave);
    connect(saveAndContinue, &QToolButton::clicked, this, &CAddGroupDlg::onSaveAndContinue);
    connect(cancel, &QToolButton::clicked, this, &CAddGroupDlg::onCancel);
    connect(m_pName, &QLineEdit::textChanged, this, &CAddGroupDlg::onEditGroupName);
}

void CAddGroupDlg::onEditGroupName(const QString &text)
{
    if (fitsTextField(text)) {
        m_strLastName = text.trimmed();
        m_pName->setText(m_strLastName);
        return;
    }
    FancyMessageBox::showMessage(textLimitNotice(tr("Group name"), tr("Maximum character limit is")));
    m_pName->setText(m_strLastName);
}

bool CAddGroupDlg::nameAcceptable(const QString &name)
{
    if (name.toLocal8Bit().isEmpty()) {
        FancyMessageBox::showMessage(tr("Input group name!"));
        return false;
    }
    if (name.contains(QLatin1Char('\''))) {
        FancyMessageBox::showMessage(tr("Group name can't contains American single quotes!"));
        return false;
    }
    return true;
}

void CAddGroupDlg::onSave()
{
    if (!nameAcceptable(m_pName->text()))
        return;
    onSaveAndContinue();
    close();
}

void CAddGroupDlg::onSaveAndContinue()
{
    const QString name = m_pName->text();
    if (!nameAcceptable(name))
        return;
    for (const Tulmo_DeviceGroupInfo &group : readGroupList()) {
        if (QString::fromUtf8(group.name, int(strnlen(group.name, sizeof group.name))) == name) {
            FancyMessageBox::showMessage(tr("Group name exist!"));
            return;
        }
    }
    if (CGlobalLogic::Instance()->addGroup(name) > 0)
        FancyMessageBox::showMessage(tr("Added Success!"));
    m_pName->clear();
}

void CAddGroupDlg::onCancel()
{
    close();
}
