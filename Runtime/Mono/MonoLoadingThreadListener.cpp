#include "Runtime/Mono/MonoLoadingThreadListener.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/Objects/LoadingThreadListener.h"

namespace
{
class MonoLoadingThreadListener : public ILoadingThreadListener
{
  public:
    void LoadingThreadStarted() override
    {
        if (IsScriptingRuntimeRunning())
            m_Attached = AttachCurrentThreadToScripting(GetScriptingRootDomain()) != 0;
    }
    void LoadingThreadStopping() override
    {
        if (m_Attached)
            DetachCurrentThreadFromScripting();
        m_Attached = false;
    }

  private:
    // One loading thread at a time; only it reads and writes this.
    bool m_Attached = false;
};

MonoLoadingThreadListener s_MonoLoadingThreadListener;
} // namespace

void ProvideMonoLoadingThreadListener(ModuleInstaller& installer)
{
    installer.Provide(&SetLoadingThreadListener,
                      static_cast<ILoadingThreadListener*>(&s_MonoLoadingThreadListener));
}
