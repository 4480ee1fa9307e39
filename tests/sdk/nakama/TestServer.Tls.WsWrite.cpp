/*
 * Instantiates the WebSocket sending side, Send, Ping and Flush, for TLS peers.
 */
#include "tests/sdk/nakama/TestServer.Ops.h"

namespace sc::test {

template void PeerAccess::WsPeer<TlsStream>::Send(std::string);
template void PeerAccess::WsPeer<TlsStream>::Ping();
template void PeerAccess::WsPeer<TlsStream>::Flush();

}  // namespace sc::test
