#pragma once
// The client's two kinds of stream, made in Streams.Plain.cpp and Streams.Tls.cpp, the only files that
// compile their operations.

#include "sdk/nakama/detail/AnyStream.h"

#include <boost/asio/ssl/context.hpp>

namespace sdk::nakama::detail {

AnyStream MakePlainStream(const boost::asio::any_io_executor& executor);
// Beast's TLS stream: it writes a frame's pieces as one record.
AnyStream MakeTlsStream(const boost::asio::any_io_executor& executor, boost::asio::ssl::context& tls);

}  // namespace sdk::nakama::detail
