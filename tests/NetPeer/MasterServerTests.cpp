// The master-server client against our master server on 127.0.0.1, and against messages a
// misbehaving peer could send.
#include "Platform/NetPeer/ENetMasterServerPeer.h"
#include "Platform/NetPeer/LocalMasterServer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Services/MasterServer/MasterServerHost.h"
#include "Runtime/Services/MasterServer/MasterServerInterface.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Sets name and type only; the value fields keep their defaults, as a column heading has no value.
MasterServerCell MasterServerColumn(const std::string& name, MasterServerCell::Type type)
{
    MasterServerCell column;
    column.name = name;
    column.type = type;
    return column;
}

// The game-server layer of a host: running on port 25000 with one player of eight.
class TestGameServer : public MasterServerHost
{
  public:
    TestGameServer() { peer.Startup(4); }
    bool IsServer() const override { return server; }
    MasterServerPeer* GetPeer() override { return &peer; }
    // One player and a limit of 8 reach the master server as 2 and 9: the client adds one to both,
    // as the log line and the host entry in the registration test show.
    int GetConnectedPlayers() const override { return 1; }
    int GetPlayerLimit() const override { return 8; }
    int GetListenPort() const override { return port; }
    int GetNetworkLogLevel() const override { return 2; }
    // The second address has 15 characters, the longest that fits a slot of 16 bytes together with
    // its terminator.
    std::vector<std::string> GetInternalAddresses() const override { return {"10.0.0.5", "192.168.100.200"}; }

    ENetMasterServerPeer peer;
    // Zero stands for a server that is not running, and registration is then refused.
    int port = 25000;
    bool server = true;
};

// Puts a real network, a fake game server and a local master server in place for one test.
// Everything runs on the test's own thread, so messages move only while PumpUntil is polling, and
// time for the clients moves only when a test changes m_Now.
class MasterServerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The setters return what was installed before, and TearDown puts it back, so other tests
        // in the same program do not keep pointers to this fixture's members.
        m_PreviousNetwork = SetMasterServerNetwork(&m_Network);
        m_PreviousHost = SetMasterServerHost(&m_Host);
        ASSERT_TRUE(m_Server.Start());
    }
    void TearDown() override
    {
        // The clients go first, while the server, host and network they use still exist. Their
        // clocks also capture this fixture, so they must not outlive it.
        for (MasterServerInterface* client : m_Clients)
            DeleteObjectAndUnpersist(client);
        m_Server.Stop();
        SetMasterServerHost(m_PreviousHost);
        SetMasterServerNetwork(m_PreviousNetwork);
    }

    // The fixture keeps the client and deletes it in TearDown; a test must not delete it. The
    // order of creation is also the order in which PumpUntil polls.
    MasterServerInterface& NewClient(const NetAddress& master)
    {
        MasterServerInterface* client = CreateObjectFromCode<MasterServerInterface>();
        client->SetMasterServerAddress(master);
        // Reads m_Now at each call, so a test can pass the two-second limit or the update rate
        // without waiting.
        client->SetClock([this] { return m_Now; });
        m_Clients.push_back(client);
        return *client;
    }

    // Runs the network until the condition holds; bounded, about five seconds at most.
    bool PumpUntil(const std::function<bool()>& done, LocalMasterServer* other = nullptr)
    {
        for (int i = 0; i < 1000; ++i)
        {
            m_Server.Poll();
            if (other)
                other->Poll();
            for (MasterServerInterface* client : m_Clients)
            {
                client->PollNetwork();
                // Receive takes a packet off the host's queue, so just one client gets it: the one
                // whose turn it is. That is why the tests create the registering client before any
                // other.
                NetPacket packet;
                // The game-server layer hands what the master server sends the host to the client.
                while (m_Host.peer.Receive(packet))
                    client->ProcessPacket(packet);
            }
            // Tested after the polling, so at least one round runs even if the condition already
            // holds.
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    ENetMasterServerNetwork m_Network;
    TestGameServer m_Host;
    LocalMasterServer m_Server;
    std::vector<MasterServerInterface*> m_Clients;
    IMasterServerNetwork* m_PreviousNetwork = nullptr;
    MasterServerHost* m_PreviousHost = nullptr;
    double m_Now = 1000.0;
};
} // namespace

