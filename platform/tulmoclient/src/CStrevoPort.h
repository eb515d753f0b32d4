#pragma once
// One Strevo port that decodes a window's stream or file and hands its pictures to the window's
// surface. Lives on the media thread; Strevo calls back on its own threads, which only touch the
// surface, the size observer and atomics.
#include <QByteArray>
#include <atomic>
#include <functional>
#include <memory>

class CWindowSurface;

class CStrevoPort
{
public:
    // Called on a decoding thread when the picture size differs from the last one.
    using SizeObserver = std::function<void(int width, int height)>;
    // Called on a Strevo thread when a file has been played to its end.
    using EndObserver = std::function<void()>;

    CStrevoPort(std::shared_ptr<CWindowSurface> surface, SizeObserver sizeChanged);
    ~CStrevoPort();
    CStrevoPort(const CStrevoPort &) = delete;
    CStrevoPort &operator=(const CStrevoPort &) = delete;

    // A stream paced in real time (live) or by its frames' times (recordings).
    bool openStream(bool paced, unsigned long ringBytes);
    bool openFile(const QByteArray &path, EndObserver ended);
    bool play();
    // Stops decoding and frees the port; joins Strevo's threads, so never call it from one.
    void close();
    bool isOpen() const { return m_port > 0; }
    long port() const { return m_port; }
    bool isFile() const { return m_file; }

    // The whole block or nothing: false while the ring has no room for it.
    bool input(const QByteArray &bytes);
    // No more data follows: what Strevo still holds of the stream comes out now.
    bool endInput();
    unsigned long unread() const;
    int queuedPictures() const;
    qint64 pictures() const { return m_pictures; }
    bool hasPicture() const { return m_pictures > 0; }

    bool pause(bool on);
    bool fast();
    bool slow();
    bool step();
    bool stepBack();
    bool resume();               // from a single step; back to normal speed
    bool setPosition(double fraction);
    double position() const;     // 0..1 of a file
    long timeStamp() const;      // seconds since 1970 of the picture being played
    bool sound(bool on);
    void setColor(int brightness, int contrast, int saturation, int hue);
    void setFluency(int level);
    bool snapshot(const QByteArray &path);

private:
    static void onDisplay(long port, char *picture, long size, long width, long height, long stamp, long type,
                          long user);
    static void onFileEnd(long port, long user);

    long m_port = 0;
    bool m_file = false;
    bool m_sound = false;
    std::shared_ptr<CWindowSurface> m_surface;
    SizeObserver m_sizeChanged;
    EndObserver m_ended;
    std::atomic<qint64> m_pictures{0};
    std::atomic<long> m_width{0};
    std::atomic<long> m_height{0};
};
