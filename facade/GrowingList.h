#pragma once
// Reading a TulmoClient list into a caller's array: count is the capacity on entry and the
// number filled on return. A list that comes back full may hold more, so it is read again
// with room for twice as many until it fits. A read that fails (result 0 or below) gives an
// empty list, whatever it left in count.
#include <algorithm>
#include <functional>
#include <vector>

namespace tarvik {

constexpr int kMaxListCapacity = 1 << 20;

template <typename T>
std::vector<T> readGrowingList(int capacity, const T &blank, const std::function<int(T *, int *)> &read)
{
    std::vector<T> items;
    for (;;) {
        items.assign(size_t(capacity), blank);
        int count = capacity;
        if (read(items.data(), &count) <= 0)
            return {};
        if (count < capacity || capacity >= kMaxListCapacity) {
            items.resize(size_t(std::max(0, std::min(count, capacity))));
            return items;
        }
        capacity *= 2;
    }
}

} // namespace tarvik
