// The scheme file: reading with its stops and result codes, writing, ids, names, deletion,
// the backup after a partial load and failed saves.
#include <QDir>
#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "SchemeFixture.h"
#include "TempAppFolder.h"

using namespace decodertest;
using Manager = CXmlDecoderPreProgramManager;

namespace {

// The frame an empty store writes, down to the blanks and line ends. The index of 1 is the id the
// first scheme will get.
const QByteArray kEmptyStore = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                               "<PPRPROGRAM>\n"
                               "    <GLOBAL index=\"1\" />\n"
                               "</PPRPROGRAM>\n";

// "id:name" of every stored scheme in ascending id.
QStringList schemes(Manager &store)
{
    // Tests compare the whole list, so a scheme too many is noticed as well as a missing one.
    QStringList list;
    for (const PREPROGRAM *scheme : *store.GetPreProgramMap())
        list << QStringLiteral("%1:%2").arg(scheme->id).arg(scheme->name);
    return list;
}

TEST(SchemeFileTest, NoFileGivesAnEmptyStoreAndTheFirstSaveWritesOnlyTheFrame)
{
    SchemeFolder folder;
    Manager store;
    // A missing file is reported, but the path is remembered all the same. That is why saveFile
    // below can write without being given one.
    EXPECT_EQ(store.loadFile(folder.path().constData()), Manager::FileError);
    EXPECT_TRUE(store.GetPreProgramMap()->isEmpty());
    EXPECT_EQ(store.index(), 1);
    EXPECT_EQ(store.saveFile(), Manager::Success);
    EXPECT_EQ(folder.read(), kEmptyStore);
    EXPECT_FALSE(QFileInfo::exists(folder.file() + ".bak")) << "there was nothing to keep";
}

TEST(SchemeFileTest, NullArgumentsAndNoPath)
{
    SchemeFolder folder;
    Manager store;
    EXPECT_EQ(store.saveFile(), Manager::InvalidParam) << "no path known yet";
    // The result of the last save is kept even when the save stopped before touching a file.
    EXPECT_EQ(store.lastSaveResult(), Manager::InvalidParam);
    // Adding works without a path, since it changes only the store in memory.
    store.AddPreProgram("North");
    EXPECT_EQ(store.loadFile(nullptr), Manager::InvalidParam);
    EXPECT_EQ(schemes(store), QStringList{"1:North"}) << "a null path changes nothing";
}

// Reading a file: the result, what stays stored and the index afterwards.
TEST(SchemeFileTest, ReadingStopsAndKeepsWhatWasReadBefore)
{
    // Schemes are read one after another, and one is stored once it is complete with its windows.
    // If a window of scheme 3 lacks its bottom edge, scheme 3 is dropped and scheme 1 before it
    // stays. An empty name ends the reading without an error: with 3, an unnamed 4 and 6 in the
    // file, just 3 is stored and the result is 0.
    const struct
    {
        const char *what;
        QByteArray body;
        // Result 0 is success, -102 broken XML and -201 a missing root element. A missing id,
        // used, edge or index gives -401, a missing name or devID -402.
        int result;
        // When two schemes share an id, the later one in the file replaces the earlier, so the
        // list has one entry.
        QStringList stored;
        // The id for the next new scheme. It is read even after a faulty scheme, but stays 1 when
        // no scheme was stored. It must lie above all stored ids: a file with ids 2 and 5 and
        // index 3 ends at 6, and one with id 3 and no readable index at 4.
        int index;
    } cases[] = {
        {"a complete file",
         "<PPRPROGRAM><PROGRAM id=\"2\" name=\"North\" used=\"1\"/><PROGRAM id=\"5\" name=\"South\" used=\"0\"/>"
         "<GLOBAL index=\"9\"/></PPRPROGRAM>",
         0, {"2:North", "5:South"}, 9},
        {"first scheme with an empty name",
         "<PPRPROGRAM><PROGRAM id=\"3\" name=\"\" used=\"1\"/><PROGRAM id=\"4\" name=\"South\" used=\"0\"/>"
         "<GLOBAL index=\"9\"/></PPRPROGRAM>",
         0, {}, 1},
        {"an empty name later",
         "<PPRPROGRAM><PROGRAM id=\"3\" name=\"North\" used=\"1\"/><PROGRAM id=\"4\" name=\"\" used=\"0\"/>"
         "<PROGRAM id=\"6\" name=\"West\" used=\"0\"/><GLOBAL index=\"9\"/></PPRPROGRAM>",
         0, {"3:North"}, 9},
        {"used missing",
         "<PPRPROGRAM><PROGRAM id=\"3\" name=\"North\" used=\"1\"/><PROGRAM id=\"4\" name=\"South\"/>"
         "<GLOBAL index=\"9\"/></PPRPROGRAM>",
         -401, {"3:North"}, 9},
        {"id missing", "<PPRPROGRAM><PROGRAM name=\"North\" used=\"1\"/></PPRPROGRAM>", -401, {}, 1},
        {"name missing", "<PPRPROGRAM><PROGRAM id=\"3\" used=\"1\"/></PPRPROGRAM>", -402, {}, 1},
        {"a window without devID",
         "<PPRPROGRAM><PROGRAM id=\"3\" name=\"North\" used=\"1\"><WND name=\"a\" left=\"0\" top=\"0\" right=\"9\" "
         "bottom=\"9\"/></PROGRAM></PPRPROGRAM>",
         -402, {}, 1},
        {"a window without bottom",
         "<PPRPROGRAM><PROGRAM id=\"1\" name=\"East\" used=\"0\"/><PROGRAM id=\"3\" name=\"North\" used=\"1\">"
         "<WND devID=\"7\" name=\"a\" left=\"0\" top=\"0\" right=\"9\"/></PROGRAM><GLOBAL index=\"4\"/></PPRPROGRAM>",
         -401, {"1:East"}, 4},
        {"GLOBAL without index keeps the scheme before the lookup",
         "<PPRPROGRAM><PROGRAM id=\"3\" name=\"North\" used=\"1\"/><GLOBAL/></PPRPROGRAM>", -401, {"3:North"}, 4},
        {"two schemes with one id keep the later",
         "<PPRPROGRAM><PROGRAM id=\"3\" name=\"North\" used=\"1\"/><PROGRAM id=\"3\" name=\"South\" used=\"0\"/>"
         "<GLOBAL index=\"9\"/></PPRPROGRAM>",
         0, {"3:South"}, 9},
        {"no root", "<OTHER/>", -201, {}, 1},
        {"not XML", "<PPRPROGRAM><PROGRAM", -102, {}, 1},
        {"no scheme leaves the index", "<PPRPROGRAM><GLOBAL index=\"9\"/></PPRPROGRAM>", 0, {}, 1},
        {"an index not above the stored ids is raised",
         "<PPRPROGRAM><PROGRAM id=\"2\" name=\"North\" used=\"1\"/><PROGRAM id=\"5\" name=\"South\" used=\"0\"/>"
         "<GLOBAL index=\"3\"/></PPRPROGRAM>",
         0, {"2:North", "5:South"}, 6},
        {"no GLOBAL: index 1, raised past the ids",
         "<PPRPROGRAM><PROGRAM id=\"7\" name=\"North\" used=\"1\"/></PPRPROGRAM>", 0, {"7:North"}, 8},
        {"numbers by the C library's rules",
         "<PPRPROGRAM><PROGRAM id=\" 12abc\" name=\"North\" used=\"1\"/><PROGRAM id=\"x\" name=\"Zero\" used=\"0\"/>"
         "<GLOBAL index=\"+20\"/></PPRPROGRAM>",
         0, {"0:Zero", "12:North"}, 20},
    };
    for (const auto &c : cases) {
        // Every case gets its own folder and store, so nothing stored by one case shows up in the
        // next.
        SchemeFolder folder;
        folder.write(c.body);
        Manager store;
        EXPECT_EQ(store.loadFile(folder.path().constData()), c.result) << c.what;
        EXPECT_EQ(schemes(store), c.stored) << c.what;
        EXPECT_EQ(store.index(), c.index) << c.what;
    }
}

TEST(SchemeFileTest, FieldsAreReadAsStored)
{
    SchemeFolder folder;
    // The first window belongs to decoder -1, and used holds 7 to show that a number other than 0
    // counts as true.
    folder.write("<PPRPROGRAM><PROGRAM id=\"4\" name=\"S&#xFC;d &amp; Nord\" used=\"7\">"
                 "<WND devID=\"-1\" name=\"gone\" left=\"1\" top=\"2\" right=\"3\" bottom=\"4\"/>"
                 "<WND devID=\"12\" name=\"Hall\" left=\"-20\" top=\"-10\" right=\"179\" bottom=\"139\"/>"
                 "</PROGRAM><PROGRAM id=\"5\" name=\"Off\" used=\"no\"/><GLOBAL index=\"6\"/></PPRPROGRAM>");
    Manager store;
    ASSERT_EQ(store.loadFile(folder.path().constData()), 0);
    PREPROGRAM *scheme = store.GetPreProgram(4);
    ASSERT_NE(scheme, nullptr);
    EXPECT_EQ(scheme->name, QString::fromUtf8("Süd & Nord"));
    EXPECT_TRUE(scheme->used);
    EXPECT_FALSE(store.GetPreProgram(5)->used) << "text without digits reads as 0";
    // Windows keep the order of the file, and the one with devID -1 is still in memory. It is left
    // out later, on saving.
    ASSERT_EQ(scheme->windows.size(), 2);
    EXPECT_EQ(scheme->windows[0]->devID, -1);
    EXPECT_EQ(scheme->windows[1]->devID, 12);
    EXPECT_EQ(scheme->windows[1]->name, "Hall");
    // The file holds corners and QRect counts both edges in: from -20 to 179 is a width of 200,
    // and from -10 to 139 a height of 150.
    EXPECT_EQ(scheme->windows[1]->rect, QRect(-20, -10, 200, 150));
    EXPECT_EQ(store.GetPreProgram(QString::fromUtf8("Süd & Nord")), scheme);
    EXPECT_EQ(store.GetPreProgram(QStringLiteral("süd & nord")), nullptr) << "names compare exactly";

    // Negative edges come back unchanged; the window of decoder -1 is not written.
    ASSERT_EQ(store.saveFile(), 0);
    const QByteArray written = folder.read();
    EXPECT_TRUE(written.contains("<WND devID=\"12\" name=\"Hall\" left=\"-20\" top=\"-10\" right=\"179\" "
                                 "bottom=\"139\" />"))
        << written.constData();
    EXPECT_FALSE(written.contains("gone")) << written.constData();
}

// Edges at the ends of int (as a decimal read wraps them) are kept within a quarter of int's
// range, where a box's width, height and emptiness are numbers; the box is written with them.
TEST(SchemeFileTest, EdgesFarOutsideTheWallAreKeptWhereTheBoxStillHasASize)
{
    // In the first row 2147483648 does not fit an int, wraps to the lowest int and is then raised
    // to -536870911, a quarter of the largest int rounded down. The widest possible box is thus
    // 1073741823 across, which an int still holds. In the second row 4294967295 wraps to -1.
    const struct
    {
        const char *edges;
        QRect rect; // from its corners
    } cases[] = {
        {"left=\"2147483648\" top=\"-2147483648\" right=\"2147483647\" bottom=\"0\"",
         QRect(QPoint(-536870911, -536870911), QPoint(536870911, 0))},
        {"left=\"4294967295\" top=\"-1\" right=\"-2\" bottom=\"-2\"", QRect(QPoint(-1, -1), QPoint(-2, -2))},
        {"left=\"-536870912\" top=\"0\" right=\"536870912\" bottom=\"99\"",
         QRect(QPoint(-536870911, 0), QPoint(536870911, 99))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edges);
        SchemeFolder folder;
        folder.write(QByteArray("<PPRPROGRAM><PROGRAM id=\"1\" name=\"Far\" used=\"0\"><WND devID=\"3\" name=\"box\" ")
                     + c.edges + "/></PROGRAM><GLOBAL index=\"2\"/></PPRPROGRAM>");
        Manager store;
        ASSERT_EQ(store.loadFile(folder.path().constData()), 0);
        ASSERT_EQ(store.GetPreProgram(1)->windows.size(), 1);
        const QRect rect = store.GetPreProgram(1)->windows[0]->rect;
        EXPECT_EQ(rect, c.rect);
        ASSERT_EQ(store.saveFile(), 0);
        Manager again;
        ASSERT_EQ(again.loadFile(folder.path().constData()), 0);
        const QList<DECODER_WND *> boxes = again.GetPreProgram(1)->windows;
        // QRect calls a box null when right is left - 1 and bottom is top - 1, as with the edges
        // -1, -1, -2, -2. Such a box is loaded but not written again, so the second load finds no
        // window.
        ASSERT_EQ(boxes.size(), rect.isNull() ? 0 : 1) << "a box never placed is not written";
        if (!boxes.isEmpty())
            EXPECT_EQ(boxes[0]->rect, rect);
    }
}

TEST(SchemeFileTest, WrittenFileMatchesTheFixtureByteForByte)
{
    const QString fixture = tarvik::test::sourceDir() + "/decoder/tests/data/DecoderXml.xml";
    SchemeFolder folder;
    Manager store;
    // There is no file yet, so the result is an error and is ignored. The call is made to give the
    // store its path.
    store.loadFile(folder.path().constData());
    PREPROGRAM *north = store.AddPreProgram("North");
    addWindow(north, 7, "Wall A", QRect(0, 0, 100, 80));
    // The quotes and the ampersand have to be escaped in the attribute, and the negative corner
    // has to be written as it is.
    addWindow(north, 16777215, "Hall & \"Lobby\"", QRect(-20, -10, 200, 150));
    // This window and the next must be missing from the fixture: one has no decoder, the other no
    // place.
    addWindow(north, -1, "gone", QRect(10, 10, 50, 50));
    addWindow(north, 9, "never placed", QRect());
    PREPROGRAM *south = store.AddPreProgram(QString::fromUtf8("Süd <2>"));
    south->used = true;
    ASSERT_EQ(store.saveFile(), 0);
    EXPECT_EQ(folder.read(), folder.read(fixture));

    // Read back and written again, the file stays the same.
    Manager again;
    // Loading and saving must not change a file the store wrote itself. The two windows left out
    // at the first save are already gone, so there is nothing more to lose.
    ASSERT_EQ(again.loadFile(folder.path().constData()), 0);
    ASSERT_EQ(again.saveFile(), 0);
    EXPECT_EQ(folder.read(), folder.read(fixture));
}

TEST(SchemeFileTest, NewSchemesGetFreeNamesAndIdsWithoutWriting)
{
    SchemeFolder folder;
    folder.write("<PPRPROGRAM><PROGRAM id=\"2\" name=\"North\" used=\"0\"/><PROGRAM id=\"3\" name=\"North 1\" "
                 "used=\"0\"/><GLOBAL index=\"2\"/></PPRPROGRAM>");
    const QByteArray before = folder.read();
    Manager store;
    ASSERT_EQ(store.loadFile(folder.path().constData()), 0);
    // "North" and "North 1" are both taken, so the counter goes on to "North 2". The stored index
    // 2 was raised to 4, past ids 2 and 3.
    PREPROGRAM *added = store.AddPreProgram("North");
    EXPECT_EQ(added->name, "North 2");
    EXPECT_EQ(added->id, 4) << "the index was raised past the stored ids";
    EXPECT_EQ(store.AddPreProgram("a%2b")->name, "a%2b");
    // A "%2" is a place marker to QString::arg. A name used as a pattern there could have the
    // number put into its middle, while here " 1" must follow the unchanged name.
    EXPECT_EQ(store.AddPreProgram("a%2b")->name, "a%2b 1") << "the name is taken as it is";
    EXPECT_EQ(schemes(store), (QStringList{"2:North", "3:North 1", "4:North 2", "5:a%2b", "6:a%2b 1"}));
    EXPECT_EQ(store.index(), 7);
    // New schemes reach the file with the next save, so the caller decides when that happens.
    EXPECT_EQ(folder.read(), before) << "adding writes nothing";
}

TEST(SchemeFileTest, DeletingSavesAndAnUnknownIdWritesNothing)
{
    SchemeFolder folder;
    Manager store;
    store.loadFile(folder.path().constData());
    // An unknown id returns false before any save, so not even an empty frame is written.
    EXPECT_FALSE(store.DelPreProgram(1));
    EXPECT_FALSE(QFileInfo::exists(folder.file())) << "nothing written for an unknown id";

    store.AddPreProgram("North");
    store.AddPreProgram("South");
    // Deleting writes the file by itself, without a call of saveFile. The remaining scheme keeps
    // its id 2.
    EXPECT_TRUE(store.DelPreProgram(1));
    EXPECT_EQ(store.lastSaveResult(), 0);
    EXPECT_EQ(schemes(store), QStringList{"2:South"});
    Manager reread;
    ASSERT_EQ(reread.loadFile(folder.path().constData()), 0);
    EXPECT_EQ(schemes(reread), QStringList{"2:South"});
    // The index stays at 3 after the deletion, so the freed id 1 is not handed out again.
    EXPECT_EQ(reread.index(), 3);
}

// The next save after a partial load would write the store without the unread schemes.
TEST(SchemeFileTest, APartialLoadKeepsTheOldFileBeforeTheFirstSave)
{
    // In each row scheme 3, named Unread, lies behind the point where reading stops. Its name
    // shows which file still holds it: the backup must, the newly saved file must not.
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"stopped at an empty name",
         "<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"/><PROGRAM id=\"2\" name=\"\" used=\"0\"/>"
         "<PROGRAM id=\"3\" name=\"Unread\" used=\"0\"/><GLOBAL index=\"4\"/></PPRPROGRAM>"},
        {"a missing attribute",
         "<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"/><PROGRAM id=\"2\" name=\"Bad\"/>"
         "<PROGRAM id=\"3\" name=\"Unread\" used=\"0\"/><GLOBAL index=\"4\"/></PPRPROGRAM>"},
        {"not XML", "<PPRPROGRAM><PROGRAM id=\"3\" name=\"Unread\" used=\"0\"/>"},
    };
    for (const auto &c : cases) {
        SchemeFolder folder;
        folder.write(c.body);
        // The bytes are read before the load and the save, for comparing the backup with the file
        // as it was.
        const QByteArray original = folder.read();
        Manager store;
        EXPECT_NE(store.GetPreProgramMap(), nullptr);
        store.loadFile(folder.path().constData());
        EXPECT_EQ(store.GetPreProgram(3), nullptr) << c.what;
        // The first save after a partial load has two steps: the old file is kept as .bak, then
        // the shorter store is written.
        ASSERT_EQ(store.saveFile(), 0) << c.what;
        EXPECT_EQ(folder.read(folder.file() + ".bak"), original) << c.what;
        EXPECT_FALSE(folder.read().contains("Unread")) << c.what;

        // Only the first save keeps the old file: the backup is not replaced by the new one.
        store.AddPreProgram("Later");
        // By now the file on disk is the shortened one. Copying it over the backup would lose the
        // unread schemes for good.
        ASSERT_EQ(store.saveFile(), 0) << c.what;
        EXPECT_EQ(folder.read(folder.file() + ".bak"), original) << c.what;
    }

    SchemeFolder whole;
    whole.write("<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"/><GLOBAL index=\"2\"/></PPRPROGRAM>");
    Manager store;
    ASSERT_EQ(store.loadFile(whole.path().constData()), 0);
    ASSERT_EQ(store.saveFile(), 0);
    EXPECT_FALSE(QFileInfo::exists(whole.file() + ".bak")) << "a whole load needs no backup";
}

