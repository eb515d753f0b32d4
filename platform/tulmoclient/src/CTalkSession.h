#pragma once
// Two-way audio with one device: the device's G.711 sound is played through a Strevo port, and
// the microphone (silence when there is none) goes to the device in blocks of 40 ms.
#include <QByteArray>
#include <memory>

class CMediaEngine;
class CLiveFeed;
class QAudioInput;
class QIODevice;

class CTalkSession
{
public:
    CTalkSession(CMediaEngine &engine, long device);
    ~CTalkSession();
    CTalkSession(const CTalkSession &) = delete;
    CTalkSession &operator=(const CTalkSession &) = delete;

    long device() const { return m_device; }
    // Asks the device; its answer becomes message 1/5.
    void start();
    void tick(qint64 nowMs);
    // The device went away: nothing more is sent.
    void lost() { m_open = false; }

private:
    void onOpened(int result);
    void openMicrophone();
    QByteArray nextBlock();

    CMediaEngine &m_engine;
    const long m_device;
    quint64 m_generation;
    bool m_open = false;
    bool m_sending = false;
    qint64 m_nextSend = 0;
    std::shared_ptr<CLiveFeed> m_feed;
    std::unique_ptr<QAudioInput> m_input;
    QIODevice *m_microphone = nullptr;
    QByteArray m_pcm;
};
