#pragma once
// The protocol without the transport: each HTTP request and socket RPC goes in as plain data and comes
// out as status and body, so the Beast server, the tests and the bench all drive the same code.
// One SQLite transaction per call; pushes are handed out only after it committed.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/local-server/Database.h"
#include "apps/local-server/GameTables.h"
#include "apps/local-server/Jwt.h"
#include "apps/local-server/Settings.h"

namespace local_server {

struct HttpRequest {
    std::string method;  // "GET", "POST", ...
    std::string target;  // path and query
    std::string authorization;
    std::string body;
};

struct HttpResponse {
    HttpResponse() = default;
    HttpResponse(int s, std::string b, std::string type = "application/json")
        : status(s), body(std::move(b)), contentType(std::move(type)) {}

    int status = 200;
    std::string body = "{}";
    std::string contentType = "application/json";
    std::string wwwAuthenticate;
};

// A notification as the socket pushes it: {"id","subject","content","code","sender_id","create_time",...}.
struct Push {
    std::string userId;
    nlohmann::json notification;
};

// An error an RPC raises: its gRPC-style code and message.
struct RpcError {
    int code;
    std::string message;
};

class Call;
using RpcFunction = std::function<std::string(Call&, const std::string& payload)>;

class GameService {
public:
    GameService(Settings settings, GameTables tables);
    ~GameService();

    HttpResponse Handle(const HttpRequest& request);
    // A socket RPC of an authenticated user; throws RpcError.
    std::string SocketRpc(const TokenClaims& user, const std::string& id, const std::string& payload);
    // The claims of a valid, not logged-out access token.
    std::optional<TokenClaims> CheckAccessToken(const std::string& token);

    // Where the server is reached, once it listens ("http://127.0.0.1:7350"); names the update archive.
    void SetPublicUrl(const std::string& url) { publicUrl_ = url; }
    const std::string& publicUrl() const { return publicUrl_; }

    // Receives each push after its call committed (installed by the transport).
    void SetPushHook(std::function<void(const Push&)> hook);

    const Settings& settings() const { return settings_; }
    const GameTables& tables() const { return tables_; }
    Database& db() { return db_; }
    int64_t Now() const;

private:
    friend class Call;
    void RegisterRpcs();
    HttpResponse Authenticate(const std::string& kind, const HttpRequest& request, const std::string& query);
    HttpResponse Refresh(const HttpRequest& request);
    HttpResponse Logout(const TokenClaims& user, const HttpRequest& request);
    HttpResponse Rpc(const std::string& id, const HttpRequest& request, const std::string& query);
    HttpResponse Rest(const std::string& path, const TokenClaims& user, const HttpRequest& request,
                      const std::string& query);
    nlohmann::json Session(const std::string& userId, const std::string& username,
                           const std::map<std::string, std::string>& vars, bool created);
    std::string RunRpc(const std::string& id, const std::string& userId, const std::string& username,
                       const std::string& payload);
    void Deliver(std::vector<Push> pushes);

    Settings settings_;
    GameTables tables_;
    std::recursive_mutex mutex_;  // one call at a time on the database
    Database db_;
    std::map<std::string, RpcFunction> rpcs_;
    std::function<void(const Push&)> pushHook_;
    std::mutex hookMutex_;
    std::string publicUrl_;
};

// One RPC in flight: the caller, the player record loaded on first use, the pushes it queued.
class Call {
public:
    Call(GameService& service, std::string userId, std::string username);

    const std::string& userId() const { return userId_; }
    const std::string& username() const { return username_; }
    Database& db() { return service_.db_; }
    const GameTables& tables() const { return service_.tables_; }
    const Settings& settings() const { return service_.settings_; }
    const std::string& publicUrl() const { return service_.publicUrl_; }
    int64_t now() const { return now_; }

    // The player's blocks ("Currencies", "Stats", "Maps", ...) and the server's own bookkeeping for them.
    nlohmann::json& Blocks();
    nlohmann::json& Meta();
    void Save();  // writes both back when they were loaded

