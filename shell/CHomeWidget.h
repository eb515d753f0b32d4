#pragma once
#include <QIcon>

#include "widgets/CDropWidget.h"

class CButtonPanel;

// The group a home-page button goes to; 3 to 6 belong to the device configuration home page.
// A fixed type: callers pass any int, which panel() checks.
enum PanelType : int { PanelGeneral = 0, PanelConfig = 1, PanelExtensions = 2 };

// The main window's first, permanent tab: three groups of picture buttons, one per function page.
class CHomeWidget : public CDropWidget
{
    Q_OBJECT
public:
    explicit CHomeWidget(QWidget *parent = nullptr);

    // Returns the number the panel gave the button; -1 and nothing added for another panel type.
    int appendButton(PanelType panel, const QString &text, const QString &tip, const QIcon &icon, int id,
                     const QString &name);
    CButtonPanel *panel(int type) const;

signals:
    void selectedFuction(int id);

public slots:
    void onFuctionSelected(int id);

private:
    CButtonPanel *m_pPanels[3];
};
