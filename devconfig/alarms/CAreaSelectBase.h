#pragma once
#include <QRect>

#include "widgets/CBoxDialog.h"

class CMotionGridBase;
class QLabel;
class QToolButton;

// What both motion area dialogs share: the region as the motion record holds it (one 32-bit
// mask per grid row, bit j for column j) and its conversion to and from the cells of a grid.
// The owner hands the masks in with setAreaSelectInfo, sets the picture and runs the dialog;
// every showing reloads the grid from the masks and only OK writes the cells back.
class CAreaSelectBase : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int MaskCount = 32;

    // With masks: SetRowCol. Without: takes 0 to 32 rows and any column count and clears the
    // masks; another row count is refused.
    void setAreaSelectInfo(short rows, short cols, unsigned int *masks);
    // Refuses null masks and a row count outside 1..32; else keeps the first `rows` masks and
    // clears the others.
    void SetRowCol(unsigned int *masks, short rows, short cols);
    // `masks` is the address of the caller's array of MaskCount masks: all of them are copied.
    void getAreaSelectInfo(unsigned int **masks);
    void setBackImg(const QString &fileName);
    void iniDlg();
    void ShowInformation();

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_cols; }
    const unsigned int *masks() const { return m_masks; }
    CMotionGridBase *grid() const { return m_grid; }

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onSelectAll();

protected:
    // How a cell of the region is loaded into the grid.
    enum LoadedValue { LoadOne, LoadColumnBit };

    CAreaSelectBase(QWidget *parent, const char *className, LoadedValue loaded);
    // Builds the form and puts a grid of the placeholder's size in the placeholder's place.
    template <class Grid, class Form>
    Grid *buildForm(Form *form)
    {
        form->setupUi(this);
        const QRect area = form->labelSelectArea->geometry();
        auto *grid = new Grid(this, area.width(), area.height());
        placeGrid(grid, form->labelSelectArea, form->labelSelectColor, form->toolButtonSelectAll,
                  form->toolButtonOK, form->toolButtonCancel);
        return grid;
    }
    // After the form is built: the grid takes the placeholder's place, the swatch shows the
    // colour of unselected cells, the buttons are wired and styled.
    void placeGrid(CMotionGridBase *grid, QLabel *area, QLabel *swatch,
                   QToolButton *selectAll, QToolButton *ok, QToolButton *cancel);

    void showEvent(QShowEvent *event) override;

private:
    int m_rows = 0;
    int m_cols = 0;
    unsigned int m_masks[MaskCount] = {};
    QRect m_area;
    CMotionGridBase *m_grid = nullptr;
    LoadedValue m_loaded;
};
