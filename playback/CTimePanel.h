/*
 * Declares a time line whose mouse handling sits in one event filter set on the axle and the bars.
 * Rows are only ever appended, so a row keeps its number for good.
 */
#pragma once
#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QStringList>

class CTimeAxle;
class CTimePanelItem;
class QTreeWidget;
class QTreeWidgetItem;

// The time line: an axis above a two-column tree whose rows carry a name and a bar.
// Knows nothing of recordings; the time-line record panel fills it and answers its signals.
class CTimePanel : public QFrame
{
    Q_OBJECT
public:
    explicit CTimePanel(QWidget *parent = nullptr);

    void addItem(QString name);
    void setItems(int count);
    void setItems(QStringList names);
    int itemCount() const;
    int currentIndex() const;
    void setItemExtentText(int row, QString text);
    void setItemTextWidth(int width);
    void setDate(QDate d);
    QDateTime pixelToTime(int x) const;

public slots:
    // A row that does not exist, such as the default -1, clears all rows.
    void clear(int row = -1);
    void addTime(int row, QDateTime start, QDateTime end, QColor colour);
    void clearHighlight(int row = -1);
    void addHighlight(int row, QDateTime start, QDateTime end);
    void setCurrentTime(int row, QDateTime time);
    void setCurrentRow(int row);

signals:
    // Sent for a click on a bar; setCurrentTime does not send it.
    void currentTimeChanged(int row, QDateTime time);
    void currentRowChanged(int row);

protected slots:
    void onCurrentChuanged(QTreeWidgetItem *item);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool validRow(int row) const { return row >= 0 && row < m_items.size(); }

    CTimeAxle *m_axle = nullptr;
    QTreeWidget *m_tree = nullptr;
    // By row; the tree owns them.
    QList<CTimePanelItem *> m_items;
    QStringList m_names;
    QPoint m_lastPos;
    // Signed sum of the moves since the last press: 30 right and 28 back leave 2, still a click.
    double m_netDrag = 0;
    // In the coordinates of the watched axle or bar, not the panel's.
    QPoint m_currentPos;
    QString m_hoverText;
    bool m_inside = false;
};
