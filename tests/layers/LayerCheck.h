#pragma once
// Reads the project's table of layers and finds the #include lines of the program's sources that
// reach a higher layer, or a sibling page folder that the table does not allow.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvik::layers {

struct LayerTable
{
    QHash<QString, int> rank;   // top folder -> layer number, from 0 at the ground
    QSet<QString> pageFolders;  // folders of the one layer whose folders stay apart
    QSet<QString> allowed;      // "from>to" pairs of page folders, each with a reason in the table
    QStringList searchDirs;     // further folders the build looks up includes in
    QStringList folders() const { return rank.keys(); }

    // Parses the table's text; an empty error means it was read.
    static LayerTable parse(const QString &text, QString *error);
    bool allows(const QString &from, const QString &to) const;
};

struct Violation
{
    QString file;     // relative to the source root
    int line = 0;
    QString include;  // as written
    QString from;
    QString to;
    QString text() const;
};

// Checks every .h, .c and .cpp below the table's folders in root, and the custom widgets' headers
// and includes of every .ui form (which its generated code includes), leaving out test and benchmark sources
// (any path with a "tests" folder). Includes are resolved as the build resolves them: beside the
// file, from the root, then from each of the table's search folders.
QVector<Violation> checkTree(const QString &root, const LayerTable &table);

// "from -> to: n" lines, one per pair of folders, most frequent first.
QStringList countByPair(const QVector<Violation> &violations);

} // namespace tarvik::layers
