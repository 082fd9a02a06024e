/*
 * Carries the master-server messages over an ENet host, naming peers by NetAddress rather than by
 * ENet's pointers. ENet runs no thread of its own: connecting, receiving and noticing a lost peer
 * advance only while Receive or Shutdown services the host, so the owner must keep calling
 * Receive. Connect and Send merely start work and flush it out; the outcome of a connection
 * attempt comes back through Receive, where m_Connected tells a failed attempt from a connection
 * that ended.
 */
#include "Platform/NetPeer/ENetMasterServerPeer.h"

#include "Runtime/Services/MasterServer/MasterServerMessages.h"

#include <arpa/inet.h>
#include <chrono>
#include <enet/enet.h>
#include <mutex>
#include <thread>

namespace
{
constexpr uint32_t kENetClosedByPeer = 1;
// 12 attempts 500 ms apart.
constexpr uint32_t kENetConnectTimeoutMs = 6000;

bool InitializeENetOnce()
{
    static const bool initialized = enet_initialize() == 0;
    return initialized;
}

// ENet keeps the host in network byte order but the port in host order, so only the address is
// swapped.
NetAddress FromENetAddress(const ENetAddress& address)
{
    return NetAddress{ntohl(address.host), address.port};
}

ENetAddress ToENetAddress(const NetAddress& address)
{
    ENetAddress out;
    out.host = htonl(address.ip);
    out.port = address.port;
    return out;
}
} // namespace

ENetMasterServerPeer::~ENetMasterServerPeer()
{
    Shutdown(0);
}

bool ENetMasterServerPeer::Startup(int maxConnections)
{
    // A second Startup succeeds and keeps the running host with its old connection limit, whereas
    // Listen refuses when a host exists.
    if (m_Host || !InitializeENetOnce())
        return m_Host != nullptr;
    m_Host = enet_host_create(nullptr, static_cast<size_t>(maxConnections), 1, 0, 0);
    if (m_Host)
        m_Host->maximumPacketSize = kMaxMessageSize;
    return m_Host != nullptr;
}

bool ENetMasterServerPeer::Listen(const NetAddress& address, int maxConnections)
{
    if (m_Host || !InitializeENetOnce())
        return false;
    const ENetAddress bind = ToENetAddress(address);
    m_Host = enet_host_create(&bind, static_cast<size_t>(maxConnections), 1, 0, 0);
    if (m_Host)
        m_Host->maximumPacketSize = kMaxMessageSize;
    return m_Host != nullptr;
}

NetAddress ENetMasterServerPeer::GetLocalAddress() const
{
    if (!m_Host)
        return NetAddress();
    ENetAddress bound;
    // With port 0 the system picks the port, so the socket is asked; the host's own record is the
    // fallback.
    if (enet_socket_get_address(m_Host->socket, &bound) != 0)
        return FromENetAddress(m_Host->address);
    return FromENetAddress(bound);
}

_ENetPeer* ENetMasterServerPeer::Find(const NetAddress& address) const
{
    if (!m_Host)
        return nullptr;
    for (size_t i = 0; i < m_Host->peerCount; ++i)
    {
        ENetPeer& peer = m_Host->peers[i];
        // Slots are reused and a free one can still hold an old address, so the state is tested
        // too. Peers still connecting or closing do match.
        if (peer.state != ENET_PEER_STATE_DISCONNECTED && FromENetAddress(peer.address) == address)
            return &peer;
    }
    return nullptr;
}

bool ENetMasterServerPeer::Connect(const NetAddress& address)
{
    if (!m_Host || address.ip == 0 || Find(address))
        return false;
    const ENetAddress target = ToENetAddress(address);
    ENetPeer* peer = enet_host_connect(m_Host, &target, 1, 0);
    if (!peer)
        return false;
    // Equal minimum and maximum give one fixed limit. It stays on the connection, so a reliable
    // packet unacknowledged for 6 s later on also ends it.
    enet_peer_timeout(peer, 0, kENetConnectTimeoutMs, kENetConnectTimeoutMs);
    enet_host_flush(m_Host);
    return true;
}

bool ENetMasterServerPeer::IsConnectedTo(const NetAddress& address) const
{
    ENetPeer* peer = Find(address);
    return peer && peer->state == ENET_PEER_STATE_CONNECTED;
}

