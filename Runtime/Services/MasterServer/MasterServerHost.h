#pragma once
// What the master-server client asks of the game-server layer: whether it runs as a server, its
// peer (on which registrations go out and the master server's answers to the host arrive), its
// players, limit, password, port and NAT use, its log level, and its facilitator connection. The
// interface is its null form: no game server runs.
#include "Runtime/Services/MasterServer/MasterServerPeer.h"

#include <string>
#include <vector>

// The host's IPv4 addresses other than 127.0.0.1, at most ten, as dotted text.
std::vector<std::string> GetInternalIPAddresses();

class MasterServerHost
{
  public:
    virtual ~MasterServerHost() = default;
    virtual bool IsServer() const { return false; }
    // Null when the layer has no peer.
    virtual MasterServerPeer* GetPeer() { return nullptr; }
    virtual int GetConnectedPlayers() const { return 0; }
    virtual int GetPlayerLimit() const { return 0; }
    virtual bool UsesNAT() const { return false; }
    // 0 when not running.
    virtual int GetListenPort() const { return 0; }
    virtual int GetIncomingPasswordLength() const { return 0; }
    virtual int GetNetworkLogLevel() const { return 0; }
    virtual void ChangeFacilitator(const NetAddress&) {}
    virtual void SetOldMasterServerAddress(const NetAddress&) {}
    // The addresses a registration announces.
    virtual std::vector<std::string> GetInternalAddresses() const { return GetInternalIPAddresses(); }
};

MasterServerHost& GetMasterServerHost();
MasterServerHost* SetMasterServerHost(MasterServerHost* host);
