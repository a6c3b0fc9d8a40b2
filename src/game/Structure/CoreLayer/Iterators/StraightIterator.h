#pragma once
// Walks its array in the order it was given; Reset replays the same order.

#include "Structure/CoreLayer/Iterators/ArrayCursor.h"

namespace Structure::CoreLayer::Iterators {

template <class T>
class StraightIterator final : public ArrayCursor<T> {
public:
    StraightIterator() = default;
};

} // namespace Structure::CoreLayer::Iterators
