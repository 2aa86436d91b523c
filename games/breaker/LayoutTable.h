#pragma once
// A fixed-size table of body records filled at compile time, so that layouts
// described as rows, columns or groups can be written as the loops they are
// while the result stays a constexpr table in build order.
#include <array>
#include <cstddef>

#include "physics/BodyBuilder.h"

template <std::size_t N>
struct LayoutTable {
    std::array<BodyRecord, N> records{};
    std::size_t count = 0;

    constexpr void Add(const BodyRecord& record) { records[count++] = record; }
    constexpr bool IsFull() const { return count == N; }
};
