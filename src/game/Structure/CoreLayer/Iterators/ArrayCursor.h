#pragma once
// What the straight and the shuffling cursor share: the owned copy of the array and the index of
// the element last returned (-1: before the first). Indexes are checked before every read, so a
// caller that skips HasNext / HasPrevious gets an exception, never a read outside the array.

#include "Structure/CoreLayer/Iterators/IIterator.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Iterators {

template <class T>
class ArrayCursor : public IIterator<T> {
public:
    using IIterator<T>::Data;

    T GetNext() override {
        const std::vector<T>& data = array("GetNext");
        if (std::int64_t(index) + 1 >= std::int64_t(data.size()))
            throw std::out_of_range("GetNext past the last of " + std::to_string(data.size()) + " elements");
        ++index;
        return data[std::size_t(index)];
    }

    bool HasNext() const override { return std::int64_t(index) + 1 < std::int64_t(array("HasNext").size()); }

    T GetPrevious() override {
        const std::vector<T>& data = array("GetPrevious");
        if (index <= 0) throw std::out_of_range("GetPrevious before the first element");
        --index;
        return data[std::size_t(index)];
    }

    bool HasPrevious() const override { return index > 0; }

    void Reset() override { index = -1; }

    std::vector<T>& Data() override {
        if (!_data) throw std::logic_error("the iterator has no data: Data was never set");
        return *_data;
    }

    void Data(const std::vector<T>* data) override {
        if (data == nullptr) return;
        _data.emplace(data->begin(), data->end());
    }

protected:
    ArrayCursor() = default;

    std::optional<std::vector<T>> _data;
    std::int32_t index = -1;

private:
    const std::vector<T>& array(const char* operation) const {
        if (!_data) throw std::logic_error(std::string(operation) + " on an iterator that has no data");
        return *_data;
    }
};

} // namespace Structure::CoreLayer::Iterators
