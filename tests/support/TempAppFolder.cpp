/*
 * Points TARVIK_APP_DIR at a temporary directory while an object lives, and gives tests file, path
 * and port helpers.
 */
#include "TempAppFolder.h"

#include <QTcpServer>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tarvik::test {

TempAppFolder::TempAppFolder()
{
    // Remembered apart from the value, since qgetenv() returns an empty array both for an unset
    // variable and for an empty one.
    m_hadPrevious = qEnvironmentVariableIsSet("TARVIK_APP_DIR");
    m_previous = qgetenv("TARVIK_APP_DIR");
    qputenv("TARVIK_APP_DIR", m_dir.path().toLocal8Bit());
}

// The variable is restored first; m_dir removes the directory after this body.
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
    // A short write counts as failure, as does -1.
    return f.write(content) == content.size();
}

QString binDir() { return qEnvironmentVariable("TARVIK_BIN_DIR"); }

quint16 unusedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free one.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
QString sourceDir() { return qEnvironmentVariable("TARVIK_SOURCE_DIR"); }

} // namespace tarvik::test
