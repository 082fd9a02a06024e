/*
 * Holds the process-wide scripting object host and the null form, whose handles are plain numbers
 * from an atomic counter tied to no wrapper.
 */
#include "Runtime/Objects/ScriptingObjectHost.h"

#include "Runtime/Core/Seam.h"

#include <atomic>

namespace
{
class NullScriptingObjectHost final : public IScriptingObjectHost
{
  public:
    uint32_t NewGCHandle(ScriptingObjectPtr) override
    {
        uint32_t handle = m_Next.fetch_add(1, std::memory_order_relaxed);
        // After handle 4294967295 the counter wraps and yields 0, which must not be handed out;
        // the second fetch then gives 1.
        return handle != 0 ? handle : m_Next.fetch_add(1, std::memory_order_relaxed);
    }
    void FreeGCHandle(uint32_t) override {}
    void SetWrapperNativePointer(ScriptingObjectPtr, Object*) override {}
    std::string GetScriptClassName(const Object&) override { return std::string(); }
    std::string GetScriptFullClassName(const Object&) override { return std::string(); }

  private:
    std::atomic<uint32_t> m_Next{1};
};

constinit Seam<IScriptingObjectHost, NullScriptingObjectHost> s_ScriptingObjectHostSeam;
} // namespace

IScriptingObjectHost& GetScriptingObjectHost()
{
    return s_ScriptingObjectHostSeam.Get();
}

IScriptingObjectHost* SetScriptingObjectHost(IScriptingObjectHost* host)
{
    return s_ScriptingObjectHostSeam.Set(host);
}
