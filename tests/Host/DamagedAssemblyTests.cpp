// Script assemblies damaged inside their file layout or metadata: the structure check names where,
// the player refuses the assembly with its name and fails the run, and no single flipped bit stops
// the player on a signal or on the scripting runtime's own assertion (the tests run under the
// sanitizers).
#include "Runtime/Mono/AssemblyStructureCheck.h"
#include "tests/Support/ProgramTestSupport.h"
#include "tests/Support/ScriptAssemblyLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

namespace
{
const std::filesystem::path kDamagedAssemblySample = std::filesystem::path(VORNA_SAMPLE_BUNDLE) / "Data";

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string and
// reports no failure here.
std::string ReadDamagedAssembly(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// ASSERT_TRUE returns from this helper only: a failed write marks the test as failed, but the
// calling test goes on.
void WriteDamagedAssembly(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

using AssemblyDamage = std::function<void(std::string& bytes, const ScriptAssemblyLayout& layout)>;

// Points the TypeRef row named `name` at another name of the heap, so it names a type that does not exist.
void RenameTypeReference(std::string& bytes, const ScriptAssemblyLayout& layout, const char* name,
                         const char* replacement)
{
    // Works on heap indices, not on text: both names must already be in the #Strings heap, because
    // nothing is added to it. Index 0 is taken as "not found".
    const uint32_t from = layout.StringIndex(bytes, name);
    const uint32_t to = layout.StringIndex(bytes, replacement);
    ASSERT_NE(from, 0u) << name;
    ASSERT_NE(to, 0u) << replacement;
    // Metadata rows count from 1, and table 1 is TypeRef. The name column sits at +2, behind a
    // two-byte resolution scope, so this needs an assembly with narrow indices. Only the first
    // matching row changes, and its namespace column is left alone.
    for (uint32_t row = 1; row <= layout.rows[1]; ++row)
    {
        if (GetScriptAssemblyU16(bytes, layout.TypeRefRow(row) + 2) == from)
        {
            PutScriptAssemblyU16(bytes, layout.TypeRefRow(row) + 2, static_cast<uint16_t>(to));
            return;
        }
    }
    FAIL() << "no type reference named " << name;
}

// The file offset of data directory `index` of a PE32 file.
size_t DamagedAssemblyDirectory(const std::string& bytes, int index)
{
    // The 32-bit offset of the PE signature is stored at 0x3c and is put together from two 16-bit
    // halves, low half first.
    const size_t pe =
        GetScriptAssemblyU16(bytes, 0x3c) | static_cast<size_t>(GetScriptAssemblyU16(bytes, 0x3e)) << 16;
    // 24 bytes cover the signature (4) and the file header (20); the directories start 96 bytes
    // into a PE32 optional header and take 8 bytes each, RVA first and size at +4. With the
    // signature at 0x80, directory 6 is at 128 + 24 + 96 + 48 = 296.
    return pe + 24 + 96 + 8 * index;
}

// Accepts success and an ordinary failure alike. The status alone is not enough: AddressSanitizer
// exits with 1 by default, and UndefinedBehaviorSanitizer by default prints "runtime error" and
// lets the program go on, so the output is searched as well.
void ExpectNoDamagedAssemblyCrash(const ProcessResult& run)
{
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("* Assertion"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Native stacktrace"), std::string::npos) << run.output;
}
} // namespace

TEST(DamagedAssembly, StructureCheckNamesWhereTheFileIsDamaged)
{
    struct Row
    {
        const char* name;
        AssemblyDamage damage;
        // Otherwise a part of the expected message, so a row can leave out values that depend on
        // the build, such as an RVA.
        const char* fault; // empty: sound
    };
    // TypeDef columns with narrow indices are name at +4, base type at +8 and field list at +10; a
    // Field row has its signature at +4. Coded indices keep the table in the low two bits:
    // ResolutionScope 0x0002 is row 0 of AssemblyRef, which is refused, while 0 is the null Module
    // scope and passes. The two row count cases differ in the check they reach: 0x1000000 is
    // refused as a number, and 0x400 extra rows are a valid count that overruns the stream.
    const Row rows[] = {
        {"sound", [](std::string&, const ScriptAssemblyLayout&) {}, ""},
        {"string index",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.TypeDefRow(3) + 4, 0xfff0); },
         "#Strings index 0xfff0 in TypeDef row 3 is out of range"},
        {"blob index",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.FieldRow(1) + 4, 0xfff0); },
         "#Blob index 0xfff0 in Field row 1 is out of range"},
        {"table index",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.TypeDefRow(2) + 10, 0xfff0); },
         "Field list index 0xfff0 in TypeDef row 2 is out of range"},
        {"coded index",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.TypeDefRow(2) + 8, 0xfff1); },
         "TypeDefOrRef index 0xfff1 in TypeDef row 2 is out of range"},
        {"resolution scope",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.TypeRefRow(1), 0xfffe); },
         "ResolutionScope index 0xfffe in TypeRef row 1 is out of range"},
        {"null resolution scope",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.TypeRefRow(1), 0x0002); },
         "a null ResolutionScope index in TypeRef row 1"},
        {"null module scope",
         [](std::string& b, const ScriptAssemblyLayout& l) { PutScriptAssemblyU16(b, l.TypeRefRow(1), 0); },
         ""},
        {"debug directory past the sections",
         [](std::string& b, const ScriptAssemblyLayout&)
         { PutScriptAssemblyU32(b, DamagedAssemblyDirectory(b, 6) + 4, 0x100000); },
         "data directory 6 (0x100000 bytes at RVA"},
        {"stream header offset",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU32(b, l.stringsHeader, 0x7ffffff0); },
         "bytes at 0x7ffffff0) does not fit the metadata"},
        {"stream header size",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU32(b, l.stringsHeader + 4, 0x7ffffff0); },
         "stream #Strings (0x7ffffff0 bytes at"},
        {"row count out of range",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU32(b, l.RowCount(2), 0x1000000); },
         "the TypeDef table's row count 0x1000000 is out of range"},
        {"row count past the stream",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU32(b, l.RowCount(2), l.rows[2] + 0x400); },
         "does not fit the table stream"},
        {"metadata signature",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { b[l.metadata] = static_cast<char>(b[l.metadata] ^ 1); },
         "the metadata root has no signature"},
        {"truncated in the sections", [](std::string& b, const ScriptAssemblyLayout&) { b.resize(1024); },
         "does not fit the file"},
        {"truncated in the headers", [](std::string& b, const ScriptAssemblyLayout&) { b.resize(40); },
         "no executable header (the file is 40 bytes)"},
    };
    // The script modules' assembly is small enough for two-byte heap indices; the game's is not.
    const std::string sound =
        ReadDamagedAssembly(kDamagedAssemblySample / "Managed/Assembly-VornaScript.dll");
    // Read once from the sound file. Its offsets hold for every row because each row damages its
    // own copy.
    ScriptAssemblyLayout layout;
    ASSERT_TRUE(layout.Read(sound));
    // The rows write two-byte values at fixed column offsets. With four-byte indices the same
    // offsets would hit other columns, and the expected messages would not match.
    ASSERT_TRUE(layout.narrow);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::string bytes = sound;
        row.damage(bytes, layout);
        const std::string fault = CheckAssemblyStructure(bytes.data(), bytes.size());
        // A sound row needs an exactly empty result, so a check that complains too much fails here
        // as well.
        if (row.fault[0] == 0)
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(row.fault), std::string::npos) << fault;
    }
    // Every assembly the build makes passes.
    for (const auto& entry : std::filesystem::directory_iterator(kDamagedAssemblySample / "Managed"))
    {
        if (entry.path().extension() != ".dll")
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = ReadDamagedAssembly(entry.path());
        EXPECT_EQ(CheckAssemblyStructure(bytes.data(), bytes.size()), "");
    }
}

