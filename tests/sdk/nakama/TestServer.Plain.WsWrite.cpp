/*
 * Explicitly instantiates the sending side of a PlainStream peer: Send, Ping and Flush.
 */
#include "tests/sdk/nakama/TestServer.Ops.h"

namespace sc::test {

template void PeerAccess::WsPeer<PlainStream>::Send(std::string);
template void PeerAccess::WsPeer<PlainStream>::Ping();
template void PeerAccess::WsPeer<PlainStream>::Flush();

}  // namespace sc::test
