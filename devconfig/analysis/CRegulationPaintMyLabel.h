#pragma once
#include "CRuleShapeLabel.h"
#include "VideoAnalyseRecords.h"

// The drawing label of the alert line and area rule: a cordon line or an alert polygon, with
// the label's own copies of the rule's line and area parts.
class CRegulationPaintMyLabel : public CRuleShapeLabel
{
    Q_OBJECT
public:
    explicit CRegulationPaintMyLabel(QWidget *parent = nullptr);

    // Loads the picture and, for a rule, its line (line flag set) or its area; a negative area
    // direction is set to 0 in the rule.
    void initData(const QString &path, const QRect &rect, tagTulmo_PEA_RULE_S *rule);
    // Both parts of a rule as the label's copies, the shape left as it is, so that the copies
    // handed back never belong to an earlier rule.
    void loadParts(const tagTulmo_PEA_RULE_S &rule);
    // The parts, first brought up to date from the shape when the label shows that kind.
    tagTulmo_PEA_LINE_S *ReturnLineDataValue();
    tagTulmo_PEA_AREA_S *ReturnRectDataValue();

protected:
    Arrows arrowsWanted() const override;
    void storePoints(int index) override;
    bool lineGrabAllowed() const override;

private:
    void writeLine();
    void writeArea(int upTo);

    tagTulmo_PEA_LINE_S m_line = {};
    tagTulmo_PEA_AREA_S m_area = {};
};
