/*
 * Holds the one parse context and the helpers that work on it: error reporting, the pass limit,
 * the stack of state records, the program slots and the token strings. Records and programs are
 * owned through raw pointers, so removing one here also deletes it. The stack helpers do not check
 * for an empty stack and rely on the root record that the parse entry pushes.
 */
#include "Runtime/Shaders/Shadeline/ShadelineParseContext.h"

#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/LoadingShaderName.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/PassStateRecord.h"

#include <cstring>

namespace Shadeline
{
int LineNumber = 1;

ParseContext& GetParseContext()
{
    static ParseContext s_ShadelineParseContext;
    return s_ShadelineParseContext;
}

std::string& GetCurrentShaderNameStorage()
{
    return ::GetLoadingShaderNameStorage();
}

void ReportParseError(const char* message)
{
    if (ShaderErrors* errors = GetParseContext().errors)
        errors->AddError(FormatString("Parse error: %s", message), LineNumber, false, false);
}

bool CountShaderPass()
{
    ParseContext& context = GetParseContext();
    // Counts before comparing: pass 256 is accepted and pass 257 is the first one refused.
    if (++context.passCount <= kMaxShaderPasses)
        return true;
    ReportParseError(FormatString("more than %d passes in one shader", kMaxShaderPasses).c_str());
    return false;
}

void PushState()
{
    std::deque<PassStateRecord*>& stack = GetParseContext().stateStack;
    stack.push_back(new PassStateRecord(*stack.back()));
}

void PopState()
{
    std::deque<PassStateRecord*>& stack = GetParseContext().stateStack;
    delete stack.back();
    stack.pop_back();
}

PassStateRecord& TopState()
{
    return *GetParseContext().stateStack.back();
}

PassStateRecord& EnclosingState()
{
    std::deque<PassStateRecord*>& stack = GetParseContext().stateStack;
    // Needs at least two records; with only the root, the index would wrap around.
    return *stack[stack.size() - 2];
}

void ClearProgramSlots()
{
    for (ParserProgram*& program : GetParseContext().programSlots)
    {
        delete program;
        program = nullptr;
    }
}

char* CopyTokenText(const char* text, size_t length)
{
    StackAllocator* strings = GetParseContext().strings;
    // One extra byte holds the terminator. Without an allocator or memory the result is null,
    // which FreeTokenText ignores and TakeTokenText turns into an empty string.
    char* copy = strings ? (char*)strings->Allocate(length + 1, 1) : nullptr;
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

void FreeTokenText(char* text)
{
    if (text)
        if (StackAllocator* strings = GetParseContext().strings)
            strings->Deallocate(text);
}

std::string TakeTokenText(char* text)
{
    // The copy must be made before the token's memory is returned.
    std::string result = text ? text : "";
    FreeTokenText(text);
    return result;
}
} // namespace Shadeline
