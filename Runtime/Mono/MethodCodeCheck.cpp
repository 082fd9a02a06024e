#include "Runtime/Mono/MethodCodeCheck.h"

#include <vector>

AssemblyOperand AssemblyOneByteOperand(uint8_t op)
{
    if (op <= 0x0d || op == 0x14 || (op >= 0x15 && op <= 0x1e) || op == 0x25 || op == 0x26 || op == 0x2a ||
        (op >= 0x46 && op <= 0x6e) || op == 0x76 || op == 0x7a || (op >= 0x82 && op <= 0x8b) || op == 0x8e ||
        (op >= 0x90 && op <= 0xa2) || (op >= 0xb3 && op <= 0xba) || op == 0xc3 ||
        (op >= 0xd1 && op <= 0xdc) || op == 0xdf || op == 0xe0)
        return kAssemblyOperandNone;
    if ((op >= 0x0e && op <= 0x13) || op == 0x1f || (op >= 0x2b && op <= 0x37) || op == 0xde)
        return kAssemblyOperand1;
    if (op == 0x20 || op == 0x22 || (op >= 0x38 && op <= 0x44) || op == 0xdd)
        return kAssemblyOperand4;
    if (op == 0x21 || op == 0x23)
        return kAssemblyOperand8;
    switch (op)
    {
    case 0x45:
        return kAssemblyOperandSwitch;
    case 0x27:
    case 0x28:
    case 0x6f:
    case 0x73:
        return kAssemblyOperandMethod;
    case 0x29:
        return kAssemblyOperandSignature;
    case 0x72:
        return kAssemblyOperandString;
    case 0x7b:
    case 0x7c:
    case 0x7d:
    case 0x7e:
    case 0x7f:
    case 0x80:
        return kAssemblyOperandField;
    case 0x70:
    case 0x71:
    case 0x74:
    case 0x75:
    case 0x79:
    case 0x81:
    case 0x8c:
    case 0x8d:
    case 0x8f:
    case 0xa3:
    case 0xa4:
    case 0xa5:
    case 0xc2:
    case 0xc6:
        return kAssemblyOperandType;
    case 0xd0:
        return kAssemblyOperandAnyMember;
    default:
        return kAssemblyOperandInvalid;
    }
}

AssemblyOperand AssemblyTwoByteOperand(uint8_t op)
{
    if (op <= 0x05 || op == 0x0f || op == 0x11 || op == 0x13 || op == 0x14 || op == 0x17 || op == 0x18 ||
        op == 0x1a || op == 0x1d || op == 0x1e)
        return kAssemblyOperandNone;
    if (op == 0x12 || op == 0x19)
        return kAssemblyOperand1;
    if (op >= 0x09 && op <= 0x0e)
        return kAssemblyOperand2;
    if (op == 0x06 || op == 0x07)
        return kAssemblyOperandMethod;
    if (op == 0x15 || op == 0x16 || op == 0x1c)
        return kAssemblyOperandType;
    return kAssemblyOperandInvalid;
}

