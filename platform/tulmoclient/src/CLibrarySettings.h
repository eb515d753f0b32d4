#pragma once
// The library's settings, read from the global config.ini of the application folder at Init.
#include <QByteArray>
#include <QString>
#include <QStringList>

struct CLibrarySettings
{
    QByteArray firstUserName = "admin";    // "Client/FirstUserName": the account of a new store
    QByteArray firstUserPassword;          // "Client/FirstUserPassword"
    QString cloudUrl = QStringLiteral("127.0.0.1"); // "Cloud/Url"
    int cloudPort = 6400;                  // "Cloud/Port"
    QStringList searchTargets{QStringLiteral("127.0.0.1")}; // "Search/Targets": where probes go
    int searchPort = 34567;                // "Search/Port"
    int connectTimeoutMs = 3000;           // "DeviceLink/ConnectTimeoutMs"
    int answerTimeoutMs = 5000;            // "DeviceLink/AnswerTimeoutMs"
    int keepAliveMs = 15000;               // "DeviceLink/KeepAliveMs": a silent peer is dead after this
    int reconnectMs = 5000;                // "DeviceLink/ReconnectMs": pause between reconnect tries
    bool autoLogin = true;                 // "DeviceLink/AutoLogin": log devices in after the user logs in
    int stallMs = 10000;                   // "Media/StallMs": without data this long a live stream is asked for again

    static CLibrarySettings load(const QString &appFolder);
};
