// The OSD line dialog: the width budget of its line edits, and what OK writes into the block.
#include <QGridLayout>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

#include "ModalAnswerer.h"
#include "SkinShots.h"
#include "TempAppFolder.h"
#include "devconfig/record/COSDInfoLineEdit.h"
#include "devconfig/record/COsdInfoDlg.h"
#include "ui_COsdInfoDlg.h"

using tarvik::test::ModalAnswerer;

namespace {

// The character lies in the range that costs two in the line edit and takes three bytes in UTF-8,
// so n of them spend 2n of the budget and 3n bytes of a stored line: 16 fill a budget of 32 and
// take 48 bytes.
QString ideographs(int n)
{
    return QString::fromUtf8("通").repeated(n);
}

// Every byte of the block a marker of its offset; channel 2's lines hold short texts.
std::unique_ptr<tagTulmo_OSDInfoConfigAll> markedBlock()
{
    auto all = std::make_unique<tagTulmo_OSDInfoConfigAll>();
    auto *bytes = reinterpret_cast<unsigned char *>(all.get());
    // Seven is odd, so the pattern runs through all 256 byte values before it repeats and
    // neighbouring bytes differ. A stray run of one value or a shifted copy therefore shows in a
    // memcmp.
    for (size_t i = 0; i < sizeof *all; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    for (int k = 0; k < 4; ++k)
        std::memcpy(all->channels[2].lines[k], QByteArray("line " + QByteArray::number(k + 1)).constData(), 7);
    return all;
}

} // namespace

// The budget counts UTF-16 units, and U+4E00 to U+9FA5 cost two. 15 ideographs and a letter spend
// 31, so one more ideograph would make 33 and is dropped. A surrogate pair stays or goes as a
// whole: 31 letters and a smile leave 31 letters, not half a pair.
TEST(OsdLineDialogTest, TheFilterCutsTextToItsBudget)
{
    const QString smile = QString::fromUtf8("😀");   // two code units, one each
    struct Case
    {
        const char *name;
        QString typed;
        QString kept;
    };
    const Case cases[] = {
        {"31 units, then an ideograph", QString(31, 'a') + ideographs(1), QString(31, 'a')},
        {"31 units, then a letter", QString(31, 'a') + "b", QString(31, 'a') + "b"},
        {"16 ideographs", ideographs(16), ideographs(16)},
        {"16 ideographs, then a letter", ideographs(16) + "a", ideographs(16)},
        {"16 ideographs, then an ideograph", ideographs(17), ideographs(16)},
        {"15 ideographs, a letter, an ideograph", ideographs(15) + "a" + ideographs(1), ideographs(15) + "a"},
        {"15 ideographs and two letters", ideographs(15) + "ab", ideographs(15) + "ab"},
        {"a pasted long text", QString(40, 'z'), QString(32, 'z')},
        {"U+4E00 and U+9FA5 cost two", QString(15, QChar(0x4E00)) + QChar(0x9FA5) + "x",
         QString(15, QChar(0x4E00)) + QChar(0x9FA5)},
        {"U+4DFF and U+9FA6 cost one", QString(16, QChar(0x4DFF)) + QString(16, QChar(0x9FA6)) + "x",
         QString(16, QChar(0x4DFF)) + QString(16, QChar(0x9FA6))},
        {"a pair that fits", QString(30, 'a') + smile, QString(30, 'a') + smile},
        {"a pair across the budget's end", QString(31, 'a') + smile, QString(31, 'a')},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        COSDInfoLineEdit edit(nullptr, 32);
        edit.setText(c.typed);
        EXPECT_EQ(edit.text(), c.kept);
        // Typing what was cut again at the end cuts it again.
        if (c.kept != c.typed) {
            // In each case that is cut, the kept text is the beginning of the typed one, so mid()
            // yields exactly the part that did not fit.
            edit.insert(c.typed.mid(c.kept.size()));
            EXPECT_EQ(edit.text(), c.kept);
        }
    }
}

TEST(OsdLineDialogTest, OkWritesOnlyTheChannelsFourLines)
{
    tarvik::test::TempAppFolder app;
    auto all = markedBlock();
    const auto before = std::make_unique<tagTulmo_OSDInfoConfigAll>(*all);
    COsdInfoDlg dialog;
    dialog.initData(4, 2, all.get());
    // This has to be fatal: the loops below index four edits without a check.
    ASSERT_EQ(dialog.edits().size(), 4);
    for (int k = 0; k < 4; ++k) {
        int row, column, rows, columns;
        dialog.form()->gridLayout->getItemPosition(dialog.form()->gridLayout->indexOf(dialog.edits()[k]), &row,
                                                   &column, &rows, &columns);
        EXPECT_EQ(QPoint(column, row), QPoint(k % 2, k / 2)) << "line " << k + 1;
        EXPECT_EQ(dialog.edits()[k]->text(), QStringLiteral("line %1").arg(k + 1));
        EXPECT_EQ(dialog.edits()[k]->limit(), 32);
    }
    // An empty line, a shorter one, a full budget of two-byte characters (64 bytes: cut to 62),
    // and one of ideographs (48 bytes).
    const QString texts[4] = {"", "ab", QString::fromUtf8("é").repeated(32), ideographs(16)};
    // A line has 64 bytes with its terminator, so 63 for text. The 32nd "é" would end at byte 64
    // and is dropped whole: 31 * 2 = 62.
    const QByteArray stored[4] = {"", "ab", QString::fromUtf8("é").repeated(31).toUtf8(), ideographs(16).toUtf8()};
    for (int k = 0; k < 4; ++k)
        dialog.edits()[k]->setText(texts[k]);
    dialog.getOsdInfo(all.get());

    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("line " + std::to_string(k + 1));
        const char *line = all->channels[2].lines[k];
        EXPECT_EQ(QByteArray(line), stored[k]);
        const size_t end = size_t(stored[k].size()) + 1;
        EXPECT_EQ(std::memcmp(line + end, before->channels[2].lines[k] + end, 64 - end), 0);
    }
    // Outside channel 2's lines not a byte changed.
    const auto *now = reinterpret_cast<const char *>(all.get());
    const auto *was = reinterpret_cast<const char *>(before.get());
    // The four lines lie together, 4 * 64 = 256 bytes. The two comparisons below cover what comes
    // before and after them.
    const size_t from = size_t(reinterpret_cast<const char *>(all->channels[2].lines) - now);
    EXPECT_EQ(std::memcmp(now, was, from), 0);
    EXPECT_EQ(std::memcmp(now + from + 256, was + from + 256, sizeof *all - from - 256), 0);
}

