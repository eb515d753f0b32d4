// The dome camera tracking rule dialog: what a load shows, what OK writes back (and leaves
// alone), the cruise line edits, the PTZ order for the shelter picture and the modal chain
// through the shelter dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "TempAppFolder.h"
#include "devconfig/analysis/CDomeCameraPresetPoint.h"
#include "devconfig/analysis/CRegulationDomeCamera.h"
#include "widgets/FancyMessageBox.h"

using tarvik::test::ModalAnswerer;

namespace {

const char kIntervalNotice[] = "The time interval must be more than 5 and less than 120 minutes";

// Every byte marked by its offset, the named fields in range, line 2 empty.
tagTulmo_BCT_RULE_S markedRule()
{
    tagTulmo_BCT_RULE_S rule;
    auto *bytes = reinterpret_cast<unsigned char *>(&rule);
    for (size_t i = 0; i < sizeof rule; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    rule.enable = 1;
    rule.trackType = 1;
    rule.trackSpeed = 1;
    rule.targetSize = 2;
    rule.changedLimit = 7;
    rule.keepWatchPreset = 5;
    rule.presetOverTime = 12;
    rule.cruiseOverTime = 27;
    rule.cruiseLine = 2;
    std::memset(rule.lines[2], 0, sizeof rule.lines[2]);
    return rule;
}

// Presets of slots 0..19 of a line (0 for an empty slot).
std::vector<int> presets(const tagTulmo_BCT_POINT_S *line)
{
    std::vector<int> out;
    for (int s = 0; s < 20; ++s)
        out.push_back(line[s].preset);
    return out;
}

void fill(tagTulmo_BCT_POINT_S *line, std::initializer_list<int> which)
{
    for (int s : which)
        line[s] = {static_cast<signed char>(s + 1), static_cast<signed char>(10 + s)};
}

std::vector<QStringList> rows(const QStandardItemModel *model)
{
    std::vector<QStringList> out;
    for (int r = 0; r < model->rowCount(); ++r)
        out.push_back({model->item(r, 0)->text(), model->item(r, 1)->text(), model->item(r, 2)->text()});
    return out;
}

class DomeTrackingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { FancyMessageBox::Instance()->setText(QString()); }
    void TearDown() override { ModalAnswerer::instance().setDialogHandler(nullptr); }

    void load(tagTulmo_BCT_RULE_S rule, long channel = 3)
    {
        m_rule = rule;
        m_dialog.setGainDomeCameraDataValue(&m_rule, channel, &m_cover);
    }
    QComboBox *combo(const char *name) { return m_dialog.findChild<QComboBox *>(QLatin1String(name)); }
    QLineEdit *interval() { return m_dialog.findChild<QLineEdit *>(QStringLiteral("lineEditTimeInterVal")); }
    void selectRow(int row) { m_dialog.pointTable()->selectRow(row); }
    // OK as the operator presses it; the page copies the rule on the signal.
    tagTulmo_BCT_RULE_S ok()
    {
        QSignalSpy spy(&m_dialog, &CRegulationDomeCamera::getStrRuleBCT);
        m_dialog.okButton()->click();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
        return m_dialog.rule();
    }
    static QString notice() { return FancyMessageBox::Instance()->text(); }

    CRegulationDomeCamera m_dialog;
    tagTulmo_BCT_RULE_S m_rule = {};
    Tulmo_BALLCAMERA_COVER_S m_cover = {};
};

} // namespace

