/*
 * Builds a bar of checkable buttons for a fisheye view and keeps the marked button in step with
 * the current mount and shape. The fish type decides which buttons exist. Each shape button's
 * group id combines mount and shape, and clicks, marking and resizing all find buttons through
 * that id. A click is marked first and then reported by signal.
 */
#include "CVRToolWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

#include "core/CStyleManager.h"

namespace {

// Shape names by number: tooltips (translated) and picture names.
const char *const kShapeNames[] = {
    QT_TRANSLATE_NOOP("CVRToolWidget", "Ball"),       QT_TRANSLATE_NOOP("CVRToolWidget", "Ball_Hat"),
    QT_TRANSLATE_NOOP("CVRToolWidget", "Ball_Bowl"),  QT_TRANSLATE_NOOP("CVRToolWidget", "Cylinder"),
    QT_TRANSLATE_NOOP("CVRToolWidget", "Cylinders"),  QT_TRANSLATE_NOOP("CVRToolWidget", "Rectangle"),
    QT_TRANSLATE_NOOP("CVRToolWidget", "Rectangle_2R"), QT_TRANSLATE_NOOP("CVRToolWidget", "Grid_4R"),
    QT_TRANSLATE_NOOP("CVRToolWidget", "Grid_1O_5R"), QT_TRANSLATE_NOOP("CVRToolWidget", "Grid_1L_2R"),
    QT_TRANSLATE_NOOP("CVRToolWidget", "Grid_3R"),
};
// Must equal the number of shape names. An id is mount * 11 + shape: mount 1 with shape 5 is 16,
// and 16 / 11 and 16 % 11 give 1 and 5 back.
constexpr int kIdsPerMount = 11;
constexpr int kOneRowMount = 4;

// Shapes of the one-row bar (mount 4) in their columns.
constexpr int kOneRowShapes[] = {0, 3, 5, 7, 10};

// Unlisted types, negative ones included, give 0, for which no buttons are built.
int barKind(int fishType)
{
    switch (fishType) {
    case 1:
    case 2:
    case 4:
        return 1;
    case 3:
    case 5:
        return 2;
    default:
        return 0;
    }
}

QString buttonSheet(const QString &icon)
{
    return QStringLiteral(
               "QToolButton{border:0px;background: transparent;border-image:url(%1/Lentiq/VR_%2_Normal.png)}"
               "QToolButton:hover{border:0px;background: transparent;border-image:url(%1/Lentiq/VR_%2_Select.png)}"
               "QToolButton:press{border:0px;background: transparent;border-image:url(%1/Lentiq/VR_%2_Select.png)}"
               "QToolButton:checked{border:0px;background: transparent;border-image:url(%1/Lentiq/VR_%2_Select.png);"
               "color:rgb(250,250,250)}")
        .arg(CStyleManager::styleDir() + QStringLiteral("/icons"), icon);
}

} // namespace

