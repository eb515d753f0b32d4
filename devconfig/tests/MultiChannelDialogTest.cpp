// The remote-preview dialog: lists from the device's masks and budget, the bit rate worked out
// here, the Enable switch, and what OK and Cancel give back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/encode/CMultiChannelConfig.h"
#include "ui_CMultiChannelConfig.h"

using tarvik::test::ModalAnswerer;
using tarvik::test::TempAppFolder;

namespace {

// One number serves three purposes: the value stored in the record, the bit in the ability's
// resolution mask, and the row in the bit rate tables. It is not the position in the combo box,
// where 720P can be entry 5.
constexpr int D1 = 0, HD1 = 1, BCIF = 2, CIF = 3, QCIF = 4, P720 = 11, P1080 = 14;

// Bits must lie in 0 to 31. As an example, {0, 5, 7, 8} gives 1 + 32 + 128 + 256 = 417.
unsigned int maskOf(std::initializer_list<int> bits)
{
    unsigned int m = 0;
    for (int b : bits)
        m |= 1u << b;
    return m;
}

// Quality counts from 1, so 4 is the fourth list entry, "Good", and column 3 of a rate table. The
// 77, the 5 and the bit rate of 777 are marks: the first two must survive the dialog unchanged,
// and 777 staying in place shows that no rate was computed.
SDK_MultiChannelEncode settings(int codec, int resolution, int quality, int fps, int gop = 2, bool on = true)
{
    SDK_MultiChannelEncode s{};
    s.codec = codec;
    s.resolution = resolution;
    s.reserved8 = 77;
    s.quality = quality;
    s.frameRate = fps;
    s.bitRate = 777;
    s.gop = gop;
    s.enable = on ? 1 : 0;
    s.reserved29[0] = 5;
    return s;
}

// The budget is in pixels per second: 2073600 x 25, used in many tests, is exactly 1920 x 1080 at
// 25 frames. The default codec bits 7 and 8 appear in the list as H.264 and H.265.
SDK_MultiChannelEncodeAbility ability(unsigned int budget,
                                      unsigned int resolutions = maskOf({D1, HD1, BCIF, CIF, QCIF, P720, P1080}),
                                      unsigned int codecs = maskOf({7, 8}))
{
    SDK_MultiChannelEncodeAbility a{};
    a.codecMask = codecs;
    a.pixelBudget = budget;
    a.resolutionMask = resolutions;
    return a;
}

QStringList texts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList rates(int upTo)
{
    QStringList out;
    for (int n = 1; n <= upTo; ++n)
        out << QString::number(n);
    return out;
}

class MultiChannelDialogTest : public ::testing::Test
{
protected:
    // Opens the dialog on the records as the stream tab does before its modal run.
    Ui::CMultiChannelConfig *open(const SDK_MultiChannelEncode &s, const SDK_MultiChannelEncodeAbility &a,
                                  int standard = 0, bool low = false, bool fisheye = false, bool h265x = false)
    {
        // The records go in before the lists are built from them, and the window is shown last.
        // Tests that open more than once hide the dialog in between, so that each opening is a
        // real show.
        m_dialog.setRecords(s, a);
        m_dialog.InitResolutoinData(standard, low, fisheye, h265x);
        m_dialog.show();
        return m_dialog.form();
    }

    // Declared before the dialog, so the folder exists when the dialog is built and is removed
    // after it is gone.
    TempAppFolder m_folder;
    CMultiChannelConfig m_dialog;
};

} // namespace

