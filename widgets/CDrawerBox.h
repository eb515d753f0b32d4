#pragma once
#include <QFrame>
#include <QList>
#include <QMap>

class CDrawerBoxItem;
class QVBoxLayout;

// An accordion: sections of a header and its page, stacked; pressing a header opens its
// page and closes the one that was open, so at most one page shows.
class CDrawerBox : public QFrame
{
    Q_OBJECT
public:
    explicit CDrawerBox(QWidget *parent = nullptr);

    void addItem(const QString &title, QWidget *page);
    QSize sizeHint() const override;

    QList<CDrawerBoxItem *> items() const { return m_items; }
    CDrawerBoxItem *currentItem() const { return m_pCurrentItem; }
    QWidget *currentPage() const { return m_pCurrentPage; }

signals:
    void currentItemChanging(CDrawerBoxItem *item);
    void currentItemChanging(int position);
    void currentItemChanged(CDrawerBoxItem *item);
    void currentItemChanged(int position);

public slots:
    virtual void setCurrentItem(CDrawerBoxItem *item);

private:
    QVBoxLayout *m_pLayout;
    QList<CDrawerBoxItem *> m_items;
    QMap<int, QWidget *> m_pages; // by the item's 1-based position
    CDrawerBoxItem *m_pCurrentItem = nullptr;
    QWidget *m_pCurrentPage = nullptr;
    Qt::Alignment m_itemAlignment = Qt::AlignCenter;
};
