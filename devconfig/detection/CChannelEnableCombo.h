#pragma once
#include <QObject>
#include <QString>

#include "devconfig/alarms/CAlarmLinkageEditor.h"

class QCheckBox;
class QComboBox;
class CConfigPageBase;

// One channel set of a detection tab in its compact form: a combo listing the channels, each
// item carrying its own flag as bool data ("Channel3 Enable" when set), and an "Enable" box that
// shows and sets the flag of the selected item. The flags live only in the items until the tab
// saves. The tab keeps its two slots of the set and forwards them here.
class CChannelEnableCombo : public QObject
{
    Q_OBJECT
public:
    // A mask has one byte per channel or output.
    static constexpr int MostItems = Tulmo_LinkageMaskSize;

    // Makes the combo and the box children of the page under the form's names; texts are the
    // page's translations.
    CChannelEnableCombo(CConfigPageBase *page, const char *comboName, const char *checkName);

    QComboBox *combo() const { return m_pCombo; }
    QCheckBox *checkBox() const { return m_pCheck; }

    // The text of item `index` (channel index + 1) with its flag.
    QString itemText(int index, bool flag) const;
    // The flag of item `index`; false for an index outside the items.
    bool flag(int index) const;

    // Rebuilds the items from the first `count` mask bytes (at most MostItems; any non-zero
    // byte is set) and selects item 0.
    void fill(int count, const unsigned char *mask);
    // Writes all MostItems mask bytes from the items, 0 past them; true when any is on.
    bool collect(unsigned char *mask) const;

    // The tab's selection slot: the box shows the new item's flag.
    void onChannelSelected(int index);
    // The tab's state slot: the selected item takes the box's state.
    void onEnableStatusChanged(int state);

    // The set as the linkage block loads and stores it; the box is shown and enabled with the
    // combo.
    AlarmLinkageGroup group();

private:
    CConfigPageBase *m_pPage;
    const char *m_context;
    QComboBox *m_pCombo;
    QCheckBox *m_pCheck;
};
