// The roles', costumes' and talents' rules: "equip_handler" actions on the player's roles and costume
// parts and the talent products of "purchase", by the shipped role, level, part and talent tables. Every
// check comes before any change, so a refused request changes nothing.
#include <algorithm>
#include <string>

#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

using json = nlohmann::json;

// The position is the flag's bit: "Head" is 1, "Face" is 4 and "Shoes" is 128. PartTypeName and
// PartTypeFlag both rely on this order and on there being 8 names.
const char* kPartTypes[] = {"Head", "Hair", "Face", "Body", "Glows", "Upper", "Lower", "Shoes"};

// A missing key, a non-integer value and a `v` that is no object all give the fallback, without
// throwing.
int IntOf(const json& v, const char* key, int fallback = 0) {
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// A number sent as itself or as its text ("102").
int IdOf(const json& v) {
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        const json parsed = json::parse(v.get<std::string>(), nullptr, false);
        if (parsed.is_number_integer()) return parsed.get<int>();
    }
    return -1;
}

// A table that is not an array reads as empty, so callers can loop and take the size unchecked.
// The empty array is static because a reference to it is returned.
const json& Rows(const Call& call, const char* table) {
    static const json empty = json::array();
    const json& rows = call.tables().Equip(table);
    return rows.is_array() ? rows : empty;
}

// The search doesn't stop at a match, so the last row with the id wins. The pointer goes into the
// shared table and is null when no row fits.
const json* RowOf(const Call& call, const char* table, int id) {
    const json* found = nullptr;
    for (const auto& row : Rows(call, table))
        if (IntOf(row, "Id") == id) found = &row;
    return found;
}

// A part type as the tables write it (a name or a flag value) -> its name; empty for none.
std::string PartTypeName(const json& v) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        for (const char* name : kPartTypes)
            if (text == name) return text;
    }
    // Just a single flag matches: 32 is "Upper", while a combination such as 3 gives an empty
    // name.
    if (v.is_number_integer())
        for (int i = 0; i < 8; ++i)
            if (v.get<int>() == (1 << i)) return kPartTypes[i];
    return {};
}

int PartTypeFlag(const std::string& name) {
    for (int i = 0; i < 8; ++i)
        if (name == kPartTypes[i]) return 1 << i;
    return 0;
}

// Returns the named map for writing, and replaces a missing or malformed one by an empty object.
json& MapOf(json& block, const char* name) {
    json& map = block[name];
    if (!map.is_object()) map = json::object();
    return map;
}

// Works directly on the player's Equips and Currencies blocks through references, so changes take
// effect at once and there is no undo. Hence each action tests first and writes last. An object of
// this class must not outlive the call it was made with.
class Roles {
public:
    explicit Roles(Call& call) : call_(call), equips_(call.Blocks()["Equips"]), currencies_(call.Blocks()["Currencies"]) {
        if (!equips_.is_object()) equips_ = json::object();
    }

    bool Owned(int role) const {
        const json& owned = equips_.value("OwnedTroopIds", json::array());
        return owned.is_array() && std::find(owned.begin(), owned.end(), json(role)) != owned.end();
    }
    // Reads without creating: a missing map or id gives 0, so a role never levelled is at level 0
    // and star 0.
    int Entry(const char* map, int id) const {
        const json& m = equips_.value(map, json::object());
        return m.is_object() ? m.value(std::to_string(id), 0) : 0;
    }
    void SetEntry(const char* map, int id, int value) { MapOf(equips_, map)[std::to_string(id)] = value; }
    int Currency(const char* name) const { return currencies_.value(name, 0); }
    // Takes a negative `n` to pay and does not stop at zero; LevelUp compares the balance with the
    // cost beforehand.
    void AddCurrency(const char* name, int n) { currencies_[name] = Currency(name) + n; }

    bool Select(const json& p) {
        const int role = IdOf(p);
        if (!Owned(role)) return false;
        equips_["SelectedTroopId"] = role;
        return true;
    }

    // Row L costs the level-up from stored level L; a role stays below its owner's level.
    bool LevelUp(const json& p) {
        const int role = IdOf(p);
        const json& rows = Rows(call_, "TroopLevelInfo");
        const int level = Entry("TroopLevelDic", role);
        const int owner = std::max(1, call_.Blocks()["Stats"].value("UserLevel", 1));
        // With the owner at level 10, a role may go from 8 to 9 but not from 9 to 10. The table's
        // size is the other cap, and it also keeps the row index below in range.
        if (!Owned(role) || level >= static_cast<int>(rows.size()) || level >= owner - 1) return false;
        const json& row = rows[static_cast<std::size_t>(level)];
        const int coin = IntOf(row, "Coin"), exp = IntOf(row, "RoleExp");
        // Both balances are tested before either is charged, so a lack of RoleExp doesn't cost any
        // Coin.
        if (Currency("Coin") < coin || Currency("RoleExp") < exp) return false;
        AddCurrency("Coin", -coin);
        AddCurrency("RoleExp", -exp);
        SetEntry("TroopLevelDic", role, level + 1);
        return true;
    }