CVRToolWidget::CVRToolWidget(int fishType, int mount, int shape, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
    , m_fishType(fishType)
    , m_mount(mount)
    , m_shape(shape)
    , m_shapes(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("VRtoolWidget"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_shapes->setExclusive(true);
    connect(m_shapes, &QButtonGroup::idClicked, this, &CVRToolWidget::onBtnClicked);
    // The buttons must exist before setShowType can mark one.
    setUiType(fishType);
    setShowType(mount, shape);
}

int CVRToolWidget::getVRType() const
{
    return barKind(m_fishType);
}

QToolButton *CVRToolWidget::makeButton(const QString &icon, const QString &tip)
{
    auto *button = new QToolButton(this);
    button->setMaximumSize(20, 20);
    button->setCheckable(true);
    button->setChecked(false);
    button->setToolTip(tip);
    button->setStyleSheet(buttonSheet(icon));
    return button;
}

// The shape number picks the tooltip, and the picture too unless an icon is named.
void CVRToolWidget::addShape(int row, int column, int mount, int shape, const char *icon)
{
    QToolButton *button = makeButton(QLatin1String(icon ? icon : kShapeNames[shape]), tr(kShapeNames[shape]));
    m_layout->addWidget(button, row, column);
    m_shapes->addButton(button, mount * kIdsPerMount + shape);
}

void CVRToolWidget::setUiType(int fishType)
{
    m_fishType = fishType;
    switch (barKind(fishType)) {
    case 1:
        // The ceiling and wall buttons stay outside the group: they have no shape id, and
        // setShowType sets their marks from the mount.
        m_ceiling = makeButton(QStringLiteral("Ceiling"), tr("Ceiling"));
        m_layout->addWidget(m_ceiling, 0, 0);
        // Ids 0 to 9 in columns 1 to 10; shape 10 has no button for this mount.
        for (int shape = 0; shape <= 9; ++shape)
            addShape(0, shape + 1, 0, shape);
        m_wall = makeButton(QStringLiteral("Wall"), tr("Wall"));
        m_layout->addWidget(m_wall, 1, 0);
        // The wall row offers two shapes, with ids 11 and 16.
        addShape(1, 1, 1, 0);
        addShape(1, 2, 1, 5);
        break;
    case 2:
        for (int column = 0; column < int(sizeof kOneRowShapes / sizeof kOneRowShapes[0]); ++column) {
            const int shape = kOneRowShapes[column];
            // The ids are 44, 47, 49, 51 and 54. Shape 0 borrows another shape's picture here but
            // keeps its own tooltip.
            addShape(0, column, kOneRowMount, shape, shape == 0 ? "Cylinders" : nullptr);
        }
        break;
    default:
        if (fishType == 0)
            hide();
        break;
    }
}

void CVRToolWidget::uncheckShapes(int firstId, int lastId)
{
    // An exclusive group keeps one button checked; lift it while clearing.
    m_shapes->setExclusive(false);
    for (int id = firstId; id <= lastId; ++id) {
        if (QAbstractButton *button = m_shapes->button(id))
            button->setChecked(false);
    }
    m_shapes->setExclusive(true);
}

// The pair is stored before any check, so mount() and shape() return it even if no button matches.
// The shape must stay within 0 to 10: mount 0 with shape 11 would give id 11, which belongs to
// mount 1, shape 0.
void CVRToolWidget::setShowType(int mount, int shape)
{
    m_mount = mount;
    m_shape = shape;
    const int kind = barKind(m_fishType);
    if (m_fishType == 0) {
        hide();
        return;
    }
    if (kind == 0)
        return;
    if (kind == 1 && m_ceiling && m_wall) {
        m_ceiling->setChecked(mount == 0);
        m_wall->setChecked(mount == 1);
    }
    QAbstractButton *target = m_shapes->button(shape + mount * kIdsPerMount);
    // A pair without a button leaves the previous shape marked.
    if (!target)
        return;
    // Ids 0 to 43 cover mounts 0 to 3; 44 to 54 are those of the one-row mount 4.
    if (kind == 1)
        uncheckShapes(0, 43);
    else
        uncheckShapes(44, 54);
    // Checking from code does not raise the group's click signal, so this does not lead back into
    // onBtnClicked.
    target->setChecked(true);
}

void CVRToolWidget::changedBtnSize(int mode)
{
    // The stored mode starts at -1, so a first call with 0 or 1 is carried out.
    if (mode == m_btnSizeMode)
        return;
    m_btnSizeMode = mode;
    const int side = mode == 1 ? 10 : 20;
    for (QToolButton *button : {m_ceiling, m_wall}) {
        if (button)
            button->setFixedSize(side, side);
    }
    // Many ids in this range have no button, hence the null test.
    for (int id = 0; id <= 54; ++id) {
        if (QAbstractButton *button = m_shapes->button(id))
            button->setFixedSize(side, side);
    }
}

void CVRToolWidget::onBtnClicked(int id)
{
    if (id < 0)
        return;
    // Marked before the signal goes out, so a receiver that asks for mount() or shape() gets the
    // new choice. Id 54 is reported as mount 4, shape 10.
    setShowType(id / kIdsPerMount, id % kIdsPerMount);
    emit sig_setVRMountAndShapeType(id / kIdsPerMount, id % kIdsPerMount);
}

void CVRToolWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // An alpha of 200 out of 255 makes the background dark but still see-through.
    painter.fillRect(rect(), QColor(0, 0, 0, 200));
    QWidget::paintEvent(event);
}
