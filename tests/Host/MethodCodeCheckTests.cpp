// The IL check on hand-written method bodies: sound code passes (loops, switches, handlers, code
// after a throw that nothing reaches), and each kind of damage is named with its offset.
#include "Runtime/Mono/MethodCodeCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Method tokens: 0x06000001 takes one argument and returns a value, 0x06000002 is an instance
// method of no arguments returning void; 0x11000001 is a stand-alone signature of one argument.
// Field 0x04000001 holds a structure, 0x04000002 an integer.
class MethodCodeTestMetadata : public IMethodCodeMetadata
{
  public:
    bool IsStructureField(uint32_t token) const override { return token == 0x04000001; }
    bool GetMethodShape(uint32_t token, MethodCallShape& shape) const override
    {
        if (token == 0x06000001)
        {
            // The three values are the argument count, whether the method is called on an
            // instance, and whether it returns a value.
            shape = {1, false, true};
            return true;
        }
        if (token == 0x06000002)
        {
            shape = {0, true, false};
            return true;
        }
        // A refused token is what the check reports as naming no method signature; one row uses
        // 0x06000009 for this.
        return false;
    }
    bool GetSignatureShape(uint32_t token, MethodCallShape& shape) const override
    {
        // The shape is filled in for any token; only the return value tells whether it may be
        // used.
        shape = {1, false, true};
        return token == 0x11000001;
    }
};

// The defaults describe a method with one local and one argument that returns a value, so a row
// spells out the later fields only where it differs or has a clause.
struct MethodCodeCase
{
    const char* name;
    std::vector<uint8_t> code;
    const char* fault; // empty: sound
    uint32_t locals = 1;
    uint32_t arguments = 1;
    bool returns = true;
    std::vector<uint8_t> clauses = {}; // a small exception section after the code
};

// Lays the row out in one buffer as a method body is stored: the code, zeros up to the next
// multiple of four, then the exception section. Without clauses nothing follows the code.
std::string CheckMethodCodeCase(const MethodCodeCase& row)
{
    std::vector<uint8_t> bytes = row.code;
    while (!row.clauses.empty() && bytes.size() % 4 != 0)
        bytes.push_back(0);
    bytes.insert(bytes.end(), row.clauses.begin(), row.clauses.end());
    MethodCodeBody body;
    // The pointers are taken after the last insert, since growing the vector may move its bytes.
    // They hold only while this function runs.
    body.code = bytes.data();
    body.codeSize = static_cast<uint32_t>(row.code.size());
    body.after = bytes.data() + row.code.size();
    // Counts the padding as well as the section, so the check has to step over the padding to find
    // the section.
    body.afterSize = static_cast<uint32_t>(bytes.size() - row.code.size());
    body.moreSections = !row.clauses.empty();
    body.locals = row.locals;
    body.arguments = row.arguments;
    body.returns = row.returns;
    return CheckMethodCode(body, MethodCodeTestMetadata());
}

// A small exception section of one clause: flags, try offset and length, handler offset and length.
std::vector<uint8_t> MethodCodeClause(uint16_t flags, uint16_t tryOffset, uint8_t tryLength,
                                      uint16_t handlerOffset, uint8_t handlerLength)
{
    // The section has a header of 4 bytes and one clause of 12, hence the size of 16. Numbers of
    // two bytes are stored low byte first. The last four bytes are the class token of the caught
    // type, 0x01000001.
    return {0x01,
            16,
            0,
            0,
            static_cast<uint8_t>(flags),
            static_cast<uint8_t>(flags >> 8),
            static_cast<uint8_t>(tryOffset),
            static_cast<uint8_t>(tryOffset >> 8),
            tryLength,
            static_cast<uint8_t>(handlerOffset),
            static_cast<uint8_t>(handlerOffset >> 8),
            handlerLength,
            0x01,
            0x00,
            0x00,
            0x01};
}
} // namespace

