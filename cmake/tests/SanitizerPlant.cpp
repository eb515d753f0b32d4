// Planted faults for the sanitizers of a build: "SanitizerPlant <fault>" commits one and
// "SanitizerPlant child <fault>" has a child process commit it and ends well itself, as a test
// whose devsim fails does. "clean" commits none. Run by SanitizerPlantTest.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/ptrace.h>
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

// The leak check at exit stops every thread of the process with ptrace. A tracer of our own that
// holds this process first makes that fail, as a crash of the checker's tracer does. False when
// this system lets no process be traced.
bool holdByATracer()
{
    int ready[2];
    if (::pipe(ready) != 0)
        return false;
    const pid_t self = ::getpid();
    const pid_t tracer = ::fork();
    if (tracer == 0) {
        ::close(ready[0]);
        const char held = ::ptrace(PTRACE_SEIZE, self, nullptr, nullptr) == 0;
        if (::write(ready[1], &held, 1) != 1 || !held)
            ::_exit(1);
        // The process runs on as it would, to its end.
        int status = 0;
        while (::waitpid(self, &status, __WALL) == self && !WIFEXITED(status) && !WIFSIGNALED(status))
            ::ptrace(PTRACE_CONT, self, nullptr, nullptr);
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 0;
    const bool ok = tracer > 0 && ::read(ready[0], &held, 1) == 1 && held;
    ::close(ready[0]);
    return ok;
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
    if (!std::strcmp(fault, "crashed-leak-check")) {
        if (!holdByATracer()) {
            std::fprintf(stderr, "SanitizerPlant: this system lets no process be traced\n");
            return 77;
        }
        return 0;
    }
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
        std::fprintf(stderr, "usage: SanitizerPlant [child] clean|heap-overflow|leak|signed-overflow|race|crashed-leak-check\n");
        return 64;
    }
    return commit(argv[1], argc - 1);
}