int ENetMasterServerPeer::GetConnectionCount() const
{
    if (!m_Host)
        return 0;
    int count = 0;
    for (size_t i = 0; i < m_Host->peerCount; ++i)
        if (m_Host->peers[i].state != ENET_PEER_STATE_DISCONNECTED)
            ++count;
    return count;
}

int ENetMasterServerPeer::GetMaximumPeers() const
{
    return m_Host ? static_cast<int>(m_Host->peerCount) : 0;
}

bool ENetMasterServerPeer::Send(const NetAddress& address, const std::vector<uint8_t>& bytes)
{
    ENetPeer* peer = Find(address);
    if (!peer || peer->state != ENET_PEER_STATE_CONNECTED || bytes.size() > kMaxMessageSize)
        return false;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // ENet owns the packet only once it is queued; after a refused send it must be destroyed here.
    if (!packet || enet_peer_send(peer, 0, packet) != 0)
    {
        if (packet)
            enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Host);
    return true;
}

bool ENetMasterServerPeer::Receive(NetPacket& out)
{
    if (!m_Host)
        return false;
    ENetEvent event;
    while (enet_host_service(m_Host, &event, 0) > 0)
    {
        const NetAddress sender = FromENetAddress(event.peer->address);
        const auto key = std::make_pair(sender.ip, sender.port);
        switch (event.type)
        {
        case ENET_EVENT_TYPE_CONNECT:
            m_Connected.insert(key);
            out.sender = sender;
            out.data = {kMasterConnectionAccepted};
            return true;
        case ENET_EVENT_TYPE_DISCONNECT:
        {
            // Erasing the key both answers the question and forgets the peer. A timed-out Connect
            // was never inserted, so it is a failed attempt; an inserted peer counts as
            // disconnected when the event carries 1 and as lost otherwise, such as 0 after a
            // timeout.
            const bool wasConnected = m_Connected.erase(key) != 0;
            out.sender = sender;
            out.data = {static_cast<uint8_t>(!wasConnected ? kMasterConnectionAttemptFailed
                                             : event.data == kENetClosedByPeer ? kMasterDisconnected
                                                                               : kMasterConnectionLost)};
            return true;
        }
        case ENET_EVENT_TYPE_RECEIVE:
            out.sender = sender;
            out.data.assign(event.packet->data, event.packet->data + event.packet->dataLength);
            enet_packet_destroy(event.packet);
            // LocalMasterServer::Poll looks at data[0] without a size check, so an empty packet
            // must not be handed on.
            if (out.data.empty())
                continue;
            return true;
        default:
            break;
        }
    }
    return false;
}

void ENetMasterServerPeer::CloseConnection(const NetAddress& address)
{
    if (ENetPeer* peer = Find(address))
    {
        enet_peer_disconnect(peer, kENetClosedByPeer);
        enet_host_flush(m_Host);
    }
}

void ENetMasterServerPeer::Shutdown(int waitMilliseconds)
{
    if (!m_Host)
        return;
    for (size_t i = 0; i < m_Host->peerCount; ++i)
        if (m_Host->peers[i].state == ENET_PEER_STATE_CONNECTED)
            enet_peer_disconnect(&m_Host->peers[i], kENetClosedByPeer);
    enet_host_flush(m_Host);
    // Give the goodbyes a moment to leave, then drop what is left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    ENetEvent event;
    // Serviced in slices of 10 ms until no peer is left or time is up; with a wait of 0, as in the
    // destructor, the loop does not run. Messages that arrive now are thrown away.
    while (std::chrono::steady_clock::now() < deadline && enet_host_service(m_Host, &event, 10) >= 0)
    {
        if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        if (GetConnectionCount() == 0)
            break;
    }
    enet_host_destroy(m_Host);
    m_Host = nullptr;
    // Stale keys would make a failed attempt after a restart look like a lost connection.
    m_Connected.clear();
}

std::unique_ptr<MasterServerPeer> ENetMasterServerNetwork::CreatePeer()
{
    return std::make_unique<ENetMasterServerPeer>();
}

bool ENetMasterServerNetwork::Resolve(const std::string& hostName, uint32_t& ip)
{
    if (!InitializeENetOnce())
        return false;
    ENetAddress address;
    // The lookup can block the caller while the name is resolved.
    if (enet_address_set_host(&address, hostName.c_str()) != 0)
        return false;
    ip = ntohl(address.host);
    return true;
}
