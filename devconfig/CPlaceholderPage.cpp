#include "CPlaceholderPage.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CPlaceholderPage::CPlaceholderPage(QWidget *parent, int configType)
    : QWidget(parent)
    , m_nConfigType(configType)
    , m_pNotice(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    m_pNotice->setAlignment(Qt::AlignCenter);
    m_pNotice->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(m_pNotice);
    auto *back = new QToolButton(this);
    back->setText(tr("Back"));
    back->setObjectName(QStringLiteral("NormalControlButton"));
    back->setMinimumSize(80, 35);
    layout->addWidget(back, 0, Qt::AlignCenter);
    m_pBack = back;
    layout->addStretch();
    connect(back, &QToolButton::clicked, this, &CPlaceholderPage::returnToMainPanel);
}

void CPlaceholderPage::hideBackButton()
{
    m_pBack->hide();
}

QString CPlaceholderPage::notice() const
{
    // The subclass's own name is known only once construction is over.
    return tr("%1 is not built yet: it shows and saves nothing.").arg(QString::fromLatin1(metaObject()->className()));
}

void CPlaceholderPage::showEvent(QShowEvent *event)
{
    m_pNotice->setText(notice());
    QWidget::showEvent(event);
}
