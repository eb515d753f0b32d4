#pragma once
#include <QRect>
#include <QString>

#include "VideoAnalyseRecords.h"
#include "widgets/CBoxDialog.h"

class QPushButton;
class QRadioButton;
class QToolButton;
class CRegulationPaintMyLabel;

// The alert rule of a channel drawn over a captured picture: a cordon line with its forbidden
// crossing direction, or an alert polygon of 3 to 8 corners with the guarded side of its first
// edge. The page loads the rule before each opening and takes it back after getStrRulePea().
class CRegulationPainting : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CRegulationPainting(QWidget *parent = nullptr);
    ~CRegulationPainting() override;

    void setGainDataValue(tagTulmo_PEA_RULE_S *rule);
    // A polygon of n corners: the loaded one back for its own count, else a regular one.
    void countCoordinate(int corners);
    QRect getVideoArea() const;
    bool IsInLabelPicture(const QPoint &point) const;

    // The rule as edited; complete after getStrRulePea().
    const tagTulmo_PEA_RULE_S &rule() const { return m_rule; }
    CRegulationPaintMyLabel *paintLabel() const { return m_pLabel; }
    QRadioButton *cordonButton() const { return m_pCordon; }
    QRadioButton *alertAreaButton() const { return m_pAlertArea; }
    // Left, right, both ways.
    QToolButton *lineButton(int i) const { return i >= 0 && i < 3 ? m_pLineButtons[i] : nullptr; }
    // 3..8 corners.
    QToolButton *polygonButton(int corners) const
    {
        return corners >= 3 && corners <= 8 ? m_pPolygonButtons[corners - 3] : nullptr;
    }
    // Directions 1, 2 and both (0).
    QToolButton *areaButton(int i) const { return i >= 0 && i < 3 ? m_pAreaButtons[i] : nullptr; }
    QPushButton *okButton() const { return m_pOk; }
    QPushButton *clearButton() const { return m_pClear; }
    QPushButton *cancelButton() const { return m_pCancel; }

signals:
    void getStrRulePea();
    void updateCapturePic(QString path);

public slots:
    void onUpdateCapturePic(QString path);
    void onButtonOK();
    void onButtonCancel();
    void onButtonClear();
    void onChangedCordonStatus();
    void onChangedAlertAreaStatus();
    void onUpdateLineForbidDirectionL();
    void onUpdateLineForbidDirectionR();
    void onUpdateLineForbidDirectionD();
    void onUpdateRectForbidDirectionR();
    void onUpdateRectForbidDirectionL();
    void onUpdateRectForbidDirectionD();
    void onDrawPolygonShape3() { countCoordinate(3); }
    void onDrawPolygonShape4() { countCoordinate(4); }
    void onDrawPolygonShape5() { countCoordinate(5); }
    void onDrawPolygonShape6() { countCoordinate(6); }
    void onDrawPolygonShape7() { countCoordinate(7); }
    void onDrawPolygonShape8() { countCoordinate(8); }

private:
    void showLineButtons(bool line);
    void lineDirection(int which);
    void setAreaDirection(int direction);
    void reloadLabel();

    tagTulmo_PEA_RULE_S m_rule = {};
    // The count and points of the last area rule loaded, as stored.
    int m_loadedCount = 0;
    bool m_lineEdited = false;
    QString m_picturePath;
    tagTulmo_RULE_POINT_S m_loadedPoints[8] = {};

    CRegulationPaintMyLabel *m_pLabel;
    QRadioButton *m_pCordon;
    QRadioButton *m_pAlertArea;
    QToolButton *m_pLineButtons[3];
    QToolButton *m_pPolygonButtons[6];
    QToolButton *m_pAreaButtons[3];
    QPushButton *m_pOk;
    QPushButton *m_pClear;
    QPushButton *m_pCancel;
};