    // Adds a reward to the currency block when it is a currency; the reward as granted.
    nlohmann::json Grant(const nlohmann::json& reward);
    // Spends count of a currency; false (and nothing spent) when the balance is short.
    bool Spend(const std::string& currency, int count);
    // Brings energy up to date with the regeneration since it was last counted.
    void RegenerateEnergy();

    // A GameRpcResponse text carrying the named blocks.
    std::string Reply(bool ok, const std::string& payload, std::initializer_list<const char*> blocks);

    // Queues a notification for the user (stored, and pushed to open sockets after the commit).
    void Notify(const std::string& toUser, int code, const std::string& subject, const nlohmann::json& content,
                bool persistent, const std::string& id = {});

    std::vector<Push> TakePushes() { return std::move(pushes_); }

private:
    void Load();

    GameService& service_;
    std::string userId_;
    std::string username_;
    int64_t now_;
    bool loaded_ = false;
    nlohmann::json blocks_;
    nlohmann::json meta_;
    std::vector<Push> pushes_;
};

// The record a new account starts with.
nlohmann::json DefaultBlocks(const GameTables& tables);
std::string NewUuid();
std::string Rfc3339(int64_t unixSeconds);

// The payload as JSON (empty: an empty object); a payload that does not parse raises code 3.
nlohmann::json ParsePayload(const std::string& payload);

// Applies a quest-event map {type: {target id: {operator: amount}}} to the player's quests.
void ApplyQuestEvents(Call& call, const nlohmann::json& events);

// RPC groups, each registering its procedures by name.
void RegisterLoginRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterBattleRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterPayRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterSocialRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterQuestRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterRankingRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterEquipRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterEnergyRpcs(std::map<std::string, RpcFunction>& rpcs);
void RegisterShopRpcs(std::map<std::string, RpcFunction>& rpcs);
// Rpcs.Missions.cpp: the quest and activity-chest claims, and the sign-in, login-days and newbie
// final-chest products of "purchase" (none for another product).
void RegisterMissionRpcs(std::map<std::string, RpcFunction>& rpcs);
std::optional<std::string> MissionPurchase(Call& call, const std::string& product, const nlohmann::json& request);
void RegisterBossRpcs(std::map<std::string, RpcFunction>& rpcs);

// Energy (Rpcs.Energy.cpp): the regeneration cap, the day's refill counters set anew on a new day, and
// the "purchase" products PayEnergy and VideoEnergy (none for another product).
int EnergyCap(Call& call);
void RefreshEnergyDay(Call& call);
std::optional<std::string> EnergyPurchase(Call& call, const std::string& product);

// Rpcs.Popups.cpp: the "purchase" products LevelUpReward and GroupFunctionPreviewItem (none for another).
std::optional<std::string> PopupsPurchase(Call& call, const std::string& product, const nlohmann::json& payload);

// Rpcs.Roles.cpp: the roles' and costumes' actions of "equip_handler" (true when `name` is one of them;
// `ok` and `answer` then hold the result) and the talent products of "purchase" (likewise).
bool RolesEquipAction(Call& call, const std::string& name, const nlohmann::json& payload, bool& ok, std::string& answer);
bool TalentPurchase(Call& call, const std::string& product, const nlohmann::json& payload, bool& ok);

// Rpcs.Chapters.cpp: the "purchase" product ChapterChestReward (none for another product).
std::optional<std::string> ChapterChestPurchase(Call& call, const std::string& product, const nlohmann::json& payload);

// Rpcs.Boss.cpp: the world boss's reward definition (sent with the login), the refusal of a boss
// fight outside its window (Settings' world-boss times, UTC), and the boss, tier, expedition-shop and
// special-package products of "purchase" (none for another product).
nlohmann::json WorldBossRewardsBlock();
std::optional<std::string> WorldBossEntryRefusal(Call& call);
std::optional<std::string> BossPurchase(Call& call, const std::string& product, const nlohmann::json& payload);

}  // namespace local_server
