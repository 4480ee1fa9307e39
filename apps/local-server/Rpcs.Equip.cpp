// "equip_handler": the player's equipment pieces, slots, materials and weapon skins, changed by the
// shipped equipment tables' rules. The client's records are never taken as they are sent: every piece
// is looked up by its unique id in the player's own block, and a request the rules refuse changes nothing.
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

using json = nlohmann::json;

// The position of a name is the number stored as a piece's quality: White is 0, Blue 2, Red4 14. A
// name inserted in the middle would shift the meaning of stored pieces.
constexpr std::string_view kQualities[] = {"White",  "Green",   "Blue",    "Purple", "Purple1",
                                           "Purple2", "Orange", "Orange1", "Orange2", "Orange3",
                                           "Red",    "Red1",    "Red2",    "Red3",   "Red4"};
// The position is also the slot key in EquippedDic, from Weapon 0 to Shoes 5, so this order is
// part of the stored data as well.
constexpr std::string_view kParts[] = {"Weapon", "Clothing", "Necklace", "Belt", "Gloves", "Shoes"};
// Rule tests for position 0, so SameEquip must stay first.
constexpr std::string_view kCostTypes[] = {"SameEquip", "SamePart"};
// Blue: MergeAllLow takes White, Green and Blue pieces as the main piece.
constexpr int kLowQuality = 2;

// An enumeration as the tables write it: its name or its number; -1 for neither.
template <std::size_t N>
int EnumValue(const json& v, const std::string_view (&names)[N]) {
    // With the quality names, 6, "6" and "Orange" all give 6. A number is passed on as it stands,
    // without a check against the list.
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == text) return static_cast<int>(i);
        // The digit test keeps std::stoi away from text that holds no number, on which it would
        // throw.
        if (!text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return std::stoi(text);
    }
    return -1;
}

// find() on a value that is not an object returns end(), so a wrong shape gives the fallback and
// does not throw. A text or a fraction under the key does the same.
int IntOf(const json& v, const char* key, int fallback = 0) {
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// What one quality needs to reach `target`: `count` items of costQuality. With sameEquip they must
// be pieces with the same EquipId; otherwise pieces or merge materials of the same part will do.
struct MergeRule {
    int target = 0;
    bool sameEquip = true;
    int costQuality = 0;
    int count = 0;
};

// Answers questions about the equipment tables and changes nothing. It keeps a reference, so the
// tables must outlive it. The lookups that scan rows to the end let the last matching row win.
class EquipRules {
public:
    explicit EquipRules(const GameTables& t) : t_(t) {}

    int PartOf(int equipId) const {
        // -1 marks an id the table lacks, which callers test as a part below 0.
        int part = -1;
        for (const auto& row : Rows("EquipInfo"))
            if (IntOf(row, "Id") == equipId) part = EnumValue(row.value("Type", json(0)), kParts);
        return part;
    }
    int MaxLevel(int part, int quality) const {
        int cap = 0;
        for (const auto& row : Rows("EquipGrowFactor")) {
            if (EnumValue(row.value("Type", json(0)), kParts) != part) continue;
            const json& grow = row.value("QualityGrowInfos", json::array());
            if (!grow.is_array() || grow.empty()) return 0;
            // A quality past the end uses the last entry: with five entries, quality 14 reads
            // entry 4. A part without a row leaves the cap at 0, so LevelUp finds no level to
            // raise.
            cap = IntOf(grow[static_cast<std::size_t>(std::clamp(quality, 0, static_cast<int>(grow.size()) - 1))], "MaxLevel");
        }
        return cap;
    }
    // The coins and materials of raising that level by one; none without a cost table.
    std::optional<std::pair<int, int>> Cost(int level) const {
        const json& rows = Rows("EquipLevelUpCost");
        if (rows.empty()) return std::nullopt;
        // The first row prices the step from level 1 to 2. Past the table the last price repeats:
        // with 10 rows, level 15 reads row 9.
        const json& row = rows[static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(rows.size()) - 1))];
        return std::pair{IntOf(row, "Coin"), IntOf(row, "Material")};
    }
    int LevelUpItem(int part) const {
        int id = 0;
        for (const auto& row : Rows("EquipLevelUpItem"))
            if (EnumValue(row.value("EquipPartType", json(0)), kParts) == part) id = IntOf(row, "Id");
        return id;
    }
    std::optional<MergeRule> Rule(int quality) const {
        const json& rules = t_.Equip("EquipQualityMergeInfo");
        if (!rules.is_object()) return std::nullopt;
        for (const auto& [key, rule] : rules.items()) {
            // Keys may be names or digits, so "Purple" and "3" both stand for quality 3.
            if (EnumValue(json(key), kQualities) != quality || !rule.is_object()) continue;
            return MergeRule{EnumValue(rule.value("TargetQuality", json(0)), kQualities),
                             EnumValue(rule.value("CostItemType", json(0)), kCostTypes) == 0,
                             EnumValue(rule.value("CostItemQuality", json(0)), kQualities), IntOf(rule, "CostItemCount")};
        }
        return std::nullopt;
    }
    std::optional<int> Down(int quality) const {
        const json& down = t_.Equip("EquipQualityDownInfo");
        if (!down.is_object()) return std::nullopt;
        for (const auto& [key, to] : down.items())
            if (EnumValue(json(key), kQualities) == quality) return EnumValue(to, kQualities);
        return std::nullopt;
    }
    // The material of that quality and part: its id, 0 for none.
    int Material(int quality, int part) const {
        int id = 0;
        for (const auto& row : Rows("MergeMaterialInfo"))
            if (EnumValue(row.value("Quality", json(0)), kQualities) == quality &&
                EnumValue(row.value("EquipPartType", json(0)), kParts) == part)
                id = IntOf(row, "Id");
        return id;
    }
    // The material's quality and part; none for an unknown id.
    std::optional<std::pair<int, int>> MaterialRow(int id) const {
        std::optional<std::pair<int, int>> found;
        for (const auto& row : Rows("MergeMaterialInfo"))
            if (IntOf(row, "Id") == id)
                found = std::pair{EnumValue(row.value("Quality", json(0)), kQualities),
                                  EnumValue(row.value("EquipPartType", json(0)), kParts)};
        return found;
    }
    int SkinWeapon(int skinId) const {
        int weapon = -1;
        for (const auto& row : Rows("WeaponSkinInfo"))
            if (IntOf(row, "Id") == skinId) weapon = IntOf(row, "EquipId");
        return weapon;
    }