TEST(OsdLineDialogTest, EditsNothingOutsideTheBlock)
{
    tarvik::test::TempAppFolder app;
    struct Case
    {
        int count;
        int channel;
        int edits;
    };
    // Six lines are limited to the four a channel has. Channel 63 is the last slot, 64 and -1 lie
    // outside, and a negative count gives no edits.
    const Case cases[] = {{6, 0, 4}, {2, 63, 2}, {4, 64, 0}, {4, -1, 0}, {-1, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + ", channel " + std::to_string(c.channel));
        auto all = markedBlock();
        const auto before = std::make_unique<tagTulmo_OSDInfoConfigAll>(*all);
        COsdInfoDlg dialog;
        dialog.initData(c.count, c.channel, all.get());
        EXPECT_EQ(dialog.edits().size(), c.edits);
        for (COSDInfoLineEdit *edit : dialog.edits())
            edit->setText(edit->text());
        dialog.getOsdInfo(all.get());
        // Channels 0 and 63 hold raw markers instead of text, which an edit need not give back
        // byte for byte. The whole block is compared only where no edit exists.
        if (c.edits == 0)
            EXPECT_EQ(std::memcmp(all.get(), before.get(), sizeof *all), 0);
        EXPECT_EQ(std::memcmp(all->channels[c.channel == 63 ? 63 : 0].reserved284,
                              before->channels[c.channel == 63 ? 63 : 0].reserved284, 512), 0);
        EXPECT_EQ(std::memcmp(all->reserved50944, before->reserved50944, 4), 0);
    }
}

TEST(OsdLineDialogTest, OnlyOkAcceptsTheDialog)
{
    tarvik::test::TempAppFolder app;
    for (const char *button : {"btnOK", "btnCancel"}) {
        SCOPED_TRACE(button);
        auto all = markedBlock();
        COsdInfoDlg dialog;
        dialog.initData(4, 2, all.get());
        // exec() blocks in its own event loop, so the handler must be in place before it. It acts
        // on this dialog only and returns false for other widgets.
        ModalAnswerer::instance().setDialogHandler([button](QWidget *w) {
            auto *d = qobject_cast<COsdInfoDlg *>(w);
            if (!d)
                return false;
            // The text is changed for both buttons, so Cancel must reject even when there is
            // something to keep.
            d->edits()[0]->setText("changed");
            d->findChild<QToolButton *>(button)->click();
            return true;
        });
        const int result = dialog.exec();
        ModalAnswerer::instance().setDialogHandler(nullptr);
        EXPECT_EQ(result, std::strcmp(button, "btnOK") == 0 ? 1 : 0);
    }
}

TEST(OsdLineDialogTest, IsAStandardBoxDialogOfItsForm)
{
    tarvik::test::TempAppFolder app;
    tarvik::test::RealSkin skin(app);
    auto all = markedBlock();
    std::strcpy(all->channels[0].lines[0], "Gate 3, east side");
    std::strcpy(all->channels[0].lines[1], "通道一");
    // A zero first byte makes this line empty, although markers still follow it.
    all->channels[0].lines[2][0] = '\0';
    std::strcpy(all->channels[0].lines[3], "Line four");
    COsdInfoDlg dialog;
    dialog.initData(4, 0, all.get());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("BoxDialog_COsdInfoDlg"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("COsdInfoDlg"));
    EXPECT_EQ(dialog.frameLook(), CBoxDialog::StandardLook);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(dialog.size(), QSize(297, 199));
    dialog.show();
    QApplication::processEvents();
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        if (w->isVisible())
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->metaObject()->className();
    }
    EXPECT_GE(dialog.form()->btnOK->width(), 75);
    tarvik::test::saveShot(dialog.grab(), "osd-line-dialog.png");
}
