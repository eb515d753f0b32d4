// Build tool: makes the pictures of a skin from picture-map.txt. Icons come from the installed
// breeze theme (rendered through Qt's SVG image plugin); logos, animations and small glyphs are
// drawn here. Usage: SkinPainter <map> <icon theme folder> <skin folder>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

const QColor kAccent(0x1e, 0x78, 0xc8);
const QColor kDeep(0x1d, 0x3f, 0x66);
const QColor kPress(0x3c, 0x8f, 0xdc);
const QColor kGrey(0x8a, 0x97, 0xa6);

// Set once by main before the first picture is made; themeIcon builds its file names from it.
QString g_iconRoot;
int g_warnings = 0;

// "32x24" gives QSize(32, 24). Text without exactly one "x" gives an invalid size, from which
// canvas makes a null image; a part that is no number reads as 0.
QSize parseSize(const QString &text)
{
    const QStringList wh = text.split(QLatin1Char('x'));
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

// The fill is needed even for a transparent ground, since a new QImage holds undefined pixels. An
// empty or invalid size gives a null image, which makeOne reports as a failure for the still
// pictures.
QImage canvas(const QSize &size, const QColor &fill = Qt::transparent)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// SourceIn keeps the alpha already in the picture and replaces only the colour, so the smooth
// edges of an icon survive. A picture with an opaque ground would become one solid block.
void recolour(QImage &img, const QColor &colour)
{
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(img.rect(), colour);
}

// Redraws the picture at reduced opacity on an empty canvas, since painting it over itself could
// not lower its alpha. At 0.45 a solid pixel goes from alpha 255 to about 115.
void fade(QImage &img, qreal opacity)
{
    QImage out = canvas(img.size());
    QPainter p(&out);
    p.setOpacity(opacity);
    p.drawImage(0, 0, img);
    // Ends painting before the result is assigned, so that no painter is still active on the
    // pixels being handed over.
    p.end();
    img = out;
}

QImage greyed(const QImage &src)
{
    // Plain ARGB32 holds colours not multiplied by their alpha, so qGray weighs the true colour.
    // kAccent (30, 120, 200) becomes grey 101; alpha stays as it was.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A breeze icon fitted into size; a letter disc stands in when the theme lacks it.
QImage themeIcon(const QString &name, const QSize &size)
{
    QImageReader reader(g_iconRoot + QLatin1Char('/') + name + QStringLiteral(".svg"));
    // A reader that cannot tell the size gets a 1x1 placeholder, which keeps the scaling valid and
    // makes the icon square.
    QSize fit = reader.size().isValid() ? reader.size() : QSize(1, 1);
    // Fits the icon without distorting it: a 22x22 icon in a 40x30 box is read at 30x30 and drawn
    // at x = 5, y = 0. Setting the size before read() lets the SVG be rendered at that size
    // instead of being enlarged as pixels.
    fit.scale(size, Qt::KeepAspectRatio);
    reader.setScaledSize(fit);
    QImage icon = reader.read();
    QImage out = canvas(size);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    if (icon.isNull()) {
        std::fprintf(stderr, "SkinPainter: icon %s not found, drawing a stand-in\n", qPrintable(name));
        ++g_warnings;
        p.setBrush(kGrey);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(out.rect()).adjusted(1, 1, -1, -1));
        p.setPen(Qt::white);
        QFont f;
        f.setPixelSize(qMax(6, size.height() / 2));
        f.setBold(true);
        p.setFont(f);
        // The name may carry folders below the theme root; only the first letter of its last part
        // is shown.
        p.drawText(out.rect(), Qt::AlignCenter, QFileInfo(name).fileName().left(1).toUpper());
        return out;
    }
    p.drawImage((size.width() - icon.width()) / 2, (size.height() - icon.height()) / 2, icon);
    return out;
}

// Leaves its font and pen set in the painter, so a caller that draws on afterwards has to set its
// own.
void drawCentredText(QPainter &p, const QRectF &r, const QString &text, int pixelSize, const QColor &colour)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// ---------------------------------------------------------------- kinds

QImage makeSvg(const QStringList &a)
{
    // Takes the icon name, the size and an optional colour. value() returns an empty string for an
    // argument the map line lacks, so a missing size ends in a null image, not in an access past
    // the list.
    QImage img = themeIcon(a.value(0), parseSize(a.value(1)));
    if (a.size() > 2)
        recolour(img, QColor(a[2]));
    return img;
}

// Panel tile: the picture is the button (its label is drawn by the program at the bottom).
QImage makeTile(const QStringList &a)
{
    const QSize size = parseSize(a.value(1));
    // "press" changes the plate and "dis" the icon; any other word, or none, draws the normal
    // tile.
    const QString state = a.value(2);
    QImage img = canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    if (state == QLatin1String("press")) {
        g.setColorAt(0, QColor(0xdd, 0xec, 0xfc));
        g.setColorAt(1, QColor(0xb6, 0xd4, 0xf5));
        p.setPen(QPen(kPress, 2));
    } else {
        g.setColorAt(0, QColor(0xfa, 0xfb, 0xfd));
        g.setColorAt(1, QColor(0xe4, 0xe9, 0xf1));
        p.setPen(QPen(QColor(0xc5, 0xd0, 0xde), 1));
    }
    p.setBrush(g);
    // The inset of one pixel keeps the two-pixel border of the pressed state inside the picture,
    // as a pen paints half its width to each side of the outline.
    p.drawRoundedRect(QRectF(img.rect()).adjusted(1, 1, -1, -1), 8, 8);
    // Tall enough for the caption that lies over the tile's lower 40 pixels.
    const bool labelRoom = size.height() >= 90;
    // With room for a caption the icon takes half the height: a tile 100 high gets a 50 pixel icon
    // from y = 6 to 56, above the caption that begins at 60. A tile 60 high gets a 40 pixel icon
    // centred at y = 10.
    const int side = labelRoom ? size.height() / 2 : size.height() * 2 / 3;
    QImage icon = themeIcon(a.value(0), QSize(side, side));
    if (state == QLatin1String("dis")) {
        // Only the icon is greyed and faded; the plate below keeps the normal gradient.
        icon = greyed(icon);
        fade(icon, 0.45);
    }
    const int y = labelRoom ? 6 : (size.height() - side) / 2;
    p.drawImage((size.width() - side) / 2, y, icon);
    return img;
}

// Round button with a white icon and/or a short text.
QImage makeButton(const QStringList &a)
{
    // Takes an icon name or "-" for none, the size, the state and a text. main splits map lines at
    // blanks, so the text is a single word, and a normal button with a text still needs some word
    // in the state's place.
    const QSize size = parseSize(a.value(1));
    const QString state = a.value(2);
    const QString text = a.value(3);
    QImage img = canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor back = state == QLatin1String("press") ? kPress : state == QLatin1String("dis") ? kGrey : kDeep;
    p.setPen(Qt::NoPen);
    p.setBrush(back);
    const QRectF r = QRectF(img.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(r, size.height() / 4.0, size.height() / 4.0);
    const bool hasIcon = a.value(0) != QLatin1String("-");
    // The icon takes three fifths of the shorter side, or two fifths when a text shares the
    // button: on a 40x40 button 24 or 16 pixels. The multiplication comes first, so the integer
    // division loses less than one pixel.
    const int side = qMin(size.width(), size.height()) * (text.isEmpty() ? 3 : 2) / 5;
    if (hasIcon) {
        QImage icon = themeIcon(a.value(0), QSize(side, side));
        // The theme's own colours are dropped here; only the icon's shape counts on the dark
        // ground.
        recolour(icon, state == QLatin1String("dis") ? QColor(0xd8, 0xdd, 0xe3) : Qt::white);
        const int y = text.isEmpty() ? (size.height() - side) / 2 : size.height() / 6;
        p.drawImage((size.width() - side) / 2, y, icon);
    }
    if (!text.isEmpty()) {
        // Below an icon the text gets the lower part of the button. At 40 pixels height the icon
        // spans y = 6 to 22, the text area 22 to 38 and the font is 11 pixels; without an icon the
        // text is centred at 24 pixels. The font never goes below 8.
        const QRectF area = hasIcon ? QRectF(0, size.height() * 0.55, size.width(), size.height() * 0.4) : r;
        drawCentredText(p, area, text, qMax(8, int(size.height() * (hasIcon ? 0.28 : 0.6))), Qt::white);
    }
    return img;
}

// ---------------------------------------------------------------- glyphs

void splitCells(QPainter &p, const QRectF &r, int n)
{
    // Cells are fractions of the unit square; the last loop scales them to the rectangle, so each
    // layout works at any size. The caller's pen and brush are used.
    struct Cell { qreal x, y, w, h; };
    std::vector<Cell> cells;
    // Fills a k by k grid row by row: for k = 3 and i = 5 the cell is in column 2, row 1.
    auto grid = [&](int k) {
        for (int i = 0; i < k * k; ++i)
            cells.push_back({qreal(i % k) / k, qreal(i / k) / k, 1.0 / k, 1.0 / k});
    };
    // Yields 2k cells: one big, k down the right edge and k - 1 along the bottom, where the right
    // column already holds the corner. k = 3 gives 6 cells and k = 4 gives 8.
    auto bigPlusEdge = [&](int k) { // one big cell of (k-1)^2 and the rest along two edges
        cells.push_back({0, 0, qreal(k - 1) / k, qreal(k - 1) / k});
        for (int i = 0; i < k; ++i)
            cells.push_back({qreal(k - 1) / k, qreal(i) / k, 1.0 / k, 1.0 / k});
        for (int i = 0; i < k - 1; ++i)
            cells.push_back({qreal(i) / k, qreal(k - 1) / k, 1.0 / k, 1.0 / k});
    };
    switch (n) {
    case 6: bigPlusEdge(3); break;
    case 8: bigPlusEdge(4); break;
    // Other counts become the nearest square grid: 16 gives 4 by 4, while 10 gives 3 by 3. A count
    // of 0, which is also what text without a number reads as, gives a single cell.
    default: grid(qMax(1, int(std::lround(std::sqrt(double(n)))))); break;
    }
    for (const Cell &c : cells)
        p.drawRect(QRectF(r.x() + c.x * r.width(), r.y() + c.y * r.height(), c.w * r.width(), c.h * r.height()));
}

// The angle starts at minus 90 degrees and y grows downwards, so the first corner is at the top
// and the others follow clockwise. Four corners give a diamond: top, right, bottom, left.
QPolygonF regularPolygon(const QPointF &centre, qreal radius, int corners)
{
    QPolygonF poly;
    for (int i = 0; i < corners; ++i) {
        const qreal angle = -M_PI / 2 + 2 * M_PI * i / corners;
        poly << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return poly;
}

// The angle is the direction the arrow points in, in radians with y downwards. The two back
// corners lie 2.6 radians, about 149 degrees, off that direction: for angle 0 and length 10 they
// are about 8.6 left of the tip and 5.2 above and below it. Pen and brush are the caller's.
void arrowHead(QPainter &p, const QPointF &tip, qreal angle, qreal len)
{
    QPolygonF head;
    head << tip << tip + QPointF(len * std::cos(angle + 2.6), len * std::sin(angle + 2.6))
         << tip + QPointF(len * std::cos(angle - 2.6), len * std::sin(angle - 2.6));
    p.drawPolygon(head);
}

void fisheye(QPainter &p, const QRectF &r, const QString &shape)
{
    const QPointF c = r.center();
    // Half the width serves as the radius in both directions, so the shapes expect a roughly
    // square rectangle.
    const qreal R = r.width() / 2;
    // Used only by the last branch: a shape name not listed here draws this smaller circle,
    // without a warning.
    const QRectF inner = r.adjusted(R * 0.35, R * 0.35, -R * 0.35, -R * 0.35);
    if (shape == QLatin1String("Tool")) {
        p.drawEllipse(r);
        p.drawEllipse(QRectF(c.x() - R * 0.4, c.y() - R * 0.4, R * 0.8, R * 0.8));
    } else if (shape == QLatin1String("Ceiling")) {
        p.drawLine(QPointF(r.left(), r.top() + 1), QPointF(r.right(), r.top() + 1));
        // QPainter counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // A start of 180 with a span of 180 is therefore the lower half, a start of -90 the right
        // half and a start of 0 the upper half, as the branches below use them.
        p.drawChord(r.adjusted(0, -R, 0, 0), 180 * 16, 180 * 16);
    } else if (shape == QLatin1String("Wall")) {
        p.drawLine(QPointF(r.left() + 1, r.top()), QPointF(r.left() + 1, r.bottom()));
        p.drawChord(r.adjusted(-R, 0, 0, 0), -90 * 16, 180 * 16);
    } else if (shape == QLatin1String("Ball")) {
        p.drawEllipse(r);
    } else if (shape == QLatin1String("Ball_Hat")) {
        p.drawChord(r, 0, 180 * 16);
    } else if (shape == QLatin1String("Ball_Bowl")) {
        p.drawChord(r, 180 * 16, 180 * 16);
    } else if (shape.startsWith(QLatin1String("Cylinder"))) {
        const int n = shape == QLatin1String("Cylinders") ? 2 : 1;
        for (int i = 0; i < n; ++i) {
            const QRectF band(r.left(), r.top() + i * r.height() / n, r.width(), r.height() / n);
            // The body starts at a fifth of the band's height, which is the middle of the ellipse
            // drawn next, so the ellipse sits on it as the lid.
            p.drawRect(band.adjusted(0, band.height() * 0.2, 0, -band.height() * 0.2));
            p.drawEllipse(QRectF(band.left(), band.top(), band.width(), band.height() * 0.4));
        }
    } else if (shape == QLatin1String("Rectangle")) {
        p.drawRect(r.adjusted(0, R * 0.3, 0, -R * 0.3));
    } else if (shape == QLatin1String("Rectangle_2R")) {
        p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2 - 1));
        p.drawRect(QRectF(r.left(), c.y() + 1, r.width(), r.height() / 2 - 1));
    } else if (shape == QLatin1String("Grid_4R")) {
        splitCells(p, r, 4);
    } else if (shape == QLatin1String("Grid_1O_5R")) {
        splitCells(p, r, 6);
        // The circle lies two pixels inside the big cell, which splitCells makes two thirds of the
        // width and height for six cells.
        p.drawEllipse(QRectF(r.left() + 2, r.top() + 2, r.width() * 2 / 3 - 4, r.height() * 2 / 3 - 4));
    } else if (shape == QLatin1String("Grid_1L_2R")) {
        p.drawRect(QRectF(r.left(), r.top(), r.width() * 2 / 3, r.height()));
        p.drawRect(QRectF(r.left() + r.width() * 2 / 3, r.top(), r.width() / 3, r.height() / 2));
        p.drawRect(QRectF(r.left() + r.width() * 2 / 3, c.y(), r.width() / 3, r.height() / 2));
    } else if (shape == QLatin1String("Grid_3R")) {
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(r.left(), r.top() + i * r.height() / 3, r.width(), r.height() / 3));
    } else {
        p.drawEllipse(inner);
    }
}

