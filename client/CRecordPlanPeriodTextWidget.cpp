/*
 * Paints the hour scale in one pass over 49 half-hour marks, placing each from the current width,
 * so it follows a resize without stored state.
 */
#include "CRecordPlanPeriodTextWidget.h"

#include <QPainter>

#include "ui_CRecordPlanPeriodTextWidget.h"

CRecordPlanPeriodTextWidget::CRecordPlanPeriodTextWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CRecordPlanPeriodTextWidget)
    , m_nLabelWidth(12)
    , m_nLabelHeight(12)
    , m_nSideMargin(6)
    , m_nTickLength(8)
{
    ui->setupUi(this);
}

CRecordPlanPeriodTextWidget::~CRecordPlanPeriodTextWidget()
{
    delete ui;
}

void CRecordPlanPeriodTextWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 0, 255));
    QFont font;
    font.setPointSize(9);
    font.setWeight(QFont::Light);
    font.setItalic(false);
    painter.setFont(font);
    const int span = width() - 2 * m_nSideMargin;
    for (int i = 0; i <= 48; ++i) {
        // Multiplying before dividing keeps rounding from adding up: at width 500 the span is 488,
        // mark 1 lands on 6 + 10 = 16 and mark 48 on 6 + 488 = 494. The label rectangle starts 6
        // pixels left of the mark, half its width.
        const int x = m_nSideMargin + i * span / 48;
        if (i % 2 == 0) {
            // Centred over the mark; two digits are wider than the label and must not be cut.
            painter.drawText(QRect(i * span / 48, 0, m_nLabelWidth, m_nLabelHeight),
                             Qt::AlignCenter | Qt::TextDontClip, QString::number(i / 2));
            painter.drawLine(x, m_nLabelHeight, x, m_nLabelHeight + m_nTickLength);
        } else {
            painter.drawLine(x, m_nLabelHeight + m_nTickLength / 2, x, m_nLabelHeight + m_nTickLength);
        }
    }
    painter.end();
    QWidget::paintEvent(event);
}
