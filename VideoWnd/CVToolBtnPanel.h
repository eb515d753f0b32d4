#pragma once
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QToolButton;

// The bar under a grid of video windows: one split button per window count and, on live
// pages (kind 0), Save View, Tour and the tour group the Tour button starts. It only emits
// requests and shows state.
class CVToolBtnPanel : public QWidget
{
    Q_OBJECT
public:
    enum Function { FunctionSaveView = 1, FunctionTour = 2 };

    CVToolBtnPanel(int *counts, int countNumber, QWidget *parent, int kind);

    int getTourGroupID() const;

    QComboBox *tourGroupSelector() const { return m_pTourGroup; }
    QToolButton *tourButton() const { return m_pTourButton; }
    QButtonGroup *splitGroup() const { return m_pSplitGroup; }
    QButtonGroup *functionGroup() const { return m_pFunctionGroup; }

signals:
    void changeWindowMode(int);
    void triggerFunction(int);
    void updateTourStatus(bool);
    void updateRecordStatus(bool);

public slots:
    void onGroupBtnClicked(int n);
    void onUpdateTourStatus(bool running);
    void updateTourTask();

private:
    QComboBox *m_pTourGroup = nullptr;
    QToolButton *m_pTourButton = nullptr;
    QButtonGroup *m_pSplitGroup = nullptr;
    QButtonGroup *m_pFunctionGroup = nullptr;
};
