// cumulet-testserver: the tests' cloud server for hand runs. Listens on 127.0.0.1 only and
// answers every request with the same result.
#include "CloudTestServer.h"

#include <pthread.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void usage()
{
    std::fprintf(stderr, "usage: cumulet-testserver [--port P] [--result R] [--body TEXT] [--keep-open]\n"
                         "  --port P      port on 127.0.0.1 (default: a free one)\n"
                         "  --result R    Result of every reply (default 1)\n"
                         "  --body TEXT   body of every reply\n"
                         "  --keep-open   keep each connection open after answering\n");
}

bool parseInt(const char *text, long low, long high, long *value)
{
    char *end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno || !end || *end || v < low || v > high)
        return false;
    *value = v;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace cumulet::test;
    long port = 0;
    ReplyScript reply;
    HandshakeScript handshake;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long value = 0;
        if (arg == "--port" && hasValue && parseInt(argv[i + 1], 0, 65535, &port)) {
            ++i;
        } else if (arg == "--result" && hasValue && parseInt(argv[i + 1], INT32_MIN, INT32_MAX, &value)) {
            reply.result = int32_t(value);
            ++i;
        } else if (arg == "--body" && hasValue) {
            reply.body = argv[++i];
        } else if (arg == "--keep-open") {
            reply.after = AfterAnswer::KeepOpen;
        } else {
            usage();
            return 2;
        }
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr); // the server's threads inherit the mask

    CloudTestServer server;
    server.setHandshake(handshake);
    for (int code = 5020; code <= 5160; code += 10)
        server.setReply(code, reply);
    server.setRequestObserver([](const RecordedRequest &r) {
        std::printf("request %d: handshake %s, %zu body bytes\n", r.header.MsgCode,
                    r.packetChecked ? "checked" : "FAILED", r.body.size());
        std::fflush(stdout);
    });
    if (!server.start(uint16_t(port))) {
        std::fprintf(stderr, "cumulet-testserver: cannot listen on 127.0.0.1:%ld: %s\n", port, std::strerror(errno));
        return 1;
    }
    std::printf("cumulet-testserver listening on 127.0.0.1:%u\n", unsigned(server.port()));
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
