/*
 * Checks that the includes of a source tree respect an order of layers. LayerTable::parse() turns
 * a text into a rank for each folder, and checkTree() reads the sources and forms below those
 * folders, resolves each include to a file in the tree and asks allows() whether the one top
 * folder may use the other. Refused includes come back as Violation values, which countByPair()
 * sums up per pair of folders. Everything is decided by top folder, so includes within one folder
 * pass.
 */
#include "LayerCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>

namespace tarvik::layers {

namespace {

// "shell/parts/a.h" gives "shell". A file lying directly in the root gives its own name, which
// normally has no rank.
QString topFolder(const QString &relative)
{
    return relative.section('/', 0, 0);
}

// Compares whole path parts, so "shell/tests/a.cpp" is a test source and "shell/contests/a.cpp" is
// not.
bool isTestSource(const QString &relative)
{
    return relative.split('/').contains(QStringLiteral("tests"));
}

// The key has a direction: "a>b" does not permit b to include a.
QString pairKey(const QString &from, const QString &to)
{
    return from + '>' + to;
}

} // namespace

// Layers are listed from the bottom up, one per line: "layer base" followed by "pages home
// playback" gives base rank 0 and both pages rank 1. error must not be null; it is cleared first
// and holds a message on failure, so callers test it rather than the table. Text after a # is
// dropped, and blank lines still count in the line numbers reported.
LayerTable LayerTable::parse(const QString &text, QString *error)
{
    LayerTable table;
    error->clear();
    int layer = 0;
    int lineNumber = 0;
    bool pagesSeen = false;
    QVector<QStringList> pendingAllows;
    for (const QString &raw : text.split('\n')) {
        ++lineNumber;
        const QString line = raw.section('#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList words = line.split(QRegularExpression("\\s+"));
        const QString &kind = words.first();
        if (kind == "layer" || kind == "pages") {
            if (words.size() < 2) {
                *error = QString("line %1: a layer names no folder").arg(lineNumber);
                return {};
            }
            if (kind == "pages") {
                if (pagesSeen) {
                    *error = QString("line %1: a second pages layer").arg(lineNumber);
                    return {};
                }
                pagesSeen = true;
            }
            for (const QString &folder : words.mid(1)) {
                // A repeated folder is refused even on the same line, since each folder can have
                // just one rank.
                if (table.rank.contains(folder)) {
                    *error = QString("line %1: %2 is in two layers").arg(lineNumber).arg(folder);
                    return {};
                }
                table.rank.insert(folder, layer);
                if (kind == "pages")
                    table.pageFolders.insert(folder);
            }
            // Counted up for layer and pages lines alone, so search and allow lines may stand
            // between them without changing the order.
            ++layer;
        } else if (kind == "search") {
            table.searchDirs << words.mid(1);
        } else if (kind == "allow") {
            // allow <from> <to> <reason...>
            if (words.size() < 4) {
                *error = QString("line %1: an allowed pair needs two folders and a reason").arg(lineNumber);
                return {};
            }
            pendingAllows.append({QString::number(lineNumber), words[1], words[2]});
        } else {
            *error = QString("line %1: unknown entry \"%2\"").arg(lineNumber).arg(kind);
            return {};
        }
    }
    // Checked after the whole text is read, so an allow line may come before the pages line that
    // names its folders. The line number was kept for this late message.
    for (const QStringList &allow : pendingAllows) {
        if (!table.pageFolders.contains(allow[1]) || !table.pageFolders.contains(allow[2])) {
            *error = QString("line %1: an allowed pair joins two page folders").arg(allow[0]);
            return {};
        }
        table.allowed.insert(pairKey(allow[1], allow[2]));
    }
    if (table.rank.isEmpty())
        *error = QStringLiteral("no layers");
    return table;
}

// A higher rank may include a lower one, never the reverse, and a folder without a rank is refused
// on either side. Within one rank, ordinary folders may include each other freely, while pages
// need an allowed pair. Testing from alone is enough there, because a pages line has a rank of its
// own.
bool LayerTable::allows(const QString &from, const QString &to) const
{
    if (from == to)
        return true;
    const int a = rank.value(from, -1);
    const int b = rank.value(to, -1);
    if (a < 0 || b < 0)
        return false;
    if (b < a)
        return true;
    if (b > a)
        return false;
    return !pageFolders.contains(from) || allowed.contains(pairKey(from, to));
}

QString Violation::text() const
{
    // The last three values are filled in by a single arg() call, so a percent sign with a digit
    // in an include's name is not mistaken for another place marker.
    return QString("%1:%2: includes \"%3\" (%4 -> %5)").arg(file).arg(line).arg(include, from, to);
}

namespace {

// An include as written, where the file that makes it lies in the tree.
struct Include
{
    int line;
    QString name;
    bool quoted;
};

// Works line by line without a preprocessor, so includes in every branch of an #if are collected.
// One commented out with // does not match, as the # must be the first thing on the line after
// blanks. Group 1 holds a quoted name, group 2 one in angle brackets.
QVector<Include> sourceIncludes(QFile &file)
{
    static const QRegularExpression includeLine(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>))re");
    QVector<Include> includes;
    QTextStream in(&file);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNumber;
        const QRegularExpressionMatch m = includeLine.match(line);
        if (!m.hasMatch())
            continue;
        const bool quoted = m.capturedLength(1) > 0;
        includes.append({lineNumber, quoted ? m.captured(1) : m.captured(2), quoted});
    }
    return includes;
}

// A form's custom widgets and its own includes: the code generated from it includes each custom
// widget's header and each include, quoted unless its location is "global".
QVector<Include> formIncludes(QFile &file)
{
    QVector<Include> includes;
    QXmlStreamReader xml(&file);
    QStringList open;   // the elements the reader is in
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        // The parent is checked because the element names alone are too general: a header counts
        // inside customwidget, an include inside includes.
        const QString parent = open.isEmpty() ? QString() : open.last();
        if ((element == QLatin1String("header") && parent == QLatin1String("customwidget"))
            || (element == QLatin1String("include") && parent == QLatin1String("includes"))) {
            const bool quoted = xml.attributes().value(QLatin1String("location")) != QLatin1String("global");
            const int line = int(xml.lineNumber());
            // Since this consumes the end tag as well, the element is not pushed onto open;
            // pushing it would leave the stack one too deep. Broken XML ends the loop, and what
            // was found up to there is returned.
            const QString name = xml.readElementText().trimmed();   // ends on the element's end
            if (!name.isEmpty())
                includes.append({line, name, quoted});
            continue;
        }
        open.append(element);
    }
    return includes;
}

} // namespace

