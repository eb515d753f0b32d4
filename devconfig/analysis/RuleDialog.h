#pragma once
// What the rule dialogs share beside the box frame.
#include <QAbstractButton>
#include <QRect>
#include <QSize>
#include <QString>

#include "widgets/CBoxDialog.h"

class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace RuleDialog {

// The frame of a rule dialog: its object name, its window title and the fixed text its band
// shows whatever the window title becomes, and how it may be dragged.
void setUpFrame(CBoxDialog *dialog, const QString &objectName, const QString &windowTitle,
                const QString &bandText, CBoxDialog::DragRule drag);

// OK and Cancel, styled by the style sheet through their object name.
QPushButton *controlButton(const QString &text, QWidget *parent, QSize minimum = QSize(80, 30));

// A 48 x 48 tool button showing an icon of the skin's icon folder.
QToolButton *iconButton(QWidget *parent, const QString &icon);

// The drawing label's place in its dialog, laid out first: before the first show the layout has
// not placed it yet.
QRect labelArea(const QWidget *dialog, const QWidget *label);
// Whether the point lies in the rectangle, its right and bottom edges included.
bool withinEdges(const QRect &area, const QPoint &point);

// The shape controls of the line-and-area rule dialogs: the line and area radio buttons, the
// line-direction buttons (left, right, both), the polygon buttons (3 to 8 corners) and the
// area-direction buttons, with their skin icons.
struct ShapeButtons
{
    QRadioButton *cordon = nullptr;
    QRadioButton *alertArea = nullptr;
    QToolButton *line[3] = {};
    QToolButton *polygon[6] = {};
    QToolButton *area[3] = {};
};
ShapeButtons shapeButtons(QWidget *parent, const QString &cordonText, const QString &alertAreaText);
// The line-direction and polygon buttons in a row, and the area-direction buttons in another.
QHBoxLayout *lineAndPolygonRow(const ShapeButtons &buttons);
QHBoxLayout *areaDirectionRow(const ShapeButtons &buttons);

// Each button's click to the dialog's slot of the same name in both dialogs.
template <class Dialog>
void connectShapeButtons(Dialog *dialog, const ShapeButtons &b)
{
    QObject::connect(b.cordon, &QAbstractButton::clicked, dialog, &Dialog::onChangedCordonStatus);
    QObject::connect(b.alertArea, &QAbstractButton::clicked, dialog, &Dialog::onChangedAlertAreaStatus);
    QObject::connect(b.line[0], &QAbstractButton::clicked, dialog, &Dialog::onUpdateLineForbidDirectionL);
    QObject::connect(b.line[1], &QAbstractButton::clicked, dialog, &Dialog::onUpdateLineForbidDirectionR);
    QObject::connect(b.line[2], &QAbstractButton::clicked, dialog, &Dialog::onUpdateLineForbidDirectionD);
    void (Dialog::*const polygons[6])() = {&Dialog::onDrawPolygonShape3, &Dialog::onDrawPolygonShape4,
                                           &Dialog::onDrawPolygonShape5, &Dialog::onDrawPolygonShape6,
                                           &Dialog::onDrawPolygonShape7, &Dialog::onDrawPolygonShape8};
    for (int i = 0; i < 6; ++i)
        QObject::connect(b.polygon[i], &QAbstractButton::clicked, dialog, polygons[i]);
    QObject::connect(b.area[0], &QAbstractButton::clicked, dialog, &Dialog::onUpdateRectForbidDirectionR);
    QObject::connect(b.area[1], &QAbstractButton::clicked, dialog, &Dialog::onUpdateRectForbidDirectionL);
    QObject::connect(b.area[2], &QAbstractButton::clicked, dialog, &Dialog::onUpdateRectForbidDirectionD);
}

} // namespace RuleDialog