QImage makeGlyph(const QStringList &a)
{
    const QString what = a.value(0);
    const QSize size = parseSize(a.value(1));
    // Only the "vr:" shapes look at the state; the other glyphs encode their variant in the name.
    const QString state = a.value(2);
    // These three families get a white ground instead of a transparent one. It matters for a .bmp
    // target, where makeOne drops the alpha channel and a transparent ground could not be kept.
    const bool bitmap = what.startsWith(QLatin1String("ban")) || what.startsWith(QLatin1String("polygon"))
        || what.startsWith(QLatin1String("rect"));
    QImage img = canvas(size, bitmap ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(img.rect()).adjusted(1, 1, -1, -1);
    const qreal w = size.width(), h = size.height();

    if (what == QLatin1String("caretup") || what == QLatin1String("caretdown")) {
        // The small triangles of spin box arrows.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x5a, 0x6e));
        const bool up = what == QLatin1String("caretup");
        // The triangle fills the whole picture, with its base on one edge and its tip in the
        // middle of the opposite one.
        p.drawPolygon(QPolygonF() << QPointF(0, up ? h : 0) << QPointF(w, up ? h : 0) << QPointF(w / 2, up ? 0 : h));
    } else if (what.startsWith(QLatin1String("chip:"))) {
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        // The colour follows the colon, in a form QColor reads, such as "chip:#ff0000".
        p.setBrush(QColor(what.mid(5)));
        p.drawRoundedRect(r, 3, 3);
    } else if (what.startsWith(QLatin1String("split"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(kDeep);
        p.drawRoundedRect(QRectF(img.rect()), 4, 4);
        p.setPen(QPen(QColor(0xdf, 0xea, 0xf6), 1));
        p.setBrush(Qt::NoBrush);
        // The offsets of half a pixel put the one-pixel outer frame on pixel centres, which keeps
        // it sharp under antialiasing. The number after "split" is the cell count, so "split9"
        // draws three by three.
        splitCells(p, QRectF(4.5, 3.5, w - 9, h - 7), what.mid(5).toInt());
    } else if (what == QLatin1String("check") || what == QLatin1String("uncheck")) {
        p.setPen(QPen(QColor(0x6b, 0x7a, 0x8c), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
        if (what == QLatin1String("check")) {
            p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(w * 0.25, h * 0.52), QPointF(w * 0.43, h * 0.7), QPointF(w * 0.76, h * 0.3)}));
        }
    } else if (what.startsWith(QLatin1String("arrow"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd4, 0xdc, 0xe6));
        p.drawRect(img.rect());
        p.setBrush(QColor(0x4a, 0x5a, 0x6e));
        const QPointF c(w / 2, h / 2);
        // In a 20x20 picture s is 8: a right arrow has its tip at x = 18 and, with a head 17.6
        // long, its back edge near x = 2.9, so the head alone fills the button almost evenly.
        const qreal s = qMin(w, h) * 0.4;
        static const std::map<QString, qreal> angle = {{"arrowleft", M_PI}, {"arrowright", 0},
                                                       {"arrowup", -M_PI / 2}, {"arrowdown", M_PI / 2}};
        const qreal t = angle.at(what);
        arrowHead(p, c + QPointF(s * std::cos(t), s * std::sin(t)), t, 2.2 * s);
    } else if (what.startsWith(QLatin1String("progress"))) {
        // The number counts sixteenths of the full circle. The pie starts at twelve o'clock and
        // the negative span runs clockwise: step 4 gives -1440, which is 90 degrees, and step 16
        // the whole disc.
        const int k = what.mid(8).toInt();
        p.setPen(QPen(kAccent, 1.4));
        p.setBrush(Qt::white);
        p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        if (k > 0)
            p.drawPie(r.adjusted(2, 2, -2, -2), 90 * 16, -k * 360 * 16 / 16);
        else {
            // Step 0, or a name without a number, shows a downward arrow instead of an empty pie.
            p.drawRect(QRectF(w / 2 - 1.2, h * 0.22, 2.4, h * 0.35));
            arrowHead(p, QPointF(w / 2, h * 0.78), M_PI / 2, h * 0.3);
        }
    } else if (what == QLatin1String("switchon") || what == QLatin1String("switchoff")) {
        const bool on = what == QLatin1String("switchon");
        const QRectF pill(1, h * 0.25, w - 2, h * 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? QColor(0x2a, 0x9d, 0x3c) : QColor(0xa0, 0xa8, 0xb2));
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        p.setBrush(Qt::white);
        // The knob is two pixels smaller than the pill is high, leaving a rim of one pixel. At a
        // height of 24 the pill is 12 high and the knob 10 wide, at the right end for on and at
        // the left for off.
        const qreal d = pill.height() - 2;
        p.drawEllipse(QRectF(on ? pill.right() - d - 1 : pill.left() + 1, pill.top() + 1, d, d));
    } else if (what.startsWith(QLatin1String("ban"))) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 3));
        p.drawLine(QPointF(w / 2, h * 0.12), QPointF(w / 2, h * 0.88));
        p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.5));
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        // Each side is drawn unless the name is exactly that of the opposite one, so any other
        // name beginning with "ban" gets both arrows.
        const bool left = what != QLatin1String("banRight");
        const bool right = what != QLatin1String("banLeft");
        if (left) {
            // The shaft stops short of the tip, which the arrow head forms, so the wide end of the
            // line does not blunt the point.
            p.drawLine(QPointF(w / 2, h / 2), QPointF(w * 0.2, h / 2));
            arrowHead(p, QPointF(w * 0.1, h / 2), M_PI, 9);
        }
        if (right) {
            p.drawLine(QPointF(w / 2, h / 2), QPointF(w * 0.8, h / 2));
            arrowHead(p, QPointF(w * 0.9, h / 2), 0, 9);
        }
    } else if (what.startsWith(QLatin1String("polygon"))) {
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2.5));
        p.setBrush(QColor(0x3c, 0x8f, 0xdc, 70));
        // With a corner at the top a triangle reaches a full radius up but only half a radius
        // down; the centre two pixels lower offsets part of that. The number after "polygon" is
        // the corner count.
        p.drawPolygon(regularPolygon(QPointF(w / 2, h / 2 + 2), w * 0.38, what.mid(7).toInt()));
    } else if (what.startsWith(QLatin1String("rect"))) {
        // 1 draws the arrow crossing the left edge into the area, 2 the one crossing the right
        // edge out of it, 3 both; with any other number the area stands alone.
        const int kind = what.mid(4).toInt();
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(w * 0.25, h * 0.25, w * 0.5, h * 0.5));
        p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.5));
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        if (kind == 1 || kind == 3) { // into the area
            p.drawLine(QPointF(w * 0.05, h / 2), QPointF(w * 0.3, h / 2));
            arrowHead(p, QPointF(w * 0.4, h / 2), 0, 8);
        }
        if (kind == 2 || kind == 3) { // out of the area
            p.drawLine(QPointF(w * 0.55, h / 2), QPointF(w * 0.85, h / 2));
            arrowHead(p, QPointF(w * 0.95, h / 2), 0, 8);
        }
    } else if (what.startsWith(QLatin1String("vr:"))) {
        const QColor ink = state == QLatin1String("select") ? QColor(0x4c, 0xb0, 0xff) : QColor(0xe6, 0xe9, 0xee);
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::NoBrush);
        fisheye(p, r.adjusted(2, 2, -2, -2), what.mid(3));
    } else {
        // An unknown name is only counted: the empty picture is still returned and saved, so the
        // run does not fail for it.
        std::fprintf(stderr, "SkinPainter: unknown glyph %s\n", qPrintable(what));
        ++g_warnings;
    }
    return img;
}