private:
    const json& Rows(const char* table) const {
        // Static because a reference to it is returned. A missing table then behaves like one
        // without rows, and the loops above need no check of their own.
        static const json empty = json::array();
        const json& rows = t_.Equip(table);
        return rows.is_array() ? rows : empty;
    }
    const GameTables& t_;
};

// The equipment block's maps, created on first use.
json& Map(json& equips, const char* name) {
    json& map = equips[name];
    if (!map.is_object()) map = json::object();
    return map;
}

int Count(json& map, int id) { return map.value(std::to_string(id), 0); }

// Carries out one request on the player's Equips block. AllEquipDic holds the pieces by id, and
// EquippedDic maps a slot to the id worn there; a piece's IsEquiped flag has to agree with it.
// Pointers from PieceOf lead into the block and die when that piece is erased. Checks must come
// before changes, since EquipHandler turns a JSON exception into a refusal and rolls nothing back.
class Handler {
public:
    explicit Handler(Call& call) : call_(call), rules_(call.tables()), equips_(call.Blocks()["Equips"]) {
        if (!equips_.is_object()) equips_ = json::object();
    }

    json* PieceOf(const json& sent) {
        // Takes a bare id or an object with an "Id"; other fields the client sends are ignored.
        // Anything else becomes -1 and is looked up like an ordinary id.
        const int id = sent.is_number_integer() ? sent.get<int>() : IntOf(sent, "Id", -1);
        json& all = Map(equips_, "AllEquipDic");
        auto it = all.find(std::to_string(id));
        return it == all.end() ? nullptr : &*it;
    }
    int Coin() { return call_.Blocks()["Currencies"].value("Coin", 0); }
    // A negative n spends. The balance is not checked here, so the caller compares it first, as
    // LevelUp does.
    void AddCoin(int n) { call_.Blocks()["Currencies"]["Coin"] = Coin() + n; }

