#include <sstream>
#include <utility>

#include "apps/local-server/LocalServer.Http.h"
#include "apps/local-server/LocalServer.Socket.h"

namespace local_server {

namespace http = boost::beast::http;
using boost::asio::awaitable;

awaitable<void> Upgrade(Stream& stream, HttpRequestMessage req, const std::string& target,
                        GameService& service, Sockets& sockets) {
    auto q = target.find('?');
    std::string query = q == std::string::npos ? "" : target.substr(q + 1);
    std::string token, format = "json", status;
    std::stringstream ss(query);
    std::string part;
    while (std::getline(ss, part, '&')) {
        auto eq = part.find('=');
        std::string k = part.substr(0, eq), v = eq == std::string::npos ? "" : part.substr(eq + 1);
        if (k == "token") token = v;
        if (k == "format") format = v;
        if (k == "status") status = v;
    }
    std::string auth(req[http::field::authorization]);
    if (token.empty() && auth.rfind("Bearer ", 0) == 0) token = auth.substr(7);
    auto user = token.empty() ? std::nullopt : service.CheckAccessToken(token);
    if (!user || format != "json") {
        HttpResponseMessage res{user ? http::status::bad_request : http::status::unauthorized, req.version()};
        SetCommonHeaders(res, req.version(), false);
        res.set(http::field::content_type, "text/plain");
        res.body() = user ? "Invalid format" : "Missing or invalid token";
        res.prepare_payload();
        co_await WriteResponse(stream, res);
        co_return;
    }
    auto session = std::make_shared<SocketSession>(std::move(stream), service, *user);
    const boost::system::error_code refused = co_await session->Accept(req);
    if (refused) co_return;
    sockets.Add(user->uid, session);
    if (status == "true") {
        // Marked online: the socket's own presence comes first.
        nlohmann::json presence = {{"user_id", user->uid}, {"session_id", user->tid}, {"username", user->usn}};
        session->Send(nlohmann::json{{"status_presence_event", {{"joins", {presence}}}}}.dump());
    }
    try {
        co_await session->Run();
    } catch (const std::exception&) {
    }
    sockets.Remove(session);
}

}  // namespace local_server
