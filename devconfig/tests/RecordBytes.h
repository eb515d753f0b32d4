#pragma once
// The offsets at which two records of one type differ, so a byte that should travel unchanged
// shows by its place when it does not.
#include <utility>
#include <vector>

namespace tarvik::test {

template <class Record>
std::vector<int> differingBytes(const Record &a, const Record &b)
{
    std::vector<int> out;
    const auto *x = reinterpret_cast<const unsigned char *>(&a);
    const auto *y = reinterpret_cast<const unsigned char *>(&b);
    for (size_t i = 0; i < sizeof(Record); ++i) {
        if (x[i] != y[i])
            out.push_back(int(i));
    }
    return out;
}

// All eight corners of a rule polygon, as (x, y).
template <class Polygon>
std::vector<std::pair<int, int>> cornersOf(const Polygon &polygon)
{
    std::vector<std::pair<int, int>> out;
    for (const auto &p : polygon.points)
        out.emplace_back(p.x, p.y);
    return out;
}

} // namespace tarvik::test
