/*
 * A small in-memory master server that listens on this machine only. Poll does the message work on
 * the caller's thread: it drains the peer's messages, answers table queries and files row updates.
 * Tables are keyed by game type and come into being with their first update; they and the row
 * numbers outlast Stop. A valid query gets one of three replies: the redirect, if one is set, the
 * unknown-table message, or the whole table.
 */
#include "Platform/NetPeer/LocalMasterServer.h"

#include <algorithm>

namespace
{
constexpr int kLocalMasterServerConnections = 64;
constexpr uint32_t kLocalhostIP = 0x7f000001;
// Columns before the host's cells, and the one after them.
const char* const kLocalMasterLeadingColumns[4] = {"__rowID", "__systemAddress", "__lastPing", "__password"};
const char* const kLocalMasterServerColumn = "__serverAddress";
// Each table sent has 4 + 8 + 1 = 13 columns: leading ones at 0 to 3, host cells at 4 to 11, the
// server address at 12.
constexpr size_t kLocalMasterHostCells = 8;
} // namespace

bool LocalMasterServer::Start(uint16_t port)
{
    return m_Peer.Listen(NetAddress{kLocalhostIP, port}, kLocalMasterServerConnections);
}

void LocalMasterServer::Stop()
{
    m_Peer.Shutdown(100);
}

void LocalMasterServer::RedirectTo(const NetAddress& master, const NetAddress& facilitator)
{
    m_Redirect = true;
    m_RedirectTo = {master.ip, master.port, facilitator.ip, facilitator.port};
}

const std::vector<LocalMasterServer::StoredRow>*
LocalMasterServer::GetTable(const std::string& gameType) const
{
    auto found = m_Tables.find(gameType);
    return found != m_Tables.end() ? &found->second : nullptr;
}

void LocalMasterServer::Poll()
{
    NetPacket packet;
    // The cap of 1024 keeps a flood of messages from holding the caller; the rest wait for the
    // next Poll. data[0] exists because Receive passes on no empty message.
    for (int i = 0; i < 1024 && m_Peer.Receive(packet); ++i)
    {
        switch (packet.data[0])
        {
        case kMasterConnectionAccepted:
            if (!m_Greeting.empty())
                m_Peer.Send(packet.sender, EncodeMasterText(m_Greeting));
            break;
        case kMasterQueryTable:
            HandleQuery(packet);
            break;
        case kMasterUpdateRow:
            HandleUpdate(packet);
            break;
        // The sender's rows stay listed after it leaves.
        case kMasterDisconnected:
        case kMasterConnectionLost:
        case kMasterConnectionAttemptFailed:
            break;
        default:
            ++m_Rejected; // not a message this server answers
            break;
        }
    }
}

void LocalMasterServer::HandleQuery(const NetPacket& packet)
{
    MasterServerQuery query;
    if (!DecodeMasterQuery(packet.data, query))
    {
        ++m_Rejected;
        return;
    }
    ++m_Queries;
    if (m_Redirect)
    {
        m_Peer.Send(packet.sender, EncodeMasterRedirect(m_RedirectTo));
        return;
    }
    const std::vector<StoredRow>* rows = GetTable(query.table);
    if (rows == nullptr)
    {
        m_Peer.Send(packet.sender, {kMasterUnknownTable});
        return;
    }
    MasterServerTable table;
    for (const char* name : kLocalMasterLeadingColumns)
    {
        MasterServerCell column;
        column.name = name;
        column.type = std::string(name) == "__rowID" || std::string(name) == "__lastPing"
                          ? MasterServerCell::kNumber
                          : MasterServerCell::kText;
        table.columns.push_back(column);
    }
    // The host columns take the types of the first row that has them.
    const std::vector<MasterServerCell>* shape = rows->empty() ? nullptr : &rows->front().cells;
    for (size_t c = 0; c < kLocalMasterHostCells; ++c)
    {
        // Where no row gives a shape, the column keeps its default name and type, so the eight
        // places are still filled.
        MasterServerCell column;
        if (shape && c < shape->size())
        {
            column.name = (*shape)[c].name;
            column.type = (*shape)[c].type;
        }
        table.columns.push_back(column);
    }
    MasterServerCell server;
    server.name = kLocalMasterServerColumn;
    server.type = MasterServerCell::kText;
    table.columns.push_back(server);
    for (const StoredRow& stored : *rows)
    {
        MasterServerTable::Row row;
        row.rowID = stored.rowID;
        // One cell per column. Cell 2, the last ping, keeps its default value.
        row.cells.resize(table.columns.size());
        row.cells[0].number = stored.rowID;
        row.cells[1].bytes = stored.owner.ToString();
        row.cells[3].present = false;
        for (size_t c = 0; c < kLocalMasterHostCells; ++c)
        {
            MasterServerCell& cell = row.cells[4 + c];
            // A column has one type for all rows, so a cell that differs from the first row's type
            // is sent as absent.
            if (c < stored.cells.size() && stored.cells[c].type == table.columns[4 + c].type)
                cell = stored.cells[c];
            else
                cell.present = false;
        }
        row.cells[4 + kLocalMasterHostCells].bytes = stored.owner.ToString();
        table.rows.push_back(std::move(row));
    }
    m_Peer.Send(packet.sender, EncodeMasterTable(table));
}

void LocalMasterServer::HandleUpdate(const NetPacket& packet)
{
    MasterServerRowUpdate update;
    if (!DecodeMasterRowUpdate(packet.data, update) || update.table.empty())
    {
        ++m_Rejected;
        return;
    }
    ++m_Updates;
    std::vector<StoredRow>& rows = m_Tables[update.table];
    // With a row ID the row is found by that number, otherwise by its sender, so a sender that
    // gives no ID updates its first row instead of adding another.
    auto existing =
        std::find_if(rows.begin(), rows.end(),
                     [&](const StoredRow& row)
                     { return update.hasRowID ? row.rowID == update.rowID : row.owner == packet.sender; });
    // A row belongs to the address that made it; another sender cannot change it.
    if (existing != rows.end() && existing->owner != packet.sender)
    {
        ++m_Rejected;
        return;
    }
    if (existing == rows.end())
    {
        // An ID that matches no row also lands here: the row gets a fresh number, and the reply
        // tells the sender which. The counter is shared by all tables, so tables do not number
        // their rows separately.
        rows.push_back(StoredRow{m_NextRowID++, packet.sender, update.cells});
        m_Peer.Send(packet.sender, EncodeMasterRowIdentifier(rows.back().rowID));
        return;
    }
    // The whole set of cells is replaced, not merged, and no reply is sent.
    existing->cells = update.cells;
}