TEST_F(MasterServerTest, ARegisteredHostIsInTheNextQuery)
{
    LogCapture capture;
    MasterServerInterface& host = NewClient(m_Server.GetAddress());
    host.RegisterHost("vorna-test", "Room 1", "first room");
    // The identifier is -1 until the master server has answered. The first row in a fresh server
    // gets 1.
    ASSERT_TRUE(PumpUntil([&] { return host.GetRowIdentifier() != -1; })) << capture.ConsoleText();
    EXPECT_EQ(host.GetRowIdentifier(), 1);
    EXPECT_TRUE(host.IsRegistered());
    EXPECT_TRUE(capture.Contains("Received identifier 1 from master server"));
    EXPECT_TRUE(
        capture.Contains("registering a non-NAT assisted game as\n \"Room 1\", 2, 9, not password protected, "
                         "\"first room\""));

    // A second registration within two seconds is ignored, without a word.
    m_Now += 1.0;
    // Comparing the whole text afterwards shows that the refused call logged nothing at all, not
    // just that one message is absent.
    const std::string logged = capture.ConsoleText();
    host.RegisterHost("vorna-test", "Room 1", "changed");
    EXPECT_EQ(m_Server.GetUpdateCount(), 1);
    EXPECT_EQ(capture.ConsoleText(), logged);

    MasterServerInterface& client = NewClient(m_Server.GetAddress());
    client.QueryHostList("vorna-test");
    // The list is filled when the reply arrives, so an empty list means that the answer is still
    // on its way.
    ASSERT_TRUE(PumpUntil([&] { return !client.GetHostList().empty(); })) << capture.ConsoleText();
    const HostData& found = client.GetHostList()[0];
    EXPECT_EQ(found.gameType, "vorna-test");
    EXPECT_EQ(found.gameName, "Room 1");
    EXPECT_EQ(found.comment, "first room");
    EXPECT_EQ(found.connectedPlayers, 2);
    EXPECT_EQ(found.playerLimit, 9);
    EXPECT_EQ(found.port, 25000);
    EXPECT_FALSE(found.passwordProtected);
    EXPECT_EQ(found.IP, std::vector<std::string>({"10.0.0.5", "192.168.100.200"}));

    // After the update rate the host sends its changed row under its identifier.
    m_Host.port = 25001;
    // The row is sent again because the port has changed and the update rate has passed. It goes
    // out under identifier 1, so the table still holds one row afterwards instead of two.
    m_Now += 11.0;
    ASSERT_TRUE(PumpUntil([&] { return m_Server.GetUpdateCount() == 2; }));
    EXPECT_TRUE(capture.Contains("Sent host update to master server with identifier 1"));
    ASSERT_NE(m_Server.GetTable("vorna-test"), nullptr);
    EXPECT_EQ(m_Server.GetTable("vorna-test")->size(), 1u);
}

TEST_F(MasterServerTest, RequestsWithoutAGameTypeOrARunningServerAreRefused)
{
    LogCapture capture;
    MasterServerInterface& client = NewClient(m_Server.GetAddress());
    client.QueryHostList("");
    EXPECT_TRUE(capture.Contains("Empty game type given in QueryHostList(), aborting query."));
    // From here on each call breaks one rule more than the test needs to pass: first no game type,
    // then no game name, then a port of 0 with both names given. Each has its own message, so the
    // log tells which check refused it.
    client.RegisterHost("", "Room", "");
    EXPECT_TRUE(capture.Contains("Empty game type given during host registration, aborting"));
    client.RegisterHost("type", "", "");
    EXPECT_TRUE(capture.Contains("Empty game name given during host registration, aborting"));
    m_Host.port = 0;
    client.RegisterHost("type", "Room", "");
    EXPECT_TRUE(capture.Contains("It's not possible to register a host until it is running."));
    // The condition never holds, so this polls for the full time. A request sent by mistake would
    // have arrived by then and would show in the counts.
    PumpUntil([] { return false; });
    EXPECT_EQ(m_Server.GetQueryCount(), 0);
    EXPECT_EQ(m_Server.GetUpdateCount(), 0);
}

// A query waits for its connection; a failed attempt ends the wait, so queries are taken again.
TEST_F(MasterServerTest, AFailedConnectionLetsTheNextQueryThrough)
{
    // The test starts no master server at this address; the answer is passed in by hand below.
    MasterServerInterface& client = NewClient(NetAddress{0x7f000001, 40000});
    const NetAddress master = client.GetMasterServerAddress();
    LogCapture capture;
    client.QueryHostList("vorna-test");
    // An empty game type serves as a probe. A query that is taken up complains about it, while one
    // that is dropped because a connection is pending says nothing.
    client.QueryHostList("");
    EXPECT_FALSE(capture.Contains("Empty game type given in QueryHostList()")) << "still waiting to connect";
    // Given straight to the client as if the master server's address had sent it, so the test need
    // not wait for a real attempt to time out.
    client.ProcessPacket(NetPacket{{kMasterConnectionAttemptFailed}, master});
    EXPECT_TRUE(capture.Contains("Failed to connect to master server at 127.0.0.1:40000"));
    client.QueryHostList("");
    EXPECT_TRUE(capture.Contains("Empty game type given in QueryHostList(), aborting query."));
}

