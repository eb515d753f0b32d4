// Fuzzes the device link's frame decoder with what either side may receive: the client's reading
// of answers (login facts, channel records, log pages) and the simulated device's handling of
// requests, on the same frames.
#include <QCoreApplication>
#include <QTcpSocket>
#include <cstdint>

#include "CFrameDecoder.h"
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
    return 0;
}
