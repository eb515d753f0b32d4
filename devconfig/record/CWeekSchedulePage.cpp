/*
 * Passes the clicks and combo changes of a schedule page on to its week sheet editor, and lets a
 * save through only after the time check. setUpWeekSheet() must run first, since the load, the
 * check and the handlers use the editor it creates without testing for null.
 */
#include "CWeekSchedulePage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>

#include "widgets/FancyMessageBox.h"

namespace {

// Listed under each page's context for the translators.
const char *const kBadTime[] = {
    QT_TRANSLATE_NOOP("CRecordConfig", "begin time bigger than or equal to the end time"),
    QT_TRANSLATE_NOOP("CSnapConfig", "begin time bigger than or equal to the end time"),
};

} // namespace

CWeekSchedulePage::CWeekSchedulePage(QWidget *parent)
    : CConfigPageBase(parent)
{
}

void CWeekSchedulePage::setUpWeekSheet(const CWeekSheetEditor::Layout &layout, const char *context,
                                       QAbstractButton *apply, QAbstractButton *ok, QAbstractButton *cancel)
{
    m_context = context;
    m_pCancel = cancel;
    // The editor keeps this pointer, so the record buffer must stay where it is for as long as the
    // editor lives.
    m_pWeek = new CWeekSheetEditor(this, recordBuffer(), layout, context);
    for (QAbstractButton *button : {apply, ok, cancel})
        button->setObjectName(QStringLiteral("NormalControlButton"));
    // clicked comes from the operator and not from setChecked(), so showing a record's mode does
    // not store it again.
    for (const char *name : {"radioButtonAuto", "radioButtonManual", "radioButtonClosed"})
        connect(findChild<QRadioButton *>(QLatin1String(name)), &QRadioButton::clicked, this,
                &CWeekSchedulePage::onModeChanged);
    connect(ok, &QAbstractButton::clicked, this, &CWeekSchedulePage::onOK);
    connect(cancel, &QAbstractButton::clicked, this, &CWeekSchedulePage::returnToMainPanel);
    connect(apply, &QAbstractButton::clicked, this, &CWeekSchedulePage::onApply);
}

void CWeekSchedulePage::loadWeekSheet(int nResult)
{
    // Loaded before the controls are disabled, because load() enables the rows in Auto mode.
    m_pWeek->load();
    // A failed read shows what the page held before, but offers nothing to save.
    if (nResult == 0)
        onEnableAllControl(false);
    // A second connection would run the handler twice for one change.
    if (!m_weekAttached) {
        connect(m_pWeek->weekCombo(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CWeekSchedulePage::onWeekChanged);
        m_weekAttached = true;
    }
}

bool CWeekSchedulePage::validate()
{
    if (checkTime())
        return true;
    // Both entries hold the same text, so the first serves as the key and m_context picks the
    // page's translation.
    FancyMessageBox::showMessage(QCoreApplication::translate(m_context, kBadTime[0]));
    return false;
}

void CWeekSchedulePage::onOK()
{
    leaveOnceSaved([this] { onApply(); }, [this] { emit returnToMainPanel(); });
}

void CWeekSchedulePage::onApply()
{
    if (validate())
        onSaveConfig();
}

void CWeekSchedulePage::onWeekChanged(int index)
{
    m_pWeek->weekChanged(index);
}

void CWeekSchedulePage::onModeChanged()
{
    // sender() is null on a direct call, and modeClicked() then changes nothing.
    m_pWeek->modeClicked(sender());
}

void CWeekSchedulePage::onEnableAllControl(bool enable)
{
    enableFormControls(enable, m_pCancel);
}

void CWeekSchedulePage::enableTimeWindow(bool enable)
{
    m_pWeek->enableTimeWindow(enable);
}

void CWeekSchedulePage::saveWeekInfo(int day)
{
    m_pWeek->saveWeekInfo(day);
}

bool CWeekSchedulePage::checkTime() const
{
    return m_pWeek->checkTime();
}
