#pragma once
#include "FreezeTableWidget.h"

class QLabel;
class QMovie;

// A table that shows a spinning loading picture over itself exactly while it is disabled.
class CLoadingTableView : public FreezeTableWidget
{
    Q_OBJECT
public:
    explicit CLoadingTableView(QWidget *parent = nullptr, QAbstractItemModel *model = nullptr,
                               bool freezeFirstColumn = false);

    QWidget *loadingOverlay() const { return m_pLoading; }
    QMovie *loadingMovie() const { return m_pMovie; }

signals:
    void showLoading();
    void hideLoading();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_pLoading;
    QLabel *m_pPicture;
    QMovie *m_pMovie;
};
