/*
 * Draws one day of a week that iniDlg copies in, so the caller's week need not outlive the call.
 * Each paint event lends its painter to the drawing methods through m_pPainter, and updateWidget
 * calls them in layers: cells, period blocks, grid. Positions are worked out from the current size
 * on each pass.
 */
#include "CRecordPlanTimWeekDayWidget.h"

#include <QPainter>
#include <cstring>

#include "core/CStyleManager.h"
#include "ui_CRecordPlanTimWeekDayWidget.h"

namespace {

// Row k of the bar shows the periods holding kind bit kRows[k].bit, in skin colour kRows[k].colour.
const struct
{
    int bit;
    int colour;
} kRows[] = {{4, 16}, {2, 17}, {1, 18}};
constexpr int kCellColour = 14;
const QColor kGridColour(240, 240, 240);

} // namespace

CRecordPlanTimWeekDayWidget::CRecordPlanTimWeekDayWidget(int day, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CRecordPlanTimWeekDayWidget)
    , m_nDay(day)
    , m_nTopMargin(0)
    , m_nSideMargin(6)
    , m_nScaleHeight(0)
    , m_nRowHeight(14)
{
    ui->setupUi(this);
    // A zeroed week has no kind bits, so no blocks appear before iniDlg is called.
    std::memset(&m_week, 0, sizeof m_week);
}

CRecordPlanTimWeekDayWidget::~CRecordPlanTimWeekDayWidget()
{
    delete ui;
}

// A null week keeps the one already shown.
int CRecordPlanTimWeekDayWidget::iniDlg(tagTulmo_RecordPlanTime *week)
{
    if (week)
        std::memcpy(&m_week, week, sizeof m_week);
    return 1;
}

void CRecordPlanTimWeekDayWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_pPainter = &painter;
    updateWidget();
    m_pPainter = nullptr;
    painter.end();
    QWidget::paintEvent(event);
}

// Centres the three rows in the free height: at 42 pixels nothing is free and the top is 0, at 50
// it is 8 / 2 = 4. clampFree keeps the result from going negative in a widget lower than the rows.
int CRecordPlanTimWeekDayWidget::rowTop(bool clampFree) const
{
    int free = height() - m_nTopMargin - m_nScaleHeight - 3 * m_nRowHeight;
    if (clampFree && free < 0)
        free = 0;
    return m_nTopMargin + m_nScaleHeight + free / 2;
}

int CRecordPlanTimWeekDayWidget::updateWidget()
{
    if (!m_pPainter)
        return 1;
    paintPeriodTimeBackgroud(0, 24);
    if (m_nDay >= 0 && m_nDay < 7) {
        for (const Tulmo_RecordPeriod &period : m_week.days[m_nDay].periods) {
            for (int row = 0; row < 3; ++row) {
                // A period is drawn once for each kind it holds: kinds 5 fills rows 0 and 2.
                if (period.kinds & kRows[row].bit)
                    paintPeriodTimeByType(row, period.start, period.end);
            }
        }
    }
    paintTimeLine();
    // Kept as designed: every pass asks for the next, so a shown bar redraws continually.
    update();
    return 1;
}

void CRecordPlanTimWeekDayWidget::paintPeriodTimeBackgroud(int fromHour, int toHour)
{
    const int span = width() - 2 * m_nSideMargin;
    const int top = rowTop(false);
    const QColor colour = CStyleManager::color(kCellColour);
    for (int i = 0; i < 3; ++i) {
        for (int j = fromHour; j < toHour; ++j) {
            // The extra pixel at the left and at the top leaves room for the grid lines.
            const int left = m_nSideMargin + j * span / 24 + 1;
            const int right = m_nSideMargin + (j + 1) * span / 24;
            m_pPainter->fillRect(QRect(left, top + i * m_nRowHeight + 1, right - left, m_nRowHeight - 1), colour);
        }
    }
}

void CRecordPlanTimWeekDayWidget::paintPeriodTimeByType(int row, int start, int end)
{
    if (row < 0 || row > 2)
        return;
    // 64 bits hold seconds times pixels without overflow. At width 492 the span is 480, so 06:00
    // to 12:00 fills 6 + 120 = 126 up to 246.
    const long long span = width() - 2 * m_nSideMargin;
    const int left = m_nSideMargin + int(start * span / 86400);
    const int right = m_nSideMargin + int(end * span / 86400);
    // Empty and reversed periods draw nothing, nor do those too short to reach the next pixel.
    if (right <= left)
        return;
    const int top = rowTop(false) + row * m_nRowHeight + 1;
    m_pPainter->fillRect(QRect(left, top, right - left, m_nRowHeight - 1), CStyleManager::color(kRows[row].colour));
}

void CRecordPlanTimWeekDayWidget::paintTimeLine()
{
    const int span = width() - 2 * m_nSideMargin;
    const int top = rowTop(true);
    m_pPainter->setPen(kGridColour);
    for (int j = 0; j <= 3; ++j)
        m_pPainter->drawLine(m_nSideMargin, top + j * m_nRowHeight, width() - m_nSideMargin, top + j * m_nRowHeight);
    for (int h = 0; h <= 24; ++h) {
        // Same formula as the even marks of the hour scale, so at equal width the lines fall under
        // its hour ticks.
        const int x = m_nSideMargin + 2 * h * span / 48;
        m_pPainter->drawLine(x, top, x, top + 3 * m_nRowHeight);
    }
}
