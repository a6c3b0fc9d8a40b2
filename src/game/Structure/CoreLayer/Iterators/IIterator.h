#pragma once
// A cursor over an array that the cursor owns. Every pool the game walks (templates, lanes,
// scenery, explosions, ad controllers, shop cars) uses the same pattern: if HasNext() is false,
// Reset(), then GetNext().

#include <vector>

namespace Structure::CoreLayer::Iterators {

template <class T>
class IIterator {
public:
    virtual ~IIterator() = default;

    /// Advances by one and returns the element there. Past the end: std::out_of_range, the cursor
    /// does not move.
    virtual T GetNext() = 0;
    virtual bool HasNext() const = 0;
    /// Moves back by one and returns the element there (the one before the element last
    /// returned). Before the first: std::out_of_range, the cursor does not move.
    virtual T GetPrevious() = 0;
    virtual bool HasPrevious() const = 0;
    /// Puts the cursor before the first element.
    virtual void Reset() = 0;

    /// The cursor's own array, in its current order.
    virtual std::vector<T>& Data() = 0;
    /// Copies the array into the cursor; nullptr is ignored (the cursor keeps what it had).
    virtual void Data(const std::vector<T>* data) = 0;
    void Data(const std::vector<T>& data) { Data(&data); }
};

} // namespace Structure::CoreLayer::Iterators
