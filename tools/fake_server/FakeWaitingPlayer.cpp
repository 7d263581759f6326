/*
 * Answers UDAP requests from one receive handler, set in the constructor before open binds the
 * port, replying to each datagram's sender and passing a set-data address on to the connect
 * callback.
 */
#include "FakeWaitingPlayer.h"

#include <utility>

namespace yarvo::tools {

namespace udap = test::udap;

FakeWaitingPlayer::FakeWaitingPlayer(udap::Player player, Connect connect)
    : m_player(std::move(player)), m_connect(std::move(connect)) {
  m_socket.setReceiveHandler([this](const platform::net::UdpSocket::Datagram& datagram) {
    const auto request = udap::parseRequest(datagram.bytes);
    if (!request) return;
    const bool toMe = request->destinationMacBytes == m_player.macBytes;
    // A discovery need not name this player's MAC and goes unanswered once setConnected has run;
    // the other two methods need the MAC but not the waiting state.
    if (request->method == udap::kAdvancedDiscover && m_waiting) {
      m_socket.sendTo(udap::advancedDiscoverAnswer(m_player, request->sequence), datagram.senderAddress,
                      datagram.senderPort);
    } else if (request->method == udap::kGetUUID && toMe) {
      m_socket.sendTo(udap::getUUIDAnswer(m_player, request->sequence), datagram.senderAddress, datagram.senderPort);
    } else if (request->method == udap::kSetData && toMe) {
      if (const auto address = udap::setDataServerAddress(datagram.bytes)) m_connect(*address);
    }
  });
}

bool FakeWaitingPlayer::open(std::string* why) { return m_socket.open(0, kPort, why); }

}  // namespace yarvo::tools
