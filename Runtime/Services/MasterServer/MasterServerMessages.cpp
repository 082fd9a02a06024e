/*
 * Turns master-server messages into bytes and back. A message starts with its id byte, and
 * integers follow with the high byte first. Encoders fill a MasterMessageWriter and take its
 * bytes; decoders check the id, then chain MasterMessageReader calls so that the first failed read
 * ends the decoding. A decoder succeeds only if it uses up the message exactly. On failure the
 * output may be partly filled, so callers must not use it.
 */
#include "Runtime/Services/MasterServer/MasterServerMessages.h"

#include <cstdio>
#include <cstring>

namespace
{
// Builds a message by appending. Shifting the values out byte by byte makes the order independent
// of the machine: 23466, which is 0x5baa, is written as 5b aa.
class MasterMessageWriter
{
  public:
    explicit MasterMessageWriter(uint8_t id) { m_Bytes.push_back(id); }
    void U8(uint8_t value) { m_Bytes.push_back(value); }
    void U16(uint16_t value)
    {
        U8(static_cast<uint8_t>(value >> 8));
        U8(static_cast<uint8_t>(value));
    }
    void U32(uint32_t value)
    {
        U16(static_cast<uint16_t>(value >> 16));
        U16(static_cast<uint16_t>(value));
    }
    // Writes a 16-bit length and then the bytes. Input over the limit is cut without notice, and
    // 0xffff is the most the length can hold: 70000 bytes would be sent as 65535.
    void Bytes(const std::string& bytes, size_t limit)
    {
        const size_t size = std::min(bytes.size(), std::min<size_t>(limit, 0xffff));
        U16(static_cast<uint16_t>(size));
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    }
    // Writes only the value; the type must already be in the message, or the reader cannot tell
    // the layouts apart. A number goes out as the eight bytes of its memory pattern, high half
    // first, with no rounding.
    void Cell(const MasterServerCell& cell)
    {
        if (cell.type == MasterServerCell::kNumber)
        {
            uint64_t bits = 0;
            std::memcpy(&bits, &cell.number, sizeof(bits));
            U32(static_cast<uint32_t>(bits >> 32));
            U32(static_cast<uint32_t>(bits));
        }
        else
            Bytes(cell.bytes, 0xffff);
    }
    // Moves the buffer out, so the writer is finished after this call.
    std::vector<uint8_t> Take() { return std::move(m_Bytes); }

  private:
    std::vector<uint8_t> m_Bytes;
};

// Reads a message in order and never moves m_At past the end. It keeps a reference, so the message
// must outlive the reader. Reading starts at index 1, behind the id; callers run StartsWith first,
// which also rules out an empty message, for which Remaining would wrap around.
class MasterMessageReader
{
  public:
    explicit MasterMessageReader(const std::vector<uint8_t>& bytes) : m_Bytes(bytes), m_At(1) {}
    bool U8(uint8_t& out)
    {
        if (m_At + 1 > m_Bytes.size())
            return false;
        out = m_Bytes[m_At++];
        return true;
    }
    bool U16(uint16_t& out)
    {
        uint8_t a, b;
        if (!U8(a) || !U8(b))
            return false;
        out = static_cast<uint16_t>((a << 8) | b);
        return true;
    }
    bool U32(uint32_t& out)
    {
        uint16_t a, b;
        if (!U16(a) || !U16(b))
            return false;
        // The high half is widened before the shift; as a plain int, a value from 0x8000 up would
        // not fit after it.
        out = (static_cast<uint32_t>(a) << 16) | b;
        return true;
    }
    // Refuses a length over the limit, where the writer cuts it, and a length that runs beyond the
    // message. Nothing is copied in either case.
    bool Bytes(std::string& out, size_t limit)
    {
        uint16_t size;
        if (!U16(size) || size > limit || m_At + size > m_Bytes.size())
            return false;
        out.assign(reinterpret_cast<const char*>(m_Bytes.data()) + m_At, size);
        m_At += size;
        return true;
    }
    // The caller must set cell.type beforehand: a row update reads it just before the value, and a
    // table takes it from the column.
    bool Cell(MasterServerCell& cell)
    {
        if (cell.type == MasterServerCell::kNumber)
        {
            uint32_t high, low;
            if (!U32(high) || !U32(low))
                return false;
            const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
            std::memcpy(&cell.number, &bits, sizeof(bits));
            return true;
        }
        if (cell.type == MasterServerCell::kText || cell.type == MasterServerCell::kRaw)
            return Bytes(cell.bytes, 0xffff);
        return false;
    }
    // Checks the range before the cast, so no value above kRaw gets into the enum.
    bool Type(MasterServerCell::Type& out)
    {
        uint8_t type;
        if (!U8(type) || type > MasterServerCell::kRaw)
            return false;
        out = static_cast<MasterServerCell::Type>(type);
        return true;
    }
    bool AtEnd() const { return m_At == m_Bytes.size(); }
    size_t Remaining() const { return m_Bytes.size() - m_At; }

