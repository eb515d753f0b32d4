// Cases for the judge of test binaries (cmake/ran-cases): one passes, one fails, one crashes, one is
// skipped as for a missing environment, one is disabled. Linked with the kit's main, or with a main that
// returns before its cases (EarlyReturnMain.cpp). TARVIK_PLANT_STATUS_AT_EXIT=<n> ends the process
// with that status once its main has returned, as a sanitizer's check at exit does.
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct StatusAtExit
{
    StatusAtExit()
    {
        if (std::getenv("TARVIK_PLANT_STATUS_AT_EXIT"))
            std::atexit([] { ::_exit(std::atoi(std::getenv("TARVIK_PLANT_STATUS_AT_EXIT"))); });
    }
} s_statusAtExit;

} // namespace

TEST(CasePlant, Passes)
{
    SUCCEED();
}

TEST(CasePlant, Fails)
{
    ADD_FAILURE() << "the planted failure";
}

TEST(CasePlant, Crashes)
{
    std::abort();
}

TEST(CasePlant, Skips)
{
    GTEST_SKIP() << "the planted skip";
}

TEST(CasePlant, DISABLED_Off)
{
}
