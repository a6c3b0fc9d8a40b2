#pragma once
// Walks its array in a random order that is drawn again on every Reset, so each pass visits every
// element once in a fresh order. This is the game's only random draw: from the shared generator,
// or from a stream of its own when it is given one (the daily road's pools, so that their order
// depends on the day alone and not on what else draws).

#include "Structure/CoreLayer/Iterators/ArrayCursor.h"

#include "engine/Random.h"

#include <memory>
#include <utility>
#include <vector>

namespace Structure::CoreLayer::Iterators {

template <class T>
class ShufflingIterator final : public ArrayCursor<T> {
public:
    using ArrayCursor<T>::Data;

    ShufflingIterator() = default;
    /// Draws from `stream` (nullptr: the shared generator).
    explicit ShufflingIterator(std::shared_ptr<engine::RandomStream> stream) : _stream(std::move(stream)) {}

    void Data(const std::vector<T>* data) override {
        if (data == nullptr) return;
        ArrayCursor<T>::Data(data);
        shuffle();
    }

    void Reset() override {
        ArrayCursor<T>::Reset();
        shuffle();
    }

private:
    // Every position swaps with one drawn from the whole array (not only the positions after it),
    // starting from the current order.
    void shuffle() {
        if (!this->_data) return;
        std::vector<T>& data = *this->_data;
        const int n = static_cast<int>(data.size());
        for (int i = 0; i < n; ++i) {
            const int a = _stream ? _stream->Range(0, n) : engine::Random::Range(0, n);
            if (a != i) std::swap(data[std::size_t(i)], data[std::size_t(a)]);
        }
    }

    std::shared_ptr<engine::RandomStream> _stream;
};

} // namespace Structure::CoreLayer::Iterators