// ---------------------------------------------------------------- logos and pictures

// The emblem: a lens ring in a rounded shield.
void emblem(QPainter &p, const QRectF &r)
{
    // Radii are taken from the width, so the rectangle should be square. The layers are painted
    // from the back to the front: shield, white ring, dark lens, highlight, red dot. The painter
    // is left without a pen.
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x2f, 0x8c, 0xe6));
    g.setColorAt(1, QColor(0x14, 0x3f, 0x7a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, r.width() * 0.22, r.width() * 0.22);
    const QPointF c = r.center();
    const qreal R = r.width() * 0.32;
    p.setBrush(QColor(0xf4, 0xf8, 0xfd));
    p.drawEllipse(c, R, R);
    QRadialGradient lens(c, R * 0.7);
    lens.setColorAt(0, QColor(0x3a, 0x4a, 0x5e));
    lens.setColorAt(1, QColor(0x0b, 0x14, 0x20));
    p.setBrush(lens);
    p.drawEllipse(c, R * 0.68, R * 0.68);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c + QPointF(-R * 0.25, -R * 0.25), R * 0.16, R * 0.16);
    p.setBrush(QColor(0xe5, 0x3b, 0x3b));
    p.drawEllipse(QPointF(r.right() - r.width() * 0.2, r.top() + r.height() * 0.2), r.width() * 0.06, r.width() * 0.06);
}

