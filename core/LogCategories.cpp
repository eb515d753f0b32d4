#include "LogCategories.h"

#include "CMainIni.h"

Q_LOGGING_CATEGORY(lcStartup, "tarvik.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLive, "tarvik.live", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayback, "tarvik.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevices, "tarvik.devices", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWidgets, "tarvik.widgets", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOverlay, "tarvik.overlay", QtInfoMsg)

namespace tarvik {

void applyLogRules()
{
    const QString rules = CMainIni::readSetting(CMainIni::globalSettingsFile(), QStringLiteral("Debug/LogRules"))
                              .toStringList()
                              .join(QLatin1Char(';'));
    if (!rules.isEmpty())
        QLoggingCategory::setFilterRules(QString(rules).replace(QLatin1Char(';'), QLatin1Char('\n')));
}

} // namespace tarvik
