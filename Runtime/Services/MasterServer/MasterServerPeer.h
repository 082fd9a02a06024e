#pragma once
// The network kit as the master-server client uses it: a peer with reliable ordered messages to
// IPv4 addresses, and a host-name resolver. Connection changes arrive as one-byte messages, as
// the kit reports them: 14 connection accepted, 15 attempt failed, 19 closed by the other side,
// 20 connection lost. The interfaces are their null forms: no network.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct NetAddress
{
    uint32_t ip = 0; // host order; 0: unresolved
    uint16_t port = 0;

    bool operator==(const NetAddress& other) const { return ip == other.ip && port == other.port; }
    bool operator!=(const NetAddress& other) const { return !(*this == other); }
    // Dotted IPv4 text.
    std::string IPText() const;
    // "a.b.c.d:port"
    std::string ToString() const;
};

struct NetPacket
{
    std::vector<uint8_t> data;
    NetAddress sender;
};

class MasterServerPeer
{
  public:
    virtual ~MasterServerPeer() = default;
    // One socket on any local port, for up to that many connections.
    virtual bool Startup(int /*maxConnections*/) { return false; }
    virtual bool IsActive() const { return false; }
    // Starts a connection (12 attempts 500 ms apart); false when it cannot even start.
    virtual bool Connect(const NetAddress&) { return false; }
    // Connected: neither connecting nor disconnecting.
    virtual bool IsConnectedTo(const NetAddress&) const { return false; }
    virtual int GetConnectionCount() const { return 0; }
    virtual int GetMaximumPeers() const { return 0; }
    // Reliable, ordered, on channel 0; false when there is no connection to the address.
    virtual bool Send(const NetAddress&, const std::vector<uint8_t>&) { return false; }
    virtual bool Receive(NetPacket&) { return false; }
    virtual void CloseConnection(const NetAddress&) {}
    virtual void Shutdown(int /*waitMilliseconds*/) {}
};

class IMasterServerNetwork
{
  public:
    virtual ~IMasterServerNetwork() = default;
    virtual std::unique_ptr<MasterServerPeer> CreatePeer() { return std::make_unique<MasterServerPeer>(); }
    // False when the name does not resolve.
    virtual bool Resolve(const std::string& /*hostName*/, uint32_t& /*ip*/) { return false; }
};

IMasterServerNetwork& GetMasterServerNetwork();
IMasterServerNetwork* SetMasterServerNetwork(IMasterServerNetwork* network);