namespace
{
enum MethodCodeFlow : uint8_t
{
    kMethodCodeNext,
    kMethodCodeBranch,     // unconditional
    kMethodCodeCondBranch, // falls through as well
    kMethodCodeSwitch,
    kMethodCodeLeave, // empties the stack, then branches
    kMethodCodeEnd,   // nothing follows on this path
};

enum MethodCodeSlot : uint8_t
{
    kMethodCodeNoSlot,
    kMethodCodeArgument,
    kMethodCodeLocal,
};

constexpr int8_t kMethodCodeCallPops = -1; // from the call site's signature
constexpr int8_t kMethodCodeReturnPops = -2;

struct MethodCodeEffect
{
    int8_t pops = 0;
    int8_t pushes = 0;
    MethodCodeFlow flow = kMethodCodeNext;
    MethodCodeSlot slot = kMethodCodeNoSlot;
    int16_t slotIndex = -1; // fixed index (ldarg.0 ...); -1: the operand's
};

MethodCodeEffect MethodCodeEffectOf(int8_t pops, int8_t pushes, MethodCodeFlow flow = kMethodCodeNext)
{
    MethodCodeEffect effect;
    effect.pops = pops;
    effect.pushes = pushes;
    effect.flow = flow;
    return effect;
}

MethodCodeEffect MethodCodeSlotEffect(int8_t pops, int8_t pushes, MethodCodeSlot slot, int16_t index)
{
    MethodCodeEffect effect = MethodCodeEffectOf(pops, pushes);
    effect.slot = slot;
    effect.slotIndex = index;
    return effect;
}

MethodCodeEffect OneByteMethodCodeEffect(uint8_t op)
{
    if (op >= 0x02 && op <= 0x05)
        return MethodCodeSlotEffect(0, 1, kMethodCodeArgument, static_cast<int16_t>(op - 0x02));
    if (op >= 0x06 && op <= 0x09)
        return MethodCodeSlotEffect(0, 1, kMethodCodeLocal, static_cast<int16_t>(op - 0x06));
    if (op >= 0x0a && op <= 0x0d)
        return MethodCodeSlotEffect(1, 0, kMethodCodeLocal, static_cast<int16_t>(op - 0x0a));
    if (op == 0x0e || op == 0x0f)
        return MethodCodeSlotEffect(0, 1, kMethodCodeArgument, -1);
    if (op == 0x10)
        return MethodCodeSlotEffect(1, 0, kMethodCodeArgument, -1);
    if (op == 0x11 || op == 0x12)
        return MethodCodeSlotEffect(0, 1, kMethodCodeLocal, -1);
    if (op == 0x13)
        return MethodCodeSlotEffect(1, 0, kMethodCodeLocal, -1);
    if (op >= 0x14 && op <= 0x23)
        return MethodCodeEffectOf(0, 1); // ldnull, the constants
    if (op == 0x2b || op == 0x38)
        return MethodCodeEffectOf(0, 0, kMethodCodeBranch);
    if (op == 0x2c || op == 0x2d || op == 0x39 || op == 0x3a)
        return MethodCodeEffectOf(1, 0, kMethodCodeCondBranch);
    if ((op >= 0x2e && op <= 0x37) || (op >= 0x3b && op <= 0x44))
        return MethodCodeEffectOf(2, 0, kMethodCodeCondBranch);
    if ((op >= 0x46 && op <= 0x50) || op == 0x65 || op == 0x66 || (op >= 0x67 && op <= 0x6e) ||
        (op >= 0x82 && op <= 0x8b) || (op >= 0xb3 && op <= 0xba) || (op >= 0xd1 && op <= 0xd5) || op == 0xe0)
        return MethodCodeEffectOf(1, 1); // loads through an address, unary operators, conversions
    if ((op >= 0x51 && op <= 0x57) || op == 0xdf)
        return MethodCodeEffectOf(2, 0); // stores through an address
    if ((op >= 0x58 && op <= 0x64) || (op >= 0xd6 && op <= 0xdb))
        return MethodCodeEffectOf(2, 1); // binary operators
    if (op >= 0x90 && op <= 0x9a)
        return MethodCodeEffectOf(2, 1); // ldelem.*
    if (op >= 0x9b && op <= 0xa2)
        return MethodCodeEffectOf(3, 0); // stelem.*
    switch (op)
    {
    case 0x00: // nop
    case 0x01: // break
        return MethodCodeEffectOf(0, 0);
    case 0x25: // dup
        return MethodCodeEffectOf(1, 2);
    case 0x26: // pop
        return MethodCodeEffectOf(1, 0);
    case 0x27: // jmp
        return MethodCodeEffectOf(0, 0, kMethodCodeEnd);
    case 0x28: // call
    case 0x29: // calli
    case 0x6f: // callvirt
    case 0x73: // newobj
        return MethodCodeEffectOf(kMethodCodeCallPops, 0);
    case 0x2a: // ret
        return MethodCodeEffectOf(kMethodCodeReturnPops, 0, kMethodCodeEnd);
    case 0x45: // switch
        return MethodCodeEffectOf(1, 0, kMethodCodeSwitch);
    case 0x70: // cpobj
    case 0x7d: // stfld
    case 0x81: // stobj
        return MethodCodeEffectOf(2, 0);
    case 0x71: // ldobj
    case 0x74: // castclass
    case 0x75: // isinst
    case 0x76: // conv.r.un
    case 0x79: // unbox
    case 0x7b: // ldfld
    case 0x7c: // ldflda
    case 0x8c: // box
    case 0x8d: // newarr
    case 0x8e: // ldlen
    case 0xa5: // unbox.any
    case 0xc2: // refanyval
    case 0xc3: // ckfinite
    case 0xc6: // mkrefany
        return MethodCodeEffectOf(1, 1);
    case 0x72: // ldstr
    case 0x7e: // ldsfld
    case 0x7f: // ldsflda
    case 0xd0: // ldtoken
        return MethodCodeEffectOf(0, 1);
    case 0x7a: // throw
        return MethodCodeEffectOf(1, 0, kMethodCodeEnd);
    case 0x80: // stsfld
        return MethodCodeEffectOf(1, 0);
    case 0x8f: // ldelema
    case 0xa3: // ldelem
        return MethodCodeEffectOf(2, 1);
    case 0xa4: // stelem
        return MethodCodeEffectOf(3, 0);
    case 0xdc: // endfinally
        return MethodCodeEffectOf(0, 0, kMethodCodeEnd);
    case 0xdd: // leave
    case 0xde: // leave.s
        return MethodCodeEffectOf(0, 0, kMethodCodeLeave);
    default:
        return MethodCodeEffectOf(0, 0);
    }
}

MethodCodeEffect TwoByteMethodCodeEffect(uint8_t op)
{
    switch (op)
    {
    case 0x00: // arglist
    case 0x06: // ldftn
    case 0x1c: // sizeof
        return MethodCodeEffectOf(0, 1);
    case 0x01: // ceq, cgt, cgt.un, clt, clt.un
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
        return MethodCodeEffectOf(2, 1);
    case 0x07: // ldvirtftn
    case 0x0f: // localloc
    case 0x1d: // refanytype
        return MethodCodeEffectOf(1, 1);
    case 0x09:
    case 0x0a:
        return MethodCodeSlotEffect(0, 1, kMethodCodeArgument, -1);
    case 0x0b:
        return MethodCodeSlotEffect(1, 0, kMethodCodeArgument, -1);
    case 0x0c:
    case 0x0d:
        return MethodCodeSlotEffect(0, 1, kMethodCodeLocal, -1);
    case 0x0e:
        return MethodCodeSlotEffect(1, 0, kMethodCodeLocal, -1);
    case 0x11: // endfilter
        return MethodCodeEffectOf(1, 0, kMethodCodeEnd);
    case 0x15: // initobj
        return MethodCodeEffectOf(1, 0);
    case 0x17: // cpblk
    case 0x18: // initblk
        return MethodCodeEffectOf(3, 0);
    case 0x1a: // rethrow
        return MethodCodeEffectOf(0, 0, kMethodCodeEnd);
    default: // the prefixes
        return MethodCodeEffectOf(0, 0);
    }
}

uint32_t MethodCodeU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

std::string MethodCodeHex(uint32_t value)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    do
    {
        text.insert(text.begin(), kDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return "0x" + text;
}

std::string MethodCodeAt(uint32_t offset)
{
    return " at IL_" + MethodCodeHex(offset);
}

class MethodCodeWalk
{
  public:
    MethodCodeWalk(const MethodCodeBody& body, const IMethodCodeMetadata& metadata)
        : m_Body(body), m_Metadata(metadata), m_Start(body.codeSize + 1, false), m_Depth(body.codeSize, -1)
    {
    }

    std::string Run()
    {
        std::string fault = FindInstructions();
        if (fault.empty())
            fault = ReadClauses();
        if (fault.empty())
            fault = FollowStack();
        return fault;
    }

  private:
    struct Clause
    {
        uint32_t flags, tryOffset, tryLength, handlerOffset, handlerLength, filterOffset;
    };

    uint32_t OperandSize(uint32_t at, AssemblyOperand operand) const
    {
        if (operand == kAssemblyOperandSwitch)
            return 4 + 4 * MethodCodeU32(m_Body.code + at);
        return operand < kAssemblyOperandSwitch ? operand : 4;
    }

    // The instruction starts; the opcodes and operand sizes were checked with the tokens.
    std::string FindInstructions()
    {
        uint32_t at = 0;
        while (at < m_Body.codeSize)
        {
            m_Start[at] = true;
            const bool twoByte = m_Body.code[at] == 0xfe;
            const uint8_t op = m_Body.code[at + (twoByte ? 1 : 0)];
            at += twoByte ? 2 : 1;
            at += OperandSize(at, twoByte ? AssemblyTwoByteOperand(op) : AssemblyOneByteOperand(op));
        }
        m_Start[m_Body.codeSize] = true;
        return {};
    }

    bool IsBoundary(uint64_t offset) const { return offset <= m_Body.codeSize && m_Start[offset]; }

    std::string ReadClauses()
    {
        if (!m_Body.moreSections)
            return {};
        uint64_t at = (m_Body.codeSize + 3ull) & ~3ull;
        at -= m_Body.codeSize; // from the end of the code
        for (int section = 0; section < 64; ++section)
        {
            if (at + 4 > m_Body.afterSize)
                return "the method's extra sections run past its section";
            const uint8_t* header = m_Body.after + at;
            const bool fat = (header[0] & 0x40) != 0;
            const uint32_t dataSize = fat ? (header[1] | header[2] << 8 | header[3] << 16) : header[1];
            if (dataSize < 4 || at + dataSize > m_Body.afterSize)
                return "the method's extra section of " + std::to_string(dataSize) +
                       " bytes runs past its section";
            if ((header[0] & 0x3f) == 1)
            {
                const uint32_t clauseSize = fat ? 24 : 12;
                for (uint32_t c = 4; c + clauseSize <= dataSize; c += clauseSize)
                {
                    const uint8_t* at8 = header + c;
                    Clause clause;
                    if (fat)
                        clause = {MethodCodeU32(at8),      MethodCodeU32(at8 + 4),  MethodCodeU32(at8 + 8),
                                  MethodCodeU32(at8 + 12), MethodCodeU32(at8 + 16), MethodCodeU32(at8 + 20)};
                    else
                        clause = {static_cast<uint32_t>(at8[0] | at8[1] << 8),
                                  static_cast<uint32_t>(at8[2] | at8[3] << 8),
                                  at8[4],
                                  static_cast<uint32_t>(at8[5] | at8[6] << 8),
                                  at8[7],
                                  MethodCodeU32(at8 + 8)};
                    std::string fault = CheckClause(clause, static_cast<uint32_t>(m_Clauses.size()));
                    if (!fault.empty())
                        return fault;
                    m_Clauses.push_back(clause);
                }
            }
            at += (dataSize + 3ull) & ~3ull;
            if ((header[0] & 0x80) == 0)
                return {};
        }
        return "the method lists too many extra sections";
    }

    std::string CheckClause(const Clause& clause, uint32_t index) const
    {
        const std::string name = "exception clause " + std::to_string(index);
        if (clause.flags != 0 && clause.flags != 1 && clause.flags != 2 && clause.flags != 4)
            return name + " has unknown flags " + MethodCodeHex(clause.flags);
        if (!IsBoundary(clause.tryOffset) || !IsBoundary(uint64_t(clause.tryOffset) + clause.tryLength) ||
            clause.tryLength == 0)
            return name + "'s protected range does not lie on instructions of the body";
        if (!IsBoundary(clause.handlerOffset) ||
            !IsBoundary(uint64_t(clause.handlerOffset) + clause.handlerLength) || clause.handlerLength == 0)
            return name + "'s handler does not lie on instructions of the body";
        if (clause.flags == 1 && (!IsBoundary(clause.filterOffset) || clause.filterOffset >= m_Body.codeSize))
            return name + "'s filter does not start on an instruction of the body";
        return {};
    }

    // Records the depth at an instruction reached with `depth`; a second path must agree.
    bool Reach(uint32_t offset, int32_t depth, std::vector<uint32_t>& pending)
    {
        if (m_Depth[offset] == -1)
        {
            m_Depth[offset] = depth;
            pending.push_back(offset);
            return true;
        }
        return m_Depth[offset] == depth;
    }

    std::string FollowStack()
    {
        std::vector<uint32_t> pending;
        if (m_Body.codeSize == 0)
            return "the method has no code";
        Reach(0, 0, pending);
        for (const Clause& clause : m_Clauses)
        {
            const int32_t handlerDepth = clause.flags == 0 || clause.flags == 1 ? 1 : 0;
            if (clause.handlerOffset < m_Body.codeSize && !Reach(clause.handlerOffset, handlerDepth, pending))
                return "a handler is entered with two stack depths" + MethodCodeAt(clause.handlerOffset);
            if (clause.flags == 1 && !Reach(clause.filterOffset, 1, pending))
                return "a filter is entered with two stack depths" + MethodCodeAt(clause.filterOffset);
        }
        // Code no path reaches is left alone: compilers leave some (a branch after a throw) whose
        // stack would not agree with the code it leads to.
        while (!pending.empty())
        {
            uint32_t at = pending.back();
            pending.pop_back();
            for (;;)
            {
                std::string fault;
                const int32_t next = Step(at, pending, fault);
                if (!fault.empty())
                    return fault;
                if (next < 0)
                    break;
                at = static_cast<uint32_t>(next);
                if (m_Depth[at] != -1 && m_Depth[at] != m_Current)
                    return "two paths reach an instruction with different stack depths" + MethodCodeAt(at);
                if (m_Depth[at] != -1)
                    break; // already followed from here
                m_Depth[at] = m_Current;
            }
        }
        return {};
    }

    // Executes the instruction at `at` on m_Current (its depth); the next instruction on this path,
    // or -1 when the path ends here.
    int32_t Step(uint32_t at, std::vector<uint32_t>& pending, std::string& fault)
    {
        const uint32_t start = at;
        m_Current = m_Depth[at];
        const bool twoByte = m_Body.code[at] == 0xfe;
        const uint8_t op = m_Body.code[at + (twoByte ? 1 : 0)];
        at += twoByte ? 2 : 1;
        const AssemblyOperand operand = twoByte ? AssemblyTwoByteOperand(op) : AssemblyOneByteOperand(op);
        const uint8_t* operandBytes = m_Body.code + at;
        const uint32_t end = at + OperandSize(at, operand);
        const MethodCodeEffect effect = twoByte ? TwoByteMethodCodeEffect(op) : OneByteMethodCodeEffect(op);

        if (effect.slot != kMethodCodeNoSlot)
        {
            uint32_t index = static_cast<uint32_t>(effect.slotIndex);
            if (effect.slotIndex < 0)
                index =
                    operand == kAssemblyOperand1 ? operandBytes[0] : (operandBytes[0] | operandBytes[1] << 8);
            const bool argument = effect.slot == kMethodCodeArgument;
            if (index >= (argument ? m_Body.arguments : m_Body.locals))
            {
                fault = std::string(argument ? "argument " : "local ") + std::to_string(index) +
                        " does not exist" + MethodCodeAt(start);
                return -1;
            }
        }

        // The runtime's compiler stops on an array length that is a structure; a field load right
        // before is the one case these checks can type.
        if (!twoByte && op == 0x8d && start >= 5 && m_Start[start - 5] &&
            (m_Body.code[start - 5] == 0x7b || m_Body.code[start - 5] == 0x7e) &&
            m_Metadata.IsStructureField(MethodCodeU32(m_Body.code + start - 4)))
        {
            fault = "an array's length is a structure" + MethodCodeAt(start);
            return -1;
        }

        int32_t pops = effect.pops;
        int32_t pushes = effect.pushes;
        if (pops == kMethodCodeCallPops)
        {
            const uint32_t token = MethodCodeU32(operandBytes);
            MethodCallShape shape;
            const bool calli = !twoByte && op == 0x29;
            if (!(calli ? m_Metadata.GetSignatureShape(token, shape)
                        : m_Metadata.GetMethodShape(token, shape)))
            {
                fault = "token " + MethodCodeHex(token) + " names no method signature" + MethodCodeAt(start);
                return -1;
            }
            const bool newobj = !twoByte && op == 0x73;
            pops =
                static_cast<int32_t>(shape.parameters) + (shape.hasThis && !newobj ? 1 : 0) + (calli ? 1 : 0);
            pushes = newobj || shape.returns ? 1 : 0;
        }
        else if (pops == kMethodCodeReturnPops)
        {
            pops = m_Body.returns ? 1 : 0;
        }
        if (m_Current < pops)
        {
            fault = "the stack underflows" + MethodCodeAt(start);
            return -1;
        }
        m_Current += pushes - pops;
        if (effect.flow == kMethodCodeEnd && !twoByte && op == 0x2a && m_Current != 0)
        {
            fault = "the stack is not empty at the return" + MethodCodeAt(start);
            return -1;
        }
        if (effect.flow == kMethodCodeLeave)
            m_Current = 0;

        if (effect.flow == kMethodCodeBranch || effect.flow == kMethodCodeCondBranch ||
            effect.flow == kMethodCodeLeave)
        {
            const int64_t displacement = operand == kAssemblyOperand1
                                             ? static_cast<int8_t>(operandBytes[0])
                                             : static_cast<int32_t>(MethodCodeU32(operandBytes));
            if (!BranchTo(end + displacement, start, pending, fault))
                return -1;
        }
        else if (effect.flow == kMethodCodeSwitch)
        {
            const uint32_t targets = MethodCodeU32(operandBytes);
            for (uint32_t t = 0; t < targets; ++t)
            {
                const int64_t displacement = static_cast<int32_t>(MethodCodeU32(operandBytes + 4 + 4 * t));
                if (!BranchTo(end + displacement, start, pending, fault))
                    return -1;
            }
        }
        if (effect.flow == kMethodCodeBranch || effect.flow == kMethodCodeLeave ||
            effect.flow == kMethodCodeEnd)
            return -1;
        if (end >= m_Body.codeSize)
        {
            fault = "the code runs off the end of the method" + MethodCodeAt(start);
            return -1;
        }
        return static_cast<int32_t>(end);
    }

    bool BranchTo(int64_t target, uint32_t from, std::vector<uint32_t>& pending, std::string& fault)
    {
        if (target < 0 || target >= m_Body.codeSize || !m_Start[static_cast<size_t>(target)])
        {
            fault = "a branch leads outside the method's instructions" + MethodCodeAt(from);
            return false;
        }
        if (!Reach(static_cast<uint32_t>(target), m_Current, pending))
        {
            fault = "two paths reach an instruction with different stack depths" +
                    MethodCodeAt(static_cast<uint32_t>(target));
            return false;
        }
        return true;
    }

    const MethodCodeBody& m_Body;
    const IMethodCodeMetadata& m_Metadata;
    std::vector<bool> m_Start;
    std::vector<int32_t> m_Depth;
    std::vector<Clause> m_Clauses;
    int32_t m_Current = 0;
};
} // namespace

std::string CheckMethodCode(const MethodCodeBody& body, const IMethodCodeMetadata& metadata)
{
    return MethodCodeWalk(body, metadata).Run();
}
