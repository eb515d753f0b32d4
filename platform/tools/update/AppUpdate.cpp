// The update installer: AppUpdate <package location> <update folder> <application name> <application folder>
// It installs only the package that the configured update description names, and replaces
// nothing before the package's SHA-256 matches the description. Progress and the outcome go to
// standard error and to update.log in the update folder.
#include "UpdateDescription.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr qint64 kPackageLimit = qint64(2) * 1024 * 1024 * 1024;

enum Exit { Installed = 0, BadArguments = 2, Refused = 3, Failed = 4 };

class Installer
{
public:
    Installer(const QStringList &args)
        : m_location(args[0]), m_updates(QDir::cleanPath(args[1])), m_appName(args[2]),
          m_appFolder(QDir::cleanPath(args[3]))
    {
        QDir().mkpath(m_updates);
        m_log.setFileName(m_updates + QStringLiteral("/update.log"));
        m_log.open(QIODevice::Append | QIODevice::Text);
    }

    int run()
    {
        using namespace tarvik::update;
        say(QStringLiteral("update of %1 from %2").arg(m_appName, m_location));
        const QString at = descriptionLocation(m_appFolder);
        QBuffer text;
        text.open(QIODevice::WriteOnly);
        QString error;
        Description d;
        if (at.isEmpty())
            return refuse(QStringLiteral("no update description is configured (Update/Url)"));
        if (!fetch(at, text, kDescriptionLimit, &error) || !parseDescription(text.data(), &d, &error))
            return fail(QStringLiteral("update description %1: %2").arg(at, error));
        if (d.package != m_location)
            return refuse(QStringLiteral("%1 is not the package the update description names").arg(m_location));
        if (!packageAllowed(d.package, at, &error))
            return refuse(error);

        const QString name = QFileInfo(locationUrl(d.package).path()).fileName();
        const QString package = m_updates + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("package") : name);
        QFile part(package + QStringLiteral(".part"));
        if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return fail(QStringLiteral("cannot write %1: %2").arg(part.fileName(), part.errorString()));
        const bool fetched = fetch(d.package, part, kPackageLimit, &error, 30000);
        part.close();
        if (!fetched) {
            part.remove();
            return fail(QStringLiteral("cannot fetch the package: %1").arg(error));
        }
        if (!part.open(QIODevice::ReadOnly))
            return fail(part.errorString());
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&part);
        part.close();
        if (hash.result().toHex() != d.sha256) {
            part.remove();
            return refuse(QStringLiteral("the package's SHA-256 does not match the update description"));
        }
        QFile::remove(package);
        if (!part.rename(package))
            return fail(part.errorString());
        return install(package, d.version);
    }

private:
    int install(const QString &package, const QString &version)
    {
        const QString staging = m_updates + QStringLiteral("/staging");
        QDir(staging).removeRecursively();
        QDir().mkpath(staging);
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-xzf"), package, QStringLiteral("-C"), staging,
                                          QStringLiteral("--no-same-owner")});
        if (!tar.waitForFinished(300000) || tar.exitStatus() != QProcess::NormalExit || tar.exitCode() != 0)
            return fail(QStringLiteral("cannot unpack the package: %1").arg(QString::fromLocal8Bit(tar.readAllStandardError())));

        // Only plain files and folders: a link could point anywhere outside the application folder.
        QStringList files;
        QDirIterator it(staging, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.isSymLink() || !(entry.isFile() || entry.isDir()))
                return refuse(QStringLiteral("the package holds %1, which is no plain file").arg(entry.fileName()));
            if (entry.isFile())
                files << QDir(staging).relativeFilePath(entry.filePath());
        }
        if (files.isEmpty())
            return refuse(QStringLiteral("the package holds no files"));

        for (const QString &rel : files) {
            const QString from = staging + QLatin1Char('/') + rel;
            const QString to = m_appFolder + QLatin1Char('/') + rel;
            QDir().mkpath(QFileInfo(to).absolutePath());
            // Write beside the target and rename over it: a running program keeps its old file.
            const QString fresh = to + QStringLiteral(".new");
            QFile::remove(fresh);
            if (!QFile::copy(from, fresh) || !QFile::setPermissions(fresh, QFile::permissions(from))) {
                QFile::remove(fresh);
                return fail(QStringLiteral("cannot write %1").arg(fresh));
            }
            if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(to).constData()) != 0) {
                QFile::remove(fresh);
                return fail(QStringLiteral("cannot replace %1").arg(to));
            }
        }
        QDir(staging).removeRecursively();
        say(QStringLiteral("installed version %1: %2 files").arg(version).arg(files.size()));
        return Installed;
    }

    void say(const QString &line)
    {
        const QByteArray text = (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8();
        std::fputs(text.constData(), stderr);
        m_log.write(text);
        m_log.flush();
    }
    int refuse(const QString &why)
    {
        say(QStringLiteral("refused: ") + why);
        return Refused;
    }
    int fail(const QString &why)
    {
        say(QStringLiteral("failed: ") + why);
        return Failed;
    }

    QString m_location, m_updates, m_appName, m_appFolder;
    QFile m_log;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4 || args.contains(QString())) {
        std::fprintf(stderr, "usage: AppUpdate <package location> <update folder> <application name> <application folder>\n");
        return BadArguments;
    }
    return Installer(args).run();
}
