#pragma once
#include <QMap>
#include <QWidget>

class QGridLayout;
class QToolButton;

// A channel mask as a grid of numbered toggle buttons, 32 to a row. A page fills it from its
// record with initData and reads it back with getPower when it saves; the group signals nothing.
class CCheckGroupWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaskSize = 128; // bytes of a channel mask, one per channel
    static constexpr int Columns = 32;

    explicit CCheckGroupWidget(QWidget *parent = nullptr);
    ~CCheckGroupWidget() override;

    // Shows `count` buttons (0 to MaskSize), button i checked when mask byte i is not 0.
    void initData(int count, char *mask);
    void initData(int count, unsigned char *mask) { initData(count, reinterpret_cast<char *>(mask)); }
    // Writes all MaskSize bytes: 1 for a checked channel below the count, else 0. True when any
    // channel is set.
    bool getPower(char *mask);
    bool getPower(unsigned char *mask) { return getPower(reinterpret_cast<char *>(mask)); }

    int count() const { return m_count; }

private:
    QMap<int, QToolButton *> m_buttons;
    int m_count = 0;
    QGridLayout *m_pLayout = nullptr;
    QWidget *m_pFiller = nullptr;
};