void wordmark(QPainter &p, const QRectF &r, const QColor &colour, Qt::Alignment align)
{
    // Text height follows the rectangle, so callers size the word by its box alone. The alignment
    // passed in only needs the horizontal part.
    QFont f;
    f.setPixelSize(int(r.height() * 0.62));
    f.setBold(true);
    f.setLetterSpacing(QFont::PercentageSpacing, 112);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, align | Qt::AlignVCenter, QStringLiteral("TARVIK"));
}

QImage makeLogo(const QStringList &a)
{
    // "icon" is the bare emblem and names starting with "splash" the start picture, "splashout" in
    // greyer colours. Every other name gives the emblem with the word beside it.
    const QString variant = a.value(0);
    const QSize size = parseSize(a.value(1));
    const qreal w = size.width(), h = size.height();
    QImage img = canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (variant == QLatin1String("icon")) {
        emblem(p, QRectF(img.rect()).adjusted(2, 2, -2, -2));
    } else if (variant.startsWith(QLatin1String("splash"))) {
        const bool out = variant == QLatin1String("splashout");
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, out ? QColor(0x2a, 0x33, 0x40) : QColor(0x1d, 0x4f, 0x8a));
        g.setColorAt(1, out ? QColor(0x12, 0x16, 0x1c) : QColor(0x0c, 0x1e, 0x36));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(img.rect()), 12, 12);
        // All positions derive from the height apart from the left margin. At 600x300 the emblem
        // spans x = 60 to 168 and the word starts at 192; the line below it starts at y = 168.
        emblem(p, QRectF(w * 0.1, h * 0.28, h * 0.36, h * 0.36));
        wordmark(p, QRectF(w * 0.1 + h * 0.44, h * 0.3, w * 0.6, h * 0.32), Qt::white, Qt::AlignLeft);
        // A fresh font is needed, as wordmark left its large, bold and spaced one in the painter.
        QFont f;
        f.setPixelSize(int(h * 0.06));
        p.setFont(f);
        p.setPen(QColor(0xc8, 0xd6, 0xe6));
        p.drawText(QRectF(w * 0.1 + h * 0.44, h * 0.56, w * 0.6, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Video surveillance client"));
    } else {
        // At a height of 40 the emblem spans about 4.8 to 33.6 and the word starts at x = 40, with
        // four pixels left free at the right.
        emblem(p, QRectF(h * 0.12, h * 0.14, h * 0.72, h * 0.72));
        wordmark(p, QRectF(h, h * 0.2, w - h - 4, h * 0.6), Qt::white, Qt::AlignLeft);
    }
    return img;
}

