#pragma once
// What went wrong while the level scene started, kept for the game controller that comes next, and
// the exception log it is written to ("exception2.txt" in the persistent data folder: the message
// on one line, then where it happened; replaced each time).
//
// The launcher records a failed creation or seeding; the game controller then stops its loading and
// tells the player that one reason, instead of a later consequence of it.

#include "Structure/CoreLayer/RunSlots.h"

#include <optional>
#include <string>

namespace Structure {

/// The titles of a start that cannot go on, by whose fault it is: the save's (a read of the
/// database, or what the save holds) or the content's. The fatal screen adds its advice by them.
inline constexpr const char* kSaveNotOpenedTitle = "The saved game could not be opened";
inline constexpr const char* kContentBrokenTitle = "The game's content is broken";

class StartupReport {
public:
    using Failure = StartupFailure;

    StartupReport() = delete;

    static std::string ExceptionLogPath();
    /// Replaces the exception log; when it cannot be written, the development log gets the report.
    /// True when the exception log holds it.
    static bool WriteExceptionLog(const std::string& message, const std::string& where);

    /// Forgets the failure of an earlier start of the scene.
    static void Clear();
    static void Record(Failure failure);
    /// The recorded failure, held by the run state at work (CoreLayer/RunSlots.h).
    [[nodiscard]] static const std::optional<Failure>& Recorded();
};

} // namespace Structure