QVector<Violation> checkTree(const QString &root, const LayerTable &table)
{
    const QDir rootDir(root);
    QVector<Violation> found;
    QStringList folders = table.folders();
    // Folders and files are sorted because directory order differs between machines; the
    // violations then come in the same order each time.
    std::sort(folders.begin(), folders.end());
    for (const QString &folder : folders) {
        QDirIterator it(rootDir.filePath(folder), {"*.h", "*.c", "*.cpp", "*.ui"}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        std::sort(files.begin(), files.end());
        for (const QString &path : files) {
            const QString relative = rootDir.relativeFilePath(path);
            if (isTestSource(relative))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            const QString from = topFolder(relative);
            const QDir here = QFileInfo(path).dir();
            // A form's generated code is compiled for the form's folder: its includes are the folder's.
            const QVector<Include> includes = path.endsWith(QLatin1String(".ui")) ? formIncludes(file) : sourceIncludes(file);
            for (const Include &include : includes) {
                QString target;
                // The first candidate that exists wins: the including file's own folder for a
                // quoted name, then the root, then the search folders in the order of the table.
                QStringList candidates{rootDir.filePath(include.name)};
                if (include.quoted)
                    candidates.prepend(here.filePath(include.name));
                for (const QString &dir : table.searchDirs)
                    candidates << QDir(rootDir.filePath(dir)).filePath(include.name);
                for (const QString &candidate : candidates) {
                    if (QFileInfo(candidate).isFile()) {
                        // The top folder has to be read from a cleaned path: "shell/../base/b.h"
                        // belongs to base, not to shell.
                        target = QDir::cleanPath(rootDir.relativeFilePath(candidate));
                        break;
                    }
                }
                if (target.isEmpty() || target.startsWith(".."))
                    continue; // generated or outside the tree
                const QString to = topFolder(target);
                if (!table.allows(from, to))
                    found.append({relative, include.line, include.name, from, to});
            }
        }
    }
    return found;
}

QStringList countByPair(const QVector<Violation> &violations)
{
    QMap<QString, int> counts;
    for (const Violation &v : violations)
        ++counts[v.from + " -> " + v.to];
    QVector<QPair<int, QString>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted.append({it.value(), it.key()});
    // The map yields the pairs alphabetically and the stable sort keeps that order among equal
    // counts. Counts of 1, 3 and 1 for pairs a, b and c come out as b, a, c.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList lines;
    for (const auto &entry : sorted)
        lines << QString("%1: %2").arg(entry.second).arg(entry.first);
    return lines;
}

} // namespace tarvik::layers
