#pragma once
// What a native rendering plug-in follows of the main display's life: the surface once it
// exists, each remake of it, orientation changes, every resolved frame and the application's
// activity. Every message is optional (does nothing unless overridden). Main thread.
#include <vector>

struct VornaRenderingSurface;

// The surface about to be made, as the application controller asks for it.
struct RenderingSurfaceParams
{
    int msaaSampleCount = 0;
    int renderW = 0;
    int renderH = 0;
    bool use32bitColor = true;
    bool use24bitDepth = true;
    // Never here: the host has no pixel-buffer targets.
    bool useCVTextureCache = false;
};

class RenderPluginDelegate
{
  public:
    RenderPluginDelegate() = default;
    RenderPluginDelegate(const RenderPluginDelegate&) = delete;
    RenderPluginDelegate& operator=(const RenderPluginDelegate&) = delete;
    // Leaves the life-cycle notifications it followed.
    virtual ~RenderPluginDelegate();

    // Keeps the surface and follows the life cycle (didBecomeActive, willResignActive and
    // willTerminate reach the matching messages below).
    virtual void MainDisplayInited(VornaRenderingSurface* surface);
    virtual void OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams&) {}
    virtual void OnAfterMainDisplaySurfaceRecreate() {}
    virtual void OnOrientationChange(int /*orientation*/) {}
    virtual void OnFrameResolved() {}
    virtual void OnDidBecomeActive() {}
    virtual void OnWillResignActive() {}
    virtual void OnDidReceiveMemoryWarning() {}
    virtual void OnWillTerminate() {}

    VornaRenderingSurface* mainDisplaySurface = nullptr;

  private:
    std::vector<int> m_LifeCycleTokens;
};

// Several plug-ins behind one delegate: each message goes, after the array's own handling, to
// every delegate of the array in order; each element follows the life cycle itself from its
// MainDisplayInited. The array does not own them.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
  public:
    void MainDisplayInited(VornaRenderingSurface* surface) override;
    void OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams& params) override;
    void OnAfterMainDisplaySurfaceRecreate() override;
    void OnOrientationChange(int orientation) override;
    void OnFrameResolved() override;
    void OnDidBecomeActive() override;
    void OnWillResignActive() override;
    void OnDidReceiveMemoryWarning() override;
    void OnWillTerminate() override;

    // Calls the message on every element of the array.
    template <typename Message, typename... Arguments>
    void CallSelectorOnArray(Message message, const Arguments&... arguments)
    {
        for (RenderPluginDelegate* element : delegateArray)
            if (element)
                (element->*message)(arguments...);
    }

    std::vector<RenderPluginDelegate*> delegateArray;
};
