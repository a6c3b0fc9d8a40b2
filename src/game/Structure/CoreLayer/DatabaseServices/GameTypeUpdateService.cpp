/*
 * Holds the level of each game type in memory and writes it through the repository, remembering
 * per service whether the last write landed. A level write that lands also retries unsaved coins,
 * and a settings write that lands retries unsaved levels here. Finishing a level puts both into
 * one transaction.
 */
#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"

#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/DataFiles.h"
#include "Structure/Globals.h"
#include "Structure/WriteGroup.h"

#include <stdexcept>
#include <string>

namespace Structure::CoreLayer::DatabaseServices {

namespace {
std::runtime_error NotStored(int id) {
    return std::runtime_error("game type " + std::to_string(id) + " is not stored in the database file '" +
                              DataFiles::DatabaseFile() + "'");
}
} // namespace

GameTypeUpdateService::GameTypeUpdateService(int id)
    : _id(id), _gameTypeRepository(Globals::GetGameTypeRepository()) {
    _gameTypeEntity = _gameTypeRepository->GetById(_id);
}

GameTypeUpdateService& GameTypeUpdateService::GetInstance(int id) {
    auto& instancesList = CoreLayer::CoreRunSlot::atWork().gameTypeServices;
    // The list holds pointers, so references handed out earlier stay valid when it grows. If
    // construction throws, nothing is added and the next call tries again.
    for (const auto& service : instancesList)
        if (service->_id == id) return *service;
    instancesList.push_back(std::unique_ptr<GameTypeUpdateService>(new GameTypeUpdateService(id)));
    return *instancesList.back();
}

int GameTypeUpdateService::GetLevel() const {
    if (!_gameTypeEntity) throw NotStored(_id);
    return _gameTypeEntity->Level;
}

void GameTypeUpdateService::UpdateLevel(int level) {
    _gameTypeEntity = _gameTypeRepository->GetById(_id);
    if (!_gameTypeEntity) throw NotStored(_id);
    _gameTypeEntity->Level = level;
    Write();
    // This cannot loop: the settings retry saves directly, without calling back into this class.
    if (!_unsaved) SettingsUpdateService::RetryUnsaved(); // a write point for the coins too
}

void GameTypeUpdateService::Write() {
    _unsaved = !SaveReport::Save([this] { _gameTypeRepository->Update(_gameTypeEntity); });
}

void GameTypeUpdateService::RetryUnsaved() {
    for (const auto& service : CoreLayer::CoreRunSlot::atWork().gameTypeServices) {
        if (!service->_unsaved) continue;
        // What the shop changed since is read again; the level is the one that did not land.
        const int level = service->_gameTypeEntity->Level;
        auto stored = service->_gameTypeRepository->GetById(service->_id);
        // The service stays marked unsaved, so a later retry looks for the row again.
        if (!stored) continue;
        stored->Level = level;
        service->_gameTypeEntity = stored;
        service->Write();
    }
}

void GameTypeUpdateService::FinishLevel(int nextLevel, int earnedCoins) {
    auto& settings = SettingsUpdateService::GetInstance();
    // The commit can fail on its own (a full disk shows there): then neither landed.
    const bool kept = SaveReport::Save([&] {
        WriteGroup transaction;
        UpdateLevel(nextLevel);
        settings.StoreEarnedCoins(earnedCoins);
        transaction.Commit();
    });
    // The outer save counts failures across both writes and the commit. The inner writes may
    // already have cleared their unsaved marks before the commit failed, so both are set again
    // here.
    if (!kept) {
        _unsaved = true;
        settings.MarkUnsaved();
    }
}

} // namespace Structure::CoreLayer::DatabaseServices
