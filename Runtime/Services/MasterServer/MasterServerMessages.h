#pragma once
// The messages between the master-server client and the master server, one per network message.
// Integers are big-endian; a text is a 16-bit length and its bytes; raw bytes likewise.
//
//   75 host-list query:  version[3], table name (at most 32 bytes), password present (u8, 0),
//                        column count (u8, 0 = all), filter count (u8), row-identifier count (u8)
//   76 row update:       version[3], table name, password present (u8), update mode (u8),
//                        row identifier present (u8), [row identifier (u32)], cell count (u8),
//                        cells: name (text, at most 64 bytes), type (u8), value
//                        (0 number: f64 bits as u64; 1 text; 2 raw bytes)
//   78 table:            column count (u8), columns: name (text), type (u8); row count (u16),
//                        rows: row identifier (u32), then per column present (u8) and the value
//   79 unknown table, 80 wrong password: nothing more
//   200 row identifier:  u32
//   201 redirect:        two addresses (new master server, new facilitator), each the 4 bytes of
//                        the IPv4 address with every bit inverted, then the port (u16)
//   202 message:         u32 length n, then n bytes of text
//
// Readers check every length against the bytes there are.
#include <cstdint>
#include <string>
#include <vector>

enum MasterServerMessageID : uint8_t
{
    kMasterConnectionAccepted = 14,
    kMasterConnectionAttemptFailed = 15,
    kMasterAlreadyConnected = 16,
    kMasterDisconnected = 19,
    kMasterConnectionLost = 20,
    kMasterBanned = 22,
    kMasterQueryTable = 75,
    kMasterUpdateRow = 76,
    kMasterQueryReply = 78,
    kMasterUnknownTable = 79,
    kMasterIncorrectPassword = 80,
    kMasterRowIdentifier = 200,
    kMasterRedirect = 201,
    kMasterMessageText = 202,
};

constexpr size_t kMasterTableNameMax = 32;
constexpr size_t kMasterColumnNameMax = 64;

struct MasterServerCell
{
    enum Type : uint8_t
    {
        kNumber = 0,
        kText = 1,
        kRaw = 2,
    };
    std::string name;
    Type type = kNumber;
    bool present = true;
    double number = 0.0;
    std::string bytes; // text or raw bytes
};

struct MasterServerQuery
{
    uint8_t version[3] = {2, 0, 0};
    std::string table;
};

struct MasterServerRowUpdate
{
    uint8_t version[3] = {2, 0, 0};
    std::string table;
    uint8_t updateMode = 1;
    bool hasRowID = false;
    uint32_t rowID = 0;
    std::vector<MasterServerCell> cells;
};

struct MasterServerTable
{
    std::vector<MasterServerCell> columns; // names and types
    struct Row
    {
        uint32_t rowID = 0;
        std::vector<MasterServerCell> cells; // one per column
    };
    std::vector<Row> rows;
};

struct MasterServerRedirect
{
    uint32_t masterIP = 0;
    uint16_t masterPort = 0;
    uint32_t facilitatorIP = 0;
    uint16_t facilitatorPort = 0;
};

std::vector<uint8_t> EncodeMasterQuery(const MasterServerQuery& query);
std::vector<uint8_t> EncodeMasterRowUpdate(const MasterServerRowUpdate& update);
std::vector<uint8_t> EncodeMasterTable(const MasterServerTable& table);
std::vector<uint8_t> EncodeMasterRowIdentifier(uint32_t rowID);
std::vector<uint8_t> EncodeMasterRedirect(const MasterServerRedirect& redirect);
std::vector<uint8_t> EncodeMasterText(const std::string& text);

// Each reads the message after its first byte; false for bytes that are not such a message.
bool DecodeMasterQuery(const std::vector<uint8_t>& message, MasterServerQuery& out);
bool DecodeMasterRowUpdate(const std::vector<uint8_t>& message, MasterServerRowUpdate& out);
bool DecodeMasterTable(const std::vector<uint8_t>& message, MasterServerTable& out);
bool DecodeMasterRowIdentifier(const std::vector<uint8_t>& message, uint32_t& out);
bool DecodeMasterRedirect(const std::vector<uint8_t>& message, MasterServerRedirect& out);
bool DecodeMasterText(const std::vector<uint8_t>& message, std::string& out);

// Text from the network made safe for one log line: control characters become "\xNN".
std::string EscapeMasterServerText(const std::string& text);
