/*
 * Shows a centred label with the number and class name of the page it stands for, and keeps the
 * values set through its slots so that the getters can hand them back.
 */
#include "CFunctionPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

CFunctionPlaceholder::CFunctionPlaceholder(FunctionWidget id, const QString &className, int firstPlayWindow,
                                           QWidget *parent)
    : CDropWidget(parent)
    , m_id(id)
    , m_className(className)
    , m_nFirstPlayWindow(firstPlayWindow)
    , m_pLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("FunctionPlaceholder"));
    auto *layout = new QVBoxLayout(this);
    m_pLabel->setAlignment(Qt::AlignCenter);
    m_pLabel->setText(tr("Function %1 (%2) is not available in this version.").arg(int(id)).arg(className));
    layout->addWidget(m_pLabel);
}

QString CFunctionPlaceholder::text() const
{
    return m_pLabel->text();
}

// Zero and negative counts are ignored, so the last positive count stays, 4 at first.
void CFunctionPlaceholder::SetRealPreviewWndCount(int count)
{
    if (count > 0)
        m_nWindowCount = count;
}
