#pragma once
#include <QStyledItemDelegate>

class QAbstractItemView;

// Gives the device tree its font size and a row height of 20 pixels.
class CDeviceTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;

    explicit CDeviceTreeDelegate(QAbstractItemView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QAbstractItemView *m_view;
};
