#include "Structure/TopLayer/Controllers/GameLauncher.h"

#include "Global/DataBaseSeeder.h"
#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Interfaces/SaveStorage.h"
#include "Structure/DataFiles.h"
#include "Structure/StartupReport.h"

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

} // namespace

std::string GameLauncher::ExceptionLogPath() {
    return DataFiles::ExceptionLog();
}

void GameLauncher::onCreate() {
    StartupReport::Clear();
    // C++ exceptions carry no stack trace; the second line of the log names the failing step and
    // the kind of error instead.
    const char* step = "SqliteDataContext.createDataBase()";
    const auto fail = [&step](const std::string& message, const std::string& kind, bool save) {
        const bool logWritten = StartupReport::WriteExceptionLog(
            message, std::string("   at ") + step + " in GameLauncher.onCreate()" +
                         (kind.empty() ? "" : " (" + kind + ")"));
        StartupReport::Record({save ? kSaveNotOpenedTitle : kContentBrokenTitle, message, logWritten});
    };
    try {
        CoreLayer::Interfaces::SaveStorage::CreateDataBase();
        step = "DataBaseSeeder.Seed()";
        DataBaseSeeder::Seed(resources());
        // Loading the level is a write point: progress whose last write did not land goes again.
        CoreLayer::DatabaseServices::GameTypeUpdateService::RetryUnsaved();
        CoreLayer::DatabaseServices::SettingsUpdateService::RetryUnsaved();
    } catch (const CoreLayer::Interfaces::DatabaseError& e) {
        fail(e.what(), TypeName(typeid(e)), true);
    } catch (const std::exception& e) {
        fail(e.what(), TypeName(typeid(e)), false);
    } catch (...) {
        // The scene must go on whatever was thrown; the game controller tells the player.
        fail("unknown error", "", false);
    }
}

void registerGameLauncher(engine::ComponentRegistry& types) {
    types.add<GameLauncher>("GameLauncher");
}

} // namespace Structure::TopLayer::Controllers
