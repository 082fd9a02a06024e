#pragma once

// A text record of what the render loops draw, for tools and tests: while a trace is open every
// camera, clear, skybox and draw adds one line. Main thread only.

#include <string>

// Lines go to 'out' until EndRenderLoopTrace; null ends it too.
void BeginRenderLoopTrace(std::string* out);
void EndRenderLoopTrace();
bool IsRenderLoopTracing();
void TraceRenderLoopLine(const std::string& line);
// "draw queue=2000 mode=FORWARDBASE sub=0 pass=0 batch=3 object=Cube material=Checker"
void TraceRenderLoopDraw(int queue, int lightMode, int subShader, int pass, int batch, const char* object,
                         const char* material);
