/*
 * Keeps one context slot per API version for the whole process, so benchmarks asking for the same
 * version share it.
 */
#include "BenchGLContext.h"

#include "Platform/Host/HostGLContext.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <memory>
#include <string>

HostGLContext* GetBenchGLContext(int api, int width, int height)
{
    struct Slot
    {
        std::unique_ptr<HostGLContext> context;
        bool tried = false;
    };
    static Slot slots[2];
    if (api < 2 || api > 3)
        return nullptr;
    Slot& slot = slots[api - 2];
    if (!slot.tried)
    {
        // Marked before the attempt, so a failure is not retried; only the first call's width and
        // height count.
        slot.tried = true;
        AttachCurrentThreadToMemoryManager();
        std::unique_ptr<HostGLContext> made = CreateSurfacelessGLContext();
        std::string error;
        if (made->Create(api, width, height, error))
            slot.context = std::move(made);
    }
    if (slot.context)
        slot.context->MakeCurrent();
    return slot.context.get();
}
