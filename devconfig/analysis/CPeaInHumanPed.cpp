/*
 * Keeps a held and a working copy of a detection record and passes the working rule to and from
 * the paint label. setGainDataValue() fills the held copy; setUp() derives the working copy, the
 * visible buttons and the remembered polygon from it. The shape and direction buttons change
 * m_work.rule and then reach reloadLabel(), which redraws from it. Points moved on screen stay in
 * the label until lineDirection() or onButtonOK() fetches them, and m_labelLoaded says whether
 * they may.
 */
#include "CPeaInHumanPed.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "CPeaInHumanPedLabel.h"
#include "RuleDialog.h"
#include "RuleGeometry.h"

namespace {

const char kWhite[] = "background-color:rgb(255, 255, 255)";
// The polygons start this many degrees round, less half a corner's angle.
constexpr int kPolygonStart = 270;

bool bit(unsigned long long mask, int i)
{
    return ((mask >> i) & 1u) != 0;
}

} // namespace

// The held record is made here and freed in the destructor. Its pointer is const, so a load copies
// into it and never replaces it.
CPeaInHumanPed::CPeaInHumanPed(QWidget *parent)
    : CBoxDialog(parent)
    , m_pHumanCfg(new tagTulmo_HumanDectionCfg())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    RuleDialog::setUpFrame(this, QStringLiteral("BoxDialog_RregulationPainting"), tr("Human face detection"),
                           tr("Regulation Painting"), DragOutsideWidget);
    resize(850, 746);
    setMinimumWidth(850);

    m_pLabel = new CPeaInHumanPedLabel(this);
    m_pLabel->setObjectName(QStringLiteral("labelPicture"));
    m_pLabel->setFixedSize(800, 450);
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    m_pLabel->setText(QString());
    setDragExcludedWidget(m_pLabel);

    const RuleDialog::ShapeButtons shapes = RuleDialog::shapeButtons(this, tr("Cordon"), tr("alertArea"));
    m_pCordon = shapes.cordon;
    m_pAlertArea = shapes.alertArea;
    std::copy(std::begin(shapes.line), std::end(shapes.line), m_pLineButtons);
    std::copy(std::begin(shapes.polygon), std::end(shapes.polygon), m_pPolygonButtons);
    std::copy(std::begin(shapes.area), std::end(shapes.area), m_pAreaButtons);
    m_pTraces = new QCheckBox(tr("Show traces"), this);
    m_pShowRule = new QCheckBox(tr("DisplayRegulation"), this);
    m_pOk = RuleDialog::controlButton(tr("OK"), this);
    m_pClear = new QPushButton(tr("Clear"), this);
    m_pClear->setMinimumSize(80, 30);
    m_pCancel = RuleDialog::controlButton(tr("Cancel"), this);

    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->setContentsMargins(25, 45, 25, 15);
    column->addWidget(m_pLabel, 0, Qt::AlignHCenter);
    auto *radios = new QHBoxLayout;
    radios->addWidget(m_pCordon);
    radios->addWidget(m_pAlertArea);
    radios->addStretch(1);
    column->addLayout(radios);
    column->addLayout(RuleDialog::lineAndPolygonRow(shapes));
    column->addLayout(RuleDialog::areaDirectionRow(shapes));
    auto *switches = new QHBoxLayout;
    switches->addWidget(m_pTraces);
    switches->addWidget(m_pShowRule);
    switches->addStretch(1);
    column->addLayout(switches);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pClear);
    buttons->addWidget(m_pCancel);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // These wait for an ability record: setUp() decides which of them to show.
    for (QWidget *hidden : {static_cast<QWidget *>(m_pLineButtons[0]), static_cast<QWidget *>(m_pLineButtons[1]),
                            static_cast<QWidget *>(m_pAreaButtons[0]), static_cast<QWidget *>(m_pAreaButtons[1]),
                            static_cast<QWidget *>(m_pTraces), static_cast<QWidget *>(m_pShowRule)})
        hidden->hide();

    connect(m_pOk, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonCancel);
    connect(m_pClear, &QPushButton::clicked, this, &CPeaInHumanPed::onButtonClear);
    RuleDialog::connectShapeButtons(this, shapes);
}

CPeaInHumanPed::~CPeaInHumanPed()
{
    delete m_pHumanCfg;
}

QRect CPeaInHumanPed::getVideoArea() const
{
    return RuleDialog::labelArea(this, m_pLabel);
}

