#include "CPeaInHumanPed.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>
#include <cstring>

CPeaInHumanPed::CPeaInHumanPed(QWidget *parent)
    : CBoxDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("BoxDialog_CPeaInHumanPed"));
    setTitleText(tr("Rule"));
    setDragRule(DragFromTopBand);
    setDragBandHeight(40);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 50, 20, 20);
    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QStringLiteral("labelPicture"));
    m_pPicture->setFixedSize(704, 576);
    m_pPicture->setScaledContents(true);
    grid->addWidget(m_pPicture, 0, 0, 1, 3);
    m_pOk = new QToolButton(this);
    m_pOk->setText(tr("OK"));
    m_pCancel = new QToolButton(this);
    m_pCancel->setText(tr("Cancel"));
    for (QToolButton *button : {m_pOk, m_pCancel}) {
        button->setFixedSize(80, 35);
        button->setObjectName(QStringLiteral("NormalControlButton"));
    }
    grid->setColumnStretch(0, 1);
    grid->addWidget(m_pOk, 1, 1);
    grid->addWidget(m_pCancel, 1, 2);
    connect(m_pOk, &QToolButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QToolButton::clicked, this, &QDialog::reject);
}

void CPeaInHumanPed::setGainDataValue(tagTulmo_HumanDectionCfg *cfg, tagTulmo_HumanDectionAbility *ability)
{
    if (cfg)
        std::memcpy(&m_humanCfg, cfg, sizeof m_humanCfg);
    if (ability)
        std::memcpy(&m_ability, ability, sizeof m_ability);
}

void CPeaInHumanPed::onUpdateCapturePic(QString path)
{
    m_picturePath = path;
    m_pPicture->setPixmap(QPixmap(path));
}
