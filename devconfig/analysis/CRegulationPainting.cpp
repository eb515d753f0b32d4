/*
 * Lays out the dialog and keeps a working copy of the alert rule, m_rule, beside the label that
 * draws it. Loading copies the caller's record in; the shape and direction handlers then change
 * m_rule and call reloadLabel, which hands the rule to the label again. Mouse drags change the
 * label and not m_rule, so lineDirection and onButtonOK fetch the label's parts back first. Cancel
 * leaves m_rule as edited, so setGainDataValue has to run before the next opening.
 */
#include "CRegulationPainting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "CRegulationPaintMyLabel.h"
#include "RuleDialog.h"
#include "RuleGeometry.h"

namespace {

const char kWhite[] = "background-color:rgb(255, 255, 255)";
// The polygons start this many degrees round, less half a corner's angle.
constexpr int kPolygonStart = 270;

} // namespace

CRegulationPainting::CRegulationPainting(QWidget *parent)
    : CBoxDialog(parent)
{
    RuleDialog::setUpFrame(this, QStringLiteral("BoxDialog_RregulationPainting"), tr("Regulation Painting"),
                           tr("Regulation Painting"), DragOutsideWidget);
    resize(820, 672);

    m_pLabel = new CRegulationPaintMyLabel(this);
    m_pLabel->setObjectName(QStringLiteral("labelPicture"));
    // The fixed width fills the dialog exactly: 820 less the two side margins of 10 is 800.
    m_pLabel->setFixedSize(800, 450);
    m_pLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pLabel->setFrameShape(QFrame::Box);
    m_pLabel->setFrameShadow(QFrame::Raised);
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    m_pLabel->setText(QString());
    // A drag that starts on the picture has to move the rule's shape, not the dialog.
    setDragExcludedWidget(m_pLabel);

    const RuleDialog::ShapeButtons shapes = RuleDialog::shapeButtons(this, tr("Cordon"), tr("alertArea"));
    m_pCordon = shapes.cordon;
    m_pAlertArea = shapes.alertArea;
    // std::copy checks no bounds, so the member arrays must be at least as long as those in
    // shapes. Polygon slot 0 is the triangle, which polygonButton() relies on when it subtracts 3.
    std::copy(std::begin(shapes.line), std::end(shapes.line), m_pLineButtons);
    std::copy(std::begin(shapes.polygon), std::end(shapes.polygon), m_pPolygonButtons);
    std::copy(std::begin(shapes.area), std::end(shapes.area), m_pAreaButtons);
    m_pOk = RuleDialog::controlButton(tr("OK"), this);
    m_pClear = new QPushButton(tr("Clear"), this);
    m_pClear->setMinimumSize(80, 30);
    m_pCancel = RuleDialog::controlButton(tr("Cancel"), this);

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(10, 40, 10, 10);
    grid->addWidget(m_pLabel, 0, 0, 1, 2);
    auto *radios = new QVBoxLayout;
    radios->addWidget(m_pCordon);
    radios->addWidget(m_pAlertArea);
    grid->addLayout(radios, 1, 0, 2, 1, Qt::AlignTop);
    grid->addLayout(RuleDialog::lineAndPolygonRow(shapes), 1, 1);
    grid->addLayout(RuleDialog::areaDirectionRow(shapes), 2, 1);
    // The empty row 3 takes up spare height and keeps the buttons at the bottom.
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pClear);
    buttons->addWidget(m_pCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    RuleDialog::connectShapeButtons(this, shapes);
    connect(m_pOk, &QPushButton::clicked, this, &CRegulationPainting::onButtonOK);
    connect(m_pClear, &QPushButton::clicked, this, &CRegulationPainting::onButtonClear);
    connect(m_pCancel, &QPushButton::clicked, this, &CRegulationPainting::onButtonCancel);
    // The signal is wired to the dialog's own slot, so whoever emits it from the dialog's thread
    // has the picture replaced before the emit returns.
    connect(this, &CRegulationPainting::updateCapturePic, this, &CRegulationPainting::onUpdateCapturePic);
}

