/*
 * Announces a running game host to a master server and fetches the list of hosts for a game type.
 * RegisterHost and QueryHostList send at once over a live connection; otherwise they begin to
 * connect and set m_RegisterOnConnect or m_QueryOnConnect, and ProcessPacket repeats the call when
 * the accepted message arrives. PollNetwork resends host data that has changed, shuts an idle
 * query peer and passes received packets to ProcessPacket. Both directions share m_MasterAddress,
 * which is resolved on first use, and m_GameType, which the latest accepted call sets. Outcomes
 * are broadcast as engine messages with a numeric code.
 */
#include "Runtime/Services/MasterServer/MasterServerInterface.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/MasterServer/MasterServerHost.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

VORNA_IMPLEMENT_OBJECT_CLASS(MasterServerInterface, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(MasterServerInterface)

namespace
{
// Host-cell columns in the order they are sent.
const char* const kHostCellNames[8] = {
    "NAT",  "Game name", "Connected players", "Player limit", "Password protected", "IP address",
    "Port", "Comment"};
// Runs parallel to kHostCellNames by index. UpdateHostData must fill number for the kNumber
// columns and bytes for the others, because the encoder writes only the member that the type
// selects.
const MasterServerCell::Type kHostCellTypes[8] = {
    MasterServerCell::kNumber, MasterServerCell::kText, MasterServerCell::kNumber, MasterServerCell::kNumber,
    MasterServerCell::kNumber, MasterServerCell::kRaw,  MasterServerCell::kNumber, MasterServerCell::kText};
constexpr size_t kAddressSlotSize = 16;
// The constructor copies the name and port, so a later change does not reach an existing
// interface, except that ShutdownNetworking takes up the port again.
std::string s_DefaultMasterServerHostName = "localhost";
uint16_t s_DefaultMasterServerPort = MasterServerInterface::kDefaultPort;
constexpr int kMaxInternalAddresses = 10;

// The code has meaning only together with the message. With kOnMasterServerEvent, 0 to 2 are
// refused registrations, 3 is a received row identifier and 4 a new host list. With
// kOnFailedToConnectToMasterServer, negative codes are failures on this side and positive ones
// answer a received message.
void SendMasterServerEvent(const EngineMessage& message, int code)
{
    MessageData data = MessageData::FromInt(code);
    BroadcastToActiveGameObjects(message, data);
}

std::string MasterServerFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string MasterServerFormat(const char* format, ...)
{
    // Longer results are cut to 1023 characters and still end in a zero, so a very long comment or
    // server message is logged only in part.
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}

// Leaves out the name, which for host cells follows from the index and cannot differ.
bool MasterCellsEqual(const MasterServerCell& a, const MasterServerCell& b)
{
    return a.type == b.type && a.number == b.number && a.bytes == b.bytes;
}
} // namespace

// The query peer is created here but not started; ConnectForQuery starts it when a query first
// needs it.
MasterServerInterface::MasterServerInterface(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_QueryPeer(GetMasterServerNetwork().CreatePeer())
{
    m_HostName = s_DefaultMasterServerHostName;
    m_MasterAddress.port = s_DefaultMasterServerPort;
    // Starts the idle count that PollNetwork checks. m_Clock is still empty at this point, so this
    // is system time even if SetClock is called later.
    m_LastQueryTime = Now();
}

void MasterServerInterface::SetDefaultMasterServer(const std::string& hostName, uint16_t port)
{
    s_DefaultMasterServerHostName = hostName;
    s_DefaultMasterServerPort = port;
}

MasterServerInterface::~MasterServerInterface() = default;

// A replacement clock should begin well above zero: m_LastHostUpdate starts at 0.0, so at a clock
// value of 1.0 RegisterHost would take the first call for a repeat within two seconds and return.
double MasterServerInterface::Now() const
{
    if (m_Clock)
        return m_Clock();
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Only informational lines pass through here and depend on the log level; errors and warnings are
// logged directly and appear at level 0 too.
void MasterServerInterface::Info(const std::string& message) const
{
    if (GetMasterServerHost().GetNetworkLogLevel() >= 1)
        LogString(message.c_str());
}

// An ip of 0 means not resolved yet. A failed lookup leaves it at 0, so the next call tries again.
// Once an address is known, a new host name has no effect until ShutdownNetworking clears the ip.
void MasterServerInterface::ResolveAddress()
{
    if (m_MasterAddress.ip != 0)
        return;
    uint32_t ip = 0;
    if (!m_HostName.empty() && GetMasterServerNetwork().Resolve(m_HostName, ip))
        m_MasterAddress.ip = ip;
    else
        ErrorString(
            "Cannot resolve master server address, you must be connected to the internet before using it or "
            "set the address to something accessible to you.");
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Stamped before the early returns, so a caller that keeps asking holds off the idle shutdown
    // in PollNetwork.
    m_LastQueryTime = Now();
    // While a connection is pending the new game type is not stored; the query that follows the
    // acceptance uses the one given first.
    if (m_QueryOnConnect)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveAddress();
    // The peer stays connected between queries, so a repeated query within the idle time goes out
    // without a new connection.
    if (m_QueryPeer && m_QueryPeer->IsActive() && m_QueryPeer->IsConnectedTo(m_MasterAddress))
    {
        MasterServerQuery query;
        query.table = m_GameType;
        m_QueryPeer->Send(m_MasterAddress, EncodeMasterQuery(query));
        return;
    }
    ConnectForQuery();
    // Makes the accepted message run QueryHostList again with m_GameType, which is why the type is
    // stored before connecting.
    m_QueryOnConnect = true;
}

void MasterServerInterface::ConnectForQuery()
{
    ResolveAddress();
    if (!m_QueryPeer)
        return;
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1))
    {
        SendMasterServerEvent(kOnFailedToConnectToMasterServer, -2);
        return;
    }
    if (!m_QueryPeer->Connect(m_MasterAddress))
    {
        // A full peer is only logged. The other refusal also broadcasts code -3, and a peer that
        // cannot start broadcasts -2.
        if (m_QueryPeer->GetConnectionCount() >= m_QueryPeer->GetMaximumPeers())
            ErrorString("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            ErrorString("Internal error while attempting to connect to master server.");
            SendMasterServerEvent(kOnFailedToConnectToMasterServer, -3);
        }
    }
}

// Checks its arguments, then sends the registration or starts a connection and leaves the sending
// to ProcessPacket. The first two returns are silent: no event is sent and the new arguments are
// not stored.
void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    if (m_RegisterOnConnect)
        return;
    // Limits registrations to one in two seconds. After an update at 100.0, a call at 101.5 is
    // dropped and one at 102.0 goes through.
    if (Now() - m_LastHostUpdate < 2.0)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        SendMasterServerEvent(kOnMasterServerEvent, 0);
        return;
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        SendMasterServerEvent(kOnMasterServerEvent, 1);
        return;
    }
    if (GetMasterServerHost().GetListenPort() == 0)
    {
        ErrorString("It's not possible to register a host until it is running.");
        SendMasterServerEvent(kOnMasterServerEvent, 2);
        return;
    }
    // Stored before the connection test because ProcessPacket repeats the call from these members
    // once the connection is accepted.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    if (!EnsureHostConnection())
    {
        ConnectHostPeer();
        return;
    }
    // The result is ignored on purpose of the call: an explicit registration goes out even when no
    // cell has changed. It must come before SendRowUpdate and the log line, which both read
    // m_HostCells.
    UpdateHostData();
    m_LastHostUpdate = Now();
    SendRowUpdate(false);
    if (GetMasterServerHost().GetNetworkLogLevel() >= 2)
        LogString(MasterServerFormat(
                      "Sent host registration to master server, registering a %sNAT assisted game as\n "
                      "\"%s\", %d, %d, %s, \"%s\"",
                      m_HostCells[0].number == 0 ? "non-" : "", EscapeMasterServerText(m_GameName).c_str(),
                      (int)m_HostCells[2].number, (int)m_HostCells[3].number,
                      m_HostCells[4].number != 0 ? "password protected" : "not password protected",
                      EscapeMasterServerText(m_Comment).c_str())
                      .c_str());
    m_Registered = true;
}

