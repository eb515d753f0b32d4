// The reversible scramble of the passwords in a device's local account list.
#include "CfgoraHelpers.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace {

// Positions are written with two digits.
constexpr size_t kPositionLimit = 100;
// Draws before the first pair of different characters is taken instead.
constexpr int kMaxDraws = 64;

bool allEqual(const char *text, size_t length)
{
    for (size_t k = 1; k < length; ++k) {
        if (text[k] != text[0])
            return false;
    }
    return true;
}

bool twoDigits(const char *text)
{
    return text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

} // namespace

char *encodePassword(char *password)
{
    if (!password || !*password)
        return nullptr;
    char *b = base64_encode(reinterpret_cast<const unsigned char *>(password), static_cast<int>(std::strlen(password)));
    if (!b)
        return nullptr;
    const size_t length = std::strlen(b);
    const size_t span = length < kPositionLimit ? length : kPositionLimit;

    // All characters equal: no exchange can change anything, so positions 0 and 1 serve.
    size_t i = 0, j = 1;
    if (!allEqual(b, span)) {
        // A generator of our own, so the caller's rand() sequence stays as it was.
        std::minstd_rand random(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
        std::uniform_int_distribution<size_t> position(0, span - 1);
        bool found = false;
        for (int draw = 0; draw < kMaxDraws && !found; ++draw) {
            i = position(random);
            j = position(random);
            found = i != j && b[i] != b[j];
        }
        if (!found) {
            i = 0;
            for (j = 1; b[j] == b[0]; ++j) {
            }
        }
    }
    std::swap(b[i], b[j]);

    char *text = static_cast<char *>(std::malloc(length + 5));
    if (!text) {
        std::printf("No enough memory.\n");
        std::free(b);
        return nullptr;
    }
    std::snprintf(text, length + 5, "%02zu%02zu%s", i, j, b);
    std::free(b);
    return text;
}

char *decodePassword(char *text)
{
    if (!text || !twoDigits(text) || !twoDigits(text + 2) || text[4] == '\0')
        return nullptr;
    const size_t i = static_cast<size_t>((text[0] - '0') * 10 + (text[1] - '0'));
    const size_t j = static_cast<size_t>((text[2] - '0') * 10 + (text[3] - '0'));
    std::string b(text + 4);
    if (i >= b.size() || j >= b.size())
        return nullptr;
    std::swap(b[i], b[j]);
    return reinterpret_cast<char *>(base64_decode(b.c_str(), static_cast<int>(b.size())));
}
