#pragma once
// The shop's logic: it loads the car templates for display, shows the selected car and gun on the
// showroom stand (the CenterPoint), applies the buy and save rules against the saved game, and
// reports the outcome with short toasts. The screen side is Shopping::GuiMainController; the two
// meet through callback lists.
//
// The selected car and gun are the very entity objects the screen holds (they arrive through the
// selection callbacks), so a flag changed here is seen by the screen at once.
//
// What stands on the stand is a showroom copy of the templates (ShowroomCopy.h): their looks
// without their driving, sounds, triggers or guns firing. A car or gun with no template to show
// is logged and leaves the stand empty; buying, saving and leaving go on working.
//
// A purchase is one change of the database: the coins spent, the car's bought flag and its gun
// rows and links land together or not at all.

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Entities/GunEntity.h"
#include "Structure/CoreLayer/Entities/PlayerEntity.h"
#include "Structure/CoreLayer/Helpers/CenterPoint.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGunRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IPlayerRepository.h"

#include "engine/Audio.h"
#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {
class GuiMainController;
}

namespace Structure::TopLayer::Controllers {

class ShoppingController : public engine::Component {
public:
    using PlayerEntity = CoreLayer::Entities::PlayerEntity;
    using GunEntity = CoreLayer::Entities::GunEntity;

    ShoppingController();
    /// A copy takes the editor-set references; everything else starts afresh.
    ~ShoppingController() override;

    /// The shop screen; set in the editor.
    engine::Ref<GuiControllers::Shopping::GuiMainController> guiMainController;
    /// The game type the shop sells for.
    static constexpr int GameTypeId = 1;
    /// The stand the shown car is cloned under; set in the editor.
    engine::Ref<CoreLayer::Helpers::CenterPoint> centerPoint;
    /// Heard when a purchase goes through, and when one is refused for want of coins.
    engine::Asset<engine::AudioClip> PurchaseClip;
    engine::Asset<engine::AudioClip> RefusedClip;

    void AddBuySeccededAction(const engine::Action& action) { _buySucceddedObservable.add(action); }
    void AddSaveSucceddedAction(const engine::Action& action) { _saveSucceddedObservable.add(action); }

    // Read-outs for tests and tools.
    [[nodiscard]] engine::GameObject* ShowedPlayer() const { return _showedPlayer.get(); }
    [[nodiscard]] engine::GameObject* ShowedGun() const { return _showedGun.get(); }
    [[nodiscard]] const std::shared_ptr<PlayerEntity>& SelectedPlayer() const { return _playerEntity; }
    [[nodiscard]] const std::shared_ptr<GunEntity>& SelectedGun() const { return _gunEntity; }
    /// The car templates, in folder order 1 ... count (absent where a folder holds no car).
    [[nodiscard]] const std::vector<engine::Ref<CoreLayer::Interfaces::Objects::IPlayer>>& Players() const {
        return _players;
    }

    void describe(engine::FieldVisitor& v) override;
    void onStart() override;

private:
    void playClip(const engine::Asset<engine::AudioClip>& clip);
    void loadPlayers();
    void selectedPlayerChanged(std::shared_ptr<PlayerEntity> playerEntity);
    void selectedGunChanged(std::shared_ptr<GunEntity> gunEntity);
    void buyBtnClicked();
    void saveBtnAction();
    void backBtnAction();
    /// Takes a shown clone off the stand at once (and destroys it at the end of the frame).
    static void takeAway(engine::Ref<engine::GameObject>& shown);

    std::shared_ptr<CoreLayer::Interfaces::Repositories::IPlayerRepository> _playerRepository;
    std::shared_ptr<CoreLayer::Interfaces::Repositories::IGunRepository> _gunRepository;
    std::shared_ptr<CoreLayer::Interfaces::Repositories::IGameTypeRepository> _gameTypeRepository;
    std::vector<engine::Ref<CoreLayer::Interfaces::Objects::IPlayer>> _players;
    engine::Ref<engine::GameObject> _showedPlayer;
    engine::Ref<engine::GameObject> _showedGun;
    engine::ActionList _buySucceddedObservable;
    engine::ActionList _saveSucceddedObservable;
    std::shared_ptr<GunEntity> _gunEntity;
    std::shared_ptr<PlayerEntity> _playerEntity;
    engine::Ref<engine::AudioSource> _audioSource;
};

} // namespace Structure::TopLayer::Controllers
