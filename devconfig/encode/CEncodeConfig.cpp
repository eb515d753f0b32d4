/*
 * Builds the page around the media tab and links it to the frame. Bit-rate queries leave the tab
 * as signals chained to signals of the page, so their pointers pass through unchanged; the answers
 * return through two page signals into slots of the tab. The buttons hand the tab in front to the
 * static saveTab helper of the page base class.
 */
#include "CEncodeConfig.h"

#include <QShowEvent>
#include <QFrame>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>

#include "CEncodeMediaConfig.h"
#include "devconfig/CDeviceConfigWidget.h"
#include "devconfig/ConfigButtonRow.h"

CEncodeConfig::CEncodeConfig(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CEncodeConfig"));
    auto *grid = new QGridLayout(this);

    m_pTabWidget = new QTabWidget(this);
    m_pTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(m_pTabWidget, 0, 0, 1, 4);
    m_pMediaConfig = new CEncodeMediaConfig(this);
    m_pTabWidget->addTab(m_pMediaConfig, tr("Media"));

    const ConfigButtonRow buttons = ConfigButtonRow::add(this, grid, 1);
    m_pApply = buttons.apply;
    m_pOk = buttons.ok;
    m_pCancel = buttons.cancel;

    // Cancel is left out of this list because it saves nothing.
    m_pMediaConfig->setSaveButtons({m_pApply, m_pOk});
    connect(m_pApply, &QToolButton::clicked, this, &CEncodeConfig::onApply);
    connect(m_pOk, &QToolButton::clicked, this, &CEncodeConfig::onOk);
    connect(m_pCancel, &QToolButton::clicked, this, &CEncodeConfig::onConcel);
    // The answers' values live only while they are emitted: direct connections only.
    connect(this, &CEncodeConfig::updateEncodeBitRateValue, m_pMediaConfig,
            &CEncodeMediaConfig::onUpdateEncodeBitRateValue, Qt::DirectConnection);
    connect(this, &CEncodeConfig::updateQualifiedRate, m_pMediaConfig, &CEncodeMediaConfig::onUpdateQualifiedRate,
            Qt::DirectConnection);
    connect(m_pMediaConfig, &CEncodeMediaConfig::getCodeStearmValue, this, &CEncodeConfig::getCodeStearmValue);
    connect(m_pMediaConfig, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, this,
            &CEncodeConfig::getCodeStreamValueByFrameChanged);
}

void CEncodeConfig::onApply()
{
    CConfigPageBase::saveTab(m_pTabWidget->currentWidget());
}

void CEncodeConfig::onOk()
{
    // The return to the main panel is handed over as a callback, not emitted here; Apply passes
    // none and so stays on the page.
    CConfigPageBase::saveTab(m_pTabWidget->currentWidget(), [this] { emit returnToMainPanel(); });
}

void CEncodeConfig::onConcel()
{
    emit returnToMainPanel();
}

void CEncodeConfig::showEvent(QShowEvent *event)
{
    // Each show brings the first tab to the front, whichever was open before.
    if (event->type() == QEvent::Show)
        m_pTabWidget->setCurrentIndex(0);
    QWidget::showEvent(event);
}