TEST_F(MultiChannelDialogTest, ListsFollowTheMasksAndTheBudget)
{
    struct Case
    {
        const char *what;
        int standard;
        // Decides which resolutions are listed: 220000 leaves out D1 (704 x 576 = 405504) but
        // keeps HD1 and BCIF, both 202752 pixels. When it does not cover one frame of the stored
        // resolution, the stored resolution becomes the bound, as with a budget of 0.
        unsigned int budget;
        int resolution;
        int fps;
        QStringList resolutions;
        QString shown;
        // The budget divided by the frame size, capped at 25 for standard 0 and at 30 for standard
        // 1. For CIF, 352 x 288 = 101376 pixels: 1000000 gives 9 rates and 220000 gives 2.
        int rateCount;
        // A stored rate beyond the end of the list is shown as the last entry: 5 becomes 2 in the
        // second case.
        QString rateShown;
    } const cases[] = {
        {"a budget up to 720P", 0, 1000000, CIF, 5, {"D1", "HD1", "BCIF", "CIF", "QCIF", "720P"}, "CIF", 9, "5"},
        {"HD1 bounds its tie with BCIF", 0, 220000, CIF, 5, {"HD1", "BCIF", "CIF", "QCIF"}, "CIF", 2, "2"},
        {"a budget of 0 bounds by the stored resolution", 1, 0, P720, 30, {"D1", "HD1", "BCIF", "CIF", "QCIF", "720P"},
         "720P", 30, "30"},
        {"a budget below one frame bounds as a budget of 0", 0, 1000, CIF, 12, {"CIF", "QCIF"}, "CIF", 25, "12"},
        {"25 of 30 under NTSC", 1, 2073600 * 30, P1080, 25, {"D1", "HD1", "BCIF", "CIF", "QCIF", "720P", "1080P"},
         "1080P", 30, "25"},
        {"a stored 30 under PAL shows the last rate", 0, 2073600 * 30, P1080, 30,
         {"D1", "HD1", "BCIF", "CIF", "QCIF", "720P", "1080P"}, "1080P", 25, "25"},
    };
    for (const Case &c : cases) {
        Ui::CMultiChannelConfig *ui = open(settings(7, c.resolution, 4, c.fps), ability(c.budget), c.standard);
        EXPECT_EQ(texts(ui->comboBoxCompression), QStringList({"H.264", "H.265"})) << c.what;
        EXPECT_EQ(texts(ui->comboBoxResolution), c.resolutions) << c.what;
        EXPECT_EQ(ui->comboBoxResolution->currentText(), c.shown) << c.what;
        EXPECT_EQ(texts(ui->comboBoxFrameRate), rates(c.rateCount)) << c.what;
        EXPECT_EQ(ui->comboBoxFrameRate->currentText(), c.rateShown) << c.what;
        EXPECT_EQ(ui->comboBoxQuality->currentText(), QStringLiteral("Good")) << c.what;
        // Building the lists must not write the clamped rate back into the record. In the second
        // case the box shows 2 while the settings keep 5.
        EXPECT_EQ(m_dialog.settings().frameRate, c.fps) << c.what << ": the stored rate stays";
        m_dialog.hide();
    }
}

TEST_F(MultiChannelDialogTest, TheCodecMaskAndTheOtherNameOfCodecSeven)
{
    Ui::CMultiChannelConfig *ui = open(settings(8, D1, 3, 25), ability(0, maskOf({D1}), maskOf({0, 5, 7, 8})), 0,
                                       false, false, true);
    // Entries follow the bit order of the mask. The last flag given to open() renames codec 7 from
    // H.264 to H.265X; the codec number behind it is the same.
    EXPECT_EQ(texts(ui->comboBoxCompression), QStringList({"DIVX MPEG4", "MJPG", "H.265X", "H.265"}));
    EXPECT_EQ(ui->comboBoxCompression->currentText(), QStringLiteral("H.265"));
    // Quality 3 reads column 2, and 25 frames take the table value as it stands.
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QString::number(H265_STREAM_CODE_VALUE[D1][2]));
    EXPECT_FALSE(ui->comboBoxBitRate->isEnabled());
    // The box holds nothing but the computed rate, so it serves as a display and not as a choice.
    EXPECT_EQ(ui->comboBoxBitRate->count(), 1);
}

TEST_F(MultiChannelDialogTest, ChoosingH265SwitchesTheTableAtOnce)
{
    Ui::CMultiChannelConfig *ui = open(settings(7, P1080, 4, 12), ability(2073600 * 25));
    // The table rate of 4096 is scaled down for 12 frames: 4096 x 33 / 59 is 2290 in whole
    // numbers. The H.265 value below uses the same factor, 2662 x 33 / 59 = 1488.
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QStringLiteral("2290"));
    // Looked up by codec number, because the position in the list depends on the mask: 8 is entry
    // 1 here. Setting the index from code emits the same change signal as a user's choice, which
    // is what makes the dialog recompute.
    ui->comboBoxCompression->setCurrentIndex(ui->comboBoxCompression->findData(8));
    EXPECT_EQ(m_dialog.settings().codec, 8);
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QString::number(2662 * 33 / 59));
    EXPECT_EQ(m_dialog.settings().bitRate, 2662 * 33 / 59);
    ui->comboBoxCompression->setCurrentIndex(ui->comboBoxCompression->findData(7));
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QStringLiteral("2290"));
    // The list starts at 1, so index 24 is 25 frames, the rate at which the table value applies
    // unscaled.
    ui->comboBoxFrameRate->setCurrentIndex(24);
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QStringLiteral("4096"));
    ui->comboBoxQuality->setCurrentIndex(5);
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QStringLiteral("8192"));
    m_dialog.hide();

    // The ability tables win over the compression.
    ui = open(settings(8, P720, 4, 25), ability(2073600 * 25), 0, false, true);
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QString::number(FISHEYE_STREAM_CODE_VALUE[P720][3]));
    m_dialog.hide();
    // With both flags set, the low bit rate table wins over the fisheye one.
    ui = open(settings(8, P720, 4, 25), ability(2073600 * 25), 0, true, true);
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QString::number(LOWBITRATE_STREAM_CODE_VALUE[P720][3]));
}

