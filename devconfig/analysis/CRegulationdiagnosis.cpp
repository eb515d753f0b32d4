#include "CRegulationdiagnosis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstring>

#include "RuleDialog.h"

namespace {

constexpr int kHighest = 5;            // "hight"; the list runs down to 3, "lower"

struct Switch
{
    const char *text;
    int tagTulmo_AVD_RULE_S::*field;
    int row, column;
};

// Scene change first: it alone stays shown when the page hides the others.
const Switch kSwitches[CRegulationdiagnosis::kSwitchCount] = {
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Scene change detection"), &tagTulmo_AVD_RULE_S::sceneChange, 1, 0},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Sharpness detection"), &tagTulmo_AVD_RULE_S::clarity, 1, 2},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Noise detection"), &tagTulmo_AVD_RULE_S::noise, 2, 0},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Partial color detection"), &tagTulmo_AVD_RULE_S::colorCast, 2, 2},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Screen freezes detection"), &tagTulmo_AVD_RULE_S::freeze, 3, 0},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "lack detection signal"), &tagTulmo_AVD_RULE_S::noSignal, 3, 2},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Intensity anomaly detection"),
     &tagTulmo_AVD_RULE_S::brightnessAbnormal, 4, 0},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "Human disturbance detection"), &tagTulmo_AVD_RULE_S::interfere, 4, 2},
    {QT_TRANSLATE_NOOP("CRegulationdiagnosis", "PTZ control testing"), &tagTulmo_AVD_RULE_S::ptzLoseControl, 5, 0},
};

} // namespace

CRegulationdiagnosis::CRegulationdiagnosis(QWidget *parent)
    : CBoxDialog(parent)
{
    RuleDialog::setUpFrame(this, QStringLiteral("BoxDialog_RegulationSettingDiagnosis"), tr("Regulation diagnosis"),
                           tr("Regulation diagnosis"), DragNever);
    setMinimumSize(70, 25);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    // Clear of the title band, which the top margin alone would leave touching the first row.
    grid->setContentsMargins(40, bandHeight() + 20, 40, 40);
    grid->addWidget(new QLabel(tr("Sensitivity"), this), 0, 0);
    m_pSensitivity = new QComboBox(this);
    m_pSensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    m_pSensitivity->addItems({tr("hight"), tr("mid"), tr("lower")});
    grid->addWidget(m_pSensitivity, 0, 1);
    for (int i = 0; i < kSwitchCount; ++i) {
        m_pSwitches[i] = new QCheckBox(tr(kSwitches[i].text), this);
        // The longer texts need a little more than 475 pixels give two columns.
        m_pSwitches[i]->setMinimumWidth(m_pSwitches[i]->sizeHint().width());
        grid->addWidget(m_pSwitches[i], kSwitches[i].row, kSwitches[i].column, 1, 2);
    }
    m_pOk = RuleDialog::controlButton(tr("OK"), this, QSize(70, 27));
    m_pCancel = RuleDialog::controlButton(tr("Cancel"), this, QSize(70, 27));
    // Room the hidden switches leave goes above the buttons, not between the rows.
    grid->setRowStretch(6, 1);
    grid->addWidget(m_pOk, 7, 2);
    grid->addWidget(m_pCancel, 7, 3);
    // The minimum size set above leaves the layout's own to this.
    resize(QSize(475, 415).expandedTo(minimumSizeHint()));

    connect(m_pOk, &QPushButton::clicked, this, &CRegulationdiagnosis::onbtnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CRegulationdiagnosis::onbtnCancel);
}

QCheckBox *CRegulationdiagnosis::switchBox(int i) const
{
    return i >= 0 && i < kSwitchCount ? m_pSwitches[i] : nullptr;
}

void CRegulationdiagnosis::setGainDataValue(tagTulmo_AVD_RULE_S *rule, bool allSwitches)
{
    if (rule)
        std::memcpy(&m_rule, rule, sizeof m_rule);
    else
        m_rule = {};
    // A level the list has no entry for shows none, and OK keeps it.
    const int index = kHighest - m_rule.level;
    m_pSensitivity->setCurrentIndex(index >= 0 && index < m_pSensitivity->count() ? index : -1);
    for (int i = 0; i < kSwitchCount; ++i) {
        m_pSwitches[i]->setChecked(m_rule.*kSwitches[i].field != 0);
        if (i > 0)
            m_pSwitches[i]->setVisible(allSwitches);
    }
}

void CRegulationdiagnosis::onbtnOK()
{
    if (m_pSensitivity->currentIndex() >= 0)
        m_rule.level = kHighest - m_pSensitivity->currentIndex();
    for (int i = 0; i < kSwitchCount; ++i)
        m_rule.*kSwitches[i].field = m_pSwitches[i]->isChecked() ? 1 : 0;
    accept();
    emit getStrRuleAVD();
}

void CRegulationdiagnosis::onbtnCancel()
{
    close();
}
