#pragma once

// The process-wide state of the one Shadeline parse in progress, shared by the scanner, the
// grammar and the parse entry (ShadelineParser.cpp): the parse result being filled, the message
// list, the device type whose sub-programs are kept, the token-string allocator, the scope stack
// of pass state records, the six program slots, the skip flag of the open sub-program and the
// line counter. One parse at a time, main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstddef>
#include <deque>
#include <string>

class ShaderErrors;
class StackAllocator;

namespace Shadeline
{
struct PassStateRecord;
class ParserShader;
class ParserProgram;

struct ParseContext
{
    ParserShader* shader = nullptr;
    ShaderErrors* errors = nullptr;
    int deviceType = kGfxRendererNull;
    StackAllocator* strings = nullptr;
    // Front is the root (shader scope); back is the top.
    std::deque<PassStateRecord*> stateStack;
    ParserProgram* programSlots[kShaderTypeCount] = {};
    bool skipSubProgram = false;
    int passCount = 0;
};

// The most passes one shader may hold, over all its sub-shaders; each pass costs a state record
// and its programs, so a text of thousands of passes would take gigabytes.
constexpr int kMaxShaderPasses = 256;
// Counts one more pass of the shader; false, with a parse error, past kMaxShaderPasses.
bool CountShaderPass();

ParseContext& GetParseContext();
// The name of the shader parsed last; it stays after the parse for the build's messages.
std::string& GetCurrentShaderNameStorage();

// The scanner's line counter, 1 when scanning begins.
extern int LineNumber;

// Scanner (ShadelineScanner.l). BeginScan copies the text with two zero bytes appended.
void BeginScan(const char* text, size_t length);
// The next token code (0 at the end); sets the grammar's token value.
int ScanToken();
void EndScan();
// "Parse error: <message>" as an error at the current line.
void ReportParseError(const char* message);

// Grammar (ShadelineGrammar.y): 0 accepted, 1 syntax error, 2 stack exhausted.
int Parse();
// The grammar's name of a token code ("SUBSHADER", "'{'", "$end").
const char* GetTokenName(int token);

// Scope stack: PushState pushes a copy of the top record, PopState deletes the top record.
void PushState();
void PopState();
PassStateRecord& TopState();
// The record below the top.
PassStateRecord& EnclosingState();
// Deletes the programs in the slots and clears them.
void ClearProgramSlots();

// Token strings: copies in the parse's temporary allocator, returned when consumed.
char* CopyTokenText(const char* text, size_t length);
void FreeTokenText(char* text);
// The text as a string, freeing the token copy.
std::string TakeTokenText(char* text);
} // namespace Shadeline
