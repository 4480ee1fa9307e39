/*
 * Builds the unencrypted kind of AnyStream, over a Beast TCP stream on the given executor.
 */
#include "sdk/nakama/detail/Streams.h"

#include "sdk/nakama/detail/AnyStreamOver.h"

namespace sdk::nakama::detail {

AnyStream MakePlainStream(const boost::asio::any_io_executor& executor) {
    return MakeAnyStream<boost::beast::tcp_stream>(executor);
}

}  // namespace sdk::nakama::detail
