/*
 * Keeps four sliders, their number labels and the outgoing colour signals in step. A slider move
 * updates its label and, through its slot, reaches reportChange, which sends all four values
 * together on the device scale. m_emitEnabled gates that path: it is off during construction,
 * while setCurrentColor loads values and while onDefault resets, so code that moves the sliders is
 * not reported as a user's change. The labels are wired separately and follow even while the gate
 * is shut.
 */
#include "CColorControlWidget.h"

#include <QVBoxLayout>

#include "ui_CColorControl.h"
#include "core/CStyleManager.h"
#include "widgets/CDialogTitle.h"
#include "widgets/WindowPlacement.h"

CColorControlWidget::CColorControlWidget(QWidget *parent)
    : QFrame(parent)
    , m_ui(std::make_unique<Ui_CColorControl>())
    , m_title(new CDialogTitle(this))
    , m_form(new QWidget(this))
{
    setObjectName(QStringLiteral("ColorControlWidget"));
    m_ui->setupUi(m_form);
    m_ui->m_btnDefalut->setObjectName(QStringLiteral("ColorToolButton"));
    m_ui->m_btnSetDefalut->setObjectName(QStringLiteral("ColorToolButton"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignTop);
    m_title->setSimpleEnable(true);
    m_title->setTextColor(Qt::black);
    m_title->initUI(CStyleManager::styleDir());
    m_title->hideMaxNormal();
    m_title->setFixedHeight(20);
    m_title->setTitle(tr("VideoColor"));
    layout->addWidget(m_title);
    layout->addWidget(m_form);

    // Qt::Window turns the panel into a window of its own although it has a parent, which still
    // owns it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(200, 100);
    m_ui->m_btnSetDefalut->hide();

    // One row ties a slider to its label and slot. The slider named chroma is the one that carries
    // brightness.
    const struct {
        QSlider *slider;
        QLabel *value;
        void (CColorControlWidget::*slot)(int);
    } rows[] = {
        {m_ui->m_chromaSlider, m_ui->m_chromaValue, &CColorControlWidget::onBrightnessChanged},
        {m_ui->m_hueSlider, m_ui->m_hueValue, &CColorControlWidget::onHueChanged},
        {m_ui->m_contrastSlider, m_ui->m_contrastValue, &CColorControlWidget::onContrastChanged},
        {m_ui->m_saturationSlider, m_ui->m_saturationValue, &CColorControlWidget::onSaturationChanged},
    };
    for (const auto &row : rows) {
        // setNum also has a double overload, so the int one is picked by hand. The label is
        // connected first and therefore shows the new number before the colour signal leaves.
        connect(row.slider, &QSlider::valueChanged, row.value, QOverload<int>::of(&QLabel::setNum));
        connect(row.slider, &QSlider::valueChanged, this, row.slot);
    }
    connect(m_ui->m_btnDefalut, &QToolButton::clicked, this, &CColorControlWidget::onDefault);
    connect(m_ui->m_btnSetDefalut, &QToolButton::clicked, this, &CColorControlWidget::onSetDefault);
    m_emitEnabled = true;
}

// Defaulted here because the header only forward-declares Ui_CColorControl, and unique_ptr needs
// the complete type to delete it.
CColorControlWidget::~CColorControlWidget() = default;

QSlider *CColorControlWidget::brightnessSlider() const
{
    return m_ui->m_chromaSlider;
}

QSlider *CColorControlWidget::contrastSlider() const
{
    return m_ui->m_contrastSlider;
}

QSlider *CColorControlWidget::saturationSlider() const
{
    return m_ui->m_saturationSlider;
}

QSlider *CColorControlWidget::hueSlider() const
{
    return m_ui->m_hueSlider;
}

QLabel *CColorControlWidget::hueValueLabel() const
{
    return m_ui->m_hueValue;
}

QLabel *CColorControlWidget::brightnessValueLabel() const
{
    return m_ui->m_chromaValue;
}

QToolButton *CColorControlWidget::resetButton() const
{
    return m_ui->m_btnDefalut;
}

QToolButton *CColorControlWidget::setDefaultButton() const
{
    return m_ui->m_btnSetDefalut;
}

void CColorControlWidget::reportChange()
{
    if (!m_emitEnabled)
        return;
    // The conversion drops fractions: slider 50 gives 64, 100 gives 128 and 1 gives 1.
    emit colorChanged(toDeviceValue(m_ui->m_chromaSlider->value()), toDeviceValue(m_ui->m_contrastSlider->value()),
                      toDeviceValue(m_ui->m_saturationSlider->value()), toDeviceValue(m_ui->m_hueSlider->value()));
}

void CColorControlWidget::onBrightnessChanged(int)
{
    reportChange();
}

void CColorControlWidget::onContrastChanged(int)
{
    reportChange();
}

void CColorControlWidget::onSaturationChanged(int)
{
    reportChange();
}

void CColorControlWidget::onHueChanged(int)
{
    reportChange();
}

// The two scales do not map one to one: device 100 loads as slider 78, which would report back as
// 99, and device 0 is raised to slider 1. Reporting while loading could thus alter the colour just
// loaded.
void CColorControlWidget::setCurrentColor(int brightness, int contrast, int saturation, int hue)
{
    m_emitEnabled = false;
    m_ui->m_chromaSlider->setValue(toSliderValue(brightness));
    m_ui->m_contrastSlider->setValue(toSliderValue(contrast));
    m_ui->m_saturationSlider->setValue(toSliderValue(saturation));
    m_ui->m_hueSlider->setValue(toSliderValue(hue));
    m_emitEnabled = true;
}

// With the gate shut, receivers get one complete colour instead of up to four half-reset ones. The
// 64 sent is what slider 50 converts to, so keep both numbers in step.
void CColorControlWidget::onDefault()
{
    m_emitEnabled = false;
    for (QSlider *slider : {m_ui->m_chromaSlider, m_ui->m_contrastSlider, m_ui->m_saturationSlider, m_ui->m_hueSlider})
        slider->setValue(50);
    emit colorChanged(64, 64, 64, 64);
    emit defaultColor();
    m_emitEnabled = true;
}

// Moves no slider itself. The gate is shut while receivers run, so a directly connected one that
// moves a slider causes no colorChanged.
void CColorControlWidget::onSetDefault()
{
    m_emitEnabled = false;
    emit colorDefault(toDeviceValue(m_ui->m_chromaSlider->value()), toDeviceValue(m_ui->m_contrastSlider->value()),
                      toDeviceValue(m_ui->m_saturationSlider->value()), toDeviceValue(m_ui->m_hueSlider->value()));
    m_emitEnabled = true;
}

// expandedTo takes the larger width and the larger height, so showing the panel never shrinks it.
void CColorControlWidget::showEvent(QShowEvent *event)
{
    // The style sheet's font is known only once the panel is polished: grow to what the captions need.
    resize(size().expandedTo(sizeHint()));
    QFrame::showEvent(event);
}

void CColorControlWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    tarvik::centreOnOwner(this);
}