QImage makeVideoBack(const QStringList &a)
{
    // This kind has no variant name, so its first argument is already the size.
    const QSize size = parseSize(a.value(0));
    QImage img = canvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0x20, 0x25, 0x2c));
    g.setColorAt(1, QColor(0x0f, 0x12, 0x16));
    p.fillRect(img.rect(), g);
    // The ground is painted before this, at full strength. The opacity then applies to each fill
    // of the emblem separately, so its overlapping layers shine through one another a little.
    p.setOpacity(0.18);
    const qreal side = size.height() * 0.3;
    emblem(p, QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
    return img;
}

std::vector<QImage> spinnerFrames(const QSize &size)
{
    std::vector<QImage> frames;
    const int dots = 12;
    // One frame per dot: the brightest dot moves on by one place in each frame, and after the last
    // frame the first one continues the circle without a jump.
    for (int f = 0; f < dots; ++f) {
        QImage img = canvas(size);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QPointF c(size.width() / 2.0, size.height() / 2.0);
        const qreal R = size.width() * 0.36, d = size.width() * 0.07;
        for (int i = 0; i < dots; ++i) {
            // Adding dots keeps the remainder from going negative: in frame 0, dot 0 has age 0 and
            // alpha 255, while dot 1 has age 11 and alpha 57.
            const int age = (f - i + dots) % dots;
            QColor colour = kAccent;
            colour.setAlpha(255 - age * 18);
            p.setBrush(colour);
            const qreal t = 2 * M_PI * i / dots;
            p.drawEllipse(c + QPointF(R * std::cos(t), R * std::sin(t)), d, d);
        }
        frames.push_back(img);
    }
    return frames;
}

