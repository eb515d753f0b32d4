/*
 * Compares the room that visible widgets have with the room their contents need, and returns every
 * mismatch as a line of text. check() collects the widgets below a root and passes each to
 * checkText, checkPicture and checkChildren, which append to one shared list through fault().
 * Nothing in the window is changed, and the only state is the three sets of allowed names, which
 * the caller fills before checking. Needs are worked out with the widget's own style, so padding
 * from a style sheet counts. The geometry is taken as it stands, so layouts must have settled
 * first. missingPictures() works without a window, on source text and the style sheet.
 */
#include "LayoutAudit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>

namespace tarvik::test {

namespace {

// Only the pointer form tells a label given a picture that did not load from one given none.
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
const QPixmap *labelPixmap(const QLabel *label)
{
    // Null means the label has no picture; a pointer to a null pixmap means it was given an empty
    // one. checkText() skips both kinds of non-null pointer, and checkPicture() reports the empty
    // one.
    return label->pixmap();
}
QT_WARNING_POP

// QTabBar keeps the size a tab wants to itself.
struct TabBarAccess : QTabBar
{
    static QSize wanted(const QTabBar *bar, int index) { return (bar->*(&TabBarAccess::tabSizeHint))(index); }
};

// Returns what is on show rather than what is stored: a password field gives its mask characters,
// and an empty line edit its placeholder. An empty result makes checkText() skip the widget, which
// is how types not listed here pass.
QString shownText(const QWidget *widget)
{
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->displayText().isEmpty() ? edit->placeholderText() : edit->displayText();
    if (auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    return QString();
}

// Builds one report line, such as: QLabel#title "Name": text needs 80x16 (10,4 60x16). The
// position is relative to the parent. simplified() turns line breaks in the text into spaces, so
// that a fault stays on one line.
QString fault(const QWidget *widget, const QString &what)
{
    QString text = shownText(widget).simplified();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    return QStringLiteral("%1%2: %3 (%4,%5 %6x%7)")
        .arg(LayoutAudit::describe(widget), text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text), what)
        .arg(widget->x())
        .arg(widget->y())
        .arg(widget->width())
        .arg(widget->height());
}

// What the style puts around a button's contents (padding, border, frame): measured on very
// large contents, so that minimum widths of the style or the sheet do not count.
QSize boxOf(const QWidget *widget, QStyle::ContentsType type, const QStyleOption &option)
{
    // If the style answers 10024x10012 for these contents, the surroundings are 24x12.
    const QSize large(10000, 10000);
    return widget->style()->sizeFromContents(type, &option, large, widget) - large;
}

QSize needed(const QWidget *widget, const QString &text)
{
    // With this flag the ampersand of a shortcut takes no width, so "&Save" is measured as "Save".
    // Line breaks count as further lines.
    return widget->fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Scrolled contents and a scroll area's own parts lie where the area puts them.
bool isScrolledContent(const QWidget *parent)
{
    // Only the viewport itself gives true; other children of the area, such as its scroll bars, do
    // not.
    auto *area = qobject_cast<const QAbstractScrollArea *>(parent ? parent->parentWidget() : nullptr);
    return area && area->viewport() == parent;
}

// QLayout::indexOf() finds only a layout's direct items, so widgets in rows or grids inside it
// need this recursive search.
bool inNestedLayout(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && inNestedLayout(item->layout(), widget))
            return true;
    }
    return false;
}

// A mask is in the widget's own coordinates and is moved by pos() to compare with siblings, whose
// geometry is in the parent's. The cut-off corners of a shaped button therefore do not count as
// overlap.
QRegion footprint(const QWidget *widget)
{
    return widget->mask().isEmpty() ? QRegion(widget->geometry()) : widget->mask().translated(widget->pos());
}

bool styleSheetGivesPicture(const QWidget *widget)
{
    // In the widget's own sheet the word is enough, since it also occurs in background-image and
    // border-image. Sheets further up need a rule that names the widget, so an unnamed widget
    // cannot be matched there.
    if (widget->styleSheet().contains(QLatin1String("image")))
        return true;
    const QString name = widget->objectName();
    if (name.isEmpty())
        return false;
    // Looks for the name in a selector and for "image" before that block closes. "#play:hover {
    // border-image: ..." matches for play, while \b keeps "#playAll" from matching.
    const QRegularExpression rule(QStringLiteral("#%1\\b[^{]*\\{[^}]*image").arg(QRegularExpression::escape(name)));
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (rule.match(w->styleSheet()).hasMatch())
            return true;
    }
    return rule.match(qApp->styleSheet()).hasMatch();
}

} // namespace

