#pragma once
// The update description: where the newest client is and how to check it. Read by the
// library's update check and by the update installer. A small UTF-8 text, a local file or
// served over http(s), of "key=value" lines ("#" starts a comment line):
//   version=2.20.2.8   the newest version, in the dotted form the client sends with its check
//   package=http://127.0.0.1:8080/Tarvik-2.20.2.8.tar.gz   (or a local path or file: URL)
//   sha256=<64 hexadecimal digits>   SHA-256 of the package
//   notes=...          what's new; several notes lines are joined with line breaks
// The package is a gzip-compressed tar archive of files named relative to the application folder.
// The global config.ini names the description with "Update/Url" (a local path or an http(s)
// address). A package is accepted only as a local file or over http(s) from the host of that
// address; the installer replaces nothing before the package's SHA-256 matches.
#include <QByteArray>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVector>

#include <algorithm>
#include <cctype>

namespace tarvik::update {

constexpr qint64 kDescriptionLimit = 64 * 1024;

struct Description
{
    QString version;
    QString package;
    QByteArray sha256; // lower-case hex
    QString notes;
};

inline QString descriptionLocation(const QString &appFolder)
{
    return QSettings(appFolder + QStringLiteral("/config.ini"), QSettings::IniFormat)
        .value(QStringLiteral("Update/Url")).toString().trimmed();
}

// A local path or file: URL gives a local file URL, http(s) a remote one; anything else none.
inline QUrl locationUrl(const QString &location)
{
    if (location.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(location);
    const QUrl url(location, QUrl::StrictMode);
    if (!url.isValid())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("file") && url.isLocalFile() && url.host().isEmpty())
        return url;
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    return QUrl();
}

inline bool isRemote(const QUrl &url) { return !url.isLocalFile(); }

inline bool packageAllowed(const QString &package, const QString &descriptionAt, QString *error)
{
    const QUrl pkg = locationUrl(package);
    if (pkg.isEmpty()) {
        *error = QStringLiteral("the package location \"%1\" is neither a local file nor an http(s) address").arg(package);
        return false;
    }
    if (!isRemote(pkg))
        return true;
    const QUrl from = locationUrl(descriptionAt);
    if (from.isEmpty() || !isRemote(from) || pkg.host().compare(from.host(), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("the package host \"%1\" is not the configured update host").arg(pkg.host());
        return false;
    }
    return true;
}

// Copies what the location holds into sink, refusing more than limit bytes.
inline bool fetch(const QString &location, QIODevice &sink, qint64 limit, QString *error, int timeoutMs = 10000)
{
    const QUrl url = locationUrl(location);
    if (url.isEmpty()) {
        *error = QStringLiteral("\"%1\" is neither a local file nor an http(s) address").arg(location);
        return false;
    }
    if (!isRemote(url)) {
        QFile f(url.toLocalFile());
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString());
            return false;
        }
        qint64 total = 0;
        while (!f.atEnd()) {
            const QByteArray chunk = f.read(256 * 1024);
            total += chunk.size();
            if (chunk.isEmpty() && f.error() != QFileDevice::NoError) {
                *error = f.errorString();
                return false;
            }
            if (total > limit || sink.write(chunk) != chunk.size()) {
                *error = total > limit ? QStringLiteral("%1 is too large").arg(location) : sink.errorString();
                return false;
            }
        }
        return true;
    }

    QNetworkAccessManager net;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = net.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false, tooLarge = false, writeFailed = false;
    qint64 total = 0;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { timedOut = true; reply->abort(); });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        total += chunk.size();
        timer.start(timeoutMs); // the time-out runs from the last byte received
        if (total > limit)
            tooLarge = true;
        else if (sink.write(chunk) != chunk.size())
            writeFailed = true;
        if (tooLarge || writeFailed)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString netError = reply->errorString();
    const bool failed = reply->error() != QNetworkReply::NoError;
    delete reply;
    if (timedOut)
        *error = QStringLiteral("no answer from %1").arg(url.toDisplayString());
    else if (tooLarge)
        *error = QStringLiteral("%1 is too large").arg(url.toDisplayString());
    else if (writeFailed)
        *error = sink.errorString();
    else if (failed)
        *error = netError;
    else if (status != 200)
        *error = QStringLiteral("%1 answered %2").arg(url.toDisplayString()).arg(status);
    else
        return true;
    return false;
}

inline bool parseDescription(const QByteArray &text, Description *d, QString *error)
{
    *d = Description();
    QStringList notes;
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const int eq = line.indexOf('=');
        if (eq <= 0) {
            *error = QStringLiteral("the line \"%1\" is no key=value pair").arg(QString::fromUtf8(line));
            return false;
        }
        const QByteArray key = line.left(eq).trimmed();
        const QString value = QString::fromUtf8(line.mid(eq + 1).trimmed());
        if (key == "version")
            d->version = value;
        else if (key == "package")
            d->package = value;
        else if (key == "sha256")
            d->sha256 = value.toLatin1().toLower();
        else if (key == "notes")
            notes << value;
    }
    d->notes = notes.join(QLatin1Char('\n'));
    bool numeric = !d->version.isEmpty();
    for (const QString &part : d->version.split(QLatin1Char('.'))) {
        bool ok = false;
        part.toUInt(&ok);
        numeric = numeric && ok;
    }
    if (!numeric) {
        *error = QStringLiteral("the version \"%1\" is not a dotted number").arg(d->version);
        return false;
    }
    if (d->package.isEmpty()) {
        *error = QStringLiteral("the description names no package");
        return false;
    }
    const bool hex = d->sha256.size() == 64
        && std::all_of(d->sha256.cbegin(), d->sha256.cend(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) {
        *error = QStringLiteral("the package's sha256 must be 64 hexadecimal digits");
        return false;
    }
    return true;
}

// Negative, zero or positive as a is older, the same or newer than b; missing parts count as 0.
inline int compareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.')), pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const long long x = pa.value(i).toLongLong(), y = pb.value(i).toLongLong();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace tarvik::update