TEST_F(MultiChannelDialogTest, APickedResolutionIsTheEntryTheListShows)
{
    // Without a budget the list is bounded by the resolution stored at the show, also after
    // another pick.
    Ui::CMultiChannelConfig *ui = open(settings(7, P1080, 4, 25), ability(0));
    // Taken once and used for both picks. Had picking CIF rebuilt the list with CIF as its new
    // bound, 720P would be gone and the second index would point nowhere.
    const QStringList shown = texts(ui->comboBoxResolution);
    ui->comboBoxResolution->setCurrentIndex(shown.indexOf("CIF"));
    EXPECT_EQ(m_dialog.settings().resolution, CIF);
    ui->comboBoxResolution->setCurrentIndex(shown.indexOf("720P"));
    EXPECT_EQ(m_dialog.settings().resolution, P720);
    EXPECT_EQ(m_dialog.settings().bitRate, STREAM_CODE_VALUE[P720][3]);
    // The rates were worked out for the resolution at the show; a later pick changes the bit rate
    // but leaves this list alone.
    EXPECT_EQ(texts(ui->comboBoxFrameRate), rates(25)) << "the rate list is not rebuilt";
}

TEST_F(MultiChannelDialogTest, StoredValuesOutsideTheTablesKeepTheStoredBitRate)
{
    struct Case
    {
        const char *what;
        // One value at a time is off the tables: quality runs from 1 to 6, so 0 and 9 fall on
        // either side of it, and the resolution is tried both above the range and below zero.
        SDK_MultiChannelEncode stored;
    } const cases[] = {
        {"quality 9", settings(7, CIF, 9, 25)},
        {"quality 0", settings(7, CIF, 0, 25)},
        {"resolution 40", settings(7, 40, 4, 25)},
        {"resolution -1", settings(7, -1, 4, 25)},
        {"compression 12", settings(12, CIF, 4, 25)},
    };
    for (const Case &c : cases) {
        Ui::CMultiChannelConfig *ui = open(c.stored, ability(2073600 * 25));
        EXPECT_EQ(ui->comboBoxBitRate->currentText(), QStringLiteral("777")) << c.what;
        EXPECT_EQ(m_dialog.settings().bitRate, 777) << c.what;
        m_dialog.hide();
    }
    // A resolution the table lacks offers what the mask allows; a valid pick computes again.
    Ui::CMultiChannelConfig *ui = open(settings(7, 40, 4, 25), ability(2073600 * 25));
    EXPECT_EQ(texts(ui->comboBoxResolution), QStringList({"D1", "HD1", "BCIF", "CIF", "QCIF", "720P", "1080P"}));
    // Position 3 matches the number of CIF here because the mask has all of bits 0 to 3. In the
    // mask of another device the two could differ.
    ui->comboBoxResolution->setCurrentIndex(3);
    EXPECT_EQ(m_dialog.settings().resolution, CIF);
    EXPECT_EQ(ui->comboBoxBitRate->currentText(), QString::number(STREAM_CODE_VALUE[CIF][3]));
}

TEST_F(MultiChannelDialogTest, UncheckingEnableGreysTheSettingsAndOkStoresOff)
{
    Ui::CMultiChannelConfig *ui = open(settings(7, CIF, 4, 25), ability(2073600 * 25));
    ASSERT_TRUE(ui->checkBoxEnable->isChecked());
    ui->checkBoxEnable->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ui->comboBoxCompression, ui->comboBoxResolution,
                                                      ui->comboBoxFrameRate, ui->comboBoxQuality, ui->label,
                                                      ui->label_2, ui->label_3, ui->label_4, ui->label_5})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // The greying stops short of the buttons and the switch: without them the off state could not
    // be stored or undone.
    EXPECT_TRUE(ui->btnOK->isEnabled());
    EXPECT_TRUE(ui->btnCancel->isEnabled());
    EXPECT_TRUE(ui->checkBoxEnable->isEnabled());
    EXPECT_FALSE(ui->comboBoxBitRate->isEnabled());
    ui->btnOK->click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.settings().enable, 0);

    // The form outlives the accepted dialog, so the same object can show that the switch brings
    // the boxes back.
    ui->checkBoxEnable->setChecked(true);
    EXPECT_TRUE(ui->comboBoxQuality->isEnabled());
    EXPECT_FALSE(ui->comboBoxBitRate->isEnabled()) << "never editable";
}

