#pragma once
// The program's entry in the desktop's autostart folder: an XDG desktop entry
// "$XDG_CONFIG_HOME/autostart/<application name>.desktop" (default ~/.config/autostart) whose
// Exec line is the quoted absolute path of the running executable.
#include <QString>

class CAutoStartEntry
{
public:
    CAutoStartEntry() = delete;

    static QString entryFile();
    // The Exec value the entry carries for this executable.
    static QString execValue();
    // True when the entry exists and its Exec is exactly execValue().
    static bool isSet();
    // Write or remove the entry; false (with a warning) when the file system refused.
    static bool set();
    static bool remove();
};
