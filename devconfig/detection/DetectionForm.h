#pragma once
// What the detection pages' forms are built from: controls that are children of the page under
// their object names, with texts in the page's translation context.
#include <QList>
#include <functional>

class CCheckGroupWidget;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
struct AlarmLinkageControls;

// The six switches of the linkage block every detection page has, under the forms' names.
struct DetectionSwitches
{
    QLabel *labelShowMessage, *labelSendEmail, *labelWriteLog, *labelBuzzer, *labelFTP, *labelPMS;
    QComboBox *comboBoxShowMessage, *comboBoxSendEmail, *comboBoxWriteLog, *comboBoxBuzzer, *comboBoxFTP,
        *comboBoxPhoneReport;

    // Hands them to the block.
    void addTo(AlarmLinkageControls *controls) const;
};

class DetectionForm
{
public:
    explicit DetectionForm(QWidget *page);

    QLabel *label(const char *name, const char *text) const;
    QComboBox *combo(const char *name, int minimumWidth) const;
    // An edit without a context menu, at most `width` wide.
    QLineEdit *edit(const char *name, int width) const;
    // The same, `width` wide.
    QLineEdit *sizedEdit(const char *name, int width) const;
    QCheckBox *checkBox(const char *name, const char *text) const;
    // A row of channel check boxes of the linkage block.
    CCheckGroupWidget *checkGroup(const char *name) const;
    // A "Setting" button that opens one of the tab's windows, 80 by 25; `fixed`: never wider.
    QToolButton *settingButton(const char *name, bool fixed = true) const;
    // A switch's label and combo; the linkage block gives the combo its items.
    void switchPair(QLabel **label, QComboBox **combo, const char *labelName, const char *comboName,
                    const char *text) const;

    // Creates the six switches, their labels one width (at least `least`) with `more` among them.
    void switches(DetectionSwitches *pairs, int least, const QList<QLabel *> &more = {}) const;
    // Gives the labels of rows laid out one under the other one width, at least `least`, so that
    // the controls after them line up.
    static void alignColumns(const QList<QLabel *> &labels, int least);
    // The widgets side by side from the left, the rest of the row left empty.
    static QHBoxLayout *row(const QList<QWidget *> &widgets, int spacing = 10);
    // The same under a name, 6 apart: a row of the tabs' switches.
    static QHBoxLayout *line(const char *name, const QList<QWidget *> &widgets);
    // Runs `change` (a page's rule for all its controls) and gives `kept` their own enabled
    // states back.
    static void keepingEnabled(const QList<QWidget *> &kept, const std::function<void()> &change);

private:
    QWidget *m_page;
    const char *m_context;
};