// Names at most three levels, outermost first, and stops at the window. Names starting with "qt_"
// are Qt's internal ones and are left out.
QString LayoutAudit::describe(const QWidget *widget)
{
    QStringList chain;
    for (const QWidget *w = widget; w && chain.size() < 3; w = w->parentWidget()) {
        QString part = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            part += QLatin1Char('#') + w->objectName();
        chain.prepend(part);
        if (w->isWindow())
            break;
    }
    const QWidget *window = widget->window();
    QString where = chain.join(QLatin1String(" > "));
    // Applies when the chain ended before it reached the window: for D inside C inside B inside A
    // inside window W the result is "B > C > D in W".
    if (window != widget && !chain.first().startsWith(QLatin1String(window->metaObject()->className())))
        where += QStringLiteral(" in %1").arg(QLatin1String(window->metaObject()->className()));
    return where;
}

// Base classes count too, so allowing a class covers everything derived from it. Class names and
// object names share one set.
bool LayoutAudit::matches(const QSet<QString> &names, const QWidget *widget) const
{
    for (const QMetaObject *mo = widget->metaObject(); mo; mo = mo->superClass()) {
        if (names.contains(QLatin1String(mo->className())))
            return true;
    }
    return names.contains(widget->objectName());
}

QStringList LayoutAudit::check(QWidget *root) const
{
    QStringList faults;
    // A null or hidden root gives an empty list, the same as a window without faults, so the
    // caller has to make sure the window is on show.
    if (!root || !root->isVisible())
        return faults;
    if (root->isWindow() && isPlaceholderTitle(root))
        faults << fault(root, QStringLiteral("the window title \"%1\" is a class name").arg(root->windowTitle()));
    QList<QWidget *> widgets{root};
    // findChildren() goes through all levels, so the three checks below need no recursion of their
    // own.
    widgets += root->findChildren<QWidget *>();
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->isVisible())
            continue;
        if (widget != root && widget->isWindow())
            continue; // its own window, checked on its own
        // The clipped list excuses the text only; picture and children of such a widget are still
        // checked.
        if (!matches(m_clipped, widget))
            checkText(widget, faults);
        checkPicture(widget, faults);
        checkChildren(widget, faults);
    }
    return faults;
}

