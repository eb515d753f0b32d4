#include "CTalkSession.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioInput>
#include <atomic>

#include "CLiveFeed.h"
#include "CMediaEngine.h"
#include "CWindowSurface.h"
#include "G711.h"
#include "LinkProtocol.h"

namespace {

constexpr int BlockMs = 40;
constexpr int BlockSamples = 320;          // 40 ms at 8,000 samples per second
constexpr unsigned long RingBytes = 256 * 1024;

std::atomic<quint64> s_generation{0};

} // namespace

CTalkSession::CTalkSession(CMediaEngine &engine, long device)
    : m_engine(engine)
    , m_device(device)
    , m_generation(++s_generation)
{
}

CTalkSession::~CTalkSession()
{
    m_engine.setTalkFeed(0, nullptr);
    if (m_feed)
        m_feed->close();
    if (m_open)
        m_engine.request(m_device, tlink::TalkClose, QByteArray(), [](int, CPayloadReader &) {});
    if (m_input)
        m_input->stop();
}

void CTalkSession::start()
{
    CMediaEngine *engine = &m_engine;
    const quint64 generation = m_generation;
    const long device = m_device;
    m_engine.request(device, tlink::TalkOpen, QByteArray(), [engine, generation, device](int result, CPayloadReader &) {
        CTalkSession *talk = engine->talk();
        if (talk && talk->m_generation == generation)
            talk->onOpened(result);
        else if (result > 0)
            engine->request(device, tlink::TalkClose, QByteArray(), [](int, CPayloadReader &) {});
    });
}

void CTalkSession::onOpened(int result)
{
    if (result > 0) {
        auto port = std::make_unique<CStrevoPort>(nullptr, nullptr);
        if (port->openStream(false, RingBytes) && port->play()) {
            port->sound(true);
            m_feed = std::make_shared<CLiveFeed>(std::move(port));
            m_engine.setTalkFeed(m_device, m_feed);
        }
        m_open = true;
        openMicrophone();
    }
    m_engine.post(CMessage::make(Tulmo_Msg_Device, Tulmo_Dev_TalkOpened, m_device, result > 0 ? 0 : result));
}

void CTalkSession::openMicrophone()
{
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    const QAudioDeviceInfo info = QAudioDeviceInfo::defaultInputDevice();
    if (info.isNull() || !info.isFormatSupported(format))
        return;
    m_input = std::make_unique<QAudioInput>(info, format);
    m_microphone = m_input->start();
    if (!m_microphone)
        m_input.reset();
}

QByteArray CTalkSession::nextBlock()
{
    if (m_microphone) {
        m_pcm += m_microphone->readAll();
        if (m_pcm.size() < BlockSamples * 2)
            return QByteArray();
        const QByteArray block = tlink::encodeALaw(reinterpret_cast<const qint16 *>(m_pcm.constData()), BlockSamples);
        m_pcm.remove(0, BlockSamples * 2);
        return block;
    }
    // Without a microphone the device still hears the talk as open: silence.
    return QByteArray(BlockSamples, tlink::ALawSilence);
}

void CTalkSession::tick(qint64 nowMs)
{
    if (m_feed)
        m_feed->flush();
    if (!m_open || m_sending || nowMs < m_nextSend)
        return;
    const QByteArray block = nextBlock();
    if (block.isEmpty())
        return;
    m_nextSend = (m_nextSend == 0 ? nowMs : m_nextSend) + BlockMs;
    if (m_nextSend < nowMs - 10 * BlockMs)
        m_nextSend = nowMs;
    m_sending = true;
    CMediaEngine *engine = &m_engine;
    const quint64 generation = m_generation;
    m_engine.request(m_device, tlink::TalkSend, CPayloadWriter().bytes(block).data(),
                     [engine, generation](int, CPayloadReader &) {
                         CTalkSession *talk = engine->talk();
                         if (talk && talk->m_generation == generation)
                             talk->m_sending = false;
                     });
}