    bool Equip(const json& p) {
        json* piece = PieceOf(p.value("NewEquipId", json(-1)));
        if (!piece) return false;
        const int slot = rules_.PartOf(IntOf(*piece, "EquipId"));
        if (slot < 0) return false;
        json& slots = Map(equips_, "EquippedDic");
        // An empty slot reads as -1, which matches the default for OldEquipId, so a first piece
        // can be put on without naming an old one.
        const int held = slots.value(std::to_string(slot), -1);
        // The old id names what the client saw in the slot: anything else is a stale request.
        if (held != IntOf(p, "OldEquipId", -1)) return false;
        // The old flag is cleared before the new one is set. If the same piece is equipped again,
        // both pointers lead to it, and the reverse order would leave it worn but marked as not
        // equipped.
        if (json* old = PieceOf(json(held))) (*old)["IsEquiped"] = false;
        slots[std::to_string(slot)] = IntOf(*piece, "Id");
        (*piece)["IsEquiped"] = true;
        (*piece)["EquipedSlot"] = slot;
        return true;
    }

    bool Unequip(const json& p) {
        json* piece = PieceOf(p);
        if (!piece) return false;
        json& slots = Map(equips_, "EquippedDic");
        // The slot is found by the id it holds, not taken from the request. erase() invalidates
        // the iterator, so the loop must end right after it; a piece that is not worn falls
        // through to false.
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (*it != (*piece)["Id"]) continue;
            slots.erase(it);
            (*piece)["IsEquiped"] = false;
            return true;
        }
        return false;
    }

    bool LevelUp(const json& p, bool toMax) {
        json* piece = PieceOf(p);
        if (!piece) return false;
        const int part = rules_.PartOf(IntOf(*piece, "EquipId"));
        const int item = rules_.LevelUpItem(part);
        const int cap = rules_.MaxLevel(part, IntOf(*piece, "Quality"));
        json& owned = Map(equips_, "LevelUpItemDic");
        int levels = 0;
        // A piece at level 3 with a cap of 10 and means for two steps ends at level 5 when toMax
        // is set: the third step breaks off, and the result is still true. Without toMax it stops
        // at 4.
        for (int level = IntOf(*piece, "Level", 1); level < cap; ++level) {
            const auto cost = rules_.Cost(level);
            // Coins and materials are both checked before either is taken, and again for each
            // level, because the previous step lowered them.
            if (!cost || Coin() < cost->first || Count(owned, item) < cost->second) break;
            AddCoin(-cost->first);
            owned[std::to_string(item)] = Count(owned, item) - cost->second;
            (*piece)["Level"] = level + 1;
            ++levels;
            if (!toMax) break;
        }
        return levels > 0;
    }

    // Consumes `pieces` and `materials` into `main` when they are exactly what its rule takes.
    bool Merge(json& main, const std::vector<int>& pieces, const std::vector<int>& materials) {
        const auto rule = rules_.Rule(IntOf(main, "Quality"));
        // Pieces and materials count together: a rule with count 2 accepts one of each, and
        // neither more nor less than 2.
        if (!rule || static_cast<int>(pieces.size() + materials.size()) != rule->count) return false;
        const int mainPart = rules_.PartOf(IntOf(main, "EquipId"));
        // Without the set, sending id 7 twice would pay for two pieces with one. The main piece is
        // barred too, as it would be erased while it is being raised.
        std::set<int> distinct(pieces.begin(), pieces.end());
        if (distinct.size() != pieces.size() || distinct.contains(IntOf(main, "Id"))) return false;
        for (int id : pieces) {
            json* other = PieceOf(json(id));
            if (!other || IntOf(*other, "Quality") != rule->costQuality) return false;
            if (rule->sameEquip ? IntOf(*other, "EquipId") != IntOf(main, "EquipId")
                                : rules_.PartOf(IntOf(*other, "EquipId")) != mainPart)
                return false;
        }
        json& owned = Map(equips_, "MergeItemDic");
        // Adds up repeated materials: id 5 listed twice needs two in stock, where testing one at a
        // time would pass with a single one.
        std::map<int, int> wanted;
        for (int id : materials) {
            const auto row = rules_.MaterialRow(id);
            if (rule->sameEquip || !row || row->first != rule->costQuality || row->second != mainPart) return false;
            ++wanted[id];
        }
        for (const auto& [id, n] : wanted)
            if (Count(owned, id) < n) return false;
        // The first change; everything that can refuse the merge lies above this line.
        for (const auto& [id, n] : wanted) owned[std::to_string(id)] = Count(owned, id) - n;
        json& all = Map(equips_, "AllEquipDic");
        json& slots = Map(equips_, "EquippedDic");
        for (int id : pieces) {
            all.erase(std::to_string(id));
            // A consumed piece may be worn, and its slot must not keep an id that no longer
            // exists. The loop stops after the erase because the iterator is no longer valid.
            for (auto it = slots.begin(); it != slots.end(); ++it)
                if (*it == id) {
                    slots.erase(it);
                    break;
                }
        }
        // Only the quality changes, so the main piece keeps its id, level and slot.
        main["Quality"] = rule->target;
        return true;
    }

    bool MergeSelected(const json& p, json& merged) {
        const json& sent = p.value("equips", json::array());
        if (!sent.is_array() || sent.empty()) return false;
        // The first piece sent is the one raised, and the rest are consumed. An entry without a
        // usable id becomes -1 and is left for Merge to reject.
        json* main = PieceOf(sent[0]);
        if (!main) return false;
        std::vector<int> pieces, materials;
        for (std::size_t i = 1; i < sent.size(); ++i) pieces.push_back(IntOf(sent[i], "Id", -1));
        for (const auto& id : p.value("mergeMaterials", json::array()))
            materials.push_back(id.is_number_integer() ? id.get<int>() : IntOf(id, "Id", -1));
        if (!Merge(*main, pieces, materials)) return false;
        // Copied after the merge, so the answer shows the new quality.
        merged = *main;
        return true;
    }

    // One pass over the low pieces in id order: each merges once, other pieces first, materials after.
    json MergeAllLow() {
        json merged = json::array();
        std::vector<int> ids;
        // The ids are copied first because Merge erases pieces from this map while the loop below
        // is running.
        for (const auto& [key, piece] : Map(equips_, "AllEquipDic").items()) ids.push_back(IntOf(piece, "Id"));
        // Object keys are ordered as text, with "10" before "9"; sorting the numbers gives true id
        // order.
        std::sort(ids.begin(), ids.end());
        for (int id : ids) {
            json* main = PieceOf(json(id));
            // A null pointer means an earlier merge in this pass consumed the piece. With a rule
            // of count 2 and equal pieces 1, 2 and 3, piece 1 takes 2 and 3, and both are skipped
            // here.
            if (!main || IntOf(*main, "Quality") > kLowQuality) continue;
            const auto rule = rules_.Rule(IntOf(*main, "Quality"));
            if (!rule) continue;
            const int part = rules_.PartOf(IntOf(*main, "EquipId"));
            std::vector<int> pieces, materials;
            for (int other : ids) {
                if (static_cast<int>(pieces.size()) == rule->count) break;
                json* o = PieceOf(json(other));
                if (other == id || !o || IntOf(*o, "Quality") != rule->costQuality) continue;
                if (rule->sameEquip ? IntOf(*o, "EquipId") == IntOf(*main, "EquipId")
                                    : rules_.PartOf(IntOf(*o, "EquipId")) == part)
                    pieces.push_back(other);
            }
            // Fills the open places without looking at the stock. Merge checks what the player
            // owns and refuses without a change when it falls short.
            const int material = rule->sameEquip ? 0 : rules_.Material(rule->costQuality, part);
            while (material > 0 && static_cast<int>(pieces.size() + materials.size()) < rule->count) materials.push_back(material);
            if (Merge(*main, pieces, materials)) merged.push_back(*main);
        }
        return merged;
    }

    // What levels 1 .. level-1 cost: given back as materials and coins, the piece back at level 1.
    void RefundLevels(json& piece) {
        const int part = rules_.PartOf(IntOf(piece, "EquipId"));
        int materials = 0, coins = 0;
        // A piece at level 4 gets back Cost(1), Cost(2) and Cost(3), the prices LevelUp reads for
        // those steps.
        for (int k = 1; k < IntOf(piece, "Level", 1); ++k) {
            if (const auto cost = rules_.Cost(k)) {
                coins += cost->first;
                materials += cost->second;
            }
        }
        const int item = rules_.LevelUpItem(part);
        json& owned = Map(equips_, "LevelUpItemDic");
        // Item 0 means the table has no level-up item for the part, so no entry is written under
        // that id.
        if (item > 0 && materials > 0) owned[std::to_string(item)] = Count(owned, item) + materials;
        if (coins > 0) AddCoin(coins);
        piece["Level"] = 1;
    }

    bool LevelDown(const json& p) {
        json* piece = PieceOf(p);
        // The part must be known because RefundLevels picks the material by it; with an unknown
        // part the level would be lost without its materials.
        if (!piece || IntOf(*piece, "Level", 1) <= 1 || rules_.PartOf(IntOf(*piece, "EquipId")) < 0) return false;
        RefundLevels(*piece);
        return true;
    }

    bool QualityDown(const json& p) {
        json* piece = PieceOf(p);
        if (!piece) return false;
        const int from = IntOf(*piece, "Quality");
        const auto down = rules_.Down(from);
        const int part = rules_.PartOf(IntOf(*piece, "EquipId"));
        if (!down || part < 0) return false;
        int materials = 0;
        // Adds up the items of the merges being undone. Going from quality 8 to 6 visits 6 and 7;
        // if their rules take 1 and 2 items, 3 materials come back.
        for (int q = *down; q < from; ++q)
            if (const auto rule = rules_.Rule(q)) materials += rule->count;
        // The whole number is paid in one kind of material, the one that the rule of the lower
        // quality asks for.
        const auto rule = rules_.Rule(*down);
        const int material = rule ? rules_.Material(rule->costQuality, part) : 0;
        json& owned = Map(equips_, "MergeItemDic");
        if (material > 0 && materials > 0) owned[std::to_string(material)] = Count(owned, material) + materials;
        // The level cap depends on the quality, so the level returns to 1 with its cost refunded
        // instead of possibly standing above the lower cap.
        RefundLevels(*piece);
        (*piece)["Quality"] = *down;
        return true;
    }

    bool SelectSkin(const json& p) {
        const int weapon = IntOf(p, "weaponId", -1), skin = IntOf(p, "skinId", -1);
        json& using_ = Map(equips_, "WeaponUsingSkinDic");
        // Taking a skin off needs no ownership check and succeeds even when none was set.
        if (!p.value("isEquip", false)) {
            using_.erase(std::to_string(weapon));
            return true;
        }
        const json& owned = equips_.value("OwnedWeaponSkinIds", json::array());
        const bool isOwned = owned.is_array() && std::find(owned.begin(), owned.end(), json(skin)) != owned.end();
        // The skin must be owned and belong to this weapon in the table; the pairing in the
        // request is not enough.
        if (!isOwned || rules_.SkinWeapon(skin) != weapon) return false;
        using_[std::to_string(weapon)] = skin;
        return true;
    }

