/*
 * Runs a whole parse or a bare token scan over the shared parse context. A parse resets the
 * context, pushes the root state record, lets the grammar fill a new ParserShader and then clears
 * everything it borrowed or left open, so only the shader and the current shader name survive. The
 * two scan functions use the same scanner and token allocator without the grammar, and therefore
 * free the token texts themselves. Since the context is shared, these calls must not overlap.
 */
#include "Runtime/Shaders/ShadelineParser.h"

#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Shaders/ParserProgram.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/PassStateRecord.h"
#include "Runtime/Shaders/Shadeline/ShadelineGrammar.h"
#include "Runtime/Shaders/Shadeline/ShadelineParseContext.h"

#include <cstring>
#include <memory>

namespace Shadeline
{
namespace
{
constexpr size_t kTokenStringBlockSize = 32768;

// The parse's token-string allocator, made and destroyed around one scan.
class ScopedTokenStrings
{
  public:
    ScopedTokenStrings() : m_Allocator(kTokenStringBlockSize, "ALLOC_TEMP_STRINGS")
    {
        GetParseContext().strings = &m_Allocator;
    }
    // The destructor body runs before m_Allocator is destroyed, so the context does not keep a
    // pointer to a dead allocator.
    ~ScopedTokenStrings() { GetParseContext().strings = nullptr; }

