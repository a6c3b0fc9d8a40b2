/*
 * Turns the opponents' table from JSON text into checked rows and finds the interface that a row
 * promises on a real object. table() hands the built-in text to parse, which reads each entry with
 * parseRow and then checks the columns against each other and against earlier rows. The first
 * problem ends the parse with an engine::ContentError naming file, row and field, so no half-read
 * table gets out. ContractOnRoot takes a finished row and looks up its contract on the object's
 * root.
 */
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace Structure::CoreLayer::Helpers {

extern const std::string_view kOpponentKindsText; // written by the build from kFile

namespace {

// The names accepted in the "contract" column. The same array serves parsing, error messages and
// contractName(), so a new name is added once here, while its component look-up goes into
// ContractOnRoot.
constexpr std::array<std::pair<const char*, OpponentContract>, 4> kContracts{{
    {"", OpponentContract::None},
    {"IEnemy", OpponentContract::Enemy},
    {"IFightingEnemy", OpponentContract::FightingEnemy},
    {"IBarrier", OpponentContract::Barrier},
}};
constexpr std::array<std::pair<const char*, PlayerHit>, 4> kHits{{
    {"", PlayerHit::None},
    {"ram", PlayerHit::Ram},
    {"wreck", PlayerHit::Wreck},
    {"shot", PlayerHit::Shot},
}};
// Each true-or-false column is tied to its field by a member pointer, so a new one needs only its
// field and an entry here.
constexpr std::array<std::pair<const char*, bool OpponentKind::*>, 6> kFlags{{
    {"body", &OpponentKind::body},
    {"giftDestroys", &OpponentKind::giftDestroys},
    {"giftReaches", &OpponentKind::giftReaches},
    {"botAvoids", &OpponentKind::botAvoids},
    {"botHunts", &OpponentKind::botHunts},
    {"clearedOnRevive", &OpponentKind::clearedOnRevive},
}};

template <class E, std::size_t N>
std::string namesOf(const std::array<std::pair<const char*, E>, N>& names) {
    std::string out;
    for (const auto& [name, value] : names)
        out += std::string(out.empty() ? "" : ", ") + "\"" + name + "\"";
    return out;
}

// On an unknown name it returns false and leaves `out` as it was.
template <class E, std::size_t N>
bool lookUp(const std::array<std::pair<const char*, E>, N>& names, const std::string& text, E& out) {
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

/// Reads one row, `where` ("kinds[2]") in `file`.
OpponentKind parseRow(const nlohmann::json& row, const std::string& file, const std::string& where) {
    // It always throws, so the code after a failed check can rely on the checked condition.
    auto fail = [&](const std::string& field, const std::string& problem) {
        throw engine::ContentError(file, where, field, problem);
    };
    OpponentKind kind;
    if (!row.is_object()) fail("", "expected an object with \"tag\" and \"contract\"");
    // Kept apart from the value, so that an explicit "" counts as given while a left-out contract
    // is refused at the end.
    bool haveContract = false;
    for (const auto& item : row.items()) {
        // Named, not bound: the browser build's compiler cannot capture a structured binding.
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        if (key == "tag") {
            if (!value.is_string() || value.get<std::string>().empty())
                fail(key, "expected a non-empty text");
            kind.tag = value.get<std::string>();
        } else if (key == "contract" || key == "hitsPlayer") {
            if (!value.is_string()) fail(key, "expected a text");
            const std::string text = value.get<std::string>();
            if (key == "contract") {
                haveContract = true;
                if (!lookUp(kContracts, text, kind.contract))
                    fail(key, "\"" + text + "\" is none of " + namesOf(kContracts));
            } else if (!lookUp(kHits, text, kind.hitsPlayer)) {
                fail(key, "\"" + text + "\" is none of " + namesOf(kHits));
            }
        } else {
            const auto flag =
                std::find_if(kFlags.begin(), kFlags.end(), [&key](const auto& f) { return key == f.first; });
            // Unknown names are refused, so a misspelt column cannot pass unnoticed and leave its
            // field at the default.
            if (flag == kFlags.end()) fail(key, "unknown field");
            if (!value.is_boolean()) fail(key, "expected true or false");
            kind.*(flag->second) = value.get<bool>();
        }
    }
    // Checked after the loop because the fields may come in any order.
    if (kind.tag.empty()) fail("tag", "every kind needs its tag");
    if (!haveContract) fail("contract", "every kind names its contract (\"\" for the object itself)");
    return kind;
}

} // namespace

const char* OpponentKind::contractName() const {
    for (const auto& [name, c] : kContracts)
        if (c == contract) return name;
    return "";
}

OpponentKinds OpponentKinds::parse(const std::string& text, const std::string& file) {
    auto failAt = [&file](const std::string& row, const std::string& field, const std::string& problem) {
        throw engine::ContentError(file, row, field, problem);
    };
    nlohmann::json j;
    try {
        // Comments are allowed in the text. Here the parser does throw, so that its message with
        // the position can go into the ContentError.
        j = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        failAt("", "", std::string("malformed JSON: ") + e.what());
    }
    if (!j.is_object()) failAt("", "", "expected an object with \"kinds\"");
    for (const auto& [key, value] : j.items())
        if (key != "kinds") failAt("", key, "unknown field");
    const auto rows = j.find("kinds");
    if (rows == j.end() || !rows->is_array() || rows->empty())
        failAt("", "kinds", "expected a list of kinds, one object per tag");
    OpponentKinds out;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const std::string where = "kinds[" + std::to_string(i) + "]";
        OpponentKind kind = parseRow((*rows)[i], file, where);
        // find sees only the rows added so far, so of two equal tags the later row is the one
        // reported.
        if (out.find(kind.tag) != nullptr) failAt(where, "tag", "\"" + kind.tag + "\" has a row already");
        // From here on come rules between columns, which need the complete row and so cannot be
        // checked field by field in parseRow.
        if (kind.body && kind.contract == OpponentContract::None)
            failAt(where, "body", "a vehicle's body needs the vehicle's contract");
        if (kind.hitsPlayer == PlayerHit::Ram && kind.contract == OpponentContract::None)
            failAt(where, "hitsPlayer", "\"ram\" needs a contract: the rammed vehicle goes through it");
        if (kind.botHunts && !kind.botAvoids)
            failAt(where, "botHunts", "the bot hunts only what it also keeps an eye on (\"botAvoids\")");
        out._kinds.push_back(std::move(kind));
    }
    return out;
}

const OpponentKinds& OpponentKinds::table() {
    // Parsed at the first call and shared from then on. If parse throws, the static stays unset,
    // the error reaches the caller and the next call tries again.
    static const OpponentKinds kTable = parse(std::string(kOpponentKindsText), kFile);
    return kTable;
}

// Tags are unique, so the first match is the only one. The pointer leads into this table's own
// list and must not outlive it; an unknown tag gives nullptr.
const OpponentKind* OpponentKinds::find(std::string_view tag) const {
    for (const OpponentKind& k : _kinds)
        if (k.tag == tag) return &k;
    return nullptr;
}

// Takes the column as a member pointer, for example &OpponentKind::botAvoids, and returns copies
// of the tags in table order.
std::vector<std::string> OpponentKinds::tagsWhere(bool OpponentKind::*column) const {
    std::vector<std::string> out;
    for (const OpponentKind& k : _kinds)
        if (k.*column) out.push_back(k.tag);
    return out;
}

Interfaces::Helpers::IDestroyable* ContractOnRoot(engine::GameObject& object, const OpponentKind& kind) {
    using namespace Interfaces::Objects;
    // The object given may be a part deep in a vehicle, while the contract is looked for on the
    // topmost object only.
    engine::GameObject& root = object.root();
    Interfaces::Helpers::IDestroyable* found = nullptr;
    switch (kind.contract) {
    case OpponentContract::None:
        // A kind without a contract is a normal case, so it leaves before the error message below.
        return nullptr;
    case OpponentContract::Enemy:
        found = root.getComponent<IEnemy>();
        break;
    case OpponentContract::FightingEnemy:
        found = root.getComponent<IFightingEnemy>();
        break;
    case OpponentContract::Barrier:
        found = root.getComponent<IBarrier>();
        break;
    }
    // The tag promised a contract the root lacks. This is logged and nullptr returned, so callers
    // must expect nullptr here as well as for None.
    if (found == nullptr)
        engine::log().error("the object {} is tagged \"{}\" but its root has no {}",
                            ContentFiles::Object(object), kind.tag, kind.contractName());
    return found;
}

} // namespace Structure::CoreLayer::Helpers