TEST_F(MasterServerTest, ARedirectSendsTheNextQueryToTheNewMasterServer)
{
    LocalMasterServer second;
    ASSERT_TRUE(second.Start());
    m_Server.RedirectTo(second.GetAddress(), NetAddress{0x7f000001, 50005});
    // The line break has to show up in the log as an escape, so that a greeting from outside
    // cannot start a log line of its own.
    second.SetGreeting("welcome\nto the second");
    m_Host.server = false; // a client: the redirect moves its queries
    LogCapture capture;
    MasterServerInterface& client = NewClient(m_Server.GetAddress());
    client.QueryHostList("vorna-test");
    // The second server is polled only because it is passed here. QueryHostList was called once,
    // so the query it receives was sent by the client itself after the redirect.
    ASSERT_TRUE(PumpUntil([&] { return second.GetQueryCount() == 1; }, &second)) << capture.ConsoleText();
    EXPECT_EQ(client.GetMasterServerAddress(), second.GetAddress());
    EXPECT_EQ(m_Server.GetQueryCount(), 1);
    // The second master server has no such table; its greeting is logged on one line.
    ASSERT_TRUE(PumpUntil([&] { return capture.Contains("Unkown game type"); }, &second));
    EXPECT_TRUE(capture.Contains("Message from master server: welcome\\x0ato the second"));
    second.Stop();
}