// Each kind of widget has its own branch because each loses room in a different way: frame, icon,
// indicator or arrow. Every branch ends in a return, so a widget is measured once and gives at
// most one text fault.
void LayoutAudit::checkText(const QWidget *widget, QStringList &faults) const
{
    const QString text = shownText(widget);
    if (text.isEmpty())
        return;
    QStyle *style = widget->style();
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        if (labelPixmap(label) || label->movie())
            return;
        // A wrapped label can trade width for height, so only its height at the present width is
        // judged. Other labels must have both dimensions of their minimum size hint.
        if (label->wordWrap()) {
            if (label->height() < label->heightForWidth(label->width()))
                faults << fault(widget, QStringLiteral("wrapped text needs %1 px of height").arg(label->heightForWidth(label->width())));
            return;
        }
        const QSize need = label->minimumSizeHint();
        if (label->width() < need.width() || label->height() < need.height())
            faults << fault(widget, QStringLiteral("text needs %1x%2").arg(need.width()).arg(need.height()));
        return;
    }
    if (auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // The need is text plus icon plus surroundings. A text of 50x16 with an icon 16 wide and
        // surroundings of 24x12 needs 50 + 16 + 4 + 24 = 94 by 28.
        QSize need = needed(widget, text);
        if (!button->icon().isNull())
            need.rwidth() += button->iconSize().width() + 4;
        need += boxOf(button, QStyle::CT_PushButton, option);
        if (button->width() < need.width() || button->height() < need.height())
            faults << fault(widget, QStringLiteral("text needs %1x%2").arg(need.width()).arg(need.height()));
        return;
    }
    if (auto *button = qobject_cast<const QToolButton *>(widget)) {
        const Qt::ToolButtonStyle kind = button->toolButtonStyle();
        // Such a button does not draw its text, so there is nothing to measure.
        if (kind == Qt::ToolButtonIconOnly && !button->icon().isNull())
            return;
        QStyleOptionToolButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        option.toolButtonStyle = kind;
        option.subControls = QStyle::SC_ToolButton;
        QSize need = needed(widget, text);
        // An invalid size stands for "no icon" and keeps both arrangements below from reserving
        // room for one.
        const QSize icon = button->icon().isNull() ? QSize() : button->iconSize();
        // Stacked parts add their heights and share the larger width; parts side by side do the
        // reverse. Text of 40x16 with an icon of 24x24 needs 40x44 under the icon and 68x24 beside
        // it.
        if (kind == Qt::ToolButtonTextUnderIcon && icon.isValid())
            need = QSize(qMax(need.width(), icon.width()), need.height() + icon.height() + 4);
        else if (kind == Qt::ToolButtonTextBesideIcon && icon.isValid())
            need = QSize(need.width() + icon.width() + 4, qMax(need.height(), icon.height()));
        // Only in this mode does the arrow have a section of its own next to the button's
        // contents.
        if (button->menu() && button->popupMode() == QToolButton::MenuButtonPopup)
            need.rwidth() += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
        need += boxOf(button, QStyle::CT_ToolButton, option);
        // The style sheet adds 3 pixels of its own to every tool button's size, not to its room.
        if (style->inherits("QStyleSheetStyle"))
            need -= QSize(3, 3);
        if (button->width() < need.width() || button->height() < need.height())
            faults << fault(widget, QStringLiteral("text needs %1x%2").arg(need.width()).arg(need.height()));
        return;
    }
    if (qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)) {
        auto *button = static_cast<const QAbstractButton *>(widget);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const bool check = qobject_cast<const QCheckBox *>(widget);
        // The style is asked for the rectangle beside the indicator, so the text is compared with
        // that and not with the whole widget.
        const QRect room = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                                 &option, button);
        const QSize need = needed(widget, text);
        if (room.width() < need.width() || room.height() < need.height())
            faults << fault(widget, QStringLiteral("text needs %1x%2, room %3x%4").arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height()));
        return;
    }
    if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        if (combo->isEditable())
            return; // its line edit is checked
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.currentText = combo->currentText();
        option.frame = combo->hasFrame();
        // The edit field is what remains without frame and arrow. An icon of the current item is
        // drawn in the same field and so adds to the need below.
        const QRect room = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        QSize need = needed(widget, text);
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            need.rwidth() += combo->iconSize().width() + 4;
        if (room.width() < need.width() || room.height() < need.height())
            faults << fault(widget, QStringLiteral("text needs %1x%2, room %3x%4").arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height()));
        return;
    }
    if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect room = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // The text does not get the whole contents rectangle: with no text margins, 100 px of
        // contents leave 96 for it.
        room.adjust(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
        // The line edit of a spin box shares the box with the arrows.
        const QSize need(edit->fontMetrics().horizontalAdvance(text) + 1, edit->fontMetrics().height());
        if (room.width() < need.width() || room.height() < need.height())
            faults << fault(widget, QStringLiteral("text needs %1x%2, room %3x%4").arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height()));
        return;
    }
}

