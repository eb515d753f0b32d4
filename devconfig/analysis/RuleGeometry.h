#pragma once
// Geometry of the rule drawing labels: picture coordinates, handles, hit tests, arrows and the
// dialogs' regular polygons. Free functions, so they are tested without a widget.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "VideoAnalyseRecords.h"

namespace RuleGeometry {

constexpr int kScale = 8192;           // rule coordinates span 0..8192 of the picture
constexpr int kMaxPoints = 8;
constexpr int kLineGrab = 4;           // pixels from the line that still grab it

// A forbidden-direction arrow across a segment.
struct Arrow
{
    QPointF tip, firstBarb, secondBarb, tail;
};

// Square root for the arrows; a plain Newton loop that waits for two equal estimates can
// alternate between two neighbours for ever, so this ends on its own.
double _sqrt(double x);

// Distance in whole pixels from p to the segment a-b.
int PointToLine(QPointF p, QPointF a, QPointF b);

// A 30-pixel arrow centred on the segment's midpoint, its tip on the right of from -> to as seen
// on the screen; swapping the ends gives the mirror arrow.
Arrow arrowAcross(QPointF from, QPointF to);

// The pointer kept on the 800 x 450 label.
QPointF clampPointer(QPointF p);

// Whether a label point passes the picture test against the label's place in its dialog.
bool inPicture(const QRect &picture, QPointF p);

// The 30 x 30 square that grabs a point.
QRectF handleAround(QPointF p);

// Odd-even test of p against the polygon of the first count points.
bool insidePolygon(const QPointF *points, int count, QPointF p);

// Label pixel -> rule coordinate (truncated, kept within 16 bits); extent is the picture's
// width or height.
short toRecord(double pixel, int extent);
// Rule coordinate -> label pixel: lines keep the fraction, areas take whole pixels.
float lineFromRecord(int value, int extent);
int areaFromRecord(int value, int extent);

// Points of a stored count that are read and drawn: a count the device sent outside 0..8 must
// not reach past the eight points a rule holds.
int pointsInUse(int storedCount);

// The dialogs' regular polygon of n corners (3..8): radius 150 about the label's centre, the
// first corner at startBase - ((n - 2) * 180 / n) / 2 degrees, stored with the factors 10 and 15
// the devices have always been sent. Corners n..7 become (0, 0). False for another n.
bool regularPolygon(int n, QSize label, int startBase, tagTulmo_RULE_POINT_S corners[kMaxPoints]);

// The line-direction buttons: one-sided directions are carried by the order of the ends.
enum class LineDirection { Left, Right, Both };
void forbidLineDirection(LineDirection direction, tagTulmo_PEA_LINE_SLOT_S &line);

} // namespace RuleGeometry
