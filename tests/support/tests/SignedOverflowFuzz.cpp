// A check of the kit, not of the program: a fuzz target that overflows a signed int must fail
// (CTest expects it to).
#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t size)
{
    volatile int largest = INT_MAX;
    volatile int sum = largest + int(size % 7);
    return sum == 0 ? 1 : 0;
}
