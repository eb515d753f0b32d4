#pragma once
// One page of a grid: lays out its first n cells in the split of n.
#include <QFrame>
#include <QList>

class CVideoWidget;
class QGridLayout;

class CVideoWindow : public QFrame
{
    Q_OBJECT
public:
    enum Mode { AllShown = 0, Single = 1, Maximised = 2 };

    explicit CVideoWindow(QWidget *parent);

    void appendWidget(CVideoWidget *cell);
    int showWndNum() const { return m_shownCount; }
    int wndCount() const { return m_cells.size(); }
    int mode() const { return m_mode; }
    void *GetHWND(int index) const;
    CVideoWidget *getVideoWidget(int index) const;
    void insetWidgets(int pos, CVideoWidget *cell);
    void removeWidget(CVideoWidget *cell);
    int removeWidgets(int count, CVideoWidget *&first);
    int removeLast(int count, CVideoWidget *&last);
    int heightForWidth(int width) const override;
    // Grid place of cell k in the split of n: row, column, row span, column span.
    static QRect placement(int n, int k);

public slots:
    void SetShowWndNum(int count);
    virtual void updateLayout();
    virtual void updatePages(bool);
    void changeShowMode(void *hWnd);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void layOut(int n, CVideoWidget *maximised);

    QGridLayout *m_layout = nullptr;
    int m_shownCount = 0;
    QList<CVideoWidget *> m_cells;
    int m_mode = AllShown;
};