// A fault names the offset of the instruction that causes it, not of its target. In "a branch into
// an instruction" the branch at 0 ends at 2 and jumps 1 further, to 3, which is inside the
// five-byte instruction starting at 2; the report says 0.
TEST(MethodCodeCheck, SoundBodiesPassAndDamageIsNamed)
{
    // ldarg.0 ldc.i4.1 add ret
    const std::vector<uint8_t> adds = {0x02, 0x17, 0x58, 0x2a};
    // Short branches count from the next instruction: in "a loop" the branch at 9 ends at 11, and
    // 0xf7 is -9, so it leads back to 2. Where depths disagree, offset 4 is reached with an empty
    // stack by the branch and with one value by falling through. The catch row covers code 0 to 3
    // with a handler from 3 to 6, whose first instruction pops a value; that is sound only because
    // the handler starts with the exception on the stack. With a length of 40 the handler would
    // end at 43, past the 8 bytes of code.
    const MethodCodeCase rows[] = {
        {"straight code", adds, ""},
        {"a loop", {0x16, 0x0a, 0x06, 0x17, 0x58, 0x0a, 0x06, 0x1f, 0x0a, 0x32, 0xf7, 0x06, 0x2a}, ""},
        {"a switch",
         {0x02, 0x45, 0x02, 0, 0, 0, 0x02, 0, 0, 0, 0x04, 0, 0, 0, 0x16, 0x2a, 0x17, 0x2a, 0x18, 0x2a},
         ""},
        {"calls by their signatures",
         {0x02, 0x28, 0x01, 0,    0,    0x06, 0x02, 0x6f, 0x02, 0,   0,
          0x06, 0x26, 0x02, 0x16, 0x29, 0x01, 0,    0,    0x11, 0x2a},
         ""},
        {"a dead branch after a throw", {0x14, 0x7a, 0x2b, 0x01, 0x16, 0x2a}, ""},
        // ldarg.0 ldfld F newarr T ret: a structure field as the length stops the runtime's compiler.
        {"an array sized by an integer field",
         {0x02, 0x7b, 0x02, 0, 0, 0x04, 0x8d, 0x01, 0, 0, 0x01, 0x2a},
         ""},
        {"an array sized by a structure field",
         {0x02, 0x7b, 0x01, 0, 0, 0x04, 0x8d, 0x01, 0, 0, 0x01, 0x2a},
         "an array's length is a structure at IL_0x6"},
        {"a catch handler starts with the exception",
         {0x00, 0xde, 0x03, 0x26, 0xde, 0x00, 0x16, 0x2a},
         "",
         1,
         1,
         true,
         MethodCodeClause(0, 0, 3, 3, 3)},
        {"void return", {0x2a}, "", 0, 0, false},
        {"a branch into an instruction",
         {0x2b, 0x01, 0x20, 0, 0, 0, 0, 0x2a},
         "a branch leads outside the method's instructions at IL_0x0"},
        {"a branch past the end",
         {0x2b, 0x7f, 0x16, 0x2a},
         "a branch leads outside the method's instructions at IL_0x0"},
        {"a switch target past the end",
         {0x16, 0x45, 0x01, 0, 0, 0, 0x40, 0, 0, 0, 0x16, 0x2a},
         "a branch leads outside the method's instructions at IL_0x1"},
        {"stack underflow", {0x58, 0x2a}, "the stack underflows at IL_0x0"},
        {"depths disagree where paths meet",
         {0x02, 0x2c, 0x01, 0x16, 0x16, 0x2a},
         "different stack depths at IL_0x4"},
        {"a local that does not exist", {0x07, 0x2a}, "local 1 does not exist at IL_0x0"},
        {"a long-form argument that does not exist",
         {0xfe, 0x09, 0x05, 0x00, 0x2a},
         "argument 5 does not exist at IL_0x0"},
        {"values left at the return", {0x16, 0x16, 0x2a}, "the stack is not empty at the return at IL_0x2"},
        {"code runs off the end", {0x16, 0x26}, "the code runs off the end of the method at IL_0x1"},
        {"a call to no method",
         {0x28, 0x09, 0, 0, 0x06, 0x2a},
         "token 0x6000009 names no method signature at IL_0x0"},
        {"a handler outside the body",
         {0x00, 0xde, 0x03, 0x26, 0xde, 0x00, 0x16, 0x2a},
         "exception clause 0's handler does not lie on instructions of the body",
         1,
         1,
         true,
         MethodCodeClause(0, 0, 3, 3, 40)},
        {"a clause with unknown flags",
         {0x00, 0xde, 0x03, 0x26, 0xde, 0x00, 0x16, 0x2a},
         "exception clause 0 has unknown flags 0x8",
         1,
         1,
         true,
         MethodCodeClause(8, 0, 3, 3, 3)},
    };
    for (const MethodCodeCase& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string fault = CheckMethodCodeCase(row);
        // Sound rows need a comparison of their own, because find locates an empty text in any
        // string and would let every fault pass.
        if (row.fault[0] == 0)
            EXPECT_EQ(fault, "");
        else
            EXPECT_NE(fault.find(row.fault), std::string::npos) << fault;
    }
}
