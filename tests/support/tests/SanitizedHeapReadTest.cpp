// A check of the kit, not of the program: a test built with SANITIZE that reads one byte past a
// heap block must fail (CTest expects it to).
#include <gtest/gtest.h>
#include <memory>

TEST(SanitizedHeapReadTest, OneBytePastAHeapBlockEndsTheRun)
{
    const std::unique_ptr<char[]> block(new char[16]());
    volatile char *bytes = block.get();
    const char past = bytes[16];
    EXPECT_EQ(past, past);
}