    bool StarUp(const json& p) {
        const int role = IdOf(p);
        const json* actor = RowOf(call_, "ActorInfo", role);
        if (!Owned(role) || !actor) return false;
        const json& costs = actor->value("StarUpCostPieceCount", json::array());
        const int star = Entry("TroopStarDic", role);
        // The cost list is indexed by the current star, so its length is the highest star. With
        // costs 10 and 20, star 0 pays 10, star 1 pays 20 and star 2 is refused.
        if (!costs.is_array() || star < 0 || star >= static_cast<int>(costs.size())) return false;
        const int cost = costs[static_cast<std::size_t>(star)].is_number_integer() ? costs[static_cast<std::size_t>(star)].get<int>() : 0;
        const int pieces = Entry("OwnedTroopPieceDic", role);
        if (pieces < cost) return false;
        SetEntry("OwnedTroopPieceDic", role, pieces - cost);
        SetEntry("TroopStarDic", role, star + 1);
        return true;
    }

    // Levels 0 .. L-1 given back; one reset item used.
    bool Reset(const json& p, std::string& answer) {
        const int role = IdOf(p);
        const int level = Entry("TroopLevelDic", role);
        const int items = equips_.value("OwnedResetRole", 0);
        if (!Owned(role) || level < 1 || items < 1) return false;
        const json& rows = Rows(call_, "TroopLevelInfo");
        int coins = 0, exp = 0;
        // Sums the same rows LevelUp charged: a role at level 3 gets back rows 0, 1 and 2. The
        // second bound guards against a stored level beyond the table.
        for (int i = 0; i < level && i < static_cast<int>(rows.size()); ++i) {
            coins += IntOf(rows[static_cast<std::size_t>(i)], "Coin");
            exp += IntOf(rows[static_cast<std::size_t>(i)], "RoleExp");
        }
        AddCurrency("Coin", coins);
        AddCurrency("RoleExp", exp);
        SetEntry("TroopLevelDic", role, 0);
        equips_["OwnedResetRole"] = items - 1;
        // The answer lists what was given back, as rewards; the used item is not in it.
        answer = json::array({Reward("Coin", coins), Reward("RoleExp", exp)}).dump();
        return true;
    }

    // The key's presence is what counts, not its value; BuyPart stores 1.
    bool PartOwned(int part) const {
        const json& owned = equips_.value("ActorOwnedParts", json::object());
        return owned.is_object() && owned.contains(std::to_string(part));
    }

    bool BuyPart(const json& p, std::string& answer) {
        const int id = IntOf(p, "partId", -1);
        const json* part = RowOf(call_, "SkinInfo", id);
        if (!part || PartOwned(id)) return false;
        // A part without an unlock type counts as a quest part, so it can't be bought. The type
        // may be written as a name or as the number 1.
        const json& unlock = part->value("UnlockType", json("Quest"));
        if (!(unlock == json("Diamond") || unlock == json(1))) return false;
        // Spending comes after the other tests, so an unknown, owned or unsellable part costs
        // nothing.
        if (!call_.Spend("Diamond", IntOf(*part, "UnlockPrice"))) return false;
        SetEntry("ActorOwnedParts", id, 1);
        answer = json::array({Reward("ActorSkin", 1, id)}).dump();
        return true;
    }

    // The slot of `type` on the role, created empty.
    json& Slot(int role, const std::string& type) {
        // The path is created step by step: the map of roles, the role's slots, then the slot.
        // Call this after the checks have passed, since it writes even when the caller sets
        // nothing.
        json& roles = MapOf(equips_, "ActorUsedParts");
        json& slots = roles[std::to_string(role)];
        if (!slots.is_object()) slots = json::object();
        json& slot = slots[type];
        if (!slot.is_object()) slot = {{"Type", PartTypeFlag(type)}, {"StatsId", 0}, {"ShowId", 0}};
        return slot;
    }

