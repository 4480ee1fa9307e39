/*
 * Carries one player's request over a record of JSON blocks kept in the database. The record is
 * loaded on first use, changed in memory by the granting, spending and energy methods, and written
 * back only when Save is called. Reply copies chosen blocks into the answer, and Notify gathers
 * messages in pushes_. The time is taken once, so energy and notifications within a call agree on
 * it.
 */
#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

constexpr int kNewAccountEnergy = 30;
constexpr int kEnergySeconds = 300;  // one energy point regenerates in this time

// New records start with these keys, and Grant credits only a type that is already a key, so a
// currency left out here cannot be granted to a new account.
const char* kCurrencies[] = {"Coin", "Diamond", "ReliveCoin", "GoldenKey", "SliverKey", "Ticket", "DiamondKey",
                             "Energy", "TalentPoint", "SEquipTicket", "RoleTicket", "BossPartyTicket", "SummerTicket",
                             "SummerPoint", "WeaponPiece", "ClothingPiece", "NecklacePiece", "BeltPiece", "GlovesPiece",
                             "ShoesPiece", "ExpeditionCoin", "RoleExp"};

}  // namespace

// Builds the whole starting record; only quests depend on the tables. They are grouped by
// condition type and then by id as text, since JSON keys are strings: quest 12 of type T lands in
// quests["T"]["12"].
nlohmann::json DefaultBlocks(const GameTables& tables) {
    nlohmann::json currencies = nlohmann::json::object();
    for (const char* c : kCurrencies) currencies[c] = 0;
    currencies["Energy"] = kNewAccountEnergy;
    nlohmann::json quests = nlohmann::json::object();
    for (auto& [id, q] : tables.Quests())
        quests[q.condition.type][std::to_string(id)] = {
            {"Id", id}, {"AcceptType", q.acceptType}, {"QuestsState", 1}, {"Progress", 0}};
    return {
        {"Currencies", currencies},
        {"Stats",
         {{"Index", -1}, {"SpecialIndex", -1}, {"UserLevel", 1}, {"UserLevelSurplusExp", 0}, {"HasNewLevelToShowCount", 0},
          {"RunningTimer", 0}, {"OwnedHeadIds", nlohmann::json::array()}, {"UsingQuicklyBattle", false}}},
        {"Maps",
         {{"EnterMapTimes", 0}, {"PassedBigMapIndex", -1}, {"OpenBigMapIndex", 0}, {"PassedHopelessMapIndex", -1},
          {"OpenHopelessMapIndex", 0}, {"RewardedHopelessMapIndex", nlohmann::json::array()},
          {"HasOwnedEquipEnterMapTimes", 0}, {"SelectedBigMapIndex", 0}, {"HasNewUnlockSkillsToShow", false},
          {"MaxLevelAliveTime", 0}, {"LevelPassCountDic", nlohmann::json::object()},
          {"LevelAliveTimeDic", nlohmann::json::object()}, {"PassedChallengeMapIndexDic", nlohmann::json::object()},
          {"RewardedChallengeMapIndexDic", nlohmann::json::object()}}},
        {"Quests",
         {{"Quests", quests}, {"NewbieSeven", nlohmann::json::object()}, {"BattlePassMission", nlohmann::json::object()},
          {"SummerSurfMission", nlohmann::json::object()}, {"CNewYearMission", nlohmann::json::object()},
          {"BattlePassSeasonOne", nlohmann::json::object()}, {"GrowthFund", nlohmann::json::object()}}},
        {"Friends",
         {{"EnergyGiftsTo", nlohmann::json::object()}, {"EnergyGiftsFrom", nlohmann::json::object()},
          {"AddFriendApplyingList", nlohmann::json::array()}, {"FriendGetEnergyCount", 0}}},
        {"ShopData", nlohmann::json::object()},
        {"Equips", nlohmann::json::object()},
        {"Activity", nlohmann::json::object()},
    };
}

Call::Call(GameService& service, std::string userId, std::string username)
    : service_(service), userId_(std::move(userId)), username_(std::move(username)), now_(service.Now()) {}

// Reads the record at most once per call. A player without one gets the defaults inserted at once,
// so the UPDATE in Save has a row to change. loaded_ is set last, so a failed query or parse does
// not leave a half-read record marked as loaded.
void Call::Load() {
    if (loaded_) return;
    if (userId_.empty()) throw RpcError{3, "This procedure needs a player"};
    auto rows = db().Query("SELECT blocks, meta FROM records WHERE user_id=?", {userId_});
    if (rows.empty()) {
        blocks_ = DefaultBlocks(tables());
        meta_ = {{"EnergyTime", now_}};
        db().Exec("INSERT INTO records(user_id, blocks, meta) VALUES (?,?,?)", {userId_, blocks_.dump(), meta_.dump()});
    } else {
        blocks_ = nlohmann::json::parse(AsText(rows[0][0]));
        meta_ = nlohmann::json::parse(AsText(rows[0][1]));
    }
    loaded_ = true;
}

nlohmann::json& Call::Blocks() {
    Load();
    return blocks_;
}

nlohmann::json& Call::Meta() {
    Load();
    return meta_;
}

// A call that never touched the record has nothing to write; without this check empty blocks would
// replace the stored ones.
void Call::Save() {
    if (!loaded_) return;
    db().Exec("UPDATE records SET blocks=?, meta=? WHERE user_id=?", {blocks_.dump(), meta_.dump(), userId_});
}

