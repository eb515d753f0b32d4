#pragma once
// The program's debug lines by subject. They are off unless asked for: QT_LOGGING_RULES (for
// example "tarvik.*.debug=true") or the setting "Debug/LogRules" of the global config.ini, in
// the same rule syntax. Warnings are always on.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcStartup)  // tarvik.startup: start-up, shutdown, saved live windows
Q_DECLARE_LOGGING_CATEGORY(lcLive)     // tarvik.live: live windows, reconnects
Q_DECLARE_LOGGING_CATEGORY(lcPlayback) // tarvik.playback: playback and downloads
Q_DECLARE_LOGGING_CATEGORY(lcDevices)  // tarvik.devices: devices, addresses, upgrades, configuration
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)  // tarvik.widgets: window and widget events
Q_DECLARE_LOGGING_CATEGORY(lcOverlay)  // tarvik.overlay: installed fonts, title bitmap rows
Q_DECLARE_LOGGING_CATEGORY(lcMap)      // tarvik.map: map files and pictures

namespace tarvik {

// Installs the rules of the setting "Debug/LogRules" (rules separated by ";"); the
// environment's QT_LOGGING_RULES still override them.
void applyLogRules();

// Toolkit warnings that come again with every sound made and tell nothing new after the first
// (no sound server): from now on each is said once, and the operator is told once what it means
// (no sound can be played). Other lines pass as they are.
void sayRepeatedWarningsOnce();

} // namespace tarvik
