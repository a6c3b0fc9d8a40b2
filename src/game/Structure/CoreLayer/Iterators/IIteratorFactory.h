#pragma once
// Makes cursors of six kinds over one array of candidates; each cursor gets its own copy.

#include "Structure/CoreLayer/Iterators/IIterator.h"

#include <memory>

namespace Structure::CoreLayer::Iterators {

template <class T>
class IIteratorFactory {
public:
    virtual ~IIteratorFactory() = default;

    virtual std::unique_ptr<IIterator<T>> CreateShufflingIterator() = 0;
    virtual std::unique_ptr<IIterator<T>> CreateStraightIterator() = 0;
    virtual std::unique_ptr<IIterator<T>> CreateOddOnlyIterator() = 0;
    virtual std::unique_ptr<IIterator<T>> CreateEvenOnlyIterator() = 0;
    virtual std::unique_ptr<IIterator<T>> CreateStartingFromCenter() = 0;
    virtual std::unique_ptr<IIterator<T>> CreateStartingFromEdges() = 0;
};

} // namespace Structure::CoreLayer::Iterators
