/*
 * Builds a time line from one axle and a bar for each row, and turns mouse input on them into
 * panning, zooming and clicks. Events of the axle and the bars pass through eventFilter first; it
 * moves or zooms the shared axle, stores the hover position and time for paintEvent, and reports a
 * click on a bar as a row and a time. Spans, highlights and cursors go the other way, from the
 * public calls by row number to that row's bar.
 */
#include "CTimePanel.h"

#include "CTimeAxle.h"
#include "CTimePanelItem.h"
#include "core/CStyleManager.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {
constexpr int kAxleHeight = 40;
constexpr int kClickSlop = 5; // pixels of net drag below which a release is a click
} // namespace

CTimePanel::CTimePanel(QWidget *parent)
    : QFrame(parent)
    , m_axle(new CTimeAxle(this))
    , m_tree(new QTreeWidget(this))
{
    m_tree->setFocusPolicy(Qt::NoFocus);
    m_tree->setObjectName(QStringLiteral("TimeLinePanel"));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setIndentation(0);
    m_tree->header()->setHidden(true);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setColumnCount(2);
    m_tree->setColumnWidth(0, 190);
    m_tree->setTextElideMode(Qt::ElideMiddle);
    m_tree->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_tree->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));

    m_axle->installEventFilter(this);
    setItems(4);
    setCurrentRow(0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Connected last, so choosing row 0 above does not run the slot.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CTimePanel::onCurrentChuanged);
}

void CTimePanel::onCurrentChuanged(QTreeWidgetItem *item)
{
    // item is null when no row is current; the index is then -1.
    emit currentRowChanged(m_tree->indexOfTopLevelItem(item));
}

// A null name asks for a numbered one, such as (5) for the fifth row; an empty name that is not
// null is kept. The tree row, the bar's row index and the places in m_items and m_names must stay
// the same number, since a click reports its row by it.
void CTimePanel::addItem(QString name)
{
    const int n = m_items.size();
    if (name.isNull())
        name = tr("(%1)").arg(n + 1);
    auto *row = new QTreeWidgetItem(m_tree);
    row->setText(0, name);
    row->setTextAlignment(0, Qt::AlignCenter);

    auto *bar = new CTimePanelItem;
    bar->setObjectName(name);
    bar->setAxle(m_axle);
    bar->setRowIndex(n);
    bar->setMouseTracking(true);
    bar->installEventFilter(this);
    // The tree takes ownership of the bar here; it was made without a parent.
    m_tree->setItemWidget(row, 1, bar);

    m_items.append(bar);
    m_names.append(name);
}

// Appends to the rows already there: after the constructor's four, a count of 2 makes six, the new
// ones named (5) and (6).
void CTimePanel::setItems(int count)
{
    for (int i = 0; i < count; ++i)
        addItem(QString());
}

void CTimePanel::setItems(QStringList names)
{
    for (const QString &name : qAsConst(names))
        addItem(name);
}

int CTimePanel::itemCount() const { return m_items.size(); }

int CTimePanel::currentIndex() const
{
    QTreeWidgetItem *item = m_tree->currentItem();
    return item ? m_tree->indexOfTopLevelItem(item) : -1;
}

void CTimePanel::setItemExtentText(int row, QString text)
{
    if (!validRow(row))
        return;
    QTreeWidgetItem *item = m_tree->topLevelItem(row);
    if (!item)
        return;
    // Starting from the stored name lets a new text replace the last one instead of following it.
    // Both strings go into one arg() call, so a %2 inside a name stays plain text.
    item->setText(0, text.isEmpty() ? m_names.at(row) : tr("%1 %2").arg(m_names.at(row), text));
}

void CTimePanel::setItemTextWidth(int width) { m_tree->setColumnWidth(0, width); }

void CTimePanel::setDate(QDate d) { m_axle->setDate(d); }

QDateTime CTimePanel::pixelToTime(int x) const { return m_axle->pixelToTime(x); }

void CTimePanel::clear(int row)
{
    // A single row loses what its bar shows but keeps its label text; only clearing all rows puts
    // the names back.
    if (validRow(row)) {
        m_items.at(row)->clearRect();
        return;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        if (QTreeWidgetItem *item = m_tree->topLevelItem(i))
            item->setText(0, m_names.at(i));
        m_items.at(i)->clearRect();
    }
}

