#pragma once
// The development log: spdlog on standard error (standard output is kept for machine-readable
// run reports).

#include <spdlog/spdlog.h>

namespace engine {
/// The engine's logger; created on first use.
spdlog::logger& log();
} // namespace engine
