/*
 * Builds one title button per call: registers the pictures, fills an icon by mode and state, then
 * creates the button with the strip as parent, which deletes it along with itself.
 */
#include "CellTitleButton.h"

#include <QIcon>
#include <QToolButton>

#include "CToolButtonPainter.h"

// The resource file lives in this static library; it must be registered before first use.
static void registerCellPictures()
{
    // The static initialiser runs once, however many buttons are made. The function stays outside
    // any namespace because Q_INIT_RESOURCE does not work inside one.
    static const bool registered = [] {
        Q_INIT_RESOURCE(cell_pictures);
        return true;
    }();
    (void)registered;
}

QToolButton *makeCellTitleButton(QWidget *strip, const QString &tip, const CellButtonPictures &pictures,
                                 bool checkable, bool painted)
{
    registerCellPictures();
    const QSize size(20, 20);
    QIcon icon;
    icon.addFile(QLatin1String(pictures.normal), size, QIcon::Normal, QIcon::Off);
    if (pictures.on)
        icon.addFile(QLatin1String(pictures.on), size, QIcon::Normal, QIcon::On);
    if (pictures.selected)
        icon.addFile(QLatin1String(pictures.selected), size, QIcon::Selected, QIcon::Off);

    auto *button = new QToolButton(strip);
    button->setMaximumSize(18, 18);
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolTip(tip);
    button->setIcon(icon);
    button->setCheckable(checkable);
    // Installing a filter transfers no ownership; the same painter instance serves all painted
    // buttons.
    if (painted)
        button->installEventFilter(CToolButtonPainter::Instance());
    return button;
}