  private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_At;
};

bool StartsWith(const std::vector<uint8_t>& message, uint8_t id)
{
    return !message.empty() && message[0] == id;
}
} // namespace

// A query for the table "abc" takes 13 bytes: the id, 3 for the version, 2 for the length, 3 for
// the name and 4 zeros.
std::vector<uint8_t> EncodeMasterQuery(const MasterServerQuery& query)
{
    MasterMessageWriter w(kMasterQueryTable);
    for (uint8_t v : query.version)
        w.U8(v);
    w.Bytes(query.table, kMasterTableNameMax);
    w.U8(0); // no password
    w.U8(0); // all columns
    w.U8(0); // no filters
    w.U8(0); // no row identifiers
    return w.Take();
}

bool DecodeMasterQuery(const std::vector<uint8_t>& message, MasterServerQuery& out)
{
    if (!StartsWith(message, kMasterQueryTable))
        return false;
    MasterMessageReader r(message);
    // These four bytes are read but not compared with zero. Data following them would still fail
    // the query at AtEnd.
    uint8_t password, columns, filters, rows;
    return r.U8(out.version[0]) && r.U8(out.version[1]) && r.U8(out.version[2]) &&
           r.Bytes(out.table, kMasterTableNameMax) && r.U8(password) && r.U8(columns) && r.U8(filters) &&
           r.U8(rows) && r.AtEnd();
}

std::vector<uint8_t> EncodeMasterRowUpdate(const MasterServerRowUpdate& update)
{
    MasterMessageWriter w(kMasterUpdateRow);
    for (uint8_t v : update.version)
        w.U8(v);
    w.Bytes(update.table, kMasterTableNameMax);
    w.U8(0);
    w.U8(update.updateMode);
    // The flag tells the decoder whether four identifier bytes follow, so the position of all
    // later fields depends on it.
    w.U8(update.hasRowID ? 1 : 0);
    if (update.hasRowID)
        w.U32(update.rowID);
    // The count is one byte, so an update must hold at most 255 cells.
    w.U8(static_cast<uint8_t>(update.cells.size()));
    for (const MasterServerCell& cell : update.cells)
    {
        w.Bytes(cell.name, kMasterColumnNameMax);
        w.U8(cell.type);
        w.Cell(cell);
    }
    return w.Take();
}

bool DecodeMasterRowUpdate(const std::vector<uint8_t>& message, MasterServerRowUpdate& out)
{
    if (!StartsWith(message, kMasterUpdateRow))
        return false;
    MasterMessageReader r(message);
    uint8_t password, hasRowID, count;
    if (!r.U8(out.version[0]) || !r.U8(out.version[1]) || !r.U8(out.version[2]) ||
        !r.Bytes(out.table, kMasterTableNameMax) || !r.U8(password) || !r.U8(out.updateMode) ||
        !r.U8(hasRowID))
        return false;
    out.hasRowID = hasRowID != 0;
    // Without the flag, out.rowID keeps its former value; callers must look at hasRowID first.
    if (out.hasRowID && !r.U32(out.rowID))
        return false;
    if (!r.U8(count))
        return false;
    // Replaces cells left in a reused output. The count is at most 255, so this can be allocated
    // before the cells are read.
    out.cells.assign(count, MasterServerCell());
    for (MasterServerCell& cell : out.cells)
        if (!r.Bytes(cell.name, kMasterColumnNameMax) || !r.Type(cell.type) || !r.Cell(cell))
            return false;
    return r.AtEnd();
}

// Writes the columns once with their types, then for each row its identifier and one presence byte
// per column, followed by the value if there is one. A row shorter than the column list is filled
// up with absent cells.
std::vector<uint8_t> EncodeMasterTable(const MasterServerTable& table)
{
    MasterMessageWriter w(kMasterQueryReply);
    w.U8(static_cast<uint8_t>(table.columns.size()));
    for (const MasterServerCell& column : table.columns)
    {
        w.Bytes(column.name, kMasterColumnNameMax);
        w.U8(column.type);
    }
    w.U16(static_cast<uint16_t>(table.rows.size()));
    for (const MasterServerTable::Row& row : table.rows)
    {
        w.U32(row.rowID);
        for (size_t c = 0; c < table.columns.size(); ++c)
        {
            const bool present = c < row.cells.size() && row.cells[c].present;
            w.U8(present ? 1 : 0);
            if (present)
            {
                // Works on a copy that takes the column's type, because the decoder reads the
                // value by that type and no cell carries its own.
                MasterServerCell cell = row.cells[c];
                cell.type = table.columns[c].type;
                w.Cell(cell);
            }
        }
    }
    return w.Take();
}

