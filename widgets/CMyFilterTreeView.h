#pragma once
#include <QTreeView>

class CMyFilterProxyModel;

// A header-less tree over its own proxy: a release on the left edge of a checkable item
// flips its check, and presses on the current item are reported as left and right clicks.
class CMyFilterTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit CMyFilterTreeView(QWidget *parent = nullptr);
    ~CMyFilterTreeView() override;

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;
    CMyFilterProxyModel *proxyModel() const { return m_pProxy; }

    // Width of the zone at an item's left edge whose release toggles the check box.
    static constexpr int kCheckZoneWidth = 25;

signals:
    void leftClicked(const QModelIndex &index);
    void rightClicked(const QModelIndex &index);
    void checkChanged(const QModelIndex &index);

public slots:
    void onexpand_collapse();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    CMyFilterProxyModel *m_pProxy;
};