// Returns the reward with its type as a name and its count filled in. {"Type": 1, "Count": 50}
// adds 50 Coin and comes back with the type "Coin". A type that is no known currency changes no
// balance but is still returned.
nlohmann::json Call::Grant(const nlohmann::json& reward) {
    nlohmann::json r = reward;
    // The table writes the type by name; a number is taken as the enumerator's value.
    static const std::map<int, std::string> kByNumber = {{0, "Diamond"},      {1, "Coin"},           {2, "Energy"},
                                                         {9, "ReliveCoin"},   {10, "GoldenKey"},     {11, "SliverKey"},
                                                         {12, "DiamondKey"},  {16, "Ticket"},        {17, "SEquipTicket"},
                                                         {8, "TalentPoint"},  {22, "BossPartyTicket"}, {30, "ExpeditionCoin"},
                                                         {31, "RoleExp"},     {32, "RoleTicket"}};
    std::string type = r.contains("Type") && r["Type"].is_string() ? r["Type"].get<std::string>() : "";
    if (r.contains("Type") && r["Type"].is_number_integer()) {
        auto it = kByNumber.find(r["Type"].get<int>());
        type = it == kByNumber.end() ? "" : it->second;
        if (!type.empty()) r["Type"] = type;
    }
    // A missing, zero or negative count becomes 1.
    int count = std::max(1, r.value("Count", 1));
    r["Count"] = count;
    auto& currencies = Blocks()["Currencies"];
    if (!type.empty() && currencies.contains(type)) {
        // Energy that is already due is added first, while the old balance still decides whether
        // the cap applies. The grant itself is not capped.
        if (type == "Energy") RegenerateEnergy();
        currencies[type] = currencies[type].get<int64_t>() + count;
    }
    return r;
}

// Takes the full amount or nothing. A count of zero or less succeeds without loading the record,
// and a currency missing from it counts as zero.
bool Call::Spend(const std::string& currency, int count) {
    if (count <= 0) return true;
    if (currency == "Energy") RegenerateEnergy();
    auto& c = Blocks()["Currencies"];
    int64_t have = c.value(currency, int64_t{0});
    if (have < count) return false;
    c[currency] = have - count;
    // The first refresh set EnergyTime to now if energy was full; this one then finds it below the
    // cap and sets RunningTimer to 300.
    if (currency == "Energy") RegenerateEnergy();  // starts the countdown when it was full
    return true;
}

// Adds the points earned since EnergyTime, the moment from which the next point is counted. With
// 10 energy, a cap of 30 and 700 seconds passed, 2 points are gained, EnergyTime moves on by 600
// and RunningTimer becomes 200.
void Call::RegenerateEnergy() {
    RefreshEnergyDay(*this);
    const int cap = EnergyCap(*this);
    auto& energy = Blocks()["Currencies"]["Energy"];
    int64_t since = Meta().value("EnergyTime", now_);
    int64_t have = energy.get<int64_t>();
    // Energy above the cap is kept, not trimmed. Moving the start to now means time spent full
    // earns nothing later.
    if (have >= cap) {
        meta_["EnergyTime"] = now_;
        blocks_["Stats"]["RunningTimer"] = 0;
        return;
    }
    int64_t gained = (now_ - since) / kEnergySeconds;
    if (gained > 0) {
        have = std::min<int64_t>(cap, have + gained);
        energy = have;
        // Below the cap only whole points are taken off the elapsed time, so the remainder still
        // counts towards the next one.
        since = have >= cap ? now_ : since + gained * kEnergySeconds;
        meta_["EnergyTime"] = since;
    }
    blocks_["Stats"]["RunningTimer"] = have >= cap ? 0 : kEnergySeconds - (now_ - since);
}

// Blocks that the record lacks are left out. With an empty list the record is not loaded, so such
// a reply also works without a player.
std::string Call::Reply(bool ok, const std::string& payload, std::initializer_list<const char*> blocks) {
    nlohmann::json r = {{"IsSuccess", ok}, {"Payload", payload}};
    for (const char* b : blocks)
        if (Blocks().contains(b)) r[b] = blocks_[b];
    return r.dump();
}

void Call::Notify(const std::string& toUser, int code, const std::string& subject, const nlohmann::json& content,
                  bool persistent, const std::string& id) {
    std::string nid = id.empty() ? NewUuid() : id;
    // Text is used as it is, because dump would wrap it in quotes.
    std::string text = content.is_string() ? content.get<std::string>() : content.dump();
    nlohmann::json n = {{"id", nid},   {"subject", subject}, {"content", text}, {"code", code},
                        {"sender_id", "00000000-0000-0000-0000-000000000000"}, {"create_time", Rfc3339(now_)}};
    // Only persistent notifications are stored, numbered one above the highest seq and starting at
    // 1 in an empty table. Both kinds are queued in pushes_.
    if (persistent) {
        n["persistent"] = true;
        int64_t seq = db().Integer("SELECT COALESCE(MAX(seq), 0) + 1 FROM notifications").value_or(1);
        db().Exec("INSERT INTO notifications VALUES (?,?,?,?,?,?,?,?)",
                  {nid, seq, toUser, subject, text, int64_t{code}, n["sender_id"].get<std::string>(), now_});
    }
    pushes_.push_back({toUser, n});
}

}  // namespace local_server
