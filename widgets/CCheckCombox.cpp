/*
 * Keeps the tick of an item as text in its user data, "value:index:checked", and sets the matching
 * icon whenever that text is rewritten. Clicks on the icon column, in the closed box or in the
 * open list, end in updateIndexStatus(), which flips one row. For the "All" row it also emits
 * checkedStateChange, and the slot connected in the constructor copies the new state to the other
 * rows.
 */
#include "CCheckCombox.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QMouseEvent>

#include "core/CStyleManager.h"

namespace {

QIcon stateIcon(bool checked)
{
    return QIcon(CStyleManager::styleDir() + (checked ? QStringLiteral("/icons/check.png")
                                                      : QStringLiteral("/icons/uncheck.png")));
}

} // namespace

CCheckCombox::CCheckCombox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &CCheckCombox::checkedStateChange, this, &CCheckCombox::onCheckedStateChange);
}

QString CCheckCombox::stateData(const QString &value, const QString &index, bool checked)
{
    return QStringLiteral("%1:%2:%3").arg(value, index, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void CCheckCombox::appendItem(const QString &text, bool checked, long value, int index)
{
    addItem(stateIcon(checked), text,
            stateData(QString::number(static_cast<qlonglong>(value)), QString::number(index), checked));
}

bool CCheckCombox::isItemChecked(int row) const
{
    // Missing or malformed data reads as unticked, because value(2) is then empty and converts to
    // 0.
    return itemData(row, Qt::UserRole).toString().split(QLatin1Char(':')).value(2).toInt() != 0;
}

void CCheckCombox::setItemState(int row, bool checked)
{
    // Value and index are carried over unchanged: ticking "5:2:0" gives "5:2:1".
    const QStringList fields = itemData(row, Qt::UserRole).toString().split(QLatin1Char(':'));
    setItemIcon(row, stateIcon(checked));
    setItemData(row, stateData(fields.value(0), fields.value(1), checked), Qt::UserRole);
}

void CCheckCombox::updateIndexStatus(int index)
{
    if (index < 0 || index >= count())
        return;
    const QStringList fields = itemData(index, Qt::UserRole).toString().split(QLatin1Char(':'));
    const QString all = QString::number(kAllItem);
    const bool isAll = fields.value(0) == all && fields.value(1) == all;
    // This is the new state, the reverse of the stored one.
    const bool checked = fields.value(2).toInt() == 0;
    setItemState(index, checked);
    if (isAll)
        emit checkedStateChange(index, checked);
}

void CCheckCombox::onCheckedStateChange(int, bool bChecked)
{
    const QString all = QString::number(kAllItem);
    for (int row = 0; row < count(); ++row) {
        const QStringList fields = itemData(row, Qt::UserRole).toString().split(QLatin1Char(':'));
        // The "All" row already has its new state. setItemState() emits no checkedStateChange, so
        // this loop cannot start itself again.
        if (fields.value(0) == all && fields.value(1) == all)
            continue;
        setItemState(row, bChecked);
    }
}

void CCheckCombox::onSetCheckedState(int index, bool checked)
{
    if (index < 0 || index >= count())
        return;
    // Sets just this row; even for the "All" item the others stay as they are.
    setItemState(index, checked);
}

void CCheckCombox::mousePressEvent(QMouseEvent *event)
{
    if (event->pos().x() <= iconSize().width()) {
        updateIndexStatus(currentIndex());
        // Skipping the base class keeps the list from opening when only the tick was meant.
        return;
    }
    QComboBox::mousePressEvent(event);
}

void CCheckCombox::hidePopup()
{
    const int distance = QCursor::pos().x() - mapToGlobal(QPoint(0, 0)).x();
    if (distance >= 0 && distance <= iconSize().width()) {
        // Returning without the base call leaves the list open, so several items can be ticked in
        // turn. With no current row the index is -1, which updateIndexStatus() ignores.
        updateIndexStatus(view()->currentIndex().row());
        return;
    }
    QComboBox::hidePopup();
}