std::vector<QImage> alarmFrames(const QSize &size)
{
    std::vector<QImage> frames;
    // Red appears twice, so the warning flashes between orange and dark red with red in between;
    // the order is the order of the frames.
    const QColor colours[] = {QColor(0xe0, 0x2a, 0x2a), QColor(0xff, 0x8a, 0x1c), QColor(0xe0, 0x2a, 0x2a),
                              QColor(0x9a, 0x1a, 0x1a)};
    for (const QColor &colour : colours) {
        QImage img = canvas(size);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal w = size.width(), h = size.height();
        QPolygonF tri({QPointF(w / 2, h * 0.08), QPointF(w * 0.94, h * 0.88), QPointF(w * 0.06, h * 0.88)});
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(colour);
        p.drawPolygon(tri);
        drawCentredText(p, QRectF(0, h * 0.3, w, h * 0.55), QStringLiteral("!"), int(h * 0.5), Qt::white);
        frames.push_back(img);
    }
    return frames;
}

// ---------------------------------------------------------------- GIF writer

// A fixed palette: index 0 transparent, a 6x6x6 colour cube and a grey ramp.
struct Palette
{
    Palette()
    {
        // Holds the place of index 0, which stands for transparent. Black as a visible colour is
        // index 1, the first cube entry.
        colours.push_back(qRgb(0, 0, 0));
        // The cube takes indices 1 to 216: index = 1 + 36r + 6g + b, in steps of 51 from 0 to 255.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back(qRgb(r * 51, g * 51, b * 51));
        while (colours.size() < 256) {
            // The remaining 39 entries, 217 to 255, run from black to white: the first gives 0 and
            // the last 38 * 255 / 38 = 255. Together the table has exactly the 256 colours that
            // the GIF header announces.
            const int v = int(colours.size() - 217) * 255 / 38;
            colours.push_back(qRgb(v, v, v));
        }
    }
    // Compares squared RGB distances and ignores alpha. The search starts at 1 so that a visible
    // pixel never becomes the transparent index, and the lower index wins a tie. kAccent (30, 120,
    // 200) goes to index 53, which is (51, 102, 204).
    int nearest(QRgb c) const
    {
        int best = 1, bestDistance = INT_MAX;
        for (int i = 1; i < 256; ++i) {
            const int dr = qRed(c) - qRed(colours[i]), dg = qGreen(c) - qGreen(colours[i]),
                      db = qBlue(c) - qBlue(colours[i]);
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }
    std::vector<QRgb> colours;
};

// Packs codes into bytes starting at the lowest bit, the order GIF data needs. Callers put all
// codes and then call finish once, since it does not reset the bits left over.
class BitWriter
{
public:
    void put(int code, int bits)
    {
        // Less than a byte is ever left between calls, so a 9-bit code needs at most 16 of the 32
        // bits. Code 256 emits byte 0 and leaves a single 1 bit; index 5 after it gives 11,
        // emitted as the next byte. A code has to fit its bit count, or it would spill into the
        // next one.
        m_acc |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        // Pads the last byte with zero bits.
        if (m_count > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_count = 0;
};

void putWord(QByteArray &out, int v)
{
    // Low byte first, as GIF stores its numbers: 300 goes out as 0x2C, 0x01. Only the low 16 bits
    // are written.
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Every pixel goes out as a literal 9-bit code; a clear code before the table would grow keeps
// the code size fixed. Larger than LZW proper, but tiny pictures stay tiny.
QByteArray encodeFrame(const QImage &frame, const Palette &palette)
{
    const QImage img = frame.convertToFormat(QImage::Format_ARGB32);
    // Searching the palette takes 255 comparisons, while small drawings repeat few colours, so
    // each colour is looked up once per frame.
    std::map<QRgb, int> cache;
    BitWriter bits;
    // With a minimum code size of 8 the codes 0 to 255 are palette indices and the next two are
    // reserved for these purposes.
    const int clear = 256, end = 257;
    bits.put(clear, 9);
    int sinceClear = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            int index = 0;
            // GIF knows only transparent or solid. Of the spinner's dots, ages 0 to 7 (alpha 255
            // to 129) come out solid and ages 8 to 11 (alpha 111 to 57) disappear.
            if (qAlpha(line[x]) >= 128) {
                const QRgb opaque = line[x] | 0xFF000000u;
                const auto it = cache.find(opaque);
                index = it != cache.end() ? it->second : (cache[opaque] = palette.nearest(opaque));
            }
            bits.put(index, 9);
            // A decoder adds a table entry for each code after the first one following a clear.
            // 250 pixels add 249 entries, 258 to 506, which stays below 512, where codes would
            // grow to 10 bits and the fixed 9 would be misread.
            if (++sinceClear == 250) {
                bits.put(clear, 9);
                sinceClear = 0;
            }
        }
    }
    bits.put(end, 9);
    const QByteArray data = bits.finish();
    QByteArray out;
    out.append(char(8)); // minimum code size
    // The data goes out in blocks of at most 255 bytes, each behind its length: 600 bytes become
    // 255, 255 and 90. The zero byte after the loop ends the sequence.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

bool writeGif(const QString &path, const std::vector<QImage> &frames, int delayCs)
{
    static const Palette palette;
    // The first frame sets the size for the whole file, so the list must not be empty and all
    // frames have to be equally large.
    const QSize size = frames.front().size();
    QByteArray out("GIF89a");
    putWord(out, size.width());
    putWord(out, size.height());
    out.append(char(0xF7)); // global table of 256 colours
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : palette.colours) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16); // loop for ever
    putWord(out, 0);
    out.append(char(0));
    for (const QImage &frame : frames) {
        out.append("\x21\xF9\x04", 3);
        // Restoring the background removes the previous frame before the next is drawn; without
        // it, transparent pixels would let old dots show through. The delay that follows is in
        // hundredths of a second.
        out.append(char(0x09)); // restore to background, transparent index given
        putWord(out, delayCs);
        out.append(char(0));    // transparent index
        out.append(char(0));
        out.append(char(0x2C));
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, size.width());
        putWord(out, size.height());
        out.append(char(0));
        out.append(encodeFrame(frame, palette));
    }
    out.append(char(0x3B));
    QFile f(path);
    // A short write counts as a failure too.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(out) == out.size();
}