TEST(DamagedAssembly, DamagedAssembliesAreRefusedWithTheirNameAndTheRunFails)
{
    struct Row
    {
        const char* name;
        const char* file;
        AssemblyDamage damage;
        std::vector<std::string> messages; // in this order
    };
    // The renamed reference still has an index inside the heap, so the damage shows only when the
    // type is looked up. Its namespace stays VornaEngine, which is why the message joins it to the
    // replacement name. The replacement is a string the heap already holds.
    const Row rows[] = {
        {"script assembly string index",
         "Assembly-VornaScript.dll",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU16(b, l.TypeDefRow(3) + 4, 0xfff0); },
         {"Script assembly 'Managed/Assembly-VornaScript.dll' is damaged: #Strings index 0xfff0 in TypeDef "
          "row 3 "
          "is out "
          "of range",
          "Loading script assembly \"Managed/Assembly-VornaScript.dll\" failed!",
          "-> applicationWillTerminate()",
          "a required file could not be read: Managed/Assembly-VornaScript.dll"}},
        {"script assembly base type that does not exist",
         "Assembly-VornaScript.dll",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { RenameTypeReference(b, l, "MonoBehaviour", "Assembly-VornaScript.dll"); },
         {"Script assembly 'Managed/Assembly-VornaScript.dll' is damaged: TypeDef row ",
          "(VornaEngine.Assembly-VornaScript.dll) names a type that does not exist",
          "Loading script assembly \"Managed/Assembly-VornaScript.dll\" failed!",
          "a required file could not be read: Managed/Assembly-VornaScript.dll"}},
        {"engine assembly stream header",
         "VornaEngine.dll",
         [](std::string& b, const ScriptAssemblyLayout& l)
         { PutScriptAssemblyU32(b, l.stringsHeader, 0x7ffffff0); },
         {"Script assembly 'Managed/VornaEngine.dll' is damaged: stream #Strings",
          "Loading script assembly \"Managed/VornaEngine.dll\" failed!",
          "a required file could not be read: Managed/VornaEngine.dll"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::filesystem::path data = std::filesystem::path(folder.Path()) / "Data";
        // Each row starts from a fresh copy, so the damage of one row cannot cause the messages of
        // the next.
        std::filesystem::copy(kDamagedAssemblySample, data, std::filesystem::copy_options::recursive);
        const std::filesystem::path assembly = data / "Managed" / row.file;
        std::string bytes = ReadDamagedAssembly(assembly);
        ScriptAssemblyLayout layout;
        // Read per row because the rows damage different files. Narrow indices are not asserted:
        // the rows that write two-byte columns use Assembly-VornaScript.dll, and the
        // VornaEngine.dll row writes only a four-byte stream header field.
        ASSERT_TRUE(layout.Read(bytes));
        row.damage(bytes, layout);
        WriteDamagedAssembly(assembly, bytes);
        ProcessResult run = RunPlayer(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "3"});
        EXPECT_EQ(run.status, 1) << run.output;
        ExpectInOrder(run.output, row.messages);
        // Needed besides the status of 1, which a sanitizer abort can give too.
        ExpectNoDamagedAssemblyCrash(run);
    }
}

