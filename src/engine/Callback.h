#pragma once
// Callbacks and callback lists.
//
// A Callback is a receiver plus an operation. Two callbacks are equal when both the receiver and
// the operation are the same, so a list entry built from (this, &Class::method) can be removed by
// building the same pair again. A callback whose receiver is a Trackable (every component and
// scene object) is never called after the receiver is destroyed.
//
// CallbackList: add appends; remove takes out the last equal entry; raise calls the entries in
// order on the list as it stood when the raise began (entries added or removed meanwhile count
// from the next raise). Entries whose receiver has gone are skipped and dropped.

#include "engine/Trackable.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
inline std::uint64_t nextCallbackId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
} // namespace detail

template <class... Args>
class Callback {
public:
    Callback() = default;

    /// A member operation of a receiver: the usual way to subscribe.
    template <class C, class R, class... P>
    Callback(C* receiver, R (C::*method)(P...)) {
        static_assert(sizeof(method) <= sizeof(op_), "member pointer too large");
        fn_ = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        bindReceiver(receiver);
        std::memcpy(op_.data(), &method, sizeof(method));
        opType_ = &typeid(method);
    }

    template <class C, class R, class... P>
    Callback(const C* receiver, R (C::*method)(P...) const) {
        static_assert(sizeof(method) <= sizeof(op_), "member pointer too large");
        fn_ = [receiver, method](Args... args) { (receiver->*method)(std::forward<Args>(args)...); };
        bindReceiver(receiver);
        std::memcpy(op_.data(), &method, sizeof(method));
        opType_ = &typeid(method);
    }

    /// A free function; equal to another callback of the same function.
    Callback(void (*function)(Args...)) { // NOLINT(google-explicit-constructor)
        fn_ = function;
        std::memcpy(op_.data(), &function, sizeof(function));
        opType_ = &typeid(function);
    }

    /// A callable with its own identity: copies of the result compare equal, nothing else does.
    /// When a receiver is given the callable is skipped once the receiver is destroyed.
    template <class F>
    static Callback lambda(F&& f, const void* receiver = nullptr) {
        Callback c;
        c.fn_ = std::forward<F>(f);
        const std::uint64_t id = detail::nextCallbackId();
        std::memcpy(c.op_.data(), &id, sizeof(id));
        c.opType_ = &typeid(Callback);
        c.receiver_ = receiver;
        return c;
    }

    /// Same as lambda(), tracking a Trackable receiver's lifetime.
    template <class T, class F>
    static Callback tracked(T* receiver, F&& f) {
        Callback c = lambda(std::forward<F>(f), receiver);
        c.bindReceiver(receiver);
        return c;
    }

    /// A callback that does nothing (many lists start with one).
    static const Callback& noop() {
        static const Callback c = Callback::lambda([](Args...) {});
        return c;
    }

    [[nodiscard]] bool empty() const { return !fn_; }
    /// False once a tracked receiver has been destroyed.
    [[nodiscard]] bool alive() const { return fn_ && (!tracked_ || !token_.expired()); }

    void operator()(Args... args) const {
        if (alive()) fn_(std::forward<Args>(args)...);
    }

    friend bool operator==(const Callback& a, const Callback& b) {
        return a.receiver_ == b.receiver_ && a.opType_ == b.opType_ && a.op_ == b.op_;
    }

private:
    template <class C>
    void bindReceiver(C* receiver) {
        receiver_ = static_cast<const void*>(receiver);
        if (const Trackable* t = trackableOf(receiver)) {
            tracked_ = true;
            token_ = t->lifeToken();
        }
    }

    std::function<void(Args...)> fn_;
    const void* receiver_ = nullptr;
    std::array<std::byte, 16> op_{};
    const std::type_info* opType_ = nullptr;
    bool tracked_ = false;
    std::weak_ptr<LifeToken> token_;
};

template <class... Args>
class CallbackList {
public:
    using Entry = Callback<Args...>;

    CallbackList() = default;
    /// A list that starts with one entry (usually Callback::noop()).
    explicit CallbackList(Entry first) { entries_.push_back(std::move(first)); }

    void add(Entry c) { entries_.push_back(std::move(c)); }

    /// Takes out the last entry equal to c; returns whether one was found.
    bool remove(const Entry& c) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (*it == c) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    CallbackList& operator+=(Entry c) {
        add(std::move(c));
        return *this;
    }
    CallbackList& operator-=(const Entry& c) {
        remove(c);
        return *this;
    }

    /// Calls every entry of the list as it stands now. The list itself is not touched after the
    /// first call, so a callback may destroy the list's owner.
    void raise(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive(); });
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            e(args...);
    }
    void operator()(Args... args) { raise(std::forward<Args>(args)...); }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    [[nodiscard]] bool contains(const Entry& c) const {
        for (const Entry& e : entries_)
            if (e == c) return true;
        return false;
    }

private:
    std::vector<Entry> entries_;
};

/// The usual parameterless callback and list.
using Action = Callback<>;
using ActionList = CallbackList<>;

} // namespace engine
