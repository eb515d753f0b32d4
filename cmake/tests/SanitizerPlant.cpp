// Planted faults for the sanitizers of a build: "SanitizerPlant <fault>" commits one and
// "SanitizerPlant child <fault>" has a child process commit it and ends well itself, as a test
// whose devsim fails does. "clean" commits none. Run by SanitizerPlantTest.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

char *volatile g_block;
int g_shared;

__attribute__((noinline)) int readPastTheEnd()
{
    g_block = new char[16]();
    const int past = g_block[16];
    delete[] g_block;
    return past;
}

__attribute__((noinline)) void loseABlock()
{
    g_block = static_cast<char *>(std::malloc(4096));
    std::memset(g_block, 1, 4096);
    g_block = nullptr;
}

__attribute__((noinline)) int addPastTheLargest(int step)
{
    volatile int largest = INT_MAX;
    return largest + step;
}

__attribute__((noinline)) void writeUnguarded()
{
    for (int i = 0; i < 1000; ++i)
        g_shared = g_shared + 1;
}

int commit(const char *fault, int argc)
{
    if (!std::strcmp(fault, "clean"))
        return 0;
    if (!std::strcmp(fault, "heap-overflow"))
        return readPastTheEnd() == 0 ? 0 : 2;
    if (!std::strcmp(fault, "leak")) {
        loseABlock();
        return 0;
    }
    if (!std::strcmp(fault, "signed-overflow"))
        return addPastTheLargest(argc) < 0 ? 2 : 0;
    if (!std::strcmp(fault, "race")) {
        std::thread first(writeUnguarded);
        std::thread second(writeUnguarded);
        first.join();
        second.join();
        return 0;
    }
    std::fprintf(stderr, "SanitizerPlant: no fault \"%s\"\n", fault);
    return 64;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && !std::strcmp(argv[1], "child")) {
        const pid_t child = ::fork();
        if (child == 0) {
            char *const arguments[] = {argv[0], argv[2], nullptr};
            ::execv("/proc/self/exe", arguments);
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child)
            return 1;
        // Whatever became of the child: its report alone must fail the run.
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: SanitizerPlant [child] clean|heap-overflow|leak|signed-overflow|race\n");
        return 64;
    }
    return commit(argv[1], argc - 1);
}
