#pragma once
#include <QComboBox>

// A combo box whose items can each be ticked; a click on the icon column toggles an item.
// An item with value and index -100 is the "All" item that ticks or clears the others.
class CCheckCombox : public QComboBox
{
    Q_OBJECT
public:
    explicit CCheckCombox(QWidget *parent = nullptr);

    static constexpr int kAllItem = -100;

    void appendItem(const QString &text, bool checked, long value, int index);
    void updateIndexStatus(int index);
    void onSetCheckedState(int index, bool checked);
    // The check state of a row as its data holds it.
    bool isItemChecked(int row) const;

signals:
    void checkedStateChange(int index, bool bChecked);

public slots:
    void onCheckedStateChange(int index, bool bChecked);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void hidePopup() override;

private:
    void setItemState(int row, bool checked);
    static QString stateData(const QString &value, const QString &index, bool checked);
};
