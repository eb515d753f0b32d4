#include "CTourNodeWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "CTourNodeWnd.h"
#include "core/TextField.h"

CTourNodeWidget::CTourNodeWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("CTourNodeWidget"));
    frame->setFixedSize(150, 115);
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(5);

    m_pNodeWnd = new CTourNodeWnd(frame);
    m_pNodeWnd->setObjectName(QStringLiteral("TourNodeWnd"));
    m_pNodeWnd->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_pNodeWnd, 0, 0, 1, 4);

    m_pNameLabel = new QLabel(QStringLiteral("Project 1"), frame);
    m_pNameLabel->setFixedHeight(20);
    grid->addWidget(m_pNameLabel, 1, 0);
    auto *filler = new QFrame(frame);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, 1, 1);
    m_pEdit = new QToolButton(frame);
    m_pEdit->setObjectName(QStringLiteral("TabEditButton"));
    m_pEdit->setFixedSize(20, 20);
    grid->addWidget(m_pEdit, 1, 2);
    m_pDelete = new QToolButton(frame);
    m_pDelete->setObjectName(QStringLiteral("TabDeleteButton"));
    m_pDelete->setFixedSize(20, 20);
    grid->addWidget(m_pDelete, 1, 3);

    connect(m_pEdit, &QToolButton::clicked, this, &CTourNodeWidget::onEdit);
    connect(m_pDelete, &QToolButton::clicked, this, &CTourNodeWidget::onClose);
}

void CTourNodeWidget::init(int id, tagTulmo_ProjectInfo *info)
{
    if (!info)
        return;
    m_pNameLabel->setText(tarvik::fieldText(info->name));
    m_nProjectId = id;
    m_pNodeWnd->setWindowMode(info->windowCount);
}

void CTourNodeWidget::onEdit()
{
    emit edit(m_nProjectId);
}

void CTourNodeWidget::onClose()
{
    emit remove(m_nProjectId);
}
