#include "LogCategories.h"

#include <QCoreApplication>
#include <atomic>
#include <iterator>

#include "CMainIni.h"
#include "OperatorNotice.h"

Q_LOGGING_CATEGORY(lcStartup, "tarvik.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLive, "tarvik.live", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPlayback, "tarvik.playback", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDevices, "tarvik.devices", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWidgets, "tarvik.widgets", QtInfoMsg)
Q_LOGGING_CATEGORY(lcOverlay, "tarvik.overlay", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMap, "tarvik.map", QtInfoMsg)

namespace {

struct RepeatedWarning
{
    const char *text;
    const char *notice; // what the operator is told the first time, or null
};

// Qt Multimedia connects each new sound effect to the sound server anew and says so on failure;
// then no alarm sound and no Play of a sound file is heard.
const RepeatedWarning kRepeatedWarnings[] = {
    {"PulseAudioService: pa_context_connect() failed",
     QT_TRANSLATE_NOOP("LogCategories", "No sound can be played: no sound server was found.")},
};

std::atomic<bool> s_said[std::size(kRepeatedWarnings)];
QtMessageHandler s_next = nullptr;

// From the event loop, not from within the toolkit call that warned.
void tellOperator(const char *notice)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [notice] { tarvik::showNotice(QCoreApplication::translate("LogCategories", notice)); },
            Qt::QueuedConnection);
}

void passOnce(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg) {
        for (size_t i = 0; i < std::size(kRepeatedWarnings); ++i) {
            if (text != QLatin1String(kRepeatedWarnings[i].text))
                continue;
            if (s_said[i].exchange(true))
                return;
            if (kRepeatedWarnings[i].notice)
                tellOperator(kRepeatedWarnings[i].notice);
        }
    }
    s_next(type, context, text);
}

} // namespace

namespace tarvik {

void sayRepeatedWarningsOnce()
{
    if (s_next)
        return;
    s_next = qInstallMessageHandler(passOnce);
}

void applyLogRules()
{
    const QString rules = CMainIni::readSetting(CMainIni::globalSettingsFile(), QStringLiteral("Debug/LogRules"))
                              .toStringList()
                              .join(QLatin1Char(';'));
    if (!rules.isEmpty())
        QLoggingCategory::setFilterRules(QString(rules).replace(QLatin1Char(';'), QLatin1Char('\n')));
}

} // namespace tarvik