CRegulationPainting::~CRegulationPainting() = default;

QRect CRegulationPainting::getVideoArea() const
{
    return RuleDialog::labelArea(this, m_pLabel);
}

bool CRegulationPainting::IsInLabelPicture(const QPoint &point) const
{
    return RuleDialog::withinEdges(getVideoArea(), point);
}

// The label gets a pointer to m_rule itself, not a copy, and may write to it: a negative area
// direction comes back as 0.
void CRegulationPainting::reloadLabel()
{
    m_pLabel->initData(m_picturePath, getVideoArea(), &m_rule);
}

void CRegulationPainting::showLineButtons(bool line)
{
    for (QToolButton *button : m_pLineButtons)
        button->setVisible(line);
    for (QToolButton *button : m_pPolygonButtons)
        button->setVisible(!line);
    for (QToolButton *button : m_pAreaButtons)
        button->setVisible(!line);
    m_pClear->hide();
}

void CRegulationPainting::setGainDataValue(tagTulmo_PEA_RULE_S *rule)
{
    // Cancel removes the style sheet, so the white background is put back here, even for a null
    // rule.
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    if (!rule)
        return;
    // The label still shows the previous shape at this point. Were the flag left set,
    // lineDirection would fetch that old line and write it over the rule just loaded.
    m_lineEdited = false;
    std::memcpy(&m_rule, rule, sizeof m_rule);
    // The label hands back its copies of the parts on OK, whichever shape it last showed:
    // they must be this rule's, never the last channel's.
    m_pLabel->loadParts(m_rule);
    if (m_rule.areaFlag == 1) {
        m_pAlertArea->setChecked(true);
        showLineButtons(false);
        m_loadedCount = m_rule.area.pointCount;
        // All eight, so the loaded polygon comes back byte for byte.
        std::memcpy(m_loadedPoints, m_rule.area.points, sizeof m_loadedPoints);
        // The count equals m_loadedCount, so this takes the branch that restores the stored
        // corners and never builds a regular polygon.
        countCoordinate(m_loadedCount);
        return;
    }
    m_pCordon->setChecked(true);
    showLineButtons(true);
    const tagTulmo_PEA_LINE_SLOT_S &line = m_rule.line.lineSlots[0];
    // The direction is read from the order of the ends: a line from x 100 to x 300 counts as left,
    // one from 300 to 100 as right. A vertical line has equal x values and falls to right.
    if (line.bothSides == 1)
        onUpdateLineForbidDirectionD();
    else if (line.start.x < line.end.x)
        onUpdateLineForbidDirectionL();
    else
        onUpdateLineForbidDirectionR();
}

// With a pentagon loaded, asking for 6 corners builds a regular hexagon and asking for 5 again
// brings the loaded pentagon back. If regularPolygon returns false, the count stays as it was.
void CRegulationPainting::countCoordinate(int corners)
{
    if (corners == m_loadedCount) {
        m_rule.area.pointCount = m_loadedCount;
        std::memcpy(m_rule.area.points, m_loadedPoints, sizeof m_loadedPoints);
    } else if (RuleGeometry::regularPolygon(corners, getVideoArea().size(), kPolygonStart, m_rule.area.points)) {
        m_rule.area.pointCount = corners;
    }
    reloadLabel();
}

void CRegulationPainting::lineDirection(int which)
{
    using RuleGeometry::LineDirection;
    // Ends dragged since the last direction press stay where the operator left them.
    if (m_lineEdited)
        std::memcpy(&m_rule.line, m_pLabel->ReturnLineDataValue(), sizeof m_rule.line);
    // The argument is an index into this table, so it must be 0, 1 or 2.
    const LineDirection directions[3] = {LineDirection::Left, LineDirection::Right, LineDirection::Both};
    RuleGeometry::forbidLineDirection(directions[which], m_rule.line.lineSlots[0]);
    reloadLabel();
    // Loading a line rule also passes through here, so the operator's first direction press
    // already fetches the line from the label.
    m_lineEdited = true;
}

