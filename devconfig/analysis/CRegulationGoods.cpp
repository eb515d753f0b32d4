#include "CRegulationGoods.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CRuleGoodsMyLabel.h"
#include "RuleDialog.h"
#include "RuleGeometry.h"

namespace {

// The polygons start this many degrees round, less half a corner's angle.
constexpr int kPolygonStart = 180;

} // namespace

CRegulationGoods::CRegulationGoods(QWidget *parent)
    : CBoxDialog(parent)
{
    RuleDialog::setUpFrame(this, QStringLiteral("BoxDialog_RegulationGoods"), tr("Regulation Goods"),
                           tr("Regulation Goods"), DragOutsideWidget);
    resize(825, 633);

    m_pLabel = new CRuleGoodsMyLabel(this);
    m_pLabel->setObjectName(QStringLiteral("labelPicture"));
    m_pLabel->setMinimumSize(800, 450);
    m_pLabel->setMaximumSize(800, 450);
    m_pLabel->setFrameShape(QFrame::Box);
    m_pLabel->setFrameShadow(QFrame::Raised);
    m_pLabel->setText(QString());
    setDragExcludedWidget(m_pLabel);

    const char *kinds[OscKinds] = {QT_TR_NOOP("Goods stranded"), QT_TR_NOOP("Move items stolen"),
                                   QT_TR_NOOP("Illegal parking")};
    const char *names[OscKinds] = {"radioButtonGoodsStranded", "radioButtonMoveStolen", "radioButtonIllegalPark"};
    for (int k = 0; k < OscKinds; ++k) {
        m_pKinds[k] = new QRadioButton(tr(kinds[k]), this);
        m_pKinds[k]->setObjectName(QLatin1String(names[k]));
        m_pKinds[k]->setMinimumSize(k == OscParking ? 141 : 140, 20);
    }
    for (int i = 0; i < 5; ++i)
        m_pShapes[i] = RuleDialog::iconButton(this, QStringLiteral("selectSide%1.bmp").arg(i + 4));
    m_pOk = RuleDialog::controlButton(tr("OK"), this, QSize(80, 30));
    m_pClear = RuleDialog::controlButton(tr("Clear"), this, QSize(80, 30));
    m_pCancel = RuleDialog::controlButton(tr("Cancel"), this, QSize(80, 30));

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(10, 45, 10, 10);
    grid->addWidget(m_pLabel, 0, 0, 1, 2);
    auto *kindColumn = new QVBoxLayout;
    for (QRadioButton *kind : m_pKinds)
        kindColumn->addWidget(kind);
    grid->addLayout(kindColumn, 1, 0, Qt::AlignTop);
    auto *shapeRow = new QHBoxLayout;
    shapeRow->setSpacing(12);
    for (QToolButton *shape : m_pShapes)
        shapeRow->addWidget(shape);
    shapeRow->addStretch(1);
    grid->addLayout(shapeRow, 1, 1, Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pClear);
    buttons->addWidget(m_pCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);

    m_pKinds[OscParking]->hide();
    m_pClear->hide();

    connect(m_pKinds[OscStranded], &QRadioButton::clicked, this, &CRegulationGoods::onChangedGoodsStrabdedStatus);
    connect(m_pKinds[OscStolen], &QRadioButton::clicked, this, &CRegulationGoods::onChangedMoveStolenStatus);
    connect(m_pKinds[OscParking], &QRadioButton::clicked, this, &CRegulationGoods::onChangedIllegalParkStatus);
    void (CRegulationGoods::*const shapes[5])() = {
        &CRegulationGoods::onDrawPolygonShape4, &CRegulationGoods::onDrawPolygonShape5,
        &CRegulationGoods::onDrawPolygonShape6, &CRegulationGoods::onDrawPolygonShape7,
        &CRegulationGoods::onDrawPolygonShape8};
    for (int i = 0; i < 5; ++i)
        connect(m_pShapes[i], &QToolButton::clicked, this, shapes[i]);
    connect(m_pOk, &QPushButton::clicked, this, &CRegulationGoods::onButtonOK);
    connect(m_pClear, &QPushButton::clicked, this, &CRegulationGoods::onButtonClear);
    connect(m_pCancel, &QPushButton::clicked, this, &CRegulationGoods::onButtonCancel);
    // The picture is taken on a later turn of the modal loop.
    connect(this, &CRegulationGoods::updateCapturePic, this, &CRegulationGoods::onUpdateGoodsCapturePic,
            Qt::QueuedConnection);
}

CRegulationGoods::~CRegulationGoods() = default;

QRect CRegulationGoods::pictureRect() const
{
    return RuleDialog::labelArea(this, m_pLabel);
}

