/*
 * Appends lines to a string the caller owns, through one file-level pointer that is also the
 * on/off switch: while it is null, both trace calls return at once. Only the pointer is kept, so
 * the string must live until the trace ends.
 */
#include "Runtime/Camera/RenderLoopTrace.h"

#include "Runtime/Shaders/Pass.h"

#include <cstdio>

namespace
{
std::string* s_RenderLoopTraceOut = nullptr;
} // namespace

void BeginRenderLoopTrace(std::string* out)
{
    s_RenderLoopTraceOut = out;
}

void EndRenderLoopTrace()
{
    s_RenderLoopTraceOut = nullptr;
}

bool IsRenderLoopTracing()
{
    return s_RenderLoopTraceOut != nullptr;
}

void TraceRenderLoopLine(const std::string& line)
{
    if (s_RenderLoopTraceOut == nullptr)
        return;
    s_RenderLoopTraceOut->append(line);
    s_RenderLoopTraceOut->push_back('\n');
}

void TraceRenderLoopDraw(int queue, int lightMode, int subShader, int pass, int batch, const char* object,
                         const char* material)
{
    if (s_RenderLoopTraceOut == nullptr)
        return;
    const char* mode = Shadeline::GetLightModeName(lightMode);
    // Only the numbers and the mode go through the fixed buffer, which snprintf cannot overrun;
    // object and material names are appended straight to the string, so their length is not
    // limited.
    char text[160];
    std::snprintf(text, sizeof(text), "draw queue=%d mode=%s sub=%d pass=%d batch=%d object=", queue,
                  mode != nullptr ? mode : "?", subShader, pass, batch);
    s_RenderLoopTraceOut->append(text);
    s_RenderLoopTraceOut->append(object != nullptr ? object : "");
    s_RenderLoopTraceOut->append(" material=");
    s_RenderLoopTraceOut->append(material != nullptr ? material : "");
    s_RenderLoopTraceOut->push_back('\n');
}