// Tests the connection but never opens one. The address is resolved first because IsConnectedTo
// compares against it.
bool MasterServerInterface::EnsureHostConnection()
{
    MasterServerPeer* peer = GetMasterServerHost().GetPeer();
    ResolveAddress();
    return peer != nullptr && peer->IsActive() && peer->IsConnectedTo(m_MasterAddress);
}

void MasterServerInterface::ConnectHostPeer()
{
    MasterServerPeer* peer = GetMasterServerHost().GetPeer();
    if (peer == nullptr || !peer->Connect(m_MasterAddress))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        SendMasterServerEvent(kOnFailedToConnectToMasterServer, -5);
    }
    Info(MasterServerFormat("Attempting to connect to master server at %s:%d",
                            m_MasterAddress.IPText().c_str(), m_MasterAddress.port));
    // Holds back further RegisterHost calls and the periodic update in PollNetwork while the
    // connection attempt is open; the accepted and the failed message both clear it.
    m_RegisterOnConnect = true;
}

// Sends only when connected and when a cell has changed. The connection is tested first because
// UpdateHostData stores the new cells: run without a connection, it would record a change that was
// never sent, and the next comparison would find nothing new.
void MasterServerInterface::SendHostUpdate()
{
    if (!EnsureHostConnection() || !UpdateHostData())
        return;
    // Not reached when nothing has changed, so once the interval has passed each poll compares
    // again and a later change goes out on the next poll.
    m_LastHostUpdate = Now();
    // -1 means that no identifier has arrived; the update then goes out without a row.
    if (m_RowIdentifier == -1)
    {
        SendRowUpdate(false);
        Info("Sent new host update to master server");
    }
    else
    {
        SendRowUpdate(true);
        Info(MasterServerFormat("Sent host update to master server with identifier %d", m_RowIdentifier));
    }
    m_Registered = true;
}

