#pragma once
// The one factory of cursors. Assign Data after construction; each cursor copies it when it is
// made, so later changes to Data reach only cursors made afterwards.

#include "Structure/CoreLayer/Iterators/IIteratorFactory.h"
#include "Structure/CoreLayer/Iterators/ShufflingIterator.h"
#include "Structure/CoreLayer/Iterators/StraightIterator.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Iterators {

template <class T>
class IteratorFactory final : public IIteratorFactory<T> {
public:
    /// The candidates; absent until assigned.
    std::optional<std::vector<T>> Data;
    /// Where the shuffling cursors made from now on draw (nullptr: the shared generator).
    std::shared_ptr<engine::RandomStream> Stream;

    IteratorFactory() = default;
    explicit IteratorFactory(std::vector<T> data) : Data(std::move(data)) {}

    /// Without Data the cursor has no array either (its HasNext reports that).
    std::unique_ptr<IIterator<T>> CreateShufflingIterator() override {
        auto it = std::make_unique<ShufflingIterator<T>>(Stream);
        if (Data) it->Data(&*Data);
        return it;
    }

    std::unique_ptr<IIterator<T>> CreateStraightIterator() override {
        auto it = std::make_unique<StraightIterator<T>>();
        if (Data) it->Data(&*Data);
        return it;
    }

    std::unique_ptr<IIterator<T>> CreateOddOnlyIterator() override {
        return straightOver(everyOther(data("CreateOddOnlyIterator"), 1));
    }

    std::unique_ptr<IIterator<T>> CreateEvenOnlyIterator() override {
        return straightOver(everyOther(data("CreateEvenOnlyIterator"), 0));
    }

    std::unique_ptr<IIterator<T>> CreateStartingFromCenter() override {
        return straightOver(createArrayStartingFromCenter(data("CreateStartingFromCenter")));
    }

    std::unique_ptr<IIterator<T>> CreateStartingFromEdges() override {
        return straightOver(createArrayStartingFromEdges(data("CreateStartingFromEdges")));
    }

private:
    const std::vector<T>& data(const char* operation) const {
        if (!Data)
            throw std::logic_error(std::string(operation) + " on an iterator factory that has no data");
        return *Data;
    }

    static std::unique_ptr<IIterator<T>> straightOver(const std::vector<T>& elements) {
        auto it = std::make_unique<StraightIterator<T>>();
        it->Data(&elements);
        return it;
    }

    /// Positions first, first + 2, ... counted from 0 (by position, never by value).
    static std::vector<T> everyOther(const std::vector<T>& data, std::size_t first) {
        std::vector<T> out;
        for (std::size_t i = first; i < data.size(); i += 2)
            out.push_back(data[i]);
        return out;
    }

    /// c, c-1, c+1, c-2, c+2, ... with c = n / 2: the upper side first, then alternating; when one
    /// side runs out the other goes on alone.
    static std::vector<T> createArrayStartingFromCenter(const std::vector<T>& data) {
        const std::ptrdiff_t n = std::ptrdiff_t(data.size());
        std::vector<T> out;
        out.reserve(data.size());
        std::ptrdiff_t upper = n / 2, lower = n / 2 - 1;
        while (upper < n || lower >= 0) {
            if (upper < n) out.push_back(data[std::size_t(upper++)]);
            if (lower >= 0) out.push_back(data[std::size_t(lower--)]);
        }
        return out;
    }

    /// n-1, 0, n-2, 1, ...: the upper half (n-1 down to n / 2) alternating with the lower half
    /// (0 up to n / 2 - 1), the upper half first.
    static std::vector<T> createArrayStartingFromEdges(const std::vector<T>& data) {
        const std::ptrdiff_t n = std::ptrdiff_t(data.size());
        const std::ptrdiff_t half = n / 2;
        std::vector<T> out;
        out.reserve(data.size());
        std::ptrdiff_t upper = n - 1, lower = 0;
        while (upper >= half || lower < half) {
            if (upper >= half) out.push_back(data[std::size_t(upper--)]);
            if (lower < half) out.push_back(data[std::size_t(lower++)]);
        }
        return out;
    }
};

} // namespace Structure::CoreLayer::Iterators
