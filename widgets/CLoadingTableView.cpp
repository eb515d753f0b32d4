#include "CLoadingTableView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QScrollBar>

#include "core/CStyleManager.h"

CLoadingTableView::CLoadingTableView(QWidget *parent, QAbstractItemModel *model, bool freezeFirstColumn)
    : FreezeTableWidget(parent, model, freezeFirstColumn)
    , m_pLoading(new QWidget(this, Qt::WindowStaysOnTopHint))
    , m_pPicture(new QLabel(m_pLoading))
    , m_pMovie(new QMovie(CStyleManager::styleDir() + QStringLiteral("/image/loading_64_64.gif"), QByteArray(), this))
{
    verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_pLoading->raise();
    auto *layout = new QHBoxLayout(m_pLoading);
    layout->setAlignment(Qt::AlignCenter);
    m_pPicture->setObjectName(QStringLiteral("PageDisabledForwordPic"));
    m_pPicture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pPicture->setFixedSize(124, 124);
    m_pPicture->setBaseSize(124, 124);
    layout->addWidget(m_pPicture);
    if (m_pMovie->isValid()) {
        m_pPicture->setMovie(m_pMovie);
        m_pMovie->start();
    }
    connect(this, &CLoadingTableView::showLoading, m_pLoading, &QWidget::show);
    connect(this, &CLoadingTableView::showLoading, m_pMovie, &QMovie::start);
    connect(this, &CLoadingTableView::hideLoading, m_pLoading, &QWidget::hide);
    connect(this, &CLoadingTableView::hideLoading, m_pMovie, &QMovie::stop);
}

void CLoadingTableView::showEvent(QShowEvent *event)
{
    m_pLoading->raise();
    if (isEnabled())
        emit hideLoading();
    else
        emit showLoading();
    FreezeTableWidget::showEvent(event);
}

void CLoadingTableView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            emit hideLoading();
        else
            emit showLoading();
    }
    FreezeTableWidget::changeEvent(event);
}

void CLoadingTableView::resizeEvent(QResizeEvent *event)
{
    m_pLoading->resize(size());
    FreezeTableWidget::resizeEvent(event);
}
