#pragma once
// The IL check of one method body: every branch lands on an instruction, every local and argument
// index names one, and the evaluation stack never underflows and has one depth wherever paths
// meet. The scripting runtime's compiler takes these for granted: a single flipped bit in code
// that passes the metadata checks can otherwise crash it when the method first runs.

#include <cstdint>
#include <string>

enum AssemblyOperand : uint8_t
{
    kAssemblyOperandNone = 0,
    kAssemblyOperand1 = 1,
    kAssemblyOperand2 = 2,
    kAssemblyOperand4 = 4,
    kAssemblyOperand8 = 8,
    kAssemblyOperandSwitch = 0x10,
    kAssemblyOperandField,
    kAssemblyOperandMethod,
    kAssemblyOperandType,
    kAssemblyOperandString,
    kAssemblyOperandSignature,
    kAssemblyOperandAnyMember,
    kAssemblyOperandInvalid = 0xff,
};

// The operand of a one-byte opcode, and of the second byte of a two-byte (0xfe) opcode.
AssemblyOperand AssemblyOneByteOperand(uint8_t op);
AssemblyOperand AssemblyTwoByteOperand(uint8_t op);

// The shape of a method or stand-alone signature, as a call site sees it.
struct MethodCallShape
{
    uint32_t parameters = 0; // 'this' not counted
    bool hasThis = false;    // an implicit 'this' comes first
    bool returns = false;    // the return type is not void
};

// What the check needs of the metadata around a body (tokens are already known to be in range).
class IMethodCodeMetadata
{
  public:
    // The method a call, callvirt, newobj, jmp, ldftn or ldvirtftn token names; false when its
    // signature cannot be read as a method's.
    virtual bool GetMethodShape(uint32_t token, MethodCallShape& shape) const = 0;
    // A calli's stand-alone signature.
    virtual bool GetSignatureShape(uint32_t token, MethodCallShape& shape) const = 0;
    // Whether a field token names a field of a structure type (a value type that is not an enum
    // of this module): no integer, so no array length.
    virtual bool IsStructureField(uint32_t /*token*/) const { return false; }

  protected:
    ~IMethodCodeMetadata() = default;
};

struct MethodCodeBody
{
    const uint8_t* code = nullptr;
    uint32_t codeSize = 0;
    // The bytes after the code, to the end of its section: where extra sections (exception
    // clauses) lie when moreSections is set.
    const uint8_t* after = nullptr;
    uint32_t afterSize = 0;
    bool moreSections = false;
    uint32_t locals = 0;
    uint32_t arguments = 0; // 'this' included
    bool returns = false;
};

// Empty when the body is sound; otherwise what is wrong and where ("... at IL_0x12").
std::string CheckMethodCode(const MethodCodeBody& body, const IMethodCodeMetadata& metadata);