// Builds the eight cells from the host layer and the stored names, and returns true if they differ
// from those kept since the last call. The first call finds m_HostCells empty, so it reports a
// change.
bool MasterServerInterface::UpdateHostData()
{
    const MasterServerHost& host = GetMasterServerHost();
    std::vector<std::string> addresses = host.GetInternalAddresses();
    if (addresses.empty())
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    std::string addressCell;
    for (const std::string& address : addresses)
    {
        std::string slot = address.substr(0, kAddressSlotSize);
        slot.resize(kAddressSlotSize, '\0');
        addressCell += slot;
    }
    // A host that is not dedicated counts as a player itself: 3 connected players with a limit of
    // 8 are announced as 4 and 9.
    const int self = m_DedicatedServer ? 0 : 1;
    std::vector<MasterServerCell> cells(8);
    for (int i = 0; i < 8; ++i)
    {
        cells[i].name = kHostCellNames[i];
        cells[i].type = kHostCellTypes[i];
    }
    cells[0].number = host.UsesNAT() ? 1 : 0;
    cells[1].bytes = m_GameName;
    cells[2].number = host.GetConnectedPlayers() + self;
    cells[3].number = host.GetPlayerLimit() + self;
    cells[4].number = host.GetIncomingPasswordLength() > 0 ? 1 : 0;
    cells[5].bytes = addressCell;
    cells[6].number = host.GetListenPort();
    cells[7].bytes = m_Comment;
    bool same = m_HostCells.size() == cells.size();
    for (size_t i = 0; same && i < cells.size(); ++i)
        same = MasterCellsEqual(cells[i], m_HostCells[i]);
    if (same)
        return false;
    m_HostCells = std::move(cells);
    return true;
}

// Sends the whole of m_HostCells, not just the changed cells, so UpdateHostData must have run
// before.
void MasterServerInterface::SendRowUpdate(bool withRowIdentifier)
{
    MasterServerPeer* peer = GetMasterServerHost().GetPeer();
    if (peer == nullptr)
        return;
    MasterServerRowUpdate update;
    update.table = m_GameType;
    update.hasRowID = withRowIdentifier && m_RowIdentifier != -1;
    // Without an identifier the cast turns -1 into 0xffffffff, but hasRowID is then false and the
    // encoder leaves the value out.
    update.rowID = static_cast<uint32_t>(m_RowIdentifier);
    update.cells = m_HostCells;
    peer->Send(m_MasterAddress, EncodeMasterRowUpdate(update));
}

