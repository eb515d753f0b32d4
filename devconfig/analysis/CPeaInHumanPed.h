#pragma once
#include <QRect>
#include <QString>

#include "VideoAnalyseRecords.h"
#include "widgets/CBoxDialog.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;
class CPeaInHumanPedLabel;

// The human-detection rule of a channel drawn over a captured picture: an alert line or an alert
// area with its forbidden direction, and the trace and rule display switches, as far as the
// channel's ability record offers them. Loading, the buttons and Cancel work on a working copy;
// only OK changes the held record, which the motion tab copies back whenever it saves.
class CPeaInHumanPed : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CPeaInHumanPed(QWidget *parent = nullptr);
    ~CPeaInHumanPed() override;

    // Copies both records (nothing for a null one) and sets up the controls.
    void setGainDataValue(tagTulmo_HumanDectionCfg *cfg, tagTulmo_HumanDectionAbility *ability);
    QRect getVideoArea() const;
    bool IsInLabelPicture(const QPoint &point) const;

    // The held record: as loaded until OK writes the drawn rule into it.
    tagTulmo_HumanDectionCfg *const m_pHumanCfg;

    const tagTulmo_HumanDectionCfg &working() const { return m_work; }
    const tagTulmo_HumanDectionAbility &ability() const { return m_ability; }
    QString picturePath() const { return m_picturePath; }
    CPeaInHumanPedLabel *paintLabel() const { return m_pLabel; }
    QRadioButton *cordonButton() const { return m_pCordon; }
    QRadioButton *alertAreaButton() const { return m_pAlertArea; }
    // Codes 0, 1, 2.
    QToolButton *lineButton(int code) const { return code >= 0 && code < 3 ? m_pLineButtons[code] : nullptr; }
    // 3..8 corners.
    QToolButton *polygonButton(int corners) const
    {
        return corners >= 3 && corners <= 8 ? m_pPolygonButtons[corners - 3] : nullptr;
    }
    // Codes 0, 1, 2.
    QToolButton *areaButton(int code) const { return code >= 0 && code < 3 ? m_pAreaButtons[code] : nullptr; }
    QCheckBox *tracesBox() const { return m_pTraces; }
    QCheckBox *showRuleBox() const { return m_pShowRule; }
    QPushButton *okButton() const { return m_pOk; }
    QPushButton *clearButton() const { return m_pClear; }
    QPushButton *cancelButton() const { return m_pCancel; }

signals:
    void getStrRulePea();

public slots:
    void onUpdateCapturePic(QString path);
    void onButtonOK();
    void onButtonCancel();
    void onButtonClear();
    void onChangedCordonStatus();
    void onChangedAlertAreaStatus();
    void onUpdateLineForbidDirectionL() { lineDirection(0); }
    void onUpdateLineForbidDirectionR() { lineDirection(1); }
    void onUpdateLineForbidDirectionD() { lineDirection(2); }
    void onDrawPolygonShape3() { countCoordinate(3); }
    void onDrawPolygonShape4() { countCoordinate(4); }
    void onDrawPolygonShape5() { countCoordinate(5); }
    void onDrawPolygonShape6() { countCoordinate(6); }
    void onDrawPolygonShape7() { countCoordinate(7); }
    void onDrawPolygonShape8() { countCoordinate(8); }
    void onUpdateRectForbidDirectionR() { areaDirection(0); }
    void onUpdateRectForbidDirectionL() { areaDirection(1); }
    void onUpdateRectForbidDirectionD() { areaDirection(2); }

private:
    // The controls and the working copy from the held record.
    void setUp();
    void updateLineSelect();
    void updateAreaSelect();
    void countCoordinate(int corners);
    void lineDirection(int code);
    void areaDirection(int code);
    // The line-direction action for the working line code: 2 and 0 as they are, any other 1.
    void lineDirectionOfRecord();
    void reloadLabel();
    bool linesOffered() const { return (m_ability.line & 1) != 0; }
    bool areasOffered() const { return (m_ability.area & 1) != 0; }

    tagTulmo_HumanDectionCfg m_work = {};
    tagTulmo_HumanDectionAbility m_ability = {};
    QString m_picturePath;
    // The loaded record's own area, as stored.
    int m_rememberedCount = 0;
    tagTulmo_RULE_POINT_S m_rememberedPoints[8] = {};
    // Set by a line-direction action: the next one first takes the line as moved on screen.
    bool m_lineEdited = false;
    // Whether the label was loaded from the working copy since the last load.
    bool m_labelLoaded = false;

    CPeaInHumanPedLabel *m_pLabel;
    QRadioButton *m_pCordon;
    QRadioButton *m_pAlertArea;
    QToolButton *m_pLineButtons[3];
    QToolButton *m_pPolygonButtons[6];
    QToolButton *m_pAreaButtons[3];
    QCheckBox *m_pTraces;
    QCheckBox *m_pShowRule;
    QPushButton *m_pOk;
    QPushButton *m_pClear;
    QPushButton *m_pCancel;
};
