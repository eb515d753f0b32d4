#pragma once
// One message on its way to the message callback. Pointer payloads are either copies the message
// owns (delivered as pointers into them) or plain values carried in the pointer (numbers, the
// caller's own buffers, null).
#include <QByteArray>
#include <QEvent>

#include "TulmoClient.h"

struct CMessage
{
    int kind = 0;
    int sub = 0;
    long device = 0;
    int p4 = 0;
    int p5 = 0;
    char *p6 = nullptr;        // used when payload6 is not set
    char *p7 = nullptr;
    unsigned long p8 = 0;
    QByteArray payload6;       // owned; delivered as a pointer into it
    QByteArray payload7;
    bool hasPayload6 = false;
    bool hasPayload7 = false;
    // A caller's request buffer, filled right before delivery on the Init thread.
    char *fillTarget = nullptr;
    QByteArray fillData;

    static CMessage make(int kind, int sub, long device, int p4 = 0, int p5 = 0)
    {
        CMessage m;
        m.kind = kind;
        m.sub = sub;
        m.device = device;
        m.p4 = p4;
        m.p5 = p5;
        return m;
    }
    static char *number(long value) { return reinterpret_cast<char *>(value); }
    void setPayload6(const QByteArray &bytes) { payload6 = bytes; hasPayload6 = true; }
    void setPayload7(const QByteArray &bytes) { payload7 = bytes; hasPayload7 = true; }
    void setText6(const QByteArray &text) { setPayload6(text + '\0'); }
    void setText7(const QByteArray &text) { setPayload7(text + '\0'); }
};

// A playback-position report for the callback given with a playback or download.
struct CPositionReport
{
    Tulmo_PlayPosCallback callback = nullptr;
    void *user = nullptr;
    long window = 0;
    long position = 0;
    long time = 0;
};