void CTimePanel::addTime(int row, QDateTime start, QDateTime end, QColor colour)
{
    if (!validRow(row))
        return;
    m_items.at(row)->addTime(start, end, colour);
    // The bar's addTime just stores the span, so the repaint is asked for here.
    m_items.at(row)->update();
}

void CTimePanel::clearHighlight(int row)
{
    if (validRow(row))
        m_items.at(row)->clearHighlight();
}

void CTimePanel::addHighlight(int row, QDateTime start, QDateTime end)
{
    if (validRow(row))
        m_items.at(row)->addHighlight(start, end);
}

void CTimePanel::setCurrentTime(int row, QDateTime time)
{
    if (validRow(row))
        m_items.at(row)->setCurrentTime(time);
}

void CTimePanel::setCurrentRow(int row)
{
    // A row out of range has no item, so the current row stays as it is.
    if (QTreeWidgetItem *item = m_tree->topLevelItem(row))
        m_tree->setCurrentItem(item);
}

bool CTimePanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        m_currentPos = me->pos();
        const int dx = m_currentPos.x() - m_lastPos.x();
        // Mouse tracking sends moves with no button down, and they are summed too; the next press
        // starts again from 0.
        m_netDrag += dx;
        m_lastPos = m_currentPos;
        // Pans only while the left button alone is held; other moves just renew the hover time.
        if (me->buttons() == Qt::LeftButton)
            m_axle->updateAxle(dx);
        m_hoverText = m_axle->pixelToTime(m_currentPos.x()).toString(QStringLiteral("hh:mm:ss"));
        update();
        return false;
    }
    case QEvent::MouseButtonPress:
        m_lastPos = static_cast<QMouseEvent *>(event)->pos();
        m_netDrag = 0;
        return false;
    case QEvent::MouseButtonRelease:
        // The time of the latest move: a release carries no newer position worth using.
        if (qAbs(m_netDrag) < kClickSlop) {
            // The axle is watched as well but has no row, so a click on it is not reported.
            if (auto *bar = qobject_cast<CTimePanelItem *>(watched))
                emit currentTimeChanged(bar->rowIndex(), m_axle->pixelToTime(m_currentPos.x()));
        }
        return false;
    case QEvent::Wheel: {
        // angleDelta counts eighths of a degree, so a common notch of 120 gives 15. Turning the
        // wheel up widens the range, turning it down narrows it.
        const int d = static_cast<QWheelEvent *>(event)->angleDelta().y() / 8;
        if (d > 0)
            m_axle->doubleRange();
        else
            m_axle->halfRange();
        // After the zoom the same pixel reads another time.
        m_hoverText = m_axle->pixelToTime(m_currentPos.x()).toString(QStringLiteral("hh:mm:ss"));
        update();
        // Consumed here, so that the wheel does not also scroll the tree.
        return true;
    }
    default:
        return QFrame::eventFilter(watched, event);
    }
}

void CTimePanel::enterEvent(QEvent *event)
{
    m_inside = true;
    QFrame::enterEvent(event);
}

void CTimePanel::leaveEvent(QEvent *event)
{
    m_inside = false;
    update();
    QFrame::leaveEvent(event);
}

void CTimePanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(1, 1, width(), 16), CStyleManager::color(13));
    painter.setPen(CStyleManager::color(5));
    painter.drawLine(0, kAxleHeight, width(), kAxleHeight);
    // In the skin's text colour, as the axis labels: the panel's background is the skin's too.
    painter.setPen(QPen(CStyleManager::color(5), 1, Qt::DashDotLine));
    if (m_inside) {
        const int w0 = m_tree->columnWidth(0);
        painter.drawText(m_currentPos.x() + 127, kAxleHeight, m_hoverText);
        // m_currentPos counts from the left edge of the axle or bar, so the name column's width is
        // added: 100 beside a column of 190 is drawn at 290.
        painter.drawLine(m_currentPos.x() + w0, kAxleHeight, m_currentPos.x() + w0, height());
    }
}

void CTimePanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    const int w0 = m_tree->columnWidth(0);
    // The axle lies above the bar column, which lets the bars use its pixel positions as their
    // own.
    m_axle->setGeometry(w0, 0, width() - w0, kAxleHeight);
    m_tree->setGeometry(0, kAxleHeight, width(), height() - kAxleHeight);
}