private:
    Call& call_;
    EquipRules rules_;
    // A reference to the stored block, so each change takes effect in the player's record at once.
    json& equips_;
};

std::string EquipHandler(Call& call, const std::string& text) {
    const json request = ParsePayload(text);
    const std::string name = request.value("handlerName", "");
    const json& raw = request.value("payload", json());
    json payload;
    // A payload that is not text stays null. MergeAllLowEquips needs none and still runs, while
    // methods that call value() on it throw and end as a refusal below.
    if (raw.is_string()) payload = json::parse(raw.get<std::string>(), nullptr, false);
    if (payload.is_discarded()) throw RpcError{3, "equip_handler payload must be JSON"};
    Handler h(call);
    bool ok = true;
    std::string answer;
    try {
        if (name == "EquipOneEquip") ok = h.Equip(payload);
        else if (name == "UnequipOneEquip") ok = h.Unequip(payload);
        else if (name == "LevelUpEquip") ok = h.LevelUp(payload, false);
        else if (name == "LevelUpEquipToMax") ok = h.LevelUp(payload, true);
        else if (name == "LevelDownEquip") ok = h.LevelDown(payload);
        else if (name == "QualityDownEquip") ok = h.QualityDown(payload);
        else if (name == "SelectWeaponSkin") ok = h.SelectSkin(payload);
        else if (name == "MergeEquips") {
            json merged;
            ok = h.MergeSelected(payload, merged);
            if (ok) answer = merged.dump();
        } else if (name == "MergeAllLowEquips") {
            const json merged = h.MergeAllLow();
            // An empty pass is reported as not successful, though the empty list is still sent as
            // the answer.
            ok = !merged.empty();
            answer = merged.dump();
        } else {
            // Names not known here are passed on together with ok and answer.
            RolesEquipAction(call, name, payload, ok, answer);
        }
    } catch (const json::exception&) {
        // A payload of the wrong shape (a number for an object, ...): refused. The checks come before
        // any change, so nothing was changed.
        ok = false;
    }
    return call.Reply(ok, answer, {"Equips", "Currencies"});
}

}  // namespace

void RegisterEquipRpcs(std::map<std::string, RpcFunction>& rpcs) { rpcs["equip_handler"] = EquipHandler; }

}  // namespace local_server