// A label is at fault only if it was given a picture that is null and has no text instead. A
// button is at fault when nothing it could show is found, so each early return below is one way a
// button can have a face.
void LayoutAudit::checkPicture(const QWidget *widget, QStringList &faults) const
{
    if (auto *label = qobject_cast<const QLabel *>(widget)) {
        if (labelPixmap(label) && labelPixmap(label)->isNull() && label->text().isEmpty())
            faults << fault(widget, QStringLiteral("its picture did not load"));
        return;
    }
    auto *button = qobject_cast<const QAbstractButton *>(widget);
    if (!button || !button->text().isEmpty() || !button->icon().isNull())
        return;
    // A tool button with an arrow type draws that arrow without any icon being set.
    if (auto *tool = qobject_cast<const QToolButton *>(button); tool && tool->arrowType() != Qt::NoArrow)
        return;
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
        return; // the indicator is the picture
    // A mask counts as a picture here because it gives the button a shape of its own.
    if (!button->mask().isEmpty() || styleSheetGivesPicture(button))
        return;
    faults << fault(widget, QStringLiteral("a button with neither text nor picture"));
}

// Looks at direct children only, first against the parent's rectangle, then against each other.
// Deeper levels get their turn when check() reaches their own parent.
void LayoutAudit::checkChildren(const QWidget *parent, QStringList &faults) const
{
    // Scrolled contents are usually larger than the viewport, so both checks would report ordinary
    // scrolling.
    if (isScrolledContent(parent))
        return;
    QList<const QWidget *> children;
    for (QObject *object : parent->children()) {
        auto *child = qobject_cast<const QWidget *>(object);
        // Hidden children take no visible room, and a child that is a window has screen
        // coordinates that cannot be compared with the parent's.
        if (child && child->isVisible() && !child->isWindow())
            children << child;
    }
    for (const QWidget *child : qAsConst(children)) {
        if (!parent->rect().contains(child->geometry()) && !matches(m_outside, child))
            faults << fault(child, QStringLiteral("outside its parent %1 (%2x%3)")
                                       .arg(QLatin1String(parent->metaObject()->className()))
                                       .arg(parent->width())
                                       .arg(parent->height()));
    }
    // A scroll area places its own parts (and a frozen column or a corner box over them); a
    // child that the parent's layout does not manage was put where it is on purpose: only
    // children that a layout places, or that a parent without layout places itself, must not
    // lie over each other.
    if (qobject_cast<const QAbstractScrollArea *>(parent))
        return;
    if (QLayout *layout = parent->layout()) {
        // From here on only children placed by the layout or one nested in it are compared;
        // without a layout the full list stays.
        QList<const QWidget *> placed;
        for (const QWidget *child : qAsConst(children)) {
            if (layout->indexOf(const_cast<QWidget *>(child)) >= 0 || inNestedLayout(layout, child))
                placed << child;
        }
        children = placed;
    }
    // The inner loop starts after the outer index, so each pair is compared once and reported
    // once: four children make six comparisons. One floating partner is enough to excuse a pair.
    for (int a = 0; a < children.size(); ++a) {
        if (matches(m_floating, children[a]))
            continue;
        const QRegion first = footprint(children[a]);
        for (int b = a + 1; b < children.size(); ++b) {
            if (matches(m_floating, children[b]))
                continue;
            // Touching edges are no overlap: a widget at x 0 with width 10 covers pixels 0 to 9,
            // and its neighbour may start at 10.
            if (first.intersects(footprint(children[b])))
                faults << fault(children[a], QStringLiteral("overlaps %1").arg(describe(children[b])));
        }
    }
}

