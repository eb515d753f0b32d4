#pragma once
#include <QRect>
#include <QString>

#include "VideoAnalyseRecords.h"
#include "widgets/CBoxDialog.h"

class QPushButton;
class QRadioButton;
class QToolButton;
class CRuleGoodsMyLabel;

// The goods rule of a channel drawn over a captured picture: one of three kinds (goods
// stranded, moved or stolen, illegal parking) and its watched polygon of 4 to 8 corners. The
// page loads the rule before each opening and takes it back after getStrPuleOSC(): the three
// enable flags and the parameters of the first enabled kind, whose polygon OK has written.
class CRegulationGoods : public CBoxDialog
{
    Q_OBJECT
public:
    // A goods ability of this value or more offers illegal parking.
    static constexpr int ParkingAbility = 4;

    explicit CRegulationGoods(QWidget *parent = nullptr);
    ~CRegulationGoods() override;

    // Loads a rule (nothing for a null one) with the channel's goods ability value.
    void setGainGoodsDataValue(tagTulmo_OSC_RULE_S *rule, int goodsAbility);
    // A polygon of n corners: the loaded one back for its own count, else a regular one.
    void countCoordinate(int corners);

    // The rule as edited; complete after getStrPuleOSC().
    const tagTulmo_OSC_RULE_S &rule() const { return m_rule; }
    // The parameters the label was last loaded from.
    const tagTulmo_URP_OSC_RULE_PARA_S &workingParameters() const { return m_work; }
    CRuleGoodsMyLabel *goodsLabel() const { return m_pLabel; }
    QRadioButton *kindButton(int kind) const { return kind >= 0 && kind < OscKinds ? m_pKinds[kind] : nullptr; }
    // 4..8 corners.
    QToolButton *shapeButton(int corners) const
    {
        return corners >= 4 && corners <= 8 ? m_pShapes[corners - 4] : nullptr;
    }
    QPushButton *okButton() const { return m_pOk; }
    QPushButton *clearButton() const { return m_pClear; }
    QPushButton *cancelButton() const { return m_pCancel; }
    QString picturePath() const { return m_picturePath; }

signals:
    void getStrPuleOSC();
    void returnToMainPanel();
    void updateCapturePic(QString path);

public slots:
    void onDrawPolygonShape4() { countCoordinate(4); }
    void onDrawPolygonShape5() { countCoordinate(5); }
    void onDrawPolygonShape6() { countCoordinate(6); }
    void onDrawPolygonShape7() { countCoordinate(7); }
    void onDrawPolygonShape8() { countCoordinate(8); }
    void onChangedGoodsStrabdedStatus() { switchKind(OscStranded); }
    void onChangedMoveStolenStatus() { switchKind(OscStolen); }
    void onChangedIllegalParkStatus() { switchKind(OscParking); }
    void onButtonClear();
    void onUpdateGoodsCapturePic(QString path);
    void onButtonOK();
    void onButtonCancel();

private:
    QRect pictureRect() const;
    void reloadLabel();
    // The kind whose button is checked, else -1.
    int checkedKind() const;
    int firstEnabledKind() const;
    // The flags from the buttons; a parking flag no button shows stays as loaded.
    void takeFlags();
    // The working polygon and the saved one become the kind's own, as stored.
    void takeKind(int kind);
    void switchKind(int kind);

    tagTulmo_OSC_RULE_S m_rule = {};
    tagTulmo_URP_OSC_RULE_PARA_S m_work = {};
    // The kind the working polygon belongs to, -1 none since the last load.
    int m_workKind = -1;
    // Whether the label's polygon was loaded from the working one since then.
    bool m_labelLoaded = false;
    bool m_parkingOffered = false;
    int m_savedCount = 0;
    tagTulmo_RULE_POINT_S m_savedPoints[8] = {};
    QString m_picturePath;

    CRuleGoodsMyLabel *m_pLabel;
    QRadioButton *m_pKinds[OscKinds];
    QToolButton *m_pShapes[5];
    QPushButton *m_pOk;
    QPushButton *m_pClear;
    QPushButton *m_pCancel;
};
