#include "CMyFilterTreeView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include "CMyFilterProxyModel.h"
#include "core/CMainIni.h"

CMyFilterTreeView::CMyFilterTreeView(QWidget *parent)
    : QTreeView(parent)
    , m_pProxy(new CMyFilterProxyModel(this))
{
    setObjectName(QStringLiteral("FileterTreeView"));
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    header()->hide();
    setAutoScroll(true);
    setRootIsDecorated(false);
    QTreeView::setModel(m_pProxy);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont f = font();
    f.setPointSize(CMainIni::currentGUIFontSize());
    setFont(f);
    connect(this, &QTreeView::collapsed, this, &CMyFilterTreeView::onexpand_collapse);
    connect(this, &QTreeView::expanded, this, &CMyFilterTreeView::onexpand_collapse);
}

// The proxy is a child of the view and goes with it; the source model is not ours.
CMyFilterTreeView::~CMyFilterTreeView() = default;

QSize CMyFilterTreeView::sizeHint() const
{
    QSize hint = QTreeView::sizeHint();
    hint.setWidth(200);
    return hint;
}

void CMyFilterTreeView::setModel(QAbstractItemModel *model)
{
    m_pProxy->setSourceModel(model);
}

void CMyFilterTreeView::onexpand_collapse()
{
    resizeColumnToContents(0);
}

void CMyFilterTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    const QModelIndex current = currentIndex();
    if (current.isValid() && !visualRect(current).contains(event->pos()))
        return;
    if (event->buttons() == Qt::RightButton) {
        if (current.isValid())
            emit rightClicked(current);
        return;
    }
    if (event->buttons() == Qt::LeftButton && current.isValid())
        emit leftClicked(current);
}

void CMyFilterTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->pos());
    const QRect rect = visualRect(index);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (index.isValid() && state.isValid()) {
        const QRect zone(rect.left(), rect.top(), kCheckZoneWidth + 1, rect.height());
        if (zone.contains(event->pos())) {
            const int next = state.toInt() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
            model()->setData(index, next, Qt::CheckStateRole);
            emit checkChanged(index);
            return;
        }
    }
    QTreeView::mouseReleaseEvent(event);
}

void CMyFilterTreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
}