bool CPeaInHumanPed::IsInLabelPicture(const QPoint &point) const
{
    return RuleDialog::withinEdges(getVideoArea(), point);
}

void CPeaInHumanPed::reloadLabel()
{
    m_pLabel->initData(m_picturePath, getVideoArea(), &m_work.rule);
    // While no picture path is known the flag stays false, and lineDirection() and onButtonOK()
    // leave the label's copies unread.
    m_labelLoaded = !m_picturePath.isEmpty();
}

void CPeaInHumanPed::setGainDataValue(tagTulmo_HumanDectionCfg *cfg, tagTulmo_HumanDectionAbility *ability)
{
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    if (!cfg)
        return;
    std::memcpy(m_pHumanCfg, cfg, sizeof *m_pHumanCfg);
    // Without an ability record the offers are zeroed, which hides both radio buttons and both
    // display switches.
    if (ability)
        std::memcpy(&m_ability, ability, sizeof m_ability);
    else
        m_ability = {};
    setUp();
}

// Starts the editing over from the held record, so changes not confirmed with OK are dropped.
void CPeaInHumanPed::setUp()
{
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    std::memcpy(&m_work, m_pHumanCfg, sizeof m_work);
    // Both flags are reset before the direction code below runs; otherwise lineDirection() could
    // fetch the line of the record shown before.
    m_lineEdited = false;
    m_labelLoaded = false;
    m_pCordon->setVisible(linesOffered());
    m_pAlertArea->setVisible(areasOffered());
    // Each channel's own area, whatever its shape: never the last area channel's polygon.
    const Tulmo_ZK_IA_PD_AREA_S &area = m_work.rule.area;
    // Kept beside m_work because trying another corner count overwrites the working points;
    // countCoordinate() restores the stored polygon from here.
    m_rememberedCount = area.pointCount;
    std::memcpy(m_rememberedPoints, area.points, sizeof m_rememberedPoints);
    if (m_work.rule.shape == 1) {
        m_pAlertArea->setChecked(true);
        updateAreaSelect();
        m_pAreaButtons[2]->show();
        m_pClear->hide();
        countCoordinate(m_rememberedCount);
    } else {
        m_pCordon->setChecked(true);
        updateLineSelect();
        lineDirectionOfRecord();
    }
    m_pTraces->setVisible((m_ability.showTrace & 1) != 0);
    m_pShowRule->setVisible((m_ability.showRule & 1) != 0);
    m_pTraces->setChecked(m_work.showTrace != 0);
    m_pShowRule->setChecked(m_work.showRule != 0);
}

void CPeaInHumanPed::updateLineSelect()
{
    const unsigned long long directions = abilityMask(m_ability.lineDirectionMask);
    // Bit i of the mask offers the button for direction code i: a mask of 5 shows codes 0 and 2.
    for (int i = 0; i < 3; ++i)
        m_pLineButtons[i]->setVisible(linesOffered() && bit(directions, i));
    for (QToolButton *button : m_pPolygonButtons)
        button->hide();
    for (QToolButton *button : m_pAreaButtons)
        button->hide();
}

void CPeaInHumanPed::updateAreaSelect()
{
    for (QToolButton *button : m_pLineButtons)
        button->hide();
    const unsigned long long corners = abilityMask(m_ability.cornerMask);
    // Bit n - 1 stands for n corners, while the button index is n - 3. A mask of 12 has bits 2 and
    // 3 set and so offers the triangle and the four-cornered shape, buttons 0 and 1.
    for (int n = 3; n <= 8; ++n)
        m_pPolygonButtons[n - 3]->setVisible(areasOffered() && bit(corners, n - 1));
    const unsigned long long directions = abilityMask(m_ability.areaDirectionMask);
    for (int i = 0; i < 3; ++i)
        m_pAreaButtons[i]->setVisible(areasOffered() && bit(directions, i));
}

void CPeaInHumanPed::lineDirectionOfRecord()
{
    const int code = m_work.rule.line.direction;
    lineDirection(code == 2 || code == 0 ? code : 1);
}

