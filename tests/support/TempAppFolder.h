#pragma once
#include <QString>
#include <QTemporaryDir>

namespace tarvik::test {

// A fresh application folder for one test: sets TARVIK_APP_DIR while alive and restores the
// previous value afterwards. Everything the program writes (config.ini, data/, logs) lands here.
class TempAppFolder
{
public:
    TempAppFolder();
    ~TempAppFolder();
    TempAppFolder(const TempAppFolder &) = delete;
    TempAppFolder &operator=(const TempAppFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    // Writes (or replaces) a file below the folder, creating its parent folders.
    bool writeFile(const QString &relative, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// Build tree paths handed to tests by CTest.
QString binDir();    // build/bin: the real application folder with skins, translations, tools
// A loopback TCP port nothing listened on a moment ago: for devices that must not be reached,
// whatever else runs on the machine.
quint16 unusedPort();
QString sourceDir(); // the source tree, read-only

} // namespace tarvik::test