TEST(SchemeFileTest, AFailedSaveReportsItsCodeAndLosesNothing)
{
    SchemeFolder folder;
    Manager store;
    store.loadFile(folder.path().constData());
    store.AddPreProgram("North");
    store.AddPreProgram("South");
    ASSERT_EQ(store.saveFile(), 0);
    // From here on the scheme file cannot be written, which makes each save fail.
    folder.block(folder.file());
    EXPECT_EQ(store.saveFile(), Manager::FileError);
    // The return value tells whether the scheme was found and removed from memory. Whether the
    // file was written has to be asked with lastSaveResult.
    EXPECT_TRUE(store.DelPreProgram(1)) << "the scheme is deleted all the same";
    EXPECT_EQ(store.lastSaveResult(), Manager::FileError);
    EXPECT_EQ(schemes(store), QStringList{"2:South"});

    // When the old file cannot be kept aside, the save does not replace it.
    SchemeFolder partial;
    // Scheme 2 has no name, so the load stops after scheme 1 and the next save needs a backup.
    partial.write("<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"/><PROGRAM id=\"2\"/></PPRPROGRAM>");
    const QByteArray original = partial.read();
    Manager second;
    ASSERT_EQ(second.loadFile(partial.path().constData()), Manager::MissingText);
    // Blocking the backup and not the scheme file makes the first of the two steps fail. The save
    // must then give up with the scheme file untouched.
    partial.block(partial.file() + ".bak");
    EXPECT_EQ(second.saveFile(), Manager::FileError);
    EXPECT_EQ(partial.read(), original);

    // A disk that fills while the old file is kept aside: no cut copy stands for it.
    SchemeFolder full;
    full.write("<PPRPROGRAM><PROGRAM id=\"1\" name=\"North\" used=\"0\"/><PROGRAM id=\"2\"/></PPRPROGRAM>");
    const QByteArray kept = full.read();
    Manager third;
    ASSERT_EQ(third.loadFile(full.path().constData()), Manager::MissingText);
    {
        // Files may now grow to half the old file's size, so the backup copy breaks off in the
        // middle. The inner block ends the limit before the files are checked.
        tarvik::test::FileSizeLimit limit(rlim_t(kept.size() / 2));
        ASSERT_TRUE(limit.isSet());
        EXPECT_EQ(third.saveFile(), Manager::FileError);
    }
    // The old file must be whole, since no complete copy of it exists anywhere else.
    EXPECT_EQ(full.read(), kept);
    EXPECT_FALSE(QFileInfo::exists(full.file() + ".bak")) << "a cut copy of the old file was kept";
    EXPECT_EQ(Manager::resultText(Manager::InvalidParam), "Invalid Param");
}

} // namespace