void CPeaInHumanPed::lineDirection(int code)
{
    Tulmo_ZK_IA_PD_LINE_S &line = m_work.rule.line;
    // Ends moved on screen stay where the operator left them; a label that holds no line of
    // this record has none to give.
    if (m_lineEdited && m_labelLoaded && m_pLabel->mode() == CRuleShapeLabel::LineShape)
        std::memcpy(&line, m_pLabel->ReturnLineDataValue(), sizeof line);
    // Set after the copy above, which brings the label's earlier direction with it.
    line.direction = code;
    // A line with x 0 at both ends counts as unset and becomes a vertical one at x 4000 between y
    // 0 and y 8000. Code 1 runs it from y 8000 to 0, the other codes from 0 to 8000.
    if (line.start.x == 0 && line.end.x == 0) {
        const tagTulmo_RULE_POINT_S top = {4000, 0}, bottom = {4000, 8000};
        line.start = code == 1 ? bottom : top;
        line.end = code == 1 ? top : bottom;
    }
    reloadLabel();
    m_lineEdited = true;
}

void CPeaInHumanPed::countCoordinate(int corners)
{
    Tulmo_ZK_IA_PD_AREA_S &area = m_work.rule.area;
    // The loaded record's own count brings its stored points back; another count gets a regular
    // polygon. With a stored four-cornered area, 5 draws a pentagon and 4 then restores the stored
    // corners. pointCount takes a new count only when regularPolygon() reports success.
    if (corners == m_rememberedCount) {
        area.pointCount = m_rememberedCount;
        std::memcpy(area.points, m_rememberedPoints, sizeof m_rememberedPoints);
    } else if (RuleGeometry::regularPolygon(corners, getVideoArea().size(), kPolygonStart, area.points)) {
        area.pointCount = corners;
    }
    reloadLabel();
}

void CPeaInHumanPed::areaDirection(int code)
{
    m_work.rule.area.direction = code;
    reloadLabel();
}

void CPeaInHumanPed::onChangedCordonStatus()
{
    updateLineSelect();
    m_pClear->hide();
    // Set before lineDirectionOfRecord() reloads the label, which draws by the rule's shape.
    // Coming from an area, the label holds no line yet, so lineDirection() keeps the working one.
    m_work.rule.shape = 0;
    lineDirectionOfRecord();
}

void CPeaInHumanPed::onChangedAlertAreaStatus()
{
    updateAreaSelect();
    m_pClear->hide();
    m_work.rule.shape = 1;
    // Passing the remembered count restores the loaded record's polygon, in place of one generated
    // since.
    countCoordinate(m_rememberedCount);
}

void CPeaInHumanPed::onUpdateCapturePic(QString path)
{
    m_picturePath = path;
    // An unreadable picture leaves the label as it is.
    if (QPixmap(path).isNull())
        return;
    reloadLabel();
}

void CPeaInHumanPed::onButtonOK()
{
    Tulmo_ZK_IA_PD_RULES_S &rule = m_work.rule;
    // With neither radio button checked, enable and shape keep their working values.
    if (m_pCordon->isChecked() || m_pAlertArea->isChecked()) {
        rule.enable = 1;
        rule.shape = m_pCordon->isChecked() ? 0 : 1;
    }
    // The label's copies are this record's only once it was loaded from it.
    if (m_labelLoaded && rule.shape == 0)
        std::memcpy(&rule.line, m_pLabel->ReturnLineDataValue(), sizeof rule.line);
    else if (m_labelLoaded && rule.shape == 1)
        std::memcpy(&rule.area, m_pLabel->ReturnRectDataValue(), sizeof rule.area);
    m_work.showTrace = m_pTraces->isChecked() ? 1 : 0;
    m_work.showRule = m_pShowRule->isChecked() ? 1 : 0;
    // Written before the signal below, so a connected slot already finds the new rule in the held
    // record.
    std::memcpy(m_pHumanCfg, &m_work, sizeof *m_pHumanCfg);
    accept();
    emit getStrRulePea();
}

void CPeaInHumanPed::onButtonCancel()
{
    // The held record stays as loaded; the next run starts from it again.
    m_picturePath.clear();
    // setUp() reloads the label too. The path is empty by then, so m_labelLoaded ends up false and
    // the label's shape is not read back until a picture is loaded again.
    setUp();
    reloadLabel();
    m_pLabel->setStyleSheet(QString());
    m_pLabel->setText(QString());
    close();
}

void CPeaInHumanPed::onButtonClear()
{
    Tulmo_ZK_IA_PD_RULES_S &rule = m_work.rule;
    if (rule.shape == 0) {
        rule.line.start = {0, 0};
        rule.line.end = {0, 0};
    } else if (rule.shape == 1) {
        // Only the points go to zero; the corner count and the direction stay.
        std::memset(rule.area.points, 0, sizeof rule.area.points);
    }
    reloadLabel();
}
