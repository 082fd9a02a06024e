#pragma once
// A master server of our own: one table of hosts per game type, filled by row updates and read
// back by host-list queries, over the same messages the client speaks. It serves tests (on
// 127.0.0.1) and local games. It can redirect clients to another master server and greet them
// with a message. Single-threaded: Poll handles what has arrived.
#include "Platform/NetPeer/ENetMasterServerPeer.h"
#include "Runtime/Services/MasterServer/MasterServerMessages.h"

#include <map>
#include <string>
#include <vector>

class LocalMasterServer
{
  public:
    // Listens on 127.0.0.1 (port 0: a free one).
    bool Start(uint16_t port = 0);
    void Stop();
    NetAddress GetAddress() const { return m_Peer.GetLocalAddress(); }

    // Handles every waiting message; answers go out at once.
    void Poll();

    // Queries are answered with a redirect to these addresses from now on.
    void RedirectTo(const NetAddress& master, const NetAddress& facilitator);
    // Sent to every client that connects.
    void SetGreeting(const std::string& text) { m_Greeting = text; }

    struct StoredRow
    {
        uint32_t rowID = 0;
        NetAddress owner;
        std::vector<MasterServerCell> cells;
    };
    const std::vector<StoredRow>* GetTable(const std::string& gameType) const;
    int GetQueryCount() const { return m_Queries; }
    int GetUpdateCount() const { return m_Updates; }
    int GetRejectedCount() const { return m_Rejected; }

  private:
    void HandleQuery(const NetPacket& packet);
    void HandleUpdate(const NetPacket& packet);

    ENetMasterServerPeer m_Peer;
    std::map<std::string, std::vector<StoredRow>> m_Tables;
    uint32_t m_NextRowID = 1;
    bool m_Redirect = false;
    MasterServerRedirect m_RedirectTo;
    std::string m_Greeting;
    int m_Queries = 0;
    int m_Updates = 0;
    int m_Rejected = 0;
};
