/*
 * Keeps one flag per channel in the items of a combo and lets a single check box edit the selected
 * one. fill() turns mask bytes into items, the two slots keep box and item in step, and collect()
 * passes the items to the page's getPower() to get a mask back. Nothing is connected here, so the
 * page has to route the signals of both widgets to the slots.
 */
#include "CChannelEnableCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <algorithm>

#include "devconfig/CConfigPageBase.h"

// The translation context is the page's class name. metaObject() is virtual, so during a base
// class constructor it would name that base instead of the tab.
CChannelEnableCombo::CChannelEnableCombo(CConfigPageBase *page, const char *comboName, const char *checkName)
    : QObject(page)
    , m_pPage(page)
    , m_context(page->metaObject()->className())
    , m_pCombo(new QComboBox(page))
    , m_pCheck(new QCheckBox(QCoreApplication::translate(m_context, "Enable"), page))
{
    m_pCombo->setObjectName(QString::fromLatin1(comboName));
    m_pCheck->setObjectName(QString::fromLatin1(checkName));
    // The box stands right of its text.
    m_pCheck->setLayoutDirection(Qt::RightToLeft);
}

QString CChannelEnableCombo::itemText(int index, bool flag) const
{
    QString text = QStringLiteral("%1%2").arg(QCoreApplication::translate(m_context, "Channel")).arg(index + 1);
    if (flag)
        text += QStringLiteral(" ") + QCoreApplication::translate(m_context, "Enable");
    return text;
}

bool CChannelEnableCombo::flag(int index) const
{
    if (index < 0 || index >= m_pCombo->count())
        return false;
    return m_pCombo->itemData(index, Qt::UserRole).toBool();
}

void CChannelEnableCombo::fill(int count, const unsigned char *mask)
{
    m_pCombo->clear();
    // A negative count gives an empty list, and a count above MostItems never reads past the mask.
    const int items = std::clamp(count, 0, int(MostItems));
    for (int i = 0; i < items; ++i) {
        const bool on = mask && mask[i] != 0;
        m_pCombo->addItem(itemText(i, on), on);
    }
    m_pCombo->setCurrentIndex(items > 0 ? 0 : -1);
    // Selecting item 0 again emits nothing: the box follows it here.
    onChannelSelected(m_pCombo->currentIndex());
}

bool CChannelEnableCombo::collect(unsigned char *mask) const
{
    return m_pPage->getPower(reinterpret_cast<char *>(mask), m_pCombo);
}

void CChannelEnableCombo::onChannelSelected(int index)
{
    // If this changes the box, its signal may come back to onEnableStatusChanged(), which then
    // writes the same flag to the selected item and alters nothing.
    m_pCheck->setChecked(flag(index));
}

void CChannelEnableCombo::onEnableStatusChanged(int state)
{
    const int index = m_pCombo->currentIndex();
    if (index < 0)
        return;
    const bool on = state == Qt::Checked;
    m_pCombo->setItemText(index, itemText(index, on));
    m_pCombo->setItemData(index, on, Qt::UserRole);
}

AlarmLinkageGroup CChannelEnableCombo::group()
{
    AlarmLinkageGroup set;
    set.widget = m_pCombo;
    set.companion = m_pCheck;
    // The callbacks capture this object, so the group must not be used after it is gone.
    set.load = [this](int count, unsigned char *mask) { fill(count, mask); };
    set.store = [this](unsigned char *mask) { return collect(mask); };
    return set;
}
