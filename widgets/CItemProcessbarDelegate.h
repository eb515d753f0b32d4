#pragma once
#include <QStyledItemDelegate>

// Draws a progress bar (Qt::UserRole, thousandths; -1000 failed) with its status text (Qt::EditRole).
class CItemProcessbarDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CItemProcessbarDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int kFailed = -1000;
    // The bar rectangle and the text that paint() draws for a progress value in a cell.
    static QRect barRect(const QRect &cell, int progress);
    static QString barText(const QString &status, int progress);
};
