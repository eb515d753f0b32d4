#include "CLoadingWidget.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/CStyleManager.h"
#include "facade/CGlobalLogic.h"
#include "facade/RecordDefaults.h"
#include "core/TextField.h"
#include "FancyMessageBox.h"

namespace {

// What an upgrade stage shows: its label, and the bar's range; stages without a row change nothing.
struct UpgradeStage
{
    unsigned stage;
    const char *label;
    int maximum;
    int minimum;
};

const UpgradeStage kUpgradeStages[] = {
    {3, QT_TRANSLATE_NOOP("CLoadingWidget", "Downloading"), 100, 0},
    {4, QT_TRANSLATE_NOOP("CLoadingWidget", "SendData"), 100, 0},
    {5, QT_TRANSLATE_NOOP("CLoadingWidget", "Upgrading"), 99, 1},
};

} // namespace

CLoadingWidget::CLoadingWidget(QWidget *parent)
    : QWidget(parent)
{
    m_pOverlay = new QWidget(this, Qt::WindowStaysOnTopHint);
    m_pOverlay->raise();
    auto *layout = new QVBoxLayout(m_pOverlay);

    m_pPicture = new QLabel(this);
    m_pPicture->setObjectName(QStringLiteral("PageDisabledForwordPic"));
    m_pPicture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pMovie = new QMovie(CStyleManager::styleDir() + QStringLiteral("/image/loading_124_124.gif"), QByteArray(), this);
    m_pPicture->setFixedSize(124, 124);
    m_pPicture->setBaseSize(124, 124);
    layout->setAlignment(Qt::AlignCenter);
    if (m_pMovie->isValid()) {
        m_pPicture->setMovie(m_pMovie);
        m_pMovie->start();
    }
    layout->addWidget(m_pPicture);

    m_pUpgradeLabel = new QLabel(tr("Upgrade"), this);
    layout->addWidget(m_pUpgradeLabel);

    m_pProgress = new QProgressBar(this);
    m_pProgress->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pProgress->setFixedSize(300, 30);
    m_pProgress->setValue(100);
    layout->addWidget(m_pProgress);

    m_pUpgradeLabel->hide();
    m_pProgress->hide();

    connect(this, &CLoadingWidget::showLoading, m_pOverlay, &QWidget::show);
    connect(this, &CLoadingWidget::showLoading, m_pMovie, &QMovie::start);
    connect(this, &CLoadingWidget::hideLoading, m_pOverlay, &QWidget::hide);
    connect(this, &CLoadingWidget::hideLoading, m_pMovie, &QMovie::stop);
    connect(this, &CLoadingWidget::showUpgrading, m_pPicture, &QWidget::hide);
    connect(this, &CLoadingWidget::hideUpgrading, m_pPicture, &QWidget::show);
}

void CLoadingWidget::onShowUpgrading()
{
    m_pOverlay->show();
    m_pUpgradeLabel->show();
    m_pProgress->show();
    emit showUpgrading();
}

void CLoadingWidget::onHideUpgrading()
{
    emit hideUpgrading();
    m_pOverlay->hide();
    m_pUpgradeLabel->hide();
    m_pProgress->hide();
}

void CLoadingWidget::UpdateDeviceUpgradeProgress(long lDeviceID, long, int, int nProgress, int nStage, int nResult)
{
    Tulmo_DeviceInfo record = tarvik::defaultDeviceInfo();
    CGlobalLogic::Instance()->getDeviceInfo(lDeviceID, &record);
    const unsigned stage = unsigned(nStage);
    if (stage == 0 || stage == 1) {
        QString outcome = stage == 0 ? tr("Upgrade Failed") : tr("Upgrade Success");
        // The device's refusal says so: its account lacks the upgrade right.
        if (stage == 0 && nResult == Tulmo_Err_NoPower)
            outcome += QLatin1Char(',') + CGlobalLogic::getUpgradeError(nResult);
        FancyMessageBox::showMessage(tr("Device:") + tarvik::fieldText(record.address) + QStringLiteral(" ") + outcome);
        emit hideUpgrading();
        onHideUpgrading();
        return;
    }
    for (const UpgradeStage &row : kUpgradeStages) {
        if (row.stage != stage)
            continue;
        m_pUpgradeLabel->setText(tr(row.label));
        m_pProgress->setMaximum(row.maximum);
        m_pProgress->setMinimum(row.minimum);
        m_pProgress->setValue(nProgress);
        onShowUpgrading();
        return;
    }
}

void CLoadingWidget::resizeEvent(QResizeEvent *event)
{
    m_pOverlay->resize(event->size());
}

void CLoadingWidget::showEvent(QShowEvent *event)
{
    m_pOverlay->raise();
    QWidget::showEvent(event);
}

void CLoadingWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            emit hideLoading();
        else
            emit showLoading();
    }
    QWidget::changeEvent(event);
}
