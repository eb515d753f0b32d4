/*
 * Edits the PTZ link of each channel through two combo boxes and a number field that belong to the
 * page. load copies each entry into a channel item, the slots then work on the current item alone,
 * and save writes the items back to an array. An item holds the packed action and number for
 * editing beside the values as loaded, and its edited flag tells save which of the two to use.
 * m_selecting separates showing a channel from a user's change of action.
 */
#include "CPTZActivationEditor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <algorithm>

namespace {

// The position is the action code and also the row in the action list, so the order must not
// change. actionName gives "None" for a code outside 0 to 3.
const char *const kActionNames[] = {"None", "Preset", "Cruise", "Pattern"};

} // namespace

CPTZActivationEditor::CPTZActivationEditor(QObject *parent, const char *context, QLabel *label, QComboBox *channels,
                                           QComboBox *actions, QLineEdit *number)
    : QObject(parent)
    , m_context(context)
    , m_pLabel(label)
    , m_pChannels(channels)
    , m_pActions(actions)
    , m_pNumber(number)
{
}

QString CPTZActivationEditor::translated(const char *source) const
{
    return QCoreApplication::translate(m_context, source);
}

// The action goes in the upper 16 bits, the number in the lower 16: action 1 with number 5 gives
// 65541. A larger number loses its upper bits, 70000 becoming 4464.
int CPTZActivationEditor::itemValue(int action, int number)
{
    return int((quint32(number) & 0xFFFFu) | (quint32(action) << 16));
}

QString CPTZActivationEditor::actionName(int action) const
{
    return translated(action >= 0 && action < int(std::size(kActionNames)) ? kActionNames[action] : kActionNames[None]);
}

// Index 2 with action 1 and number 5 reads "Channel3-Preset-5" before translation; without an
// action the number is left out.
QString CPTZActivationEditor::itemText(int index, int action, int number) const
{
    if (action == None)
        return QStringLiteral("%1%2-%3").arg(translated("Channel"), QString::number(index + 1), actionName(action));
    return QStringLiteral("%1%2-%3-%4")
        .arg(translated("Channel"), QString::number(index + 1), actionName(action), QString::number(number));
}

void CPTZActivationEditor::load(const tagTulmo_PtzLink *entries, int channels, bool shown)
{
    m_shown = shown;
    for (QWidget *widget : {static_cast<QWidget *>(m_pLabel), static_cast<QWidget *>(m_pChannels),
                            static_cast<QWidget *>(m_pActions), static_cast<QWidget *>(m_pNumber)}) {
        if (widget)
            widget->setVisible(shown);
    }
    if (!m_pChannels || !m_pActions)
        return;
    // The actions are filled before the channels. The first action added becomes current and can
    // reach onPTZActiveOprSelected, which may mark an item of the previous load as edited; the
    // clear below discards it. In the reverse order it would overwrite the first new channel with
    // None.
    m_pActions->clear();
    for (const char *name : kActionNames)
        m_pActions->addItem(translated(name));
    // A first channel without an action leaves the list on row 0 and signals no change, so nothing
    // later would hide the field.
    if (m_pNumber)
        m_pNumber->hide();

    m_pChannels->clear();
    const int count = entries ? std::clamp(channels, 0, int(Entries)) : 0;
    auto *model = qobject_cast<QStandardItemModel *>(m_pChannels->model());
    for (int i = 0; i < count; ++i) {
        const tagTulmo_PtzLink &pair = entries[i];
        // Every role is in place before the first item becomes current and its slots read it.
        auto *item = new QStandardItem(itemText(i, pair.action, pair.number));
        item->setData(itemValue(pair.action, pair.number), ValueRole);
        item->setData(pair.action, StoredActionRole);
        item->setData(pair.number, StoredNumberRole);
        item->setData(false, EditedRole);
        if (model) {
            model->appendRow(item);
        } else {
            m_pChannels->addItem(item->text());
            for (int role : {int(ValueRole), int(StoredActionRole), int(StoredNumberRole), int(EditedRole)})
                m_pChannels->setItemData(i, item->data(role), role);
            // appendRow gives the item to the model; on this path it only carried the values and
            // is still ours.
            delete item;
        }
    }
    m_pChannels->setCurrentIndex(count > 0 ? 0 : -1);
    // The page's connections ran this already when the first item came; once more is harmless.
    onPTZActivitionChannelSelected(m_pChannels->currentIndex());
}

// Unedited channels return the values as loaded, not the packed one, so a number above 65535
// survives. Entries past the item count are left alone.
void CPTZActivationEditor::save(tagTulmo_PtzLink *entries) const
{
    if (!entries || !m_pChannels)
        return;
    const int count = std::min(m_pChannels->count(), int(Entries));
    for (int i = 0; i < count; ++i) {
        if (m_pChannels->itemData(i, EditedRole).toBool()) {
            const int value = m_pChannels->itemData(i, ValueRole).toInt();
            entries[i].action = value >> 16;
            entries[i].number = value & 0xFFFF;
        } else {
            entries[i].action = m_pChannels->itemData(i, StoredActionRole).toInt();
            entries[i].number = m_pChannels->itemData(i, StoredNumberRole).toInt();
        }
    }
}

void CPTZActivationEditor::setItem(int index, const QString &text, int value, bool edited)
{
    m_pChannels->setItemText(index, text);
    m_pChannels->setItemData(index, value, ValueRole);
    m_pChannels->setItemData(index, edited, EditedRole);
}

void CPTZActivationEditor::onPTZActivitionChannelSelected(int index)
{
    if (index < 0 || !m_pChannels || index >= m_pChannels->count())
        return;
    const int value = m_pChannels->itemData(index, ValueRole).toInt();
    if (m_pNumber)
        m_pNumber->setText(QString::number(value & 0xFFFF));
    if (m_pActions) {
        // Selecting the action signals onPTZActiveOprSelected, which would otherwise mark the
        // channel as edited merely for being viewed. The guard resets the flag on return.
        const QScopedValueRollback<bool> selecting(m_selecting, true);
        m_pActions->setCurrentIndex(value >> 16);
    }
}

void CPTZActivationEditor::onPTZActiveOprSelected(int action)
{
    if (action < 0 || !m_pChannels || m_pChannels->count() == 0)
        return;
    const int channel = m_pChannels->currentIndex();
    if (channel < 0)
        return;
    // The number outlives a change of action: 65541 (action 1, number 5) becomes 131077 for action
    // 2.
    const int number = m_pChannels->itemData(channel, ValueRole).toInt() & 0xFFFF;
    if (m_pNumber) {
        // m_shown keeps the field hidden when load was told to hide the whole editor.
        m_pNumber->setVisible(action != None && m_shown);
        m_pNumber->setText(QString::number(number));
    }
    // Showing a channel's own action changes nothing of its item.
    if (!m_selecting)
        setItem(channel, itemText(channel, action, number), itemValue(action, number), true);
}

void CPTZActivationEditor::onPTZActivitionParamEdit(const QString &text)
{
    if (!m_pChannels || !m_pActions)
        return;
    const int channel = m_pChannels->currentIndex();
    const int action = m_pActions->currentIndex();
    if (channel < 0 || action < 0)
        return;
    bool ok = false;
    int number = text.toInt(&ok, 10);
    if (!ok)
        number = 0;
    // The label keeps the text as typed while the value takes the parsed number: "007" is shown as
    // 007 and stored as 7.
    setItem(channel,
            QStringLiteral("%1%2-%3-%4").arg(translated("Channel"), QString::number(channel + 1), actionName(action), text),
            itemValue(action, number), true);
}