// ---------------------------------------------------------------- driver

bool makeOne(const QString &target, const QString &kind, const QStringList &args)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Animations bypass the table below, as they yield several frames. Twelve frames of 8
    // hundredths turn the spinner in just under a second; four of 25 make the alarm repeat every
    // second.
    if (kind == QLatin1String("spinner"))
        return writeGif(target, spinnerFrames(parseSize(args.value(0))), 8);
    if (kind == QLatin1String("alarm"))
        return writeGif(target, alarmFrames(parseSize(args.value(0))), 25);

    static const std::map<QString, std::function<QImage(const QStringList &)>> makers = {
        {"svg", makeSvg}, {"tile", makeTile}, {"button", makeButton}, {"glyph", makeGlyph},
        {"logo", makeLogo}, {"videoback", makeVideoBack},
    };
    const auto it = makers.find(kind);
    if (it == makers.end()) {
        std::fprintf(stderr, "SkinPainter: unknown kind %s for %s\n", qPrintable(kind), qPrintable(target));
        return false;
    }
    const QImage img = it->second(args);
    if (img.isNull())
        return false;
    // Saves .bmp pictures without an alpha channel. The ending is compared with its case, and
    // save() also picks the file format from it.
    const QImage out = target.endsWith(QLatin1String(".bmp")) ? img.convertToFormat(QImage::Format_RGB32) : img;
    return out.save(target);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object, which loads the platform plugin. It lets the
    // tool run without a display, while fonts still have the application they need.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object has taken its own options out of argc and argv.
    if (argc != 4) {
        std::fprintf(stderr, "usage: SkinPainter <picture map> <icon theme folder> <skin folder>\n");
        return 2;
    }
    g_iconRoot = QString::fromLocal8Bit(argv[2]);
    const QString skin = QString::fromLocal8Bit(argv[3]);
    QFile map(QString::fromLocal8Bit(argv[1]));
    if (!map.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "SkinPainter: cannot read %s\n", argv[1]);
        return 1;
    }
    int failures = 0, made = 0;
    QTextStream in(&map);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Only a "#" at the start of a line makes a comment, so colours such as "#ffffff" can be
        // used as arguments.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2) {
            std::fprintf(stderr, "SkinPainter: bad line: %s\n", qPrintable(line));
            // A bad line does not stop the run: the remaining pictures are still made, and the
            // exit code tells of the failure at the end.
            ++failures;
            continue;
        }
        const QString target = skin + QLatin1Char('/') + fields.takeFirst();
        const QString kind = fields.takeFirst();
        if (makeOne(target, kind, fields))
            ++made;
        else {
            std::fprintf(stderr, "SkinPainter: could not write %s\n", qPrintable(target));
            ++failures;
        }
    }
    std::printf("SkinPainter: %d pictures in %s (%d stand-ins)\n", made, qPrintable(skin), g_warnings);
    return failures == 0 ? 0 : 1;
}
