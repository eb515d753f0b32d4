#include "CItemModifyIPDelegate.h"

#include <QAbstractItemView>

#include "CModifyIPWidget.h"
#include "facade/CModelManager.h"

CItemModifyIPDelegate::CItemModifyIPDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *CItemModifyIPDelegate::createEditor(QWidget *viewParent, const QStyleOptionViewItem &,
                                             const QModelIndex &) const
{
    // On the page rather than the viewport: the panel is taller than a row and must not be clipped.
    QWidget *owner = qobject_cast<QWidget *>(parent());
    auto *editor = new CModifyIPWidget(owner ? owner : viewParent);
    connect(editor, &CModifyIPWidget::ipSaved, this, &CItemModifyIPDelegate::ipSaved);
    return editor;
}

void CItemModifyIPDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *widget = qobject_cast<CModifyIPWidget *>(editor);
    if (!widget)
        return;
    widget->setIndex(index.row());
    widget->setID(QStringLiteral("%1_%2").arg(index.data(RoleSerial).toString(), index.data(RoleIdSuffix).toString()));
    widget->setIP(index.data(RoleIP).toString());
    widget->setPort(index.data(RolePort).toInt());
    widget->setSubmask(index.data(RoleSubmask).toString());
    widget->setGateway(index.data(RoleGateway).toString());
}

void CItemModifyIPDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}

void CItemModifyIPDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &) const
{
    QRect rect = option.rect;
    rect.setLeft(rect.left() - (EditorWidth - rect.width()) / 2);
    rect.setWidth(EditorWidth);
    rect.setHeight(EditorHeight);
    // The cell is in viewport coordinates; the editor lives on another widget.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    QWidget *host = editor->parentWidget();
    if (view && host && host != view->viewport())
        rect.moveTopLeft(host->mapFromGlobal(view->viewport()->mapToGlobal(rect.topLeft())));
    editor->setGeometry(rect);
}

void CItemModifyIPDelegate::onCloseEditor(QWidget *editor)
{
    emit closeEditor(editor);
}