TEST_F(MasterServerTest, MalformedAndForeignMessagesChangeNothing)
{
    // Nothing is pumped in this test: the packets go directly into ProcessPacket, and the address
    // serves just to tell the master server from other senders.
    MasterServerInterface& client = NewClient(NetAddress{0x7f000001, 40000});
    const NetAddress master = client.GetMasterServerAddress();
    // Builds an encoded host list of one row: four number columns, then the given host cells, then
    // a text column named server. With the eight cells below that makes 13 columns.
    auto table = [](std::vector<MasterServerCell> hostCells, bool withServerText)
    {
        MasterServerTable t;
        for (int c = 0; c < 4; ++c)
            t.columns.push_back(MasterServerColumn("system", MasterServerCell::kNumber));
        for (const MasterServerCell& cell : hostCells)
            t.columns.push_back(MasterServerColumn(cell.name, cell.type));
        t.columns.push_back(MasterServerColumn("server", MasterServerCell::kText));
        MasterServerTable::Row row;
        // Starts the row as a copy of the headings, so names and types agree with the columns. The
        // host values then go in from index 4, after the system columns.
        row.cells = t.columns;
        for (size_t c = 0; c < hostCells.size(); ++c)
            row.cells[4 + c] = hostCells[c];
        row.cells.back().bytes = "server";
        // When false, the row arrives without its server text, and the client must reject the
        // list.
        row.cells.back().present = withServerText;
        t.rows.push_back(row);
        return EncodeMasterTable(t);
    };
    // Gives a valid host in which the address bytes alone vary, so a failure can be traced to
    // them.
    auto cells = [](const std::string& addresses)
    {
        return std::vector<MasterServerCell>{{"NAT", MasterServerCell::kNumber, true, 0.0, ""},
                                             {"Game name", MasterServerCell::kText, true, 0.0, "G"},
                                             {"Connected players", MasterServerCell::kNumber, true, 1, ""},
                                             {"Player limit", MasterServerCell::kNumber, true, 4, ""},
                                             {"Password protected", MasterServerCell::kNumber, true, 0, ""},
                                             {"IP address", MasterServerCell::kRaw, true, 0.0, addresses},
                                             {"Port", MasterServerCell::kNumber, true, 7000, ""},
                                             {"Comment", MasterServerCell::kText, true, 0.0, ""}};
    };
    std::string fullSlot(16, '9'); // a slot without a terminator
    // The rows run in order on one client, and hosts is the size of its list after each. The
    // 20-byte row adds a host, the row without server text empties the list again, the full slot
    // adds one, and the last two messages must leave it there. Moving a row changes what the
    // following ones expect.
    struct Row
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool fromMaster;
        const char* logged;
        size_t hosts;
    };
    std::vector<uint8_t> longText = EncodeMasterText("hello");
    longText[4] = 200; // claims more bytes than there are
    const Row rows[] = {
        {"a redirect from another sender", EncodeMasterRedirect({0x01020304, 1, 0x05060708, 2}), false,
         "Ignored a message from 127.0.0.1:9, which is not the master server", 0},
        {"a text longer than its message", longText, true,
         "Received a malformed message from the master server", 0},
        {"a truncated table",
         {kMasterQueryReply, 12, 0},
         true,
         "Received malformed data in the host list from the master server",
         0},
        {"an address column of 20 bytes", table(cells(std::string(20, 'x')), true), true,
         "Malformed data inside IP information packet. Size was 20.000000", 1},
        {"a row without server text", table(cells(std::string(16, '\0')), false), true,
         "Received malformed data in the host list from the master server", 0},
        {"a full address slot", table(cells(fullSlot + std::string(16, '\0')), true), true, nullptr, 1},
        {"an unknown message",
         {99, 1, 2},
         true,
         "Unknown message from master server (127.0.0.1:40000) 99",
         1},
        {"a short identifier",
         {kMasterRowIdentifier, 0, 1},
         true,
         "Received a malformed row identifier from the master server",
         1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        // The sender decides: the same client accepts messages from the master's address and
        // ignores those from another port.
        NetPacket packet{row.bytes, row.fromMaster ? master : NetAddress{0x7f000001, 9}};
        client.ProcessPacket(packet);
        if (row.logged)
        {
            EXPECT_TRUE(capture.Contains(row.logged)) << capture.ConsoleText();
        }
        EXPECT_EQ(client.GetHostList().size(), row.hosts);
        EXPECT_EQ(client.GetMasterServerAddress(), master);
        // 20 bytes are not a whole number of 16-byte slots, so no address is read, yet the host
        // itself is still listed.
        if (std::string(row.name) == "an address column of 20 bytes")
        {
            EXPECT_TRUE(client.GetHostList()[0].IP.empty());
        }
        // A slot filled to its last byte gives 16 characters and stops there instead of running on
        // into the next slot. The second slot is zero and adds no address.
        if (std::string(row.name) == "a full address slot")
        {
            EXPECT_EQ(client.GetHostList()[0].IP, std::vector<std::string>({fullSlot}));
        }
    }
    // Four bytes follow the message type, the highest first: 0 0 1 0 is 256. Read the other way
    // round they would give 65536, so the value also fixes the byte order.
    client.ProcessPacket(NetPacket{{kMasterRowIdentifier, 0, 0, 1, 0}, master});
    EXPECT_EQ(client.GetRowIdentifier(), 256);
}

TEST_F(MasterServerTest, OurMasterServerSurvivesAPeerThatSendsJunk)
{
    ENetMasterServerPeer junk;
    ASSERT_TRUE(junk.Startup(1));
    ASSERT_TRUE(junk.Connect(m_Server.GetAddress()));
    NetPacket packet;
    // The junk is sent after the connection has been accepted, so it reaches the server as
    // messages of a connected peer.
    ASSERT_TRUE(
        PumpUntil([&] { return junk.Receive(packet) && packet.data[0] == kMasterConnectionAccepted; }));
    // Known message types with a missing or cut-off body, and two types that the server rejects
    // whatever follows them.
    const std::vector<std::vector<uint8_t>> garbage = {{kMasterUpdateRow},
                                                       {kMasterUpdateRow, 2, 0, 0, 0xff, 0xff},
                                                       {kMasterQueryTable, 2},
                                                       {0},
                                                       {255, 1, 2, 3}};
    for (const std::vector<uint8_t>& bytes : garbage)
        ASSERT_TRUE(junk.Send(m_Server.GetAddress(), bytes));
    // Each message must be counted as rejected, which also shows that the server went on reading
    // after the first bad one.
    ASSERT_TRUE(PumpUntil([&] { return m_Server.GetRejectedCount() == static_cast<int>(garbage.size()); }));
    junk.Shutdown(50);

    // It still answers a well-formed client.
    MasterServerInterface& host = NewClient(m_Server.GetAddress());
    host.RegisterHost("vorna-test", "Room", "");
    // Identifier 1 shows that the broken update messages made no row and used up no identifier.
    EXPECT_TRUE(PumpUntil([&] { return host.GetRowIdentifier() == 1; }));
}