bool DecodeMasterTable(const std::vector<uint8_t>& message, MasterServerTable& out)
{
    if (!StartsWith(message, kMasterQueryReply))
        return false;
    MasterMessageReader r(message);
    uint8_t columns;
    if (!r.U8(columns))
        return false;
    out.columns.assign(columns, MasterServerCell());
    for (MasterServerCell& column : out.columns)
        if (!r.Bytes(column.name, kMasterColumnNameMax) || !r.Type(column.type))
            return false;
    uint16_t rows;
    if (!r.U16(rows))
        return false;
    // Each row takes at least its identifier and one presence byte per column.
    if (static_cast<size_t>(rows) * (4 + columns) > r.Remaining())
        return false;
    // The row count has been checked against the remaining bytes by now. With 13 columns a row
    // needs at least 17 bytes, so 100 rows are refused if fewer than 1700 remain.
    out.rows.assign(rows, MasterServerTable::Row());
    for (MasterServerTable::Row& row : out.rows)
    {
        if (!r.U32(row.rowID))
            return false;
        // Copying the columns gives each cell the name and type that Cell needs. The value is
        // reset below, so an absent cell ends up empty and 0.
        row.cells = out.columns;
        for (MasterServerCell& cell : row.cells)
        {
            uint8_t present;
            if (!r.U8(present))
                return false;
            cell.present = present != 0;
            cell.bytes.clear();
            cell.number = 0.0;
            if (cell.present && !r.Cell(cell))
                return false;
        }
    }
    return r.AtEnd();
}

std::vector<uint8_t> EncodeMasterRowIdentifier(uint32_t rowID)
{
    MasterMessageWriter w(kMasterRowIdentifier);
    w.U32(rowID);
    return w.Take();
}

bool DecodeMasterRowIdentifier(const std::vector<uint8_t>& message, uint32_t& out)
{
    if (!StartsWith(message, kMasterRowIdentifier))
        return false;
    MasterMessageReader r(message);
    return r.U32(out) && r.AtEnd();
}

// Both addresses are sent with all bits inverted, 0x7f000001 as 0x80fffffe, while the ports are
// sent as they are. DecodeMasterRedirect must undo the same two fields.
std::vector<uint8_t> EncodeMasterRedirect(const MasterServerRedirect& redirect)
{
    MasterMessageWriter w(kMasterRedirect);
    w.U32(~redirect.masterIP);
    w.U16(redirect.masterPort);
    w.U32(~redirect.facilitatorIP);
    w.U16(redirect.facilitatorPort);
    return w.Take();
}

bool DecodeMasterRedirect(const std::vector<uint8_t>& message, MasterServerRedirect& out)
{
    if (!StartsWith(message, kMasterRedirect))
        return false;
    MasterMessageReader r(message);
    if (!r.U32(out.masterIP) || !r.U16(out.masterPort) || !r.U32(out.facilitatorIP) ||
        !r.U16(out.facilitatorPort) || !r.AtEnd())
        return false;
    // Inverted only after the whole message has been read; after a failure the addresses may still
    // be in their sent form.
    out.masterIP = ~out.masterIP;
    out.facilitatorIP = ~out.facilitatorIP;
    return true;
}

// Uses a 32-bit length and appends the text itself, since the writer's Bytes would cut it at
// 65535.
std::vector<uint8_t> EncodeMasterText(const std::string& text)
{
    MasterMessageWriter w(kMasterMessageText);
    w.U32(static_cast<uint32_t>(text.size()));
    std::vector<uint8_t> bytes = w.Take();
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

bool DecodeMasterText(const std::vector<uint8_t>& message, std::string& out)
{
    if (!StartsWith(message, kMasterMessageText))
        return false;
    MasterMessageReader r(message);
    uint32_t length;
    // The length must match the rest exactly, which does the work of the AtEnd test in the other
    // decoders.
    if (!r.U32(length) || length != r.Remaining())
        return false;
    // The text starts at byte 5, after the id and the four length bytes.
    out.assign(reinterpret_cast<const char*>(message.data()) + 5, length);
    return true;
}

// Makes text fit for a single log line: a line feed becomes \x0a. Bytes from 0x80 up pass
// unchanged, which keeps UTF-8 readable. A backslash is not escaped, so the result cannot be
// turned back reliably.
std::string EscapeMasterServerText(const std::string& text)
{
    std::string out;
    // Unsigned, because as a signed char the bytes from 0x80 up would be negative and count as
    // control characters.
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7f)
        {
            // Holds the backslash, the x, two hex digits and the closing zero.
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
            out += escaped;
        }
        else
            out += static_cast<char>(c);
    }
    return out;
}
