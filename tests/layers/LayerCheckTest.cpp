// The layer table of the source tree, and the check that keeps every include of the program's
// sources inside it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "LayerCheck.h"

using namespace tarvik::layers;

namespace {

// Entries climb from the ground, so platform and libs share the bottom layer and shell is on top,
// above the pages. Only pageA to pageB is allowed, not the reverse; the two sibling cases below
// rely on that difference.
const char kTable[] = R"(# a small program
layer platform libs
search platform/inc
layer core
layer facade
pages pageA pageB pageC
layer shell
allow pageA pageB  A shows a widget of B
)";

// A form with one custom widget, up to its header and after it, as Qt Designer writes one on a line.
#define FORM_HEAD "<ui version=\"4.0\"><class>X</class><widget class=\"QWidget\" name=\"X\"/>" \
                  "<customwidgets><customwidget><class>CPart</class><extends>QWidget</extends>"
#define FORM_TAIL "<container>1</container></customwidget></customwidgets></ui>\n"

// Borrows its strings without copying them; the cases pass literals, which outlive every use.
struct TreeFile
{
    // Relative to the temporary folder, and compared as it stands with Violation::file.
    const char *path;
    const char *text;
};

class LayerTree : public ::testing::Test
{
protected:
    // Returns void because ASSERT_TRUE needs that. A failed open leaves only this helper: the test
    // is marked as failed, but check() goes on with the next file.
    void write(const TreeFile &file)
    {
        const QString path = m_dir.filePath(file.path);
        // Opening a file for writing does not create its folders, so nested paths such as
        // core/tests/x.cpp need this first.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.text);
    }
    // Writes the files over whatever earlier calls in the same test left, then checks the whole
    // folder. The result can therefore hold findings in files of earlier calls.
    QVector<Violation> check(std::initializer_list<TreeFile> files)
    {
        // Targets every case may include.
        for (const char *path : {"platform/inc/Api.h", "platform/p.h", "libs/l.h", "core/c.h", "facade/f.h",
                                 "pageA/a.h", "pageB/b.h", "pageC/c.h", "shell/s.h"})
            write({path, ""});
        for (const TreeFile &f : files)
            write(f);
        QString error;
        const LayerTable table = LayerTable::parse(kTable, &error);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(error, "");
        return checkTree(m_dir.path(), table);
    }
    // GoogleTest builds a new fixture for each test, so files pile up within one test but not from
    // one to the next.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(LayerTree, IncludesAreJudgedByTheLayerOfTheFolderTheyReach)
{
    struct Case
    {
        const char *name;
        TreeFile file;
        QStringList expected; // Violation::text() of each finding
    };
    // An empty list means that the include has to pass. Line numbers count from 1: the upward case
    // has a comment on its first line, so its include is expected at core/x.cpp:2. Findings show
    // the path in quotes even where the source wrote angle brackets.
    const Case cases[] = {
        {"downward", {"facade/x.cpp", "#include \"core/c.h\"\n#include \"platform/p.h\"\n"}, {}},
        {"own folder, relative", {"core/sub/x.cpp", "#include \"../c.h\"\n"}, {}},
        {"upward", {"core/x.cpp", "// core\n#include \"facade/f.h\"\n"},
         {"core/x.cpp:2: includes \"facade/f.h\" (core -> facade)"}},
        {"upward through a relative path", {"facade/x.h", "#include \"../shell/s.h\"\n"},
         {"facade/x.h:1: includes \"../shell/s.h\" (facade -> shell)"}},
        {"sibling page not in the table", {"pageB/x.cpp", "#include \"pageA/a.h\"\n"},
         {"pageB/x.cpp:1: includes \"pageA/a.h\" (pageB -> pageA)"}},
        {"sibling page in the table", {"pageA/x.cpp", "#include \"pageB/b.h\"\n"}, {}},
        {"a page into the layer above", {"pageC/x.cpp", "  #  include \"shell/s.h\"\n"},
         {"pageC/x.cpp:1: includes \"shell/s.h\" (pageC -> shell)"}},
        {"folders of one ground layer", {"libs/x.cpp", "#include \"platform/p.h\"\n"}, {}},
        {"a search folder", {"core/x.cpp", "#include \"Api.h\"\n"}, {}},
        {"generated and system headers", {"core/x.cpp", "#include \"ui_Form.h\"\n#include <QWidget>\n"}, {}},
        {"angle brackets into the tree", {"core/x.cpp", "#include <vector>\n#include <shell/s.h>\n"},
         {"core/x.cpp:2: includes \"shell/s.h\" (core -> shell)"}},
        {"test sources", {"core/tests/x.cpp", "#include \"shell/s.h\"\n"}, {}},
        {"test sources below a library", {"libs/m/tests/x.cpp", "#include \"facade/f.h\"\n"}, {}},
        {"a form's custom widget from below", {"facade/x.ui", FORM_HEAD "<header>core/c.h</header>" FORM_TAIL}, {}},
        {"a form's custom widget beside it", {"pageA/x.ui", FORM_HEAD "<header>a.h</header>" FORM_TAIL}, {}},
        {"a form's custom widget from above", {"core/x.ui", FORM_HEAD "\n<header>shell/s.h</header>" FORM_TAIL},
         {"core/x.ui:2: includes \"shell/s.h\" (core -> shell)"}},
        {"a form's global custom widget header", {"pageB/x.ui", FORM_HEAD "<header location=\"global\">pageA/a.h</header>" FORM_TAIL},
         {"pageB/x.ui:1: includes \"pageA/a.h\" (pageB -> pageA)"}},
        {"a form's own includes", {"facade/x.ui", "<ui>\n<includes><include location=\"local\">core/c.h</include>"
                                                  "\n<include>shell/s.h</include></includes></ui>\n"},
         {"facade/x.ui:3: includes \"shell/s.h\" (facade -> shell)"}},
        {"a form's other texts", {"core/x.ui", "<ui><class>shell/s.h</class><!-- <customwidget><header>shell/s.h"
                                                "</header></customwidget> --><widget class=\"shell/s.h\"/></ui>\n"}, {}},
        {"test forms", {"core/tests/x.ui", FORM_HEAD "<header>shell/s.h</header>" FORM_TAIL}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList found;
        // Findings of earlier cases come back here: facade/x.h stays in the folder and keeps
        // reaching shell. Keeping only the case's own file drops them, and a case that reuses a
        // path such as core/x.cpp overwrites the old text first.
        for (const Violation &v : check({c.file}))
            if (v.file == c.file.path)
                found << v.text();
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(LayerTree, FindingsAreCountedByPairOfFolders)
{
    // Four includes break the table. core reaches facade once from each of its two files, which
    // makes 2; the other two pairs occur once each, and their order is compared as well.
    const QVector<Violation> found = check({{"core/x.cpp", "#include \"facade/f.h\"\n#include \"shell/s.h\"\n"},
                                            {"core/y.cpp", "#include \"facade/f.h\"\n"},
                                            {"pageC/x.cpp", "#include \"pageB/b.h\"\n"}});
    EXPECT_EQ(countByPair(found), QStringList({"core -> facade: 2", "core -> shell: 1", "pageC -> pageB: 1"}));
}

TEST(LayerTable, MalformedTablesAreRefusedWithTheirLine)
{
    struct Case
    {
        const char *text;
        const char *error;
    };
    // All but the last error name the line of the faulty entry, counted from 1. A table with
    // nothing but a comment has no such line, so its error stands alone.
    const Case cases[] = {
        {"layer a\nlayer b a\n", "line 2: a is in two layers"},
        {"layer a b\nallow a b  same layer\n", "line 2: an allowed pair joins two page folders"},
        {"pages a b\nallow a b\n", "line 2: an allowed pair needs two folders and a reason"},
        {"pages a\npages b\n", "line 2: a second pages layer"},
        {"layer\n", "line 1: a layer names no folder"},
        {"layers a\n", "line 1: unknown entry \"layers\""},
        {"# nothing\n", "no layers"},
    };
    for (const Case &c : cases) {
        QString error;
        // The table itself is dropped, as only the error matters here.
        LayerTable::parse(c.text, &error);
        EXPECT_EQ(error.toStdString(), c.error) << c.text;
    }
}

// The project's own tree: every include of the program's sources stays inside its layer table.
TEST(SourceTree, EveryIncludeStaysInsideTheLayers)
{
    // Whoever runs the test has to set this variable. When it is unset the test fails instead of
    // passing without having checked anything.
    const QString root = qEnvironmentVariable("TARVIK_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty());
    QFile file(QDir(root).filePath("cmake/layers.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString error;
    const LayerTable table = LayerTable::parse(QString::fromUtf8(file.readAll()), &error);
    // Fatal, because findings judged by a table that was not read would mean nothing.
    ASSERT_EQ(error, "");

    // Every folder of program sources belongs to a layer.
    const QStringList notSources{"build", "cmake", "docs", "scripts", "tests", "bench", "translations", "Testing"};
    // Looks at the top level only, as ranks belong to top folders. Hidden folders are not listed
    // without QDir::Hidden.
    for (const QFileInfo &entry : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The prefix also skips build folders with a suffix, such as build-asan.
        if (entry.fileName().startsWith("build") || notSources.contains(entry.fileName()))
            continue;
        // checkTree looks only below the table's folders, so a new folder missing from the table
        // would otherwise go unchecked. Not fatal, so that one run names every such folder.
        EXPECT_TRUE(table.rank.contains(entry.fileName())) << "folder in no layer: " << entry.fileName().toStdString();
    }

    const QVector<Violation> found = checkTree(root, table);
    QStringList lines;
    for (const Violation &v : found)
        lines << v.text();
    // The message gives each finding for mending it, then the counts by pair to show where they
    // gather.
    EXPECT_TRUE(found.isEmpty()) << found.size() << " includes leave their layer:\n"
                                 << lines.join('\n').toStdString() << "\nby pair of folders:\n"
                                 << countByPair(found).join('\n').toStdString();
}
