#include "TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvik::test {

TempAppFolder::TempAppFolder()
{
    m_hadPrevious = qEnvironmentVariableIsSet("TARVIK_APP_DIR");
    m_previous = qgetenv("TARVIK_APP_DIR");
    qputenv("TARVIK_APP_DIR", m_dir.path().toLocal8Bit());
}

TempAppFolder::~TempAppFolder()
{
    if (m_hadPrevious)
        qputenv("TARVIK_APP_DIR", m_previous);
    else
        qunsetenv("TARVIK_APP_DIR");
}

bool TempAppFolder::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString full = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

QString binDir() { return qEnvironmentVariable("TARVIK_BIN_DIR"); }
QString sourceDir() { return qEnvironmentVariable("TARVIK_SOURCE_DIR"); }

} // namespace tarvik::test
