// GoogleTest main of the Cfgora tests: the library uses no Qt, so its tests start no
// application object, and LeakSanitizer sees only what the library and the test allocate.
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
