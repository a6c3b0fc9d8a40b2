#pragma once
// Raised by an operation that an implementer of a contract does not support. Callers never ask
// such an implementer for it, so meeting this error means a wiring fault.

#include <stdexcept>

namespace Structure::CoreLayer::Interfaces {

class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("not implemented") {}
};

} // namespace Structure::CoreLayer::Interfaces
