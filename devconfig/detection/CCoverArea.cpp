#include "CCoverArea.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QPoint kCaptionAt(2, 2);
const QColor kOutline(0, 240, 0);

} // namespace

CCoverArea::CCoverArea(QRect bounds, QWidget *parent, bool, QString caption)
    : CFramelessWidget(bounds, parent, false)
    , m_pCaption(new QLabel(caption, this))
{
    setObjectName(QStringLiteral("CCoverArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pCaption->setStyleSheet(QStringLiteral("QLabel{background:transparent;}"));
    // No layout manages the caption; it is as large as its text and lets the mouse through, so
    // a drag that starts on it still moves or resizes the area.
    m_pCaption->adjustSize();
    m_pCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pCaption->move(kCaptionAt);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CCoverArea::mousePressEvent(QMouseEvent *event)
{
    // Only the left button drags; any other press is taken here and goes nowhere.
    if (!(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    CFramelessWidget::mousePressEvent(event);
}

void CCoverArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(QPen(kOutline, 1));
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.drawLine(right, 0, right, bottom);
    painter.drawLine(0, bottom, right, bottom);
    painter.end();
    CFramelessWidget::paintEvent(event);
}

void CCoverArea::resizeEvent(QResizeEvent *event)
{
    m_pCaption->move(kCaptionAt);
    CFramelessWidget::resizeEvent(event);
}
