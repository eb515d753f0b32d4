#pragma once
// The floating colour panel of a grid: brightness, hue, contrast and saturation of the active
// window on sliders of 1..100, spoken outside on the device scale 0..128 (64 the middle).
#include <QFrame>
#include <memory>

class CDialogTitle;
class QLabel;
class QSlider;
class QToolButton;
class Ui_CColorControl;

class CColorControlWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CColorControlWidget(QWidget *parent);
    ~CColorControlWidget() override;

    static int toDeviceValue(int sliderValue) { return sliderValue * 128 / 100; }
    static int toSliderValue(int deviceValue) { return qBound(1, deviceValue * 100 / 128, 100); }

    // Loads the sliders from device values without reporting.
    void setCurrentColor(int brightness, int contrast, int saturation, int hue);

    QSlider *brightnessSlider() const;
    QSlider *contrastSlider() const;
    QSlider *saturationSlider() const;
    QSlider *hueSlider() const;
    QLabel *hueValueLabel() const;
    QLabel *brightnessValueLabel() const;
    QToolButton *resetButton() const;
    QToolButton *setDefaultButton() const;
    CDialogTitle *titleBar() const { return m_title; }

signals:
    void defaultColor();
    void colorDefault(int brightness, int contrast, int saturation, int hue);
    void colorChanged(int brightness, int contrast, int saturation, int hue);

public slots:
    void onBrightnessChanged(int nValue);
    void onContrastChanged(int nValue);
    void onSaturationChanged(int nValue);
    void onHueChanged(int nValue);
    void onSetDefault();
    void onDefault();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reportChange();

    std::unique_ptr<Ui_CColorControl> m_ui;
    CDialogTitle *m_title;
    QWidget *m_form;
    bool m_emitEnabled = false;
};
