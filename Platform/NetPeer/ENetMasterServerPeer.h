#pragma once
// The master-server client's network peer over ENet: one reliable ordered channel, connection
// changes reported as the one-byte messages the client reads. Also the network (peers and the
// host-name resolver) to install for the client.
#include "Runtime/Services/MasterServer/MasterServerPeer.h"

#include <memory>
#include <set>
#include <utility>

struct _ENetHost;
struct _ENetPeer;

class ENetMasterServerPeer final : public MasterServerPeer
{
  public:
    ENetMasterServerPeer() = default;
    ~ENetMasterServerPeer() override;

    bool Startup(int maxConnections) override;
    // A peer that accepts connections on the address (port 0: any free port), for servers.
    bool Listen(const NetAddress& address, int maxConnections);
    // The bound address once started.
    NetAddress GetLocalAddress() const;

    bool IsActive() const override { return m_Host != nullptr; }
    bool Connect(const NetAddress& address) override;
    bool IsConnectedTo(const NetAddress& address) const override;
    int GetConnectionCount() const override;
    int GetMaximumPeers() const override;
    bool Send(const NetAddress& address, const std::vector<uint8_t>& bytes) override;
    bool Receive(NetPacket& packet) override;
    void CloseConnection(const NetAddress& address) override;
    void Shutdown(int waitMilliseconds) override;

    // Messages larger than this are refused by the transport.
    static constexpr size_t kMaxMessageSize = 64 * 1024;

  private:
    _ENetPeer* Find(const NetAddress& address) const;

    _ENetHost* m_Host = nullptr;
    // Peers whose connection came up, by address.
    std::set<std::pair<uint32_t, uint16_t>> m_Connected;
};

class ENetMasterServerNetwork final : public IMasterServerNetwork
{
  public:
    std::unique_ptr<MasterServerPeer> CreatePeer() override;
    bool Resolve(const std::string& hostName, uint32_t& ip) override;
};
