#pragma once
// Edits one tour of a PTZ camera: adds a preset with a stay time, removes one, or clears the
// tour. Each action is one command for the active window; the page answers with its result.
#include <memory>

#include "widgets/CBoxDialog.h"

class QComboBox;
class QLineEdit;
class QToolButton;
class Ui_CPointTourDialog;

class CPointTourDialog : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kMinStayTime = 5;

    explicit CPointTourDialog(QWidget *parent);
    ~CPointTourDialog() override;

    void initDlg(int tour);
    QLineEdit *cruiseEdit() const;
    QComboBox *presetCombo() const;
    QLineEdit *stayEdit() const;
    QToolButton *addButton() const;
    QToolButton *removeButton() const;
    QToolButton *clearButton() const;
    QToolButton *closeButton() const { return m_close; }

signals:
    void cruiseControl(int command, int tour, int preset, int stay);

public slots:
    void onAddPreset();
    void onRemovePreset();
    void onClearPreset();
    void onBtnClose();
    // The result of a command this dialog sent: the notice tells success or the error text.
    void onCruiseResult(int command, int result);

protected:
    // The form grows with its texts: the close button keeps to the title band's right end.
    void resizeEvent(QResizeEvent *event) override;

private:
    int tour() const;
    int preset() const;
    int stay() const;

    std::unique_ptr<Ui_CPointTourDialog> m_ui;
    QToolButton *m_close;
};