  private:
    StackAllocator m_Allocator;
};

void ClearStateStack()
{
    std::deque<PassStateRecord*>& stack = GetParseContext().stateStack;
    for (PassStateRecord* record : stack)
        delete record;
    stack.clear();
}

std::string DescribeTokenValue(int code)
{
    switch (code)
    {
    case TOK_IDENTIFIER:
    case TOK_STRING:
    case TOK_BRACKET_NAME:
    {
        // In a bare scan no grammar rule consumes the token, so its text is copied and freed here.
        // Null is shown as a pair of quotes with nothing between them.
        std::string text = shadeline_lval.text ? shadeline_lval.text : "";
        FreeTokenText(shadeline_lval.text);
        return "\"" + text + "\"";
    }
    case TOK_NUMBER:
        return FormatString("%g", (double)shadeline_lval.number);
    case TOK_CULL_MODE:
    case TOK_BLEND_FACTOR:
    case TOK_BLEND_OPERATION:
    case TOK_TEXTURE_DIMENSION:
    case TOK_COMBINER_SOURCE:
    case TOK_TEXGEN_MODE:
    case TOK_CHANNEL:
    case TOK_COMPARE_FUNCTION:
    case TOK_COLOR_MASK:
    case TOK_FOG_MODE:
    case TOK_STENCIL_OPERATION:
    case TOK_COLOR_MATERIAL_MODE:
        return FormatString("%d", shadeline_lval.intValue);
    default:
        return std::string();
    }
}

// Frees a token's text value without describing it.
void ReleaseTokenValue(int code)
{
    if (code == TOK_IDENTIFIER || code == TOK_STRING || code == TOK_BRACKET_NAME)
        FreeTokenText(shadeline_lval.text);
}

size_t SkipByteOrderMark(const char* text, size_t length)
{
    // The length test comes first so that index 2 is within the text. A text made up of just these
    // three bytes leaves a length of 0.
    if (length > 2 && (unsigned char)text[0] == 0xEF && (unsigned char)text[1] == 0xBB &&
        (unsigned char)text[2] == 0xBF)
        return 3;
    return 0;
}

struct APIName
{
    int deviceType;
    const char* name;
};
// The trailing space in "gles " matters because names are matched as substrings: without it the
// entry would also match "glesdesktop ". A device type not in the table has no name, and nothing
// is excluded for it.
constexpr APIName kSubProgramAPINames[] = {{0, "opengl"},  {1, "d3d9"},  {2, "d3d11"},   {3, "ps3"},
                                           {6, "xbox360"}, {8, "gles "}, {9, "flash"},   {10, "glesdesktop "},
                                           {12, "psp2"},   {13, "ps4"},  {14, "xboxone"}};
} // namespace

ParserShader* ParseShaderSource(const char* text, size_t length, int deviceType, ShaderErrors& errors)
{
    const size_t skipped = SkipByteOrderMark(text, length);
    text += skipped;
    length -= skipped;

    ParseContext& context = GetParseContext();
    context.deviceType = deviceType;
    // Removes records an earlier call may have left, so that the record pushed next is the root.
    ClearStateStack();
    context.stateStack.push_back(new PassStateRecord()); // the shader scope
    std::string& currentName = GetCurrentShaderNameStorage();
    currentName.clear();
    currentName.reserve(99);
    context.errors = &errors;
    std::unique_ptr<ParserShader> shader(new ParserShader());
    // The context only borrows the shader; the unique_ptr owns it and deletes it if the parse
    // fails.
    context.shader = shader.get();
    context.skipSubProgram = false;
    context.passCount = 0;
    ClearProgramSlots();

    int result;
    {
        // The allocator has to live through both Parse and EndScan, because token texts point into
        // it. It is gone after this block, so no token pointer may be kept beyond it.
        ScopedTokenStrings strings;
        BeginScan(text, length);
        result = Parse();
        EndScan();
    }

    // Both pointers are dropped before returning: the error list belongs to the caller, and the
    // shader is either deleted or handed over.
    context.shader = nullptr;
    context.errors = nullptr;
    context.skipSubProgram = false;
    // Program blocks a failed parse left in the slots, and every record it left open.
    ClearProgramSlots();
    ClearStateStack();
    // A syntax error and an exhausted stack are treated alike: the partly filled shader is
    // discarded, and the messages are in errors.
    if (result != 0)
        return nullptr;
    return shader.release();
}

const char* GetSubProgramAPIName(int deviceType)
{
    for (const APIName& entry : kSubProgramAPINames)
        if (entry.deviceType == deviceType)
            return entry.name;
    return nullptr;
}

bool IsSubProgramExcluded(int deviceType, const char* name)
{
    const char* api = GetSubProgramAPIName(deviceType);
    // A sub-program is kept when there is nothing to compare, that is, without a name or for a
    // device type missing from the table.
    if (!name || !api)
        return false;
    // For device type 2 the name must contain "d3d11": "d3d11 " is kept and "opengl " is excluded.
    return std::strstr(name, api) == nullptr;
}

const std::string& GetCurrentShaderName()
{
    return GetCurrentShaderNameStorage();
}

void SetCurrentShaderName(const std::string& name)
{
    GetCurrentShaderNameStorage() = name;
}

void ClearShadelineParseState()
{
    ClearStateStack();
    ClearProgramSlots();
    // Swapping with a temporary hands over the buffer to be freed, whereas clear() typically keeps
    // the capacity.
    std::string().swap(GetCurrentShaderNameStorage());
}

std::vector<ShadelineToken> ScanShadelineTokens(const char* text, size_t length, ShaderErrors& errors)
{
    ParseContext& context = GetParseContext();
    context.errors = &errors;
    std::vector<ShadelineToken> tokens;
    {
        ScopedTokenStrings strings;
        BeginScan(text, length);
        for (;;)
        {
            const int code = ScanToken();
            ShadelineToken token;
            token.code = code;
            const char* name = GetTokenName(code);
            // Codes without a grammar name are shown as the character itself, in single quotes.
            token.name = name ? name : FormatString("'%c'", (char)code);
            // Has to happen before the next ScanToken, which sets the shared token value again.
            token.value = DescribeTokenValue(code);
            token.line = LineNumber;
            tokens.push_back(std::move(token));
            // Tested after the push, so the list ends with the end token, code 0, and is not empty
            // even for an empty text.
            if (code == 0)
                break;
        }
        EndScan();
    }
    context.errors = nullptr;
    return tokens;
}

size_t CountShadelineTokens(const char* text, size_t length, ShaderErrors& errors)
{
    ParseContext& context = GetParseContext();
    context.errors = &errors;
    size_t count = 0;
    {
        ScopedTokenStrings strings;
        BeginScan(text, length);
        // The end token is not counted, so the result is one less than the size of the list from
        // ScanShadelineTokens for the same text.
        for (int code = ScanToken(); code != 0; code = ScanToken())
        {
            ReleaseTokenValue(code);
            ++count;
        }
        EndScan();
    }
    context.errors = nullptr;
    return count;
}
} // namespace Shadeline
