#pragma once
#include <QObject>

#include "platform/tulmoclient/DeviceConfigRecords.h"

class QComboBox;
class QLabel;
class QLineEdit;

// The PTZ row of the alarm linkage block: one channel item per PTZ pair, the action of the
// selected channel and its number. Between load and save the pairs live in the channel items:
// the user-role data is number | action << 16, the number cut to 16 bits. An item the operator
// never edited saves the pair it was loaded from, so numbers above 16 bits survive a save.
class CPTZActivationEditor : public QObject
{
    Q_OBJECT
public:
    static constexpr int Entries = Tulmo_LinkagePtzEntries;
    static constexpr int MostNumber = 255;     // what the number edit accepts
    enum Action { None, Preset, Cruise, Pattern };

    // Controls of the page's form; `context` is the page's translation context.
    CPTZActivationEditor(QObject *parent, const char *context, QLabel *label, QComboBox *channels, QComboBox *actions,
                         QLineEdit *number);

    // Shows or hides the row and rebuilds the lists from the first min(channels, 64) pairs.
    void load(const tagTulmo_PtzLink *entries, int channels, bool shown);
    // Writes one pair per channel item; pairs beyond the items keep their values.
    void save(tagTulmo_PtzLink *entries) const;

    // The item data of a pair, and its text for the channel at `index`.
    static int itemValue(int action, int number);
    QString itemText(int index, int action, int number) const;
    QString actionName(int action) const;

public slots:
    void onPTZActivitionChannelSelected(int index);
    void onPTZActiveOprSelected(int action);
    void onPTZActivitionParamEdit(const QString &text);

private:
    enum Role { ValueRole = 256, StoredActionRole, StoredNumberRole, EditedRole };

    QString translated(const char *source) const;
    void setItem(int index, const QString &text, int value, bool edited);

    const char *m_context;
    QLabel *m_pLabel;
    QComboBox *m_pChannels;
    QComboBox *m_pActions;
    QLineEdit *m_pNumber;
    bool m_shown = false;
    bool m_selecting = false;   // the action follows a channel choice, which edits nothing
};
