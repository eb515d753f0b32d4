#pragma once
#include "CRuleShapeLabel.h"
#include "VideoAnalyseRecords.h"

// The drawing label of the human-detection rule: its alert line, with a green start and a red
// end, or its alert area, and the arrows of the rule's direction code (0 forwards, 1 backwards,
// 2 both).
class CPeaInHumanPedLabel : public CRuleShapeLabel
{
    Q_OBJECT
public:
    explicit CPeaInHumanPedLabel(QWidget *parent = nullptr);

    // Loads the picture and the rule's shape (line 0, area 1, else none); both parts become the
    // label's copies. A negative line code is set to 2 in the rule.
    void initData(const QString &path, const QRect &rect, Tulmo_ZK_IA_PD_RULES_S *rule);
    // The parts, first brought up to date from the shape when the label shows that kind.
    Tulmo_ZK_IA_PD_LINE_S *ReturnLineDataValue();
    Tulmo_ZK_IA_PD_AREA_S *ReturnRectDataValue();

protected:
    Arrows arrowsWanted() const override;
    void storePoints(int index) override;
    void paintMarks(QPainter &painter) override;

private:
    void writeLine();
    void writeArea(int upTo);

    Tulmo_ZK_IA_PD_LINE_S m_line = {};
    Tulmo_ZK_IA_PD_AREA_S m_area = {};
};
