// The login's steps joined to the parts of the game that own them.
#include <utility>

#include "engine/base/Debug.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLoader.h"
#include "game/startup/GameStartup.h"

namespace {

// Looked up anew on each call instead of being captured, because the links are static and can
// outlive the loader. Before its Awake and after its OnDestroy this gives nullptr, so a link that
// uses it has to test the result.
GameLoader* Loader() { return GameLoader::Instance(); }

}  // namespace

// Fills the static link table field by field. Fields not named here, such as GetAccount or the
// login screen's own links, keep whatever was installed before, so this can run before or after
// the screen joins its part.
void GameLoader::InstallGameLinks() {
    GameLoginLinks& links = gameLoginLinks;
    links.ConnectSocket = [](std::function<void()> done) {
        GameLoader* loader = Loader();
        // With no loader, socket or session there is nothing to connect, yet done still has to
        // run, because the login continues from it.
        if (!loader || !loader->socket || !loader->session) {
            done();
            return;
        }
        // The login goes on without the socket: only the pushed notifications wait for it.
        loader->Connect(loader->socket, *loader->session, [done = std::move(done)](bool) { done(); });
    };
    links.AttachSocketHandlers = [] {
        if (GameLoader* loader = Loader()) loader->SubscribeSocketEvents();
    };
    links.DetachSocketHandlers = [] {
        if (GameLoader* loader = Loader()) loader->UnsubscribeSocketEvents();
    };
    links.CloseSocket = [] {
        GameLoader* loader = Loader();
        // A socket that is not connected is left alone. The empty argument means nothing here
        // waits for the close to finish.
        if (loader && loader->socket && loader->socket->IsConnected()) loader->socket->CloseAsync({});
    };
    links.PreLoadUserRegister = [] { UserData::PreLoadUserRegister(); };
    links.OnUserSignIn = [](const std::string& userId, const std::string& userName) {
        ByteDanceAD::OnUserSignIn(userId, userName);
    };
    links.DoTapCompliance = [] { ByteDanceAD::DoTapCompliance(); };
    links.DoReportError = [](const std::string& place, const std::string& payload, std::function<void()> done) {
        UserData::DoReportError("login failed", "", place, payload, std::move(done));
    };
    links.TrySdkLogin = [] {
        if (GameLoader* loader = Loader()) loader->TrySdkLogin();
    };
    // The false keeps clearUserData off for a logout requested by the login. Without a loader the
    // callback runs directly, if there is one, so the caller's chain does not stall.
    links.DoGameLogout = [](std::function<void()> done) {
        if (GameLoader* loader = Loader()) {
            loader->DoGameLogout(false, std::move(done));
        } else if (done) {
            done();
        }
    };
    links.ForgetSdkLogin = [] { ByteDanceAD::ExtraData.reset(); };
    links.OnInitSuccess = [] {
        if (GameLoader* loader = Loader()) loader->OnInitSuccess();
    };
    // The same table load as at process start, so a login also resets the guide when the load
    // succeeds.
    links.InitGameData = [] { GameStartup::LoadTables(); };
    links.LoadUserDataFromServer = [] { UserData::LoadUserDataFromServer(); };
    links.FetchInboxMails = [](int count) { UserData::FetchInboxMails(count); };
    links.GetFriendData = [] { UserData::GetFriendData(); };
    links.FetchFriendMessages = [] { UserData::FetchFriendMessages(); };
    links.HasPendingPurchases = [] { return !UserData::PurchaseRequestList.empty(); };
    links.CheckBuyResults = [] { UserData::CheckPendingPurchases(); };
    // A battle report that reached no answer before (the server went away, the process ended in the
    // retry dialog) is sent again once the player is back.
    links.OnLoginSuccess = [] {
        if (UserData::PendingMapReportCount() > 0) UserData::ResendPendingMapReport();
    };
    links.UpdateRedDot = [] { GameHelper::UpdateRedDot(); };
}
