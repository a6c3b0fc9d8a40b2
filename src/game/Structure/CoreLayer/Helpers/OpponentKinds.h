#pragma once
// The opponent kinds: one row per tag of what stands against the player's car on the road (enemy
// cars, fighting enemies, barriers, the enemies' fire), read from content/LandGame/opponents.json.
// Every place that reacts to an opponent by its tag asks this table instead of keeping its own
// list: the player's collisions, ramming gifts and a gift's reach, the guns' default targets, the
// enemies' collisions with each other, the revive, and the bot. The content tools read the same
// file for the tags they author.
//
// The file is built into the game (a kind changes the game's code paths, not one level), so every
// user reaches it without the content folder; parse() reads any text of that form, and a malformed
// one throws engine::ContentError naming the file, the row ("kinds[2]") and the field.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace Structure::CoreLayer::Interfaces::Helpers {
class IDestroyable;
}

namespace Structure::CoreLayer::Helpers {

/// What an opponent's root must have ("None": the object itself is the opponent).
enum class OpponentContract { None, Enemy, FightingEnemy, Barrier };
/// What meeting an opponent does to the player's car.
enum class PlayerHit { None, Ram, Wreck, Shot };

struct OpponentKind {
    std::string tag;
    OpponentContract contract = OpponentContract::None;
    /// A vehicle's own body: enemy vehicles crash into each other on it, guns aim at it.
    bool body = false;
    PlayerHit hitsPlayer = PlayerHit::None;
    bool giftDestroys = false;
    bool giftReaches = false;
    bool botAvoids = false;
    bool botHunts = false;
    bool clearedOnRevive = false;

    /// The contract's type name ("IEnemy"), "" for None.
    [[nodiscard]] const char* contractName() const;
};

class OpponentKinds {
public:
    static constexpr const char* kFile = "content/LandGame/opponents.json";

    /// Throws engine::ContentError naming `file`, the row and the field.
    static OpponentKinds parse(const std::string& text, const std::string& file);
    /// The built-in table (parsed once, on first use).
    static const OpponentKinds& table();

    [[nodiscard]] const std::vector<OpponentKind>& kinds() const { return _kinds; }
    /// The row of a tag, nullptr for a tag that is no opponent.
    [[nodiscard]] const OpponentKind* find(std::string_view tag) const;
    /// The tags whose column is set, in the table's order.
    [[nodiscard]] std::vector<std::string> tagsWhere(bool OpponentKind::*column) const;

private:
    std::vector<OpponentKind> _kinds;
};

/// The row's contract on the object's root, as the destroyable it is; the object itself for
/// None is not a contract (nullptr). A root without it logs an error naming the object, the tag
/// and the contract, and gives nullptr.
Interfaces::Helpers::IDestroyable* ContractOnRoot(engine::GameObject& object, const OpponentKind& kind);

} // namespace Structure::CoreLayer::Helpers
