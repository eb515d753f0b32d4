// Fuzzes the device link's frame decoder with what either side may receive: the client's reading
// of answers (login facts, channel records, log pages) and the simulated device's handling of
// requests, on the same frames; and both sides' opening of sealed frames after a fixed login, with
// the input as a sealed payload and as edits of valid sealed frames. Only a valid frame may open.
#include <QCoreApplication>
#include <QTcpSocket>
#include <cstdint>

#include "CFrameDecoder.h"
#include "CFrameSeal.h"
#include "CSimConnection.h"
#include "CSimDevice.h"
#include "LinkAnswers.h"

namespace {

struct Harness
{
    Harness()
    {
        static int argc = 1;
        static char name[] = "LinkFrameFuzz";
        static char *argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
        CSimDevice::Options options;
        options.identity.address = "127.0.0.1";
        options.identity.name = "fuzz";
        options.identity.serial = "FUZZ";
        device = new CSimDevice(options);
        connection = new CSimConnection(new QTcpSocket, device);
    }

    QCoreApplication *app;
    CSimDevice *device;
    CSimConnection *connection;
};

void readAsClient(const LinkFrame &frame)
{
    {
        CPayloadReader reader(frame.payload);
        reader.i32();
        CDeviceFacts facts;
        facts.read(reader);
    }
    {
        CPayloadReader reader(frame.payload);
        reader.i32();
        tlink::readChannelRecords(reader, 64, 63, 4096);
    }
    {
        CPayloadReader reader(frame.payload);
        reader.i32();
        tlink::LogPage page;
        tlink::readLogPage(reader, &page);
    }
}

// Fixed nonces, password and shared secret: fixed keys, so that inputs replay.
const tlink::SessionKeys &fixedKeys()
{
    static const tlink::SessionKeys keys = [] {
        tlink::SessionKeys k;
        tlink::deriveSessionKeys(QByteArray(tlink::KeySize, 'k'), QByteArray(tlink::KeySize, 'x'),
                                 QByteArray(tlink::NonceSize, 'n'), QByteArray(tlink::ClientNonceSize, 'c'), "admin", &k);
        return k;
    }();
    return keys;
}

CFrameSeal::Side otherSide(CFrameSeal::Side side)
{
    return side == CFrameSeal::Client ? CFrameSeal::Device : CFrameSeal::Client;
}

// The input as the payload of a frame that claims to be sealed.
void openAsSealed(const QByteArray &input)
{
    for (const CFrameSeal::Side side : {CFrameSeal::Client, CFrameSeal::Device}) {
        CFrameSeal seal(side, fixedKeys());
        LinkFrame frame;
        frame.command = input.size() >= 2 ? quint16(uchar(input[0]) | uchar(input[1]) << 8) : 0;
        frame.session = 77;
        frame.sequence = 1;
        frame.payload = input;
        const LinkFrame received = frame;
        if (seal.open(&frame) != CFrameSeal::Opened)
            continue;
        // Only what the other side sealed opens: sealing the plain text again gives the same frame.
        CFrameSeal sender(otherSide(side), fixedKeys());
        if (sender.seal(received.command, received.session, received.sequence, frame.payload)
            != encodeFrame(received.command, received.session, received.sequence, received.payload))
            __builtin_trap();
    }
}

// Valid sealed frames changed as the input says: its first byte counts the edits (up to 8), each
// three bytes (a position and a mask, XORed in); the rest is the plain payload. A frame that
// opens must be the frame as sealed.
void openEdited(const QByteArray &input)
{
    const int edits = input.isEmpty() ? 0 : uchar(input[0]) % 9;
    if (input.size() < 1 + 3 * edits)
        return;
    const QByteArray plain = input.mid(1 + 3 * edits);
    for (const CFrameSeal::Side side : {CFrameSeal::Client, CFrameSeal::Device}) {
        CFrameSeal sender(side, fixedKeys());
        CFrameSeal receiver(otherSide(side), fixedKeys());
        const QByteArray valid = sender.seal(tlink::SetConfig, 77, 1, plain) + sender.seal(tlink::KeepAlive, 77, 2, QByteArray());
        QByteArray edited = valid;
        for (int e = 0; e < edits; ++e) {
            const char *at = input.constData() + 1 + 3 * e;
            const int position = (uchar(at[0]) | uchar(at[1]) << 8) % edited.size();
            edited[position] = char(edited[position] ^ at[2]);
        }
        CFrameDecoder decoder;
        decoder.append(edited);
        LinkFrame frame;
        int offset = 0;
        while (decoder.next(&frame) == CFrameDecoder::Ready) {
            const QByteArray raw = encodeFrame(frame.command, frame.session, frame.sequence, frame.payload);
            if (receiver.open(&frame) != CFrameSeal::Opened)
                break;
            if (valid.mid(offset, raw.size()) != raw)
                __builtin_trap();
            offset += raw.size();
        }
        if (edited == valid && offset != valid.size())
            __builtin_trap();   // a valid frame was refused
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Harness harness;
    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    LinkFrame frame;
    QString error;
    CFrameDecoder::decodeDatagram(input, &frame, &error);

    CFrameDecoder decoder;
    // Split the stream in two, as TCP may deliver it.
    decoder.append(input.left(int(size / 2)));
    decoder.append(input.mid(int(size / 2)));
    while (decoder.next(&frame) == CFrameDecoder::Ready) {
        readAsClient(frame);
        CPayloadReader in(frame.payload);
        CPayloadWriter out;
        harness.device->handle(harness.connection, frame.command, in, out);
    }
    openAsSealed(input);
    openEdited(input);
    return 0;
}
