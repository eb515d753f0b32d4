#include "CEncodeConfig.h"

#include <QShowEvent>
#include <QFrame>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>

#include "CEncodeMediaConfig.h"
#include "devconfig/CDeviceConfigWidget.h"

namespace {

QToolButton *controlButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setFixedSize(80, 35);
    button->setText(text);
    button->setObjectName(QStringLiteral("NormalControlButton"));
    return button;
}

} // namespace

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

    auto *filler = new QFrame(this);
    filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    grid->addWidget(filler, 1, 0);
    m_pApply = controlButton(this, tr("Apply"));
    m_pOk = controlButton(this, tr("OK"));
    m_pCancel = controlButton(this, tr("Cancel"));
    grid->addWidget(m_pApply, 1, 1);
    grid->addWidget(m_pOk, 1, 2);
    grid->addWidget(m_pCancel, 1, 3);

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
    if (auto *page = qobject_cast<CConfigPageBase *>(m_pTabWidget->currentWidget()))
        page->saveIfRead();
}

void CEncodeConfig::onOk()
{
    onApply();
    emit returnToMainPanel();
}

void CEncodeConfig::onConcel()
{
    emit returnToMainPanel();
}

void CEncodeConfig::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        m_pTabWidget->setCurrentIndex(0);
    QWidget::showEvent(event);
}
