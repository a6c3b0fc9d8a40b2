#include "Structure/TopLayer/Controllers/GameLauncher.h"

#include "Global/DataBaseSeeder.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Registry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace Structure::TopLayer::Controllers {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void WriteExceptionLog(const std::string& message, const std::string& trace) {
    const std::string file = GameLauncher::ExceptionLogPath();
    try {
        engine::Application::writeAllText(file, OneLine(message) + "\n" + trace + "\n");
    } catch (const std::exception& e) {
        // With nowhere to keep the report, the development log is the last place it can go.
        engine::log().error("start-up failed ({}) and the exception log could not be written: {}", message,
                            e.what());
    }
}

} // namespace

std::string GameLauncher::ExceptionLogPath() {
    return engine::Application::persistentDataPath() + "/" + "exception2.txt";
}

void GameLauncher::onCreate() {
    // C++ exceptions carry no stack trace; the second line of the log names the failing step and
    // the kind of error instead.
    const char* step = "SqliteDataContext.createDataBase()";
    try {
        InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext::createDataBase();
        step = "DataBaseSeeder.Seed()";
        DataBaseSeeder::Seed();
    } catch (const std::exception& e) {
        WriteExceptionLog(e.what(), std::string("   at ") + step + " in GameLauncher.onCreate() (" +
                                        TypeName(typeid(e)) + ")");
    } catch (...) {
        // The scene must go on whatever was thrown.
        WriteExceptionLog("unknown error", std::string("   at ") + step + " in GameLauncher.onCreate()");
    }
}

static const engine::ComponentRegistration<GameLauncher> kReg{"GameLauncher"};

} // namespace Structure::TopLayer::Controllers
