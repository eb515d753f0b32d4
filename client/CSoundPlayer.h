#pragma once
// Plays a sound file once and returns at once; a second call while the first plays starts a
// second playback beside it. The program plays through Qt Multimedia; a test may put its own
// player in place to see what would have sounded.
#include <QString>

class CSoundPlayer
{
public:
    virtual ~CSoundPlayer() = default;
    virtual void play(const QString &file) = 0;

    // The player in use: the program's own unless one was set.
    static CSoundPlayer *instance();
    // Not owned; null puts the program's own back.
    static void setInstance(CSoundPlayer *player);
};