// Seeded single-bit flips in the script assembly's headers, code and metadata: each run ends by
// itself within its time limit, as a success or as a failure that names the assembly.
TEST(DamagedAssembly, SingleBitFlipsNeverCrashThePlayer)
{
    // One copy serves all runs, since only this assembly changes and it is rewritten in full from
    // the sound bytes before each run.
    TempFolder folder;
    const std::filesystem::path data = std::filesystem::path(folder.Path()) / "Data";
    std::filesystem::copy(kDamagedAssemblySample, data, std::filesystem::copy_options::recursive);
    const std::filesystem::path assembly = data / "Managed/Assembly-CSharp.dll";
    const std::string sound = ReadDamagedAssembly(assembly);
    ScriptAssemblyLayout layout;
    ASSERT_TRUE(layout.Read(sound));
    // Method code lies before the metadata; the headers before the code.
    std::vector<std::pair<size_t, size_t>> regions = {
        {0, 0x200}, {0x200, layout.metadata}, {layout.metadata, sound.size()}};
    // The fixed seed makes the sequence repeatable: the standard defines the output of mt19937, so
    // the same assembly gets the same flips on each run.
    std::mt19937 random(16);
    for (int flip = 0; flip < 120; ++flip)
    {
        // Taking the regions in turn gives each 40 of the 120 flips; a draw over the whole file
        // would seldom hit the 512 header bytes.
        const std::pair<size_t, size_t>& region = regions[flip % regions.size()];
        // Counts bits from the start of the file. In the second region, which starts at byte 512,
        // a remainder of 3 gives bit 4096 + 3 = 4099, which is bit 3 of byte 512. A region must
        // not be empty, or the modulo would divide by zero.
        const size_t bit = region.first * 8 + random() % ((region.second - region.first) * 8);
        SCOPED_TRACE("bit " + std::to_string(bit % 8) + " of byte " + std::to_string(bit / 8));
        std::string bytes = sound;
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        WriteDamagedAssembly(assembly, bytes);
        ProcessResult run = RunPlayerWithin(
            {"--bundle", folder.Path(), "--home", folder.Join("Home"), "--null-gfx", "--frames", "2"}, 60.0);
        // A flip in method code can turn it into an endless loop, which the time limit reports as
        // a failure instead of hanging the test.
        EXPECT_FALSE(run.timedOut) << run.output;
        ExpectNoDamagedAssemblyCrash(run);
        // Status 0 needs no message, because a flip can land where the run does not notice it.
        if (run.status == 1)
        {
            EXPECT_NE(run.output.find("Managed/Assembly-CSharp.dll"), std::string::npos) << run.output;
        }
    }
}