void MasterServerInterface::PollNetwork()
{
    if (!m_QueryPeer)
        return;
    // Comes before the test for an active query peer, since host updates travel over the
    // game-server layer's peer. A rate below 1 turns periodic updates off; with a rate of 10 and
    // an update at 100.0, the next attempt comes after 110.0.
    if (m_UpdateRate >= 1 && m_Registered && Now() - m_LastHostUpdate > m_UpdateRate &&
        m_GameName.size() >= 2 && !m_RegisterOnConnect)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // Closes the query peer after 20 seconds without a query, unless a host is registered or
    // registering. A later QueryHostList starts it again.
    if (!m_Registered && !m_RegisterOnConnect && Now() - m_LastQueryTime > 20.0)
    {
        m_QueryPeer->Shutdown(50);
        return;
    }
    // The loop tests the peer again on each pass because handling a redirect can shut it down in
    // the middle.
    NetPacket packet;
    // Bounded: a flood waits for the next frame.
    for (int i = 0; i < 256 && m_QueryPeer && m_QueryPeer->IsActive() && m_QueryPeer->Receive(packet); ++i)
        ProcessPacket(packet);
}

// Dispatches on the first byte, the message id. It serves both the query peer and the packets
// handed over from the host's peer, so a case cannot tell by itself which connection a message
// came from.
void MasterServerInterface::ProcessPacket(const NetPacket& packet)
{
    if (packet.data.empty())
        return;
    // Anyone can send to our port; only the master server may change what we do.
    if (packet.sender != m_MasterAddress)
    {
        // After a redirect this also catches late messages from the previous master server, as
        // m_MasterAddress has changed by then.
        WarningString(MasterServerFormat("Ignored a message from %s, which is not the master server",
                                         packet.sender.ToString().c_str())
                          .c_str());
        return;
    }
    MasterServerHost& host = GetMasterServerHost();
    const std::string sender = packet.sender.ToString();
    switch (packet.data[0])
    {
    case kMasterConnectionAccepted:
        Info(MasterServerFormat("Connected to master server at %s", sender.c_str()));
        if (m_RegisterOnConnect)
        {
            // Must be cleared before the call, since RegisterHost returns at once while it is set.
            // Zeroing m_LastHostUpdate likewise gets the call past the two-second limit.
            m_RegisterOnConnect = false;
            m_LastHostUpdate = 0.0;
            // The arguments are the very members that RegisterHost assigns to; std::string allows
            // such self-assignment.
            RegisterHost(m_GameType, m_GameName, m_Comment);
        }
        if (m_QueryOnConnect)
        {
            m_QueryOnConnect = false;
            QueryHostList(m_GameType);
        }
        break;
    case kMasterConnectionAttemptFailed:
        ErrorString(MasterServerFormat("Failed to connect to master server at %s", sender.c_str()).c_str());
        SendMasterServerEvent(kOnFailedToConnectToMasterServer, 15);
        m_RegisterOnConnect = false;
        m_Registered = false;
        m_QueryOnConnect = false;
        break;
    case kMasterAlreadyConnected:
        ErrorString(
            "Already connected to the master server, the server probably hasn't cleaned up because of an "
            "abrupt disconnection.");
        SendMasterServerEvent(kOnFailedToConnectToMasterServer, 16);
        m_QueryOnConnect = false;
        break;
    case kMasterDisconnected:
        Info("Disconnected from master server");
        SendMasterServerEvent(kOnDisconnectedFromMasterServer, 19);
        m_QueryOnConnect = false;
        break;
    case kMasterConnectionLost:
        if (host.IsServer())
        {
            Info("Lost connection to master server, reconnecting and resending host info");
            m_RegisterOnConnect = false;
            m_Registered = false;
            SendHostUpdate();
        }
        else
        {
            ErrorString("Connection with master server lost");
            // Uses the same message as kMasterDisconnected, but with 20 instead of 19, so scripts
            // can tell a lost connection from a disconnect.
            SendMasterServerEvent(kOnDisconnectedFromMasterServer, 20);
            m_QueryOnConnect = false;
        }
        break;
    case kMasterBanned:
        ErrorString("Temporarily banned from the master server");
        SendMasterServerEvent(kOnFailedToConnectToMasterServer, 22);
        break;
    case kMasterQueryReply:
        ReadHostList(packet);
        break;
    case kMasterUnknownTable:
        ErrorString("Unkown game type");
        break;
    case kMasterIncorrectPassword:
        ErrorString("Incorrect master server password");
        break;
    case kMasterRowIdentifier:
    {
        uint32_t row = 0;
        if (!DecodeMasterRowIdentifier(packet.data, row))
        {
            ErrorString("Received a malformed row identifier from the master server");
            break;
        }
        // From now on SendHostUpdate names this row. The value 0xffffffff would become -1 and so
        // count as no identifier.
        m_RowIdentifier = static_cast<int32_t>(row);
        Info(MasterServerFormat("Received identifier %u from master server", row));
        SendMasterServerEvent(kOnMasterServerEvent, 3);
        break;
    }
    case kMasterRedirect:
        Redirect(packet);
        break;
    case kMasterMessageText:
    {
        std::string text;
        if (!DecodeMasterText(packet.data, text))
        {
            ErrorString("Received a malformed message from the master server");
            break;
        }
        // The text comes from the network, so control characters are escaped to keep it from
        // breaking up the log.
        LogString(MasterServerFormat("Message from master server: %s", EscapeMasterServerText(text).c_str())
                      .c_str());
        break;
    }
    default:
        WarningString(
            MasterServerFormat("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0])
                .c_str());
        break;
    }
}

// Decodes into a local table first, so a malformed message leaves the old host list in place.
// After that, a bad row is skipped alone and the others are kept. Columns are found by position,
// not by name.
void MasterServerInterface::ReadHostList(const NetPacket& packet)
{
    Info("Incoming host list query response from master server.");
    MasterServerTable table;
    if (!DecodeMasterTable(packet.data, table))
    {
        ErrorString("Received malformed data in the host list from the master server\n");
        return;
    }
    m_HostList.clear();
    for (const MasterServerTable::Row& row : table.rows)
    {
        // Gives null both for a column beyond the row's end and for a cell marked absent, so one
        // test covers both.
        auto text = [&row](size_t c) -> const MasterServerCell*
        { return c < row.cells.size() && row.cells[c].present ? &row.cells[c] : nullptr; };
        const MasterServerCell* name = text(5);
        const MasterServerCell* addresses = text(9);
        const MasterServerCell* port = text(10);
        const MasterServerCell* server = text(12);
        // Rows without a name, addresses, port or server text are dropped. The tests for empty and
        // zero also catch a column of the wrong type, as the decoder fills only the member that
        // the type selects.
        if (!name || name->bytes.empty() || !addresses || addresses->bytes.empty() || !port ||
            port->number == 0 || !server || server->bytes.empty())
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        // The optional cells leave the HostData default in place when absent.
        if (const MasterServerCell* nat = text(4))
            host.useNat = static_cast<int32_t>(nat->number);
        // Taken from the last request rather than from the reply.
        host.gameType = m_GameType;
        host.gameName = name->bytes;
        if (const MasterServerCell* players = text(6))
            host.connectedPlayers = static_cast<int32_t>(players->number);
        if (const MasterServerCell* limit = text(7))
            host.playerLimit = static_cast<int32_t>(limit->number);
        if (const MasterServerCell* password = text(8))
            host.passwordProtected = password->number != 0;
        host.port = static_cast<int32_t>(port->number);
        if (const MasterServerCell* comment = text(11))
            host.comment = comment->bytes;
        host.guid = server->bytes;
        const std::string& slots = addresses->bytes;
        // A host with a bad size, such as 40 bytes (16 + 16 + 8), is still listed, but with no
        // addresses.
        if (slots.size() % kAddressSlotSize != 0)
            ErrorString(MasterServerFormat("Malformed data inside IP information packet. Size was %f",
                                           static_cast<double>(slots.size()))
                            .c_str());
        else
            for (size_t at = 0; at < slots.size(); at += kAddressSlotSize)
            {
                // A slot may fill all 16 bytes without a terminator.
                std::string slot = slots.substr(at, kAddressSlotSize);
                slot = slot.substr(0, slot.find('\0'));
                // The first empty slot ends the list; slots after it are not read.
                if (slot.empty())
                    break;
                host.IP.push_back(slot);
            }
        m_HostList.push_back(std::move(host));
    }
    // Broadcast once the list is complete, so a receiver can read GetHostList at once. It is sent
    // for an empty list too.
    SendMasterServerEvent(kOnMasterServerEvent, 4);
}

void MasterServerInterface::Redirect(const NetPacket& packet)
{
    MasterServerRedirect redirect;
    if (!DecodeMasterRedirect(packet.data, redirect))
    {
        ErrorString("Received a malformed redirect from the master server");
        return;
    }
    MasterServerHost& host = GetMasterServerHost();
    // A copy, because m_MasterAddress is overwritten below while the old address is still needed
    // to close the connection.
    const NetAddress previous = m_MasterAddress;
    const NetAddress master{redirect.masterIP, redirect.masterPort};
    const NetAddress facilitator{redirect.facilitatorIP, redirect.facilitatorPort};
    host.ChangeFacilitator(facilitator);
    host.SetOldMasterServerAddress(previous);
    m_MasterAddress = master;
    m_RegisterOnConnect = false;
    m_Registered = false;
    if (host.IsServer())
    {
        // This peer belongs to the game-server layer, so only its connection to the old master
        // server is closed. The query peer is owned here and is shut down whole.
        if (MasterServerPeer* peer = host.GetPeer())
            peer->CloseConnection(previous);
        Info(MasterServerFormat("Redirecting master server host updates to %s", master.ToString().c_str()));
        Info(MasterServerFormat("Changing facilitator location to %s", facilitator.ToString().c_str()));
        SendHostUpdate();
        return;
    }
    Info(MasterServerFormat("Redirecting master server host list queries to %s", master.ToString().c_str()));
    Info(MasterServerFormat("Changing facilitator location to %s", facilitator.ToString().c_str()));
    if (m_QueryPeer)
        m_QueryPeer->Shutdown(200);
    // Must be cleared first, or QueryHostList would return without connecting to the new address.
    m_QueryOnConnect = false;
    QueryHostList(m_GameType);
}

void MasterServerInterface::ShutdownNetworking()
{
    if (m_QueryPeer)
        m_QueryPeer->Shutdown(100);
    m_HostList.clear();
    // The ip of 0 forces a fresh lookup of m_HostName, which is kept, and also discards an address
    // set by a redirect.
    m_MasterAddress = NetAddress{0, s_DefaultMasterServerPort};
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RegisterOnConnect = false;
    m_QueryOnConnect = false;
    m_Registered = false;
    m_RowIdentifier = -1;
    // The update rate and the dedicated flag return to their defaults, so callers must set them
    // again before the next session.
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    // Gives null when the slot is empty or holds an object of another class.
    return dynamic_cast<MasterServerInterface*>(GetManagerFromTable(kMasterServerInterfaceSlot));
}

std::vector<std::string> GetInternalIPAddresses()
{
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
    {
        std::perror("Error getting interface addresses");
        return addresses;
    }
    for (ifaddrs* entry = list; entry && static_cast<int>(addresses.size()) < kMaxInternalAddresses;
         entry = entry->ifa_next)
    {
        // getifaddrs can list an interface without an address, so the pointer is tested before its
        // family is read. Interfaces that are down are skipped as well.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const sockaddr_in* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (!::inet_ntop(AF_INET, &address->sin_addr, text, sizeof(text)))
        {
            std::printf("%s: inet_ntop failed!\n", entry->ifa_name);
            // Goes on rather than returning, so the list is still freed after the loop.
            continue;
        }
        if (std::strcmp(text, "127.0.0.1") != 0)
            addresses.push_back(text);
    }
    ::freeifaddrs(list);
    return addresses;
}