    // A part the player owns, of a role the player owns, that belongs to that role.
    const json* Wearable(int role, int id) const {
        const json* part = RowOf(call_, "SkinInfo", id);
        if (!part || !Owned(role) || !PartOwned(id)) return nullptr;
        const json& actors = part->value("ActorId", json::array());
        // A part with no role list, or an empty one, fits every role.
        if (actors.is_array() && !actors.empty() && std::find(actors.begin(), actors.end(), json(role)) == actors.end())
            return nullptr;
        // A part without a known type is refused, so callers can use its type name as a slot key
        // without it being empty.
        return PartTypeName(part->value("Type", json())).empty() ? nullptr : part;
    }

    bool EquipSkin(const json& p) {
        const int role = IntOf(p, "actorId", -1), id = IntOf(p, "skinId", -1);
        const json* part = Wearable(role, id);
        const std::string type = part ? PartTypeName(part->value("Type", json())) : "";
        // The client's slot type must agree with the table's. `type` is empty just when `part` is
        // null, and that case is refused first.
        if (!part || p.value("skinType", "") != type) return false;
        Slot(role, type)["StatsId"] = id;
        return true;
    }

    bool EquipPart(const json& p) {
        const int role = IntOf(p, "actorId", -1), id = IntOf(p, "partId", -1);
        const json* part = Wearable(role, id);
        if (!part) return false;
        // One slot holds two ids, and this sets one of them while the other stays. Without
        // "isStats" it is StatsId, the one EquipSkin sets too.
        Slot(role, PartTypeName(part->value("Type", json())))[p.value("isStats", true) ? "StatsId" : "ShowId"] = id;
        return true;
    }

    bool RemoveSkin(const json& p) {
        const int role = IntOf(p, "actorId", -1);
        const std::string type = p.value("skinType", "");
        json& roles = MapOf(equips_, "ActorUsedParts");
        auto slots = roles.find(std::to_string(role));
        // The type must be a known part name, and the slot must exist; removing from an empty slot
        // is refused.
        if (PartTypeFlag(type) == 0 || slots == roles.end() || !slots->is_object() || !slots->contains(type)) return false;
        // Drops the whole slot, StatsId and ShowId together. Slot builds it again with zeros on
        // the next equip.
        slots->erase(type);
        return true;
    }

private:
    Call& call_;
    json& equips_;
    json& currencies_;
};

}  // namespace

// The return value says whether the name is one of these actions, and `ok` whether the action was
// carried out. For another name `ok` and `answer` stay untouched. Just ResetRole and
// DiamondBuySkinPart write an answer, and only on success.
bool RolesEquipAction(Call& call, const std::string& name, const json& payload, bool& ok, std::string& answer) {
    Roles roles(call);
    if (name == "SelectTroop") ok = roles.Select(payload);
    else if (name == "UpgradeTroopLevel") ok = roles.LevelUp(payload);
    else if (name == "UpgradeTroopStar") ok = roles.StarUp(payload);
    else if (name == "ResetRole") ok = roles.Reset(payload, answer);
    else if (name == "DiamondBuySkinPart") ok = roles.BuyPart(payload, answer);
    else if (name == "EquipSkin") ok = roles.EquipSkin(payload);
    else if (name == "RemoveSkin") ok = roles.RemoveSkin(payload);
    else if (name == "EquipSkinPart") ok = roles.EquipPart(payload);
    else return false;
    return true;
}

// Only the next talent of a track, at the player's level, paid in coins or talent points.
bool TalentPurchase(Call& call, const std::string& product, const json& payload, bool& ok) {
    const bool special = product == "UnlockSpecialTalent";
    if (!special && product != "UnlockTalent") return false;
    // From here on the product is a talent, so the function returns true even for a refusal and
    // `ok` alone carries the outcome.
    ok = false;
    const json& rows = call.tables().Equip(special ? "SpecialTalentInfo" : "TalentInfo");
    json& stats = call.Blocks()["Stats"];
    const char* indexKey = special ? "SpecialIndex" : "Index";
    const int index = IdOf(payload);
    // The index is the row's position in the table. Nothing unlocked reads as -1, so the first
    // talent is 0; after index 4 just 5 is accepted, which rules out skipping and buying twice.
    if (!rows.is_array() || index < 0 || index >= static_cast<int>(rows.size()) || index != stats.value(indexKey, -1) + 1)
        return true;
    const json& row = rows[static_cast<std::size_t>(index)];
    if (std::max(1, stats.value("UserLevel", 1)) < IntOf(row, "UnlockLevel")) return true;
    // Paid last, after the order and level tests, and the index moves on only once Spend has
    // succeeded.
    if (!call.Spend(special ? "TalentPoint" : "Coin", IntOf(row, special ? "TalentPointCost" : "Price"))) return true;
    stats[indexKey] = index;
    ok = true;
    return true;
}

}  // namespace local_server
