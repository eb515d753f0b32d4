/*
 * Builds three stacked button panels and turns a click in any of them into one signal that carries
 * a function id. Buttons come in through appendButton(), which passes them to the panel of their
 * group; a click comes back as an id through onFuctionSelected(), which may replace it before it
 * leaves as selectedFuction.
 */
#include "CHomeWidget.h"

#include <QVBoxLayout>

#include "widgets/CButtonPanel.h"
#include "CFuncWidgetManager.h"
#include "core/CStyleManager.h"

CHomeWidget::CHomeWidget(QWidget *parent)
    : CDropWidget(parent)
{
    setObjectName(QStringLiteral("HomeWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The order must follow PanelType, since the same index picks the title and the panel.
    const QString titles[] = {tr("General Functions"), tr("Config Manager"), tr("Extensions")};
    for (int i = 0; i < 3; ++i) {
        m_pPanels[i] = new CButtonPanel(this);
        m_pPanels[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_pPanels[i]->setTitle(titles[i]);
        layout->addWidget(m_pPanels[i]);
        connect(m_pPanels[i], &CButtonPanel::btnClicked, this, &CHomeWidget::onFuctionSelected);
    }
}

CButtonPanel *CHomeWidget::panel(int type) const
{
    return type >= 0 && type < 3 ? m_pPanels[type] : nullptr;
}

int CHomeWidget::appendButton(PanelType panel, const QString &text, const QString &tip, const QIcon &icon, int id,
                              const QString &name)
{
    CButtonPanel *target = this->panel(panel);
    if (!target)
        return -1;
    // A button is as large as its picture; without one it keeps the default size.
    QSize size(140, 100);
    // This picture is read only for its size; the button gets the icon argument.
    const QIcon picture(CStyleManager::styleDir() + QStringLiteral("/buttons/") + name + QStringLiteral("_normal.png"));
    const QList<QSize> sizes = picture.availableSizes(QIcon::Normal, QIcon::Off);
    if (!sizes.isEmpty())
        size = sizes.first();
    return target->appendButton(text, tip, icon, id, size, name);
}

// FW_NextRealPlay is replaced by a real page: the manager's answer is an offset from FW_RealPlay1,
// so 2 gives FW_RealPlay1 + 2, and a negative answer gives FW_RealPlay1 itself.
void CHomeWidget::onFuctionSelected(int id)
{
    if (id == FW_NextRealPlay) {
        const int slot = CFuncWidgetManager::Instance()->getUserfulFuncWidget(FW_NextRealPlay);
        id = slot < 0 ? FW_RealPlay1 : slot + FW_RealPlay1;
    }
    emit selectedFuction(id);
}