TEST_F(DomeTrackingDialogTest, UntouchedOkGivesTheRecordBack)
{
    tagTulmo_BCT_RULE_S rule = markedRule();
    fill(rule.lines[2], {0, 1, 2});
    load(rule);
    EXPECT_EQ(combo("comboBoxOverTime")->currentText(), QStringLiteral("27"));
    EXPECT_EQ(combo("comboBoxKeepWatch")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(combo("comboBoxChangedLimet")->currentText(), QStringLiteral("7"));
    EXPECT_EQ(combo("comboBoxCruiseLine")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(combo("comboBoxPresetPoint")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(interval()->text(), QStringLiteral("10"));
    const tagTulmo_BCT_RULE_S out = ok();
    EXPECT_EQ(std::memcmp(&out, &rule, sizeof rule), 0);
}

TEST_F(DomeTrackingDialogTest, OverTimeBelongsToTheTypeShown)
{
    struct Case
    {
        int type;
        int switchTo;         // -1: no switch
        int pickBefore;       // an OverTime index picked before the switch, -1 none
        int pickAfter;
        const char *shown;    // after the switch
        int presetOut, cruiseOut;
    };
    const Case cases[] = {
        {0, -1, -1, -1, "12", 12, 27},
        {1, -1, -1, -1, "27", 12, 27},
        {0, -1, 5, -1, "15", 15, 27},
        {1, -1, 5, -1, "15", 12, 15},
        {0, 1, 5, -1, "27", 12, 27},    // the pick before the switch is lost
        {1, 0, -1, 19, "29", 29, 27},
        {0, 1, -1, 0, "10", 12, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " -> " << c.switchTo << " " << c.pickBefore << "/" << c.pickAfter);
        tagTulmo_BCT_RULE_S rule = markedRule();
        rule.trackType = c.type;
        load(rule);
        EXPECT_EQ(combo("comboBoxOverTime")->currentText(), QString::number(c.type == 0 ? 12 : 27));
        EXPECT_EQ(m_dialog.regionalBlockButton()->isHidden(), c.type != 0);
        EXPECT_EQ(m_dialog.pointTable()->isHidden(), c.type == 0);
        if (c.pickBefore >= 0)
            combo("comboBoxOverTime")->setCurrentIndex(c.pickBefore);
        if (c.switchTo >= 0) {
            combo("comboBoxType")->setCurrentIndex(c.switchTo);
            EXPECT_EQ(m_dialog.regionalBlockButton()->isHidden(), c.switchTo != 0);
        }
        if (c.pickAfter >= 0)
            combo("comboBoxOverTime")->setCurrentIndex(c.pickAfter);
        EXPECT_EQ(combo("comboBoxOverTime")->currentText(), QLatin1String(c.shown));
        const tagTulmo_BCT_RULE_S out = ok();
        EXPECT_EQ(out.presetOverTime, c.presetOut);
        EXPECT_EQ(out.cruiseOverTime, c.cruiseOut);
        EXPECT_EQ(out.trackType, c.switchTo >= 0 ? c.switchTo : c.type);
    }
}

TEST_F(DomeTrackingDialogTest, AddingTakesIntervalsOfSixTo119)
{
    struct Case
    {
        const char *typed;
        bool added;
    };
    const Case cases[] = {{"5", false}, {"6", true}, {"119", true}, {"120", false},
                          {"", false},  {"abc", false}, {"-7", false}, {"60", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        FancyMessageBox::Instance()->setText(QString());
        tagTulmo_BCT_RULE_S rule = markedRule();
        fill(rule.lines[2], {0, 1, 2});
        load(rule);
        combo("comboBoxPresetPoint")->setCurrentIndex(7);
        interval()->setText(QLatin1String(c.typed));
        m_dialog.addButton()->click();
        const tagTulmo_BCT_RULE_S &now = m_dialog.rule();
        EXPECT_EQ(notice(), c.added ? QString() : QLatin1String(kIntervalNotice));
        EXPECT_EQ(now.lines[2][3].preset, c.added ? 8 : 0);
        EXPECT_EQ(now.lines[2][3].interval, c.added ? QByteArray(c.typed).toInt() : 0);
        EXPECT_EQ(m_dialog.pointModel()->rowCount(), c.added ? 4 : 3);
    }
}

TEST_F(DomeTrackingDialogTest, FullLineTakesNoMorePoints)
{
    tagTulmo_BCT_RULE_S rule = markedRule();
    for (int s = 0; s < 20; ++s)
        fill(rule.lines[2], {s});
    load(rule);
    interval()->setText(QStringLiteral("30"));
    m_dialog.addButton()->click();
    EXPECT_EQ(notice(), QString());
    EXPECT_EQ(std::memcmp(m_dialog.rule().lines, rule.lines, sizeof rule.lines), 0);
    EXPECT_EQ(m_dialog.pointModel()->rowCount(), 20);
}

TEST_F(DomeTrackingDialogTest, DeletingRemovesTheSlotTheRowNumbers)
{
    struct Case
    {
        const char *name;
        std::vector<int> filled;
        int row;               // -1: no selection
        QStringList numbers;   // the "No." column before the delete
        std::vector<int> after;
    };
    std::vector<int> all;
    QStringList allNumbers;
    for (int s = 0; s < 20; ++s) {
        all.push_back(s);
        allNumbers << QString::number(s + 1);
    }
    std::vector<int> nineteen(all.begin(), all.end() - 1);
    for (int &p : nineteen)
        p += 1;
    nineteen.push_back(0);
    const Case cases[] = {
        {"last row of a full line", all, 19, allNumbers, nineteen},
        {"row 1 of 4", {0, 1, 2, 3}, 1, {"1", "2", "3", "4"}, {1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"row 0 of 4", {0, 1, 2, 3}, 0, {"1", "2", "3", "4"}, {2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"row 1 with gaps", {2, 5, 9}, 1, {"3", "6", "10"}, {0, 0, 3, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"row 0 with gaps", {2, 5, 9}, 0, {"3", "6", "10"}, {0, 0, 0, 0, 6, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no selection", {2, 5, 9}, -1, {"3", "6", "10"}, {0, 0, 3, 0, 0, 6, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tagTulmo_BCT_RULE_S rule = markedRule();
        for (int s : c.filled)
            fill(rule.lines[2], {s});
        load(rule);
        QStringList numbers;
        for (const QStringList &row : rows(m_dialog.pointModel()))
            numbers << row[0];
        EXPECT_EQ(numbers, c.numbers);
        m_dialog.pointTable()->clearSelection();
        if (c.row >= 0)
            selectRow(c.row);
        m_dialog.deleteButton()->click();
        const tagTulmo_BCT_RULE_S out = ok();
        EXPECT_EQ(presets(out.lines[2]), c.after);
        EXPECT_EQ(out.lines[2][19].interval, c.row >= 0 ? 0 : rule.lines[2][19].interval);
        for (int s = 0; s < 20; ++s) {
            if (out.lines[2][s].preset != 0)
                EXPECT_EQ(out.lines[2][s].interval, out.lines[2][s].preset + 9) << "slot " << s;
        }
        EXPECT_EQ(std::memcmp(out.lines[3], rule.lines[3], sizeof rule.lines[3]), 0);
        EXPECT_EQ(m_dialog.pointModel()->rowCount(), int(c.filled.size()) - (c.row >= 0));
    }
}

TEST_F(DomeTrackingDialogTest, PresetComboMakesSlotZeroAPoint)
{
    tagTulmo_BCT_RULE_S rule = markedRule();
    load(rule);
    EXPECT_EQ(combo("comboBoxPresetPoint")->currentIndex(), -1);
    EXPECT_EQ(interval()->text(), QStringLiteral("0"));
    combo("comboBoxPresetPoint")->setCurrentIndex(4);
    EXPECT_EQ(m_dialog.rule().lines[2][0].preset, 5);
    EXPECT_EQ(m_dialog.rule().lines[2][0].interval, 0);
    EXPECT_EQ(m_dialog.pointModel()->rowCount(), 0);
    interval()->setText(QStringLiteral("30"));
    m_dialog.addButton()->click();
    EXPECT_EQ(rows(m_dialog.pointModel()),
              (std::vector<QStringList>{{"1", "5", "0"}, {"2", "5", "30"}}));
    // Another line keeps the edits, and the combos their contents.
    combo("comboBoxCruiseLine")->setCurrentIndex(4);
    EXPECT_EQ(m_dialog.currentLine(), 4);
    EXPECT_EQ(interval()->text(), QStringLiteral("30"));
    const tagTulmo_BCT_RULE_S out = ok();
    EXPECT_EQ(out.cruiseLine, 4);
    EXPECT_EQ(presets(out.lines[2])[1], 5);
    EXPECT_EQ(out.lines[2][1].interval, 30);
}

TEST_F(DomeTrackingDialogTest, StoredValuesWithoutAnItemComeBackUnlessPicked)
{
    using Put = std::function<void(tagTulmo_BCT_RULE_S &, int)>;
    struct Case
    {
        const char *name;
        Put put;
        int stored;
        const char *combo;
        int pick;
        int picked;
    };
    const Case cases[] = {
        {"changed limit", [](auto &r, int v) { r.changedLimit = v; }, 0, "comboBoxChangedLimet", 3, 4},
        {"over time", [](auto &r, int v) { r.cruiseOverTime = v; }, 35, "comboBoxOverTime", 0, 10},
        {"keep-watch", [](auto &r, int v) { r.keepWatchPreset = v; }, 40, "comboBoxKeepWatch", 1, 2},
        {"speed", [](auto &r, int v) { r.trackSpeed = v; }, 5, "comboBoxTrackSpeed", 2, 2},
        {"target size", [](auto &r, int v) { r.targetSize = v; }, -1, "comboBoxTargetSize", 0, 0},
        {"type", [](auto &r, int v) { r.trackType = v; }, 3, "comboBoxType", 1, 1},
        {"slot-0 preset", [](auto &r, int v) { r.lines[2][0].preset = static_cast<signed char>(v); }, 40,
         "comboBoxPresetPoint", 2, 3},
    };
    for (const Case &c : cases) {
        for (bool pick : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << " " << c.stored << (pick ? ", picked" : ", untouched"));
            tagTulmo_BCT_RULE_S rule = markedRule();
            fill(rule.lines[2], {0, 1});
            c.put(rule, c.stored);
            load(rule);
            EXPECT_EQ(combo(c.combo)->currentIndex(), -1);
            if (pick)
                combo(c.combo)->setCurrentIndex(c.pick);
            tagTulmo_BCT_RULE_S expected = rule;
            if (pick)
                c.put(expected, c.picked);
            const tagTulmo_BCT_RULE_S out = ok();
            EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
        }
    }
}

TEST_F(DomeTrackingDialogTest, LineOutsideTheSixIsLeftAlone)
{
    for (int line : {7, -1, 6}) {
        SCOPED_TRACE(line);
        tagTulmo_BCT_RULE_S rule = markedRule();
        rule.cruiseLine = line;
        load(rule);
        EXPECT_EQ(m_dialog.currentLine(), -1);
        EXPECT_EQ(combo("comboBoxCruiseLine")->currentIndex(), -1);
        EXPECT_EQ(combo("comboBoxPresetPoint")->currentIndex(), -1);
        EXPECT_EQ(m_dialog.pointModel()->rowCount(), 0);
        for (QWidget *w : std::initializer_list<QWidget *>{combo("comboBoxCruiseLine"), combo("comboBoxPresetPoint"),
                                                           interval(), m_dialog.pointTable(), m_dialog.addButton(),
                                                           m_dialog.deleteButton()})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Even driven directly, the slots touch no line.
        interval()->setText(QStringLiteral("30"));
        m_dialog.onAddPresetPoint();
        m_dialog.onComboBoxPresetChanged(3);
        m_dialog.onDeletaDataRow();
        const tagTulmo_BCT_RULE_S out = ok();
        EXPECT_EQ(out.cruiseLine, line);
        EXPECT_EQ(std::memcmp(&out, &rule, sizeof out), 0);

        // The next load with a line in range brings the controls back.
        rule.cruiseLine = 1;
        load(rule);
        EXPECT_TRUE(m_dialog.addButton()->isEnabled());
        EXPECT_EQ(m_dialog.currentLine(), 1);
    }
}

TEST_F(DomeTrackingDialogTest, PtzOrderCarriesWhatIsChosenAtThePress)
{
    QSignalSpy orders(&m_dialog, &CRegulationDomeCamera::ptzControllOrder);
    int ordersWhenShelterOpened = -1;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        if (modal != m_dialog.presetPointDialog())
            return false;
        ordersWhenShelterOpened = orders.count();
        m_dialog.presetPointDialog()->reject();
        return true;
    });
    struct Case
    {
        int storedPreset, storedSpeed;
        int pickPreset, pickSpeed;   // -1: left as loaded
        QList<QVariant> order;
    };
    const Case cases[] = {
        {5, 1, -1, -1, {19, 5, 3, 2, 4}},
        {5, 1, 9, 2, {19, 10, 3, 3, 4}},
        {32, 0, 0, -1, {19, 1, 3, 1, 4}},
        {40, 5, -1, -1, {19, 40, 3, 6, 4}},   // no selection: the stored ones
        {40, 5, 31, 0, {19, 32, 3, 1, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.storedPreset << "/" << c.storedSpeed);
        tagTulmo_BCT_RULE_S rule = markedRule();
        rule.trackType = 0;
        rule.keepWatchPreset = c.storedPreset;
        rule.trackSpeed = c.storedSpeed;
        load(rule);
        if (c.pickPreset >= 0)
            combo("comboBoxKeepWatch")->setCurrentIndex(c.pickPreset);
        if (c.pickSpeed >= 0)
            combo("comboBoxTrackSpeed")->setCurrentIndex(c.pickSpeed);
        orders.clear();
        ordersWhenShelterOpened = -1;
        m_dialog.regionalBlockButton()->click();
        ASSERT_EQ(orders.count(), 1);
        EXPECT_EQ(orders.first(), c.order);
        EXPECT_EQ(ordersWhenShelterOpened, 1);
        // Cancel in the shelter dialog leaves the areas as they came.
        EXPECT_EQ(std::memcmp(&m_dialog.cover(), &m_cover, sizeof m_cover), 0);
    }
}

TEST_F(DomeTrackingDialogTest, ShelterAreasTravelThroughBothOks)
{
    tarvik::test::TempAppFolder folder;
    QImage shot(704, 576, QImage::Format_RGB32);
    shot.fill(QColor(90, 60, 30));
    const QString path = folder.filePath(QStringLiteral("bct.png"));
    ASSERT_TRUE(shot.save(path));

    m_cover.enable = 1;
    for (int &flag : m_cover.flag)
        flag = 2;
    tagTulmo_BCT_RULE_S rule = markedRule();
    rule.trackType = 0;
    load(rule, 5);

    CDomeCameraPresetPoint *shelter = m_dialog.presetPointDialog();
    QSignalSpy orders(&m_dialog, &CRegulationDomeCamera::ptzControllOrder);
    QSignalSpy saved(&m_dialog, &CRegulationDomeCamera::getStrRuleBCT);
    bool pressed = false, shelterDone = false, pictureSeen = false;
    ModalAnswerer::instance().setDialogHandler([&](QWidget *modal) {
        if (modal == &m_dialog && !pressed) {
            pressed = true;
            // A click from inside the answerer's poll would hold its timer for the nested loop.
            QTimer::singleShot(0, m_dialog.regionalBlockButton(), &QPushButton::click);
            return true;
        }
        if (modal == shelter && !shelterDone) {
            shelterDone = true;
            // The frame answers the PTZ order with the picture while the shelter dialog is open.
            emit m_dialog.updateCapturePic(path);
            pictureSeen = !shelter->pictureLabel()->pixmap(Qt::ReturnByValue).isNull();
            shelter->addButton()->click();
            shelter->okButton()->click();
            return true;
        }
        if (modal == &m_dialog && shelterDone)
            m_dialog.okButton()->click();
        // Until the shelter dialog is up, the tracking dialog waits as the operator would.
        return modal == &m_dialog;
    });
    EXPECT_EQ(m_dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(shelterDone);
    EXPECT_TRUE(pictureSeen);
    ASSERT_EQ(orders.count(), 1);
    EXPECT_EQ(orders.first().at(2).toInt(), 5);
    ASSERT_EQ(saved.count(), 1);
    const Tulmo_BALLCAMERA_COVER_S &out = m_dialog.cover();
    EXPECT_EQ(out.enable, 1);
    EXPECT_EQ(out.flag[0], 1);
    EXPECT_EQ((std::vector<int>{out.area[0].x, out.area[0].y, out.area[0].width, out.area[0].height}),
              (std::vector<int>{0, 0, 983, 1872}));
    EXPECT_EQ(out.flag[1], 2);
    EXPECT_EQ(std::memcmp(&m_dialog.rule(), &rule, sizeof rule), 0);
}
