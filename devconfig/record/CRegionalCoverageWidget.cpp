#include "CRegionalCoverageWidget.h"

CRegionalCoverageWidget::CRegionalCoverageWidget(QRect bounds, QWidget *parent, bool withCloseButton)
    : CFramelessWidget(bounds, parent, withCloseButton)
{
    setObjectName(QStringLiteral("CoverageWidget"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    if (withCloseButton) {
        palette.setColor(QPalette::Window, QColor(255, 255, 255));
    } else {
        setAttribute(Qt::WA_TranslucentBackground);
        palette.setColor(QPalette::Window, QColor(0, 255, 0));
        setWindowOpacity(0.5);
    }
    setPalette(palette);
}
