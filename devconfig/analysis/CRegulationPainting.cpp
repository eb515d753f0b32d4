#include "CRegulationPainting.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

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
    m_pLabel->setFixedSize(800, 450);
    m_pLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pLabel->setFrameShape(QFrame::Box);
    m_pLabel->setFrameShadow(QFrame::Raised);
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    m_pLabel->setText(QString());
    setDragExcludedWidget(m_pLabel);

    m_pCordon = new QRadioButton(tr("Cordon"), this);
    m_pCordon->setObjectName(QStringLiteral("radioButtonCordon"));
    m_pAlertArea = new QRadioButton(tr("alertArea"), this);
    m_pAlertArea->setObjectName(QStringLiteral("radioButtonAlertArea"));
    const char *lineIcons[3] = {"banLeft.bmp", "banRight.bmp", "banDouble.bmp"};
    for (int i = 0; i < 3; ++i)
        m_pLineButtons[i] = RuleDialog::iconButton(this, QLatin1String(lineIcons[i]));
    for (int i = 0; i < 6; ++i)
        m_pPolygonButtons[i] = RuleDialog::iconButton(this, QStringLiteral("selectSide%1.bmp").arg(i + 3));
    const char *areaIcons[3] = {"rect1.bmp", "rect2.bmp", "rect3.bmp"};
    for (int i = 0; i < 3; ++i)
        m_pAreaButtons[i] = RuleDialog::iconButton(this, QLatin1String(areaIcons[i]));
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
    auto *shapeRow = new QHBoxLayout;
    for (QToolButton *button : m_pLineButtons)
        shapeRow->addWidget(button);
    for (QToolButton *button : m_pPolygonButtons)
        shapeRow->addWidget(button);
    shapeRow->addStretch(1);
    grid->addLayout(shapeRow, 1, 1);
    auto *areaRow = new QHBoxLayout;
    for (QToolButton *button : m_pAreaButtons)
        areaRow->addWidget(button);
    areaRow->addStretch(1);
    grid->addLayout(areaRow, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pClear);
    buttons->addWidget(m_pCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    RuleDialog::centreOnDesktop(this);

    connect(m_pCordon, &QRadioButton::clicked, this, &CRegulationPainting::onChangedCordonStatus);
    connect(m_pAlertArea, &QRadioButton::clicked, this, &CRegulationPainting::onChangedAlertAreaStatus);
    connect(m_pLineButtons[0], &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionL);
    connect(m_pLineButtons[1], &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionR);
    connect(m_pLineButtons[2], &QToolButton::clicked, this, &CRegulationPainting::onUpdateLineForbidDirectionD);
    void (CRegulationPainting::*const polygons[6])() = {
        &CRegulationPainting::onDrawPolygonShape3, &CRegulationPainting::onDrawPolygonShape4,
        &CRegulationPainting::onDrawPolygonShape5, &CRegulationPainting::onDrawPolygonShape6,
        &CRegulationPainting::onDrawPolygonShape7, &CRegulationPainting::onDrawPolygonShape8};
    for (int i = 0; i < 6; ++i)
        connect(m_pPolygonButtons[i], &QToolButton::clicked, this, polygons[i]);
    connect(m_pAreaButtons[0], &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionR);
    connect(m_pAreaButtons[1], &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionL);
    connect(m_pAreaButtons[2], &QToolButton::clicked, this, &CRegulationPainting::onUpdateRectForbidDirectionD);
    connect(m_pOk, &QPushButton::clicked, this, &CRegulationPainting::onButtonOK);
    connect(m_pClear, &QPushButton::clicked, this, &CRegulationPainting::onButtonClear);
    connect(m_pCancel, &QPushButton::clicked, this, &CRegulationPainting::onButtonCancel);
    connect(this, &CRegulationPainting::updateCapturePic, this, &CRegulationPainting::onUpdateCapturePic);
}

CRegulationPainting::~CRegulationPainting() = default;

QRect CRegulationPainting::getVideoArea() const
{
    // Before the first show the layout has not placed the label yet.
    if (QLayout *grid = layout())
        grid->activate();
    return m_pLabel->geometry();
}

bool CRegulationPainting::IsInLabelPicture(const QPoint &point) const
{
    const QRect area = getVideoArea();
    return area.x() <= point.x() && point.x() <= area.x() + area.width() && area.y() <= point.y()
        && point.y() <= area.y() + area.height();
}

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
    m_pLabel->setStyleSheet(QLatin1String(kWhite));
    if (!rule)
        return;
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
        countCoordinate(m_loadedCount);
        return;
    }
    m_pCordon->setChecked(true);
    showLineButtons(true);
    const tagTulmo_PEA_LINE_SLOT_S &line = m_rule.line.lineSlots[0];
    if (line.bothSides == 1)
        onUpdateLineForbidDirectionD();
    else if (line.start.x < line.end.x)
        onUpdateLineForbidDirectionL();
    else
        onUpdateLineForbidDirectionR();
}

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
    const LineDirection directions[3] = {LineDirection::Left, LineDirection::Right, LineDirection::Both};
    RuleGeometry::forbidLineDirection(directions[which], m_rule.line.lineSlots[0]);
    reloadLabel();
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
    m_rule.areaFlag = m_pAlertArea->isChecked() ? 1 : 0;
    m_rule.lineFlag = m_pCordon->isChecked() ? 1 : 0;
    onUpdateLineForbidDirectionL();
}

void CRegulationPainting::onChangedAlertAreaStatus()
{
    showLineButtons(false);
    m_rule.areaFlag = m_pAlertArea->isChecked() ? 1 : 0;
    m_rule.lineFlag = m_pCordon->isChecked() ? 1 : 0;
    countCoordinate(4);
}

void CRegulationPainting::onUpdateCapturePic(QString path)
{
    m_picturePath = path;
    if (QPixmap(path).isNull())
        return;
    reloadLabel();
}

void CRegulationPainting::onButtonOK()
{
    m_rule.lineFlag = m_pCordon->isChecked() ? 1 : 0;
    m_rule.areaFlag = m_pAlertArea->isChecked() ? 1 : 0;
    if (m_rule.lineFlag)
        std::memcpy(&m_rule.line, m_pLabel->ReturnLineDataValue(), sizeof m_rule.line);
    if (m_rule.areaFlag)
        std::memcpy(&m_rule.area, m_pLabel->ReturnRectDataValue(), sizeof m_rule.area);
    accept();
    emit getStrRulePea();
}

void CRegulationPainting::onButtonCancel()
{
    m_picturePath.clear();
    reloadLabel();
    m_pLabel->setStyleSheet(QString());
    m_pLabel->setText(QString());
    close();
}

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
