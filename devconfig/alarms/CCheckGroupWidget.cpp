/*
 * Grows a set of numbered toggle buttons to the channel count, checks them from a mask and reads
 * them back as 0 or 1. Buttons are made once and kept, so a smaller count only hides the surplus
 * and a later larger one shows them again. getPower stops at the count of the last initData, so a
 * hidden button never sets a mask byte.
 */
#include "CCheckGroupWidget.h"

#include <QGridLayout>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

QGridLayout *newGrid(QWidget *group)
{
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

} // namespace

CCheckGroupWidget::CCheckGroupWidget(QWidget *parent)
    : QWidget(parent)
    , m_pLayout(newGrid(this))
    , m_pFiller(new QWidget(this))
{
    m_pFiller->setFixedHeight(20);
    m_pFiller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

CCheckGroupWidget::~CCheckGroupWidget() = default;

void CCheckGroupWidget::initData(int count, char *mask)
{
    // The mask holds MaskSize channels; a larger count would read and write past it.
    m_count = std::clamp(count, 0, MaskSize);
    for (int i = m_buttons.size(); i < m_count; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("CheckButton"));
        button->setFixedSize(20, 20);
        button->setText(QString::number(i + 1));
        button->setCheckable(true);
        m_buttons.insert(i, button);
    }
    // A fresh layout drops the old cell positions, the filler's included; the buttons are children
    // of this widget and outlive it.
    delete m_pLayout;
    m_pLayout = newGrid(this);
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const int i = it.key();
        QToolButton *button = it.value();
        button->setChecked(mask && mask[i] != 0);
        button->setVisible(i < m_count);
        m_pLayout->addWidget(button, i / Columns, i % Columns);
    }
    // The filler follows the first row: 5 channels put it in column 5, 40 channels in column 32.
    m_pLayout->addWidget(m_pFiller, 0, std::min(m_count, Columns));
}

bool CCheckGroupWidget::getPower(char *mask)
{
    if (!mask)
        return false;
    std::memset(mask, 0, MaskSize);
    bool any = false;
    for (int i = 0; i < m_count; ++i) {
        const QToolButton *button = m_buttons.value(i);
        if (button && button->isChecked()) {
            mask[i] = 1;
            any = true;
        }
    }
    return any;
}
