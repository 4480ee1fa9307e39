#include "apps/local-server/LocalServer.HttpOps.h"

namespace local_server {

template boost::asio::awaitable<boost::system::error_code> WriteResponse(boost::beast::tcp_stream&,
                                                                         HttpResponseMessage&);

}  // namespace local_server