QStringList LayoutAudit::missingPictures(const QString &sourceDir, const QString &skinDir)
{
    QStringList missing;
    // Finds whole paths in double quotes that begin with one of the five folders. The captured
    // path keeps its leading slash, so it can be appended to skinDir as it is.
    const QRegularExpression named(
        QStringLiteral("\"(/(?:icons|buttons|logos|image|Lentiq)/[A-Za-z0-9_.\\-/]+\\.(?:png|gif|jpg|bmp))\""));
    // Paths starting with ":/" are Qt resources. They are looked up in the running program's
    // resources and not in the skin folder.
    const QRegularExpression resource(QStringLiteral("\"(:/[A-Za-z0-9_.\\-/]+\\.(?:png|gif|jpg|bmp))\""));
    const QStringList folders{QStringLiteral("app"),     QStringLiteral("shell"),  QStringLiteral("VideoWnd"),
                              QStringLiteral("playback"), QStringLiteral("devices"), QStringLiteral("devconfig"),
                              QStringLiteral("facade"),   QStringLiteral("logs"),    QStringLiteral("E-Map"),
                              QStringLiteral("client"),   QStringLiteral("decoder")};
    // Shared by all source files, so a missing picture is listed once, with the first file that
    // names it. Both kinds of path can use one set because only resource paths start with a colon.
    QSet<QString> seen;
    for (const QString &folder : folders) {
        QDirIterator files(sourceDir + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (file.contains(QLatin1String("/tests/")))
                continue;
            QFile source(file);
            if (!source.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(source.readAll());
            for (auto it = named.globalMatch(text); it.hasNext();) {
                const QString path = it.next().captured(1);
                if (!seen.contains(path) && !QFileInfo::exists(skinDir + path))
                    missing << QStringLiteral("%1 (named in %2)").arg(path, QFileInfo(file).fileName());
                seen.insert(path);
            }
            for (auto it = resource.globalMatch(text); it.hasNext();) {
                const QString path = it.next().captured(1);
                if (!seen.contains(path) && !QFile::exists(path))
                    missing << QStringLiteral("%1 (named in %2)").arg(path, QFileInfo(file).fileName());
                seen.insert(path);
            }
        }
    }
    QFile sheet(skinDir + QStringLiteral("/style.ss"));
    if (sheet.open(QIODevice::ReadOnly)) {
        // @skinpath stands for the skin folder: "url(@skinpath/icons/a.png)" captures
        // "/icons/a.png", which is then looked up below skinDir.
        const QRegularExpression url(QStringLiteral("url\\(@skinpath(/[^)]+)\\)"));
        const QString text = QString::fromUtf8(sheet.readAll());
        for (auto it = url.globalMatch(text); it.hasNext();) {
            const QString path = it.next().captured(1);
            if (!QFileInfo::exists(skinDir + path))
                missing << QStringLiteral("%1 (named in style.ss)").arg(path);
        }
    } else {
        // A sheet that cannot be opened counts as missing itself; otherwise an empty result could
        // mean that no sheet was read.
        missing << QStringLiteral("style.ss itself");
    }
    return missing;
}

bool isPlaceholderTitle(const QWidget *window)
{
    const QString title = window->windowTitle();
    // A window without a title is no placeholder.
    if (title.isEmpty())
        return false;
    // Base classes are compared too, so "QDialog" as the title of a derived dialog is caught.
    for (const QMetaObject *mo = window->metaObject(); mo; mo = mo->superClass()) {
        if (title == QLatin1String(mo->className()))
            return true;
    }
    static const QStringList defaults{QStringLiteral("Form"), QStringLiteral("Dialog"), QStringLiteral("MainWindow"),
                                      QStringLiteral("Widget")};
    // The pattern takes a C, a second capital and at least one more letter or digit, with nothing
    // else in the title. "CLoginDlg" matches, while "Camera" and "CLoginDlg 2" do not.
    return defaults.contains(title) || QRegularExpression(QStringLiteral("^C[A-Z][A-Za-z0-9]+$")).match(title).hasMatch();
}

} // namespace tarvik::test
