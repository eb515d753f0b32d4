#include "CAutoStartEntry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include "platform/common/SaveFileWrite.h"

namespace {

const QLatin1String kExecKey("Exec=");

// Inside a quoted Exec argument '"', '`', '$' and '\' are escaped, '%' is doubled (field
// codes), and the value as a whole escapes its backslashes once more.
QString quotedExecArgument(const QString &path)
{
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString storedExecValue(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    bool inMainGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line.trimmed() == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(kExecKey))
            return line.mid(kExecKey.size());
    }
    return QString();
}

} // namespace

QString CAutoStartEntry::entryFile()
{
    // XDG_CONFIG_HOME, or ~/.config when it is unset.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/autostart/") + QCoreApplication::applicationName() + QStringLiteral(".desktop");
}

QString CAutoStartEntry::execValue()
{
    return quotedExecArgument(QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath());
}

bool CAutoStartEntry::isSet()
{
    const QString file = entryFile();
    return QFileInfo(file).isFile() && storedExecValue(file) == execValue();
}

bool CAutoStartEntry::set()
{
    const QString file = entryFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + QCoreApplication::applicationName()
        + QLatin1Char('\n') + kExecKey + execValue() + QStringLiteral("\nTerminal=false\n");
    // Unbuffered and checked, so that a full disk leaves the old entry, not a cut one.
    if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && tarvik::writeAll(out, entry.toUtf8()) && out.commit())
        return true;
    qWarning().noquote() << "cannot write the autostart entry" << file << ':' << out.errorString();
    return false;
}

bool CAutoStartEntry::remove()
{
    const QString file = entryFile();
    if (!QFileInfo::exists(file) || QFile::remove(file))
        return true;
    qWarning().noquote() << "cannot remove the autostart entry" << file;
    return false;
}
