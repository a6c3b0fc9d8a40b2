/*
 * Holds no state of its own: the failure lives in the run state at work, so Record, Recorded and
 * Clear see each other's effect only while that same state is at work. The exception log is
 * separate, and writing it records no failure.
 */
#include "Structure/StartupReport.h"

#include "Structure/DataFiles.h"

#include "engine/Application.h"
#include "engine/Log.h"

#include <exception>

namespace Structure {

namespace {
// Each line break becomes one space, so the message cannot spill into the line kept for the place:
// "a\r\nb" turns into "a", two spaces and "b".
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}
} // namespace

std::string StartupReport::ExceptionLogPath() {
    return DataFiles::ExceptionLog();
}

bool StartupReport::WriteExceptionLog(const std::string& message, const std::string& where) {
    const std::string file = ExceptionLogPath();
    try {
        engine::Application::writeAllText(file, OneLine(message) + "\n" + where + "\n");
        return true;
    } catch (const std::exception& e) {
        // With nowhere to keep the report, the development log is the last place it can go.
        engine::log().error("start-up failed ({}) and the exception log could not be written: {}", message,
                            e.what());
        return false;
    }
}

void StartupReport::Clear() {
    CoreLayer::CoreRunSlot::atWork().startupFailure.reset();
}

void StartupReport::Record(Failure failure) {
    CoreLayer::CoreRunSlot::atWork().startupFailure = std::move(failure);
}

const std::optional<StartupReport::Failure>& StartupReport::Recorded() {
    return CoreLayer::CoreRunSlot::atWork().startupFailure;
}

} // namespace Structure
