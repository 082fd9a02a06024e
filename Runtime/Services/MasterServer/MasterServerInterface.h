#pragma once
// The global manager through which a game host announces itself to the master server and a
// client fetches the hosts of a game type (manager-table slot 14). Queries go over a peer of its
// own; registrations over the game-server layer's peer (MasterServerHost). Results reach scripts
// as engine messages broadcast to every active game object. Only messages from the master
// server's address are acted on. Main thread only.
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Services/MasterServer/MasterServerMessages.h"
#include "Runtime/Services/MasterServer/MasterServerPeer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct HostData
{
    int32_t useNat = 0;
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> IP;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid; // the server text of the reply
};

class MasterServerInterface : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager, 155)
  public:
    MasterServerInterface(MemoryLabel label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    VORNA_DECLARE_SERIALIZE(MasterServerInterface)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    const std::vector<HostData>& GetHostList() const { return m_HostList; }

    void PollNetwork() override;
    void ShutdownNetworking() override;
    // A message from the master server; the game-server layer hands over those that arrive on
    // its peer.
    void ProcessPacket(const NetPacket& packet);

    // Settings.
    void SetMasterServerHostName(const std::string& hostName) { m_HostName = hostName; }
    void SetMasterServerAddress(const NetAddress& address) { m_MasterAddress = address; }
    const NetAddress& GetMasterServerAddress() const { return m_MasterAddress; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    int32_t GetRowIdentifier() const { return m_RowIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    // Seconds since 1970; tests move it.
    void SetClock(std::function<double()> clock) { m_Clock = std::move(clock); }

    static constexpr uint16_t kDefaultPort = 23466;
    // The master server new interfaces use (a setting of the program): a host name or dotted
    // address, and the port.
    static void SetDefaultMasterServer(const std::string& hostName, uint16_t port);

  private:
    double Now() const;
    void ResolveAddress();
    void ConnectForQuery();
    bool EnsureHostConnection();
    void ConnectHostPeer();
    void SendHostUpdate();
    bool UpdateHostData();
    void SendRowUpdate(bool withRowIdentifier);
    void ReadHostList(const NetPacket& packet);
    void Redirect(const NetPacket& packet);
    void Info(const std::string& message) const;

    std::unique_ptr<MasterServerPeer> m_QueryPeer;
    bool m_RegisterOnConnect = false;
    bool m_QueryOnConnect = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int32_t m_RowIdentifier = -1;
    bool m_Registered = false;
    double m_LastHostUpdate = 0.0;
    std::string m_HostName;
    NetAddress m_MasterAddress{0, kDefaultPort};
    int m_UpdateRate = 10;
    std::vector<MasterServerCell> m_HostCells;
    bool m_DedicatedServer = false;
    double m_LastQueryTime = 0.0;
    std::function<double()> m_Clock;
};

MasterServerInterface* GetMasterServerInterfacePtr();

VORNA_DECLARE_CLASS_REGISTRAR(MasterServerInterface)