void CRegulationPainting::onUpdateLineForbidDirectionL()
{
    lineDirection(0);
}

void CRegulationPainting::onUpdateLineForbidDirectionR()
{
    lineDirection(1);
}

void CRegulationPainting::onUpdateLineForbidDirectionD()
{
    lineDirection(2);
}

// The number goes into the record as it is. The order differs from the line handlers: there L
// passes 0 and R passes 1, here R passes 1, L passes 2 and D passes 0.
void CRegulationPainting::setAreaDirection(int direction)
{
    m_rule.area.forbidDirection = direction;
    reloadLabel();
}

void CRegulationPainting::onUpdateRectForbidDirectionR()
{
    setAreaDirection(1);
}

void CRegulationPainting::onUpdateRectForbidDirectionL()
{
    setAreaDirection(2);
}

void CRegulationPainting::onUpdateRectForbidDirectionD()
{
    setAreaDirection(0);
}

void CRegulationPainting::onChangedCordonStatus()
{
    showLineButtons(true);
    // The flags are set before the direction call because that call reloads the label, which picks
    // line or area by the line flag.
    m_rule.areaFlag = m_pAlertArea->isChecked() ? 1 : 0;
    m_rule.lineFlag = m_pCordon->isChecked() ? 1 : 0;
    onUpdateLineForbidDirectionL();
}

void CRegulationPainting::onChangedAlertAreaStatus()
{
    showLineButtons(false);
    m_rule.areaFlag = m_pAlertArea->isChecked() ? 1 : 0;
    m_rule.lineFlag = m_pCordon->isChecked() ? 1 : 0;
    // Switching to the area starts from four corners: the loaded ones if the loaded polygon had
    // four, else a regular shape.
    countCoordinate(4);
}

void CRegulationPainting::onUpdateCapturePic(QString path)
{
    // The path is kept even if the picture does not load; the label then stays as it is until the
    // next reload.
    m_picturePath = path;
    if (QPixmap(path).isNull())
        return;
    reloadLabel();
}

void CRegulationPainting::onButtonOK()
{
    m_rule.lineFlag = m_pCordon->isChecked() ? 1 : 0;
    m_rule.areaFlag = m_pAlertArea->isChecked() ? 1 : 0;
    // Only the part that is switched on is fetched; the other keeps what m_rule holds.
    if (m_rule.lineFlag)
        std::memcpy(&m_rule.line, m_pLabel->ReturnLineDataValue(), sizeof m_rule.line);
    if (m_rule.areaFlag)
        std::memcpy(&m_rule.area, m_pLabel->ReturnRectDataValue(), sizeof m_rule.area);
    // The signal goes out last, so its receivers find m_rule complete and the dialog already
    // accepted.
    accept();
    emit getStrRulePea();
}

void CRegulationPainting::onButtonCancel()
{
    // An empty path makes the label paint as a plain QLabel, without picture or shape.
    m_picturePath.clear();
    reloadLabel();
    m_pLabel->setStyleSheet(QString());
    m_pLabel->setText(QString());
    close();
}

// Sets the coordinates to zero but keeps the corner count and the direction. The loaded corners
// are held apart in m_loadedPoints, so choosing their count again restores them.
void CRegulationPainting::onButtonClear()
{
    if (m_rule.lineFlag) {
        m_rule.line.lineSlots[0].start = {0, 0};
        m_rule.line.lineSlots[0].end = {0, 0};
    }
    if (m_rule.areaFlag)
        std::memset(m_rule.area.points, 0, sizeof m_rule.area.points);
    reloadLabel();
}