TEST_F(MultiChannelDialogTest, OkGivesTheEditsBackAndCancelKeepsTheOwnersRecord)
{
    ModalAnswerer::instance().start();
    for (bool ok : {true, false}) {
        // Starts with Enable off, so the handler's tick is a real change, and with a gop the
        // dialog offers no box for.
        SDK_MultiChannelEncode owner = settings(7, CIF, 4, 25, 30, false);
        const SDK_MultiChannelEncode kept = owner;
        m_dialog.setRecords(owner, ability(2073600 * 25));
        m_dialog.InitResolutoinData(0, false, false, false);
        // Has to be set before exec(), which does not return until the dialog is closed. Returning
        // false leaves any widget that is not this dialog alone.
        ModalAnswerer::instance().setDialogHandler([ok](QWidget *w) {
            auto *d = qobject_cast<CMultiChannelConfig *>(w);
            if (!d)
                return false;
            d->form()->checkBoxEnable->setChecked(true);
            d->form()->comboBoxQuality->setCurrentIndex(5);
            // Found by text, as the position depends on mask and budget.
            d->form()->comboBoxResolution->setCurrentIndex(d->form()->comboBoxResolution->findText("720P"));
            (ok ? d->form()->btnOK : d->form()->btnCancel)->click();
            return true;
        });
        const int result = m_dialog.exec();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        // This is the caller's side of the bargain: the dialog edits its own copy, and the owner
        // takes it over only on a result of 1. The second pass reuses the dialog just edited, so
        // setRecords() also has to replace everything left from the first.
        if (result == 1)
            owner = m_dialog.settings();
        if (ok) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(owner.quality, 6);
            EXPECT_EQ(owner.resolution, P720);
            EXPECT_EQ(owner.bitRate, STREAM_CODE_VALUE[P720][5]);
            EXPECT_EQ(owner.enable, 1);
            EXPECT_EQ(owner.reserved8, 77) << "bytes the dialog does not use pass through";
            EXPECT_EQ(owner.reserved29[0], 5);
            EXPECT_EQ(owner.gop, 30);
        } else {
            EXPECT_EQ(result, 0);
            // Compares every byte, so a write straight into the owner's record would show even in
            // a reserved field.
            EXPECT_EQ(std::memcmp(&owner, &kept, sizeof(owner)), 0);
        }
    }
}

TEST_F(MultiChannelDialogTest, ItsFrameNamesAndLook)
{
    // Must come before the dialog is built, and the test therefore uses a dialog of its own: the
    // fixture's member was already constructed without this skin.
    tarvik::test::RealSkin skin(m_folder);
    CMultiChannelConfig dialog;
    Ui::CMultiChannelConfig *ui = dialog.form();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CMultiChannelConfig"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Remote Preview"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    // Both buttons carry the same object name, so a search by name cannot tell them apart; the
    // tests reach them through the form.
    EXPECT_EQ(ui->btnOK->objectName(), QStringLiteral("CommonToolButton"));
    EXPECT_EQ(ui->btnCancel->objectName(), QStringLiteral("CommonToolButton"));
    EXPECT_EQ(texts(ui->comboBoxQuality), QStringList({"Worst", "Worse", "General", "Good", "Better", "Best"}));
    dialog.setRecords(settings(7, P1080, 4, 12), ability(2073600 * 25));
    dialog.InitResolutoinData(0, false, false, false);
    dialog.show();
    // Lets the pending layout and style events run, since the widths measured next are not settled
    // straight after show().
    QApplication::processEvents();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->btnOK, ui->btnCancel})
        EXPECT_GE(w->width(), 80);
    for (QComboBox *box : dialog.findChildren<QComboBox *>())
        EXPECT_GE(box->width(), 100) << box->objectName().toStdString();
    // A label narrower than its size hint would have its text cut off.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    tarvik::test::saveShot(dialog.grab(), "multi-channel-dialog.png");
    ui->checkBoxEnable->setChecked(false);
    tarvik::test::saveShot(dialog.grab(), "multi-channel-dialog-off.png");
}