void CRegulationGoods::reloadLabel()
{
    m_pLabel->initGoodsData(m_picturePath, pictureRect(), &m_work);
    m_labelLoaded = !m_picturePath.isEmpty();
}

int CRegulationGoods::checkedKind() const
{
    for (int k = 0; k < OscKinds; ++k) {
        if (m_pKinds[k]->isChecked())
            return k;
    }
    return -1;
}

int CRegulationGoods::firstEnabledKind() const
{
    for (int k = 0; k < OscKinds; ++k) {
        if (m_rule.kinds[k].enable != 0)
            return k;
    }
    return -1;
}

void CRegulationGoods::takeFlags()
{
    for (int k = 0; k < OscKinds; ++k) {
        if (k != OscParking || m_parkingOffered)
            m_rule.kinds[k].enable = m_pKinds[k]->isChecked() ? 1 : 0;
    }
}

void CRegulationGoods::takeKind(int kind)
{
    const tagTulmo_URP_OSC_RULE_PARA_S &para = m_rule.kinds[kind].para;
    std::memcpy(&m_work, &para, sizeof m_work);
    m_workKind = kind;
    m_labelLoaded = false;
    m_savedCount = para.polygon.pointCount;
    // All eight, so the kind's polygon comes back byte for byte whatever its count.
    std::memcpy(m_savedPoints, para.polygon.points, sizeof m_savedPoints);
}

void CRegulationGoods::setGainGoodsDataValue(tagTulmo_OSC_RULE_S *rule, int goodsAbility)
{
    if (!rule)
        return;
    std::memcpy(&m_rule, rule, sizeof m_rule);
    m_parkingOffered = goodsAbility >= ParkingAbility;
    m_pKinds[OscParking]->setVisible(m_parkingOffered);
    // The buttons show this rule's kinds, never a kind an earlier opening left checked.
    for (QRadioButton *kind : m_pKinds) {
        kind->setAutoExclusive(false);
        kind->setChecked(false);
        kind->setAutoExclusive(true);
    }
    const bool stranded = m_rule.kinds[OscStranded].enable != 0;
    m_pKinds[OscStranded]->setChecked(stranded);
    m_pKinds[OscStolen]->setChecked(!stranded && m_rule.kinds[OscStolen].enable != 0);
    if (m_parkingOffered)
        m_pKinds[OscParking]->setChecked(m_rule.kinds[OscParking].enable != 0);

    // The polygon shown is that of the kind whose button is checked, so that OK writes each
    // kind's own polygon into its own parameters.
    const int checked = checkedKind();
    const int kind = checked >= 0 ? checked : firstEnabledKind();
    m_labelLoaded = false;
    m_workKind = -1;
    if (kind < 0)
        return;
    takeKind(kind);
    countCoordinate(m_savedCount);
}

void CRegulationGoods::countCoordinate(int corners)
{
    tagTulmo_OSC_POLYGON_S &polygon = m_work.polygon;
    if (corners == m_savedCount) {
        polygon.pointCount = m_savedCount;
        std::memcpy(polygon.points, m_savedPoints, sizeof m_savedPoints);
    } else if (RuleGeometry::regularPolygon(corners, pictureRect().size(), kPolygonStart, polygon.points)) {
        polygon.pointCount = corners;
    }
    reloadLabel();
}

void CRegulationGoods::switchKind(int kind)
{
    takeFlags();
    takeKind(kind);
    if (m_savedCount != 0)
        countCoordinate(m_savedCount);
    else
        onButtonClear();
}

void CRegulationGoods::onButtonClear()
{
    std::memset(m_work.polygon.points, 0, sizeof m_work.polygon.points);
    reloadLabel();
}

void CRegulationGoods::onUpdateGoodsCapturePic(QString path)
{
    m_picturePath = path;
    if (QPixmap(path).isNull())
        return;
    // With no kind enabled there is no polygon to show.
    if (m_workKind >= 0)
        reloadLabel();
}

void CRegulationGoods::onButtonOK()
{
    takeFlags();
    const int kind = firstEnabledKind();
    // Only the polygon of the kind it was taken from; a label that never showed it hands back
    // the working polygon instead of an earlier one.
    if (kind >= 0 && kind == m_workKind) {
        const tagTulmo_OSC_POLYGON_S *polygon = m_labelLoaded ? m_pLabel->ReturnRentDataValue() : &m_work.polygon;
        std::memcpy(&m_rule.kinds[kind].para.polygon, polygon, sizeof *polygon);
    }
    accept();
    emit getStrPuleOSC();
}

void CRegulationGoods::onButtonCancel()
{
    emit returnToMainPanel();
    close();
}
