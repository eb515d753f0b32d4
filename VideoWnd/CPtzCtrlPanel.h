#pragma once
// The floating PTZ panel of a grid: direction pad, zoom, iris and focus, speed, presets and
// tours. It knows no window or device: it emits panel commands that the page sends out for
// its window. Commands still held when the panel hides are stopped.
#include <QDialog>
#include <QSet>

class CCommandButton;
class CDialogTitle;
class CPTZButtons;
class CPointTourDialog;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;
class QVBoxLayout;

class CPtzCtrlPanel : public QDialog
{
    Q_OBJECT
public:
    explicit CPtzCtrlPanel(QWidget *parent);

    // Enables the pad, the lens buttons and the speed slider; presets and tours stay usable.
    void setEnabled(bool on);
    void setExtendWidget(QWidget *widget);

    CPTZButtons *directionPad() const { return m_pad; }
    CCommandButton *lensButton(int command) const;
    QSlider *speedSlider() const { return m_speedSlider; }
    QLabel *speedValueLabel() const { return m_speedValue; }
    QComboBox *presetCombo() const { return m_presetCombo; }
    QComboBox *cruiseCombo() const { return m_cruiseCombo; }
    QToolButton *extendToggle() const { return m_extendToggle; }
    QToolButton *presetButton(int index) const { return m_presetButtons[index]; } // jump, add, reduce
    QToolButton *tourButton(int index) const { return m_tourButtons[index]; }     // start, stop, set
    CPointTourDialog *pointTourDialog() const { return m_tourDialog; }
    CDialogTitle *titleBar() const { return m_title; }
    QSet<int> heldCommands() const { return m_held; }

signals:
    void ptzContral(int command, int param);
    void cruiseControl(int command, int tour, int preset, int stay);

public slots:
    // Forwarded to the point tour dialog, which shows the outcome of its command.
    void onCruiseResult(int command, int result);

protected slots:
    void onSpeedValueChange(int nValue);
    void onShowExtend(bool checked);
    void onGotoBtnClicked();
    void onAddBtnClicked();
    void onDelBtnClicked();
    void onStartBtnClicked();
    void onStopBtnClicked();
    void onEditBtnClicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void setupSignals();
    void onCommandButton(int command, int state);
    void stopHeldCommands();
    void attachExtension();

    CDialogTitle *m_title = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_padRow = nullptr;
    CPTZButtons *m_pad = nullptr;
    QGridLayout *m_lensGrid = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_irisLabel = nullptr;
    QLabel *m_focusLabel = nullptr;
    CCommandButton *m_lensButtons[6] = {};
    QToolButton *m_extendToggle = nullptr;
    QComboBox *m_cruiseCombo = nullptr;
    QComboBox *m_presetCombo = nullptr;
    QHBoxLayout *m_speedRow = nullptr;
    QLabel *m_stepLabel = nullptr;
    QLabel *m_speedValue = nullptr;
    QSlider *m_speedSlider = nullptr;
    QWidget *m_extension = nullptr;
    CPointTourDialog *m_tourDialog = nullptr;
    QToolButton *m_presetButtons[3] = {};
    QToolButton *m_tourButtons[3] = {};
    QSet<int> m_held;
};
