#include "CLibrarySettings.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

int boundedInt(const QSettings &ini, const char *key, int fallback, int low, int high)
{
    bool ok = false;
    const int value = ini.value(QLatin1String(key)).toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

CLibrarySettings CLibrarySettings::load(const QString &appFolder)
{
    CLibrarySettings s;
    const QSettings ini(appFolder + QStringLiteral("/config.ini"), QSettings::IniFormat);
    s.firstUserName = ini.value(QStringLiteral("Client/FirstUserName"), QString::fromLatin1(s.firstUserName))
                          .toString()
                          .toLocal8Bit();
    s.firstUserPassword = ini.value(QStringLiteral("Client/FirstUserPassword")).toString().toLocal8Bit();
    s.cloudUrl = ini.value(QStringLiteral("Cloud/Url"), s.cloudUrl).toString().trimmed();
    s.cloudPort = boundedInt(ini, "Cloud/Port", s.cloudPort, 1, 65535);
    // "a,b" reads as a list, "a b" as one text: accept both.
    const QStringList targets = ini.value(QStringLiteral("Search/Targets"), s.searchTargets).toStringList();
    QStringList parsed;
    for (const QString &t : targets)
        parsed += t.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    if (!parsed.isEmpty())
        s.searchTargets = parsed;
    s.searchPort = boundedInt(ini, "Search/Port", s.searchPort, 1, 65535);
    s.connectTimeoutMs = boundedInt(ini, "DeviceLink/ConnectTimeoutMs", s.connectTimeoutMs, 50, 60000);
    s.answerTimeoutMs = boundedInt(ini, "DeviceLink/AnswerTimeoutMs", s.answerTimeoutMs, 50, 120000);
    s.keepAliveMs = boundedInt(ini, "DeviceLink/KeepAliveMs", s.keepAliveMs, 300, 15000);
    s.reconnectMs = boundedInt(ini, "DeviceLink/ReconnectMs", s.reconnectMs, 100, 60000);
    s.autoLogin = ini.value(QStringLiteral("DeviceLink/AutoLogin"), s.autoLogin).toBool();
    s.stallMs = boundedInt(ini, "Media/StallMs", s.stallMs, 500, 120000);
    return s;
}
