#pragma once
#include <QTableView>

// A table view that can keep its first column fixed at the left while the rest scrolls.
class FreezeTableWidget : public QTableView
{
    Q_OBJECT
public:
    explicit FreezeTableWidget(QWidget *parent = nullptr, QAbstractItemModel *model = nullptr,
                               bool freezeFirstColumn = false);
    ~FreezeTableWidget() override;

    virtual void init(QAbstractItemModel *model, bool freezeFirstColumn);
    void updateFrozenTableGeometry();
    QTableView *frozenView() const { return m_pFrozenTableView; }
    // Column 0 is never scrolled to: it lies under the frozen view.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
    void updateRowHeight(const QModelIndex &parent, int first, int last);

private:
    QTableView *m_pFrozenTableView = nullptr;
};
