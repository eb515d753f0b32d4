// Writes the seed inputs of the reply fuzz target: the test server's replies to each kind of
// request, and a challenge packet.
#include "CloudTestServer.h"

#include <cstdio>
#include <string>

using namespace cumulet;
using namespace cumulet::test;

namespace {

bool save(const std::string &path, const std::string &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::string reply(int32_t requestCode, const std::string &body, int32_t result = 1)
{
    ReplyScript script;
    script.body = body;
    script.result = result;
    return CloudTestServer::replyBytes(script, requestCode);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: CumuletReplyFuzzSeeds <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];

    ENCRYPT_PACKET challenge {kPacketType, 7, 0x12345678, {'a', 'b', 'c', 'd', 1, 2, 3, 4}, 1234, 8, 0};
    std::string packet(kPacketSize, '\0');
    writePacket(&packet[0], challenge);

    const struct
    {
        const char *name;
        std::string bytes;
    } seeds[] = {
        {"challenge", packet},
        {"check-user", reply(5130, "", 1)},
        {"register-refused", reply(5050, "", -5)},
        {"device-state", reply(5020, "SN1**1")},
        {"device-list",
         reply(5030,
               "<LoginMessage><Device><DeviceID>SN1</DeviceID><Alias>Hall</Alias><LoginName>admin</LoginName>"
               "<LoginPsw>pw</LoginPsw></Device><Device><DeviceID>SN2</DeviceID><LoginName>x</LoginName></Device>"
               "</LoginMessage>",
               0)},
        {"update",
         reply(5110, "<UpdateMessage><AppUpdate><AppSignUpdate>1</AppSignUpdate><AppVision>2.0</AppVision>"
                     "<AppDownPath>/pub/app</AppDownPath><AppUpdateTip>one;two</AppUpdateTip></AppUpdate>"
                     "<PicUpdate PicCount=\"2\"><Pic><PicName>logo</PicName><PicSignUpdate>1</PicSignUpdate>"
                     "<PicTime>2025</PicTime><PicDownPath>/pub/logo</PicDownPath></Pic>"
                     "<Pic><PicName>splash</PicName><PicSignUpdate>0</PicSignUpdate></Pic></PicUpdate>"
                     "</UpdateMessage>")},
        {"device-states", reply(5160, "SN1**1 SN2**0 0123456789012345678901234567890**1 ")},
    };
    for (const auto &seed : seeds) {
        if (!save(folder + "/" + seed.name, seed.bytes)) {
            std::fprintf(stderr, "CumuletReplyFuzzSeeds: cannot write %s/%s\n", folder.c_str(), seed.name);
            return 1;
        }
    }
    return 0;
}
