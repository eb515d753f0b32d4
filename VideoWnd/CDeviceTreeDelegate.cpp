/*
 * Sets the view's font once, when the delegate is built, and later answers each size query with
 * the style's own width and the fixed row height.
 */
#include "CDeviceTreeDelegate.h"

#include <QAbstractItemView>

#include "core/CMainIni.h"

CDeviceTreeDelegate::CDeviceTreeDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
    QFont font = m_view->font();
    font.setPointSize(CMainIni::currentGUIFontSize());
    m_view->setFont(font);
}

QSize CDeviceTreeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}
