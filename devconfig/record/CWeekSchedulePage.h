#pragma once
#include "CWeekSheetEditor.h"
#include "devconfig/CConfigPageBase.h"

class QAbstractButton;

// What the record and snapshot schedule pages have in common around their week sheet: the mode
// buttons, the week combo's handler, OK, Apply and Cancel, and the time check before a save.
class CWeekSchedulePage : public CConfigPageBase
{
    Q_OBJECT
public:
    void onEnableAllControl(bool enable);
    void enableTimeWindow(bool enable);
    void saveWeekInfo(int day);
    bool checkTime() const;
    CWeekSheetEditor *weekSheet() const { return m_pWeek; }

signals:
    void returnToMainPanel();

public slots:
    void onWeekChanged(int index);
    void onModeChanged();
    void onOK();
    void onApply();

protected:
    explicit CWeekSchedulePage(QWidget *parent);

    // Once the form is built: the editor on the page's record and the connections of the mode
    // buttons and of Apply, OK and Cancel, which take the buttons' shared object name.
    void setUpWeekSheet(const CWeekSheetEditor::Layout &layout, const char *context, QAbstractButton *apply,
                        QAbstractButton *ok, QAbstractButton *cancel);
    // The load's part: the week sheet shown, the controls disabled after a failed read, and the
    // week combo's handler attached once.
    void loadWeekSheet(int nResult);
    // The checks before a save; false after showing why.
    virtual bool validate();

private:
    CWeekSheetEditor *m_pWeek = nullptr;
    QAbstractButton *m_pCancel = nullptr;
    const char *m_context = nullptr;
    bool m_weekAttached = false;
};
