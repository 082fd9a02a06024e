#include "Classes/PluginBase/RenderPluginDelegate.h"

#include "Classes/PluginBase/LifeCycleListener.h"
#include "Platform/Host/HostNotificationCenter.h"

RenderPluginDelegate::~RenderPluginDelegate()
{
    for (int token : m_LifeCycleTokens)
        GetHostNotificationCenter().RemoveObserver(token);
}

void RenderPluginDelegate::MainDisplayInited(VornaRenderingSurface* surface)
{
    mainDisplaySurface = surface;
    // A second display start follows the life cycle once still.
    for (int token : m_LifeCycleTokens)
        GetHostNotificationCenter().RemoveObserver(token);
    LifeCycleListener listener;
    listener.didBecomeActive = [this] { OnDidBecomeActive(); };
    listener.willResignActive = [this] { OnWillResignActive(); };
    listener.willTerminate = [this] { OnWillTerminate(); };
    m_LifeCycleTokens = RegisterLifeCycleListener(listener);
}

void RenderPluginArrayDelegate::MainDisplayInited(VornaRenderingSurface* surface)
{
    // Each element follows the life cycle itself; the array following it too would hand every
    // element each message twice.
    mainDisplaySurface = surface;
    CallSelectorOnArray(&RenderPluginDelegate::MainDisplayInited, surface);
}

void RenderPluginArrayDelegate::OnBeforeMainDisplaySurfaceRecreate(const RenderingSurfaceParams& params)
{
    CallSelectorOnArray(&RenderPluginDelegate::OnBeforeMainDisplaySurfaceRecreate, params);
}

void RenderPluginArrayDelegate::OnAfterMainDisplaySurfaceRecreate()
{
    CallSelectorOnArray(&RenderPluginDelegate::OnAfterMainDisplaySurfaceRecreate);
}

void RenderPluginArrayDelegate::OnOrientationChange(int orientation)
{
    CallSelectorOnArray(&RenderPluginDelegate::OnOrientationChange, orientation);
}

void RenderPluginArrayDelegate::OnFrameResolved()
{
    CallSelectorOnArray(&RenderPluginDelegate::OnFrameResolved);
}

void RenderPluginArrayDelegate::OnDidBecomeActive()
{
    CallSelectorOnArray(&RenderPluginDelegate::OnDidBecomeActive);
}

void RenderPluginArrayDelegate::OnWillResignActive()
{
    CallSelectorOnArray(&RenderPluginDelegate::OnWillResignActive);
}

void RenderPluginArrayDelegate::OnDidReceiveMemoryWarning()
{
    CallSelectorOnArray(&RenderPluginDelegate::OnDidReceiveMemoryWarning);
}

void RenderPluginArrayDelegate::OnWillTerminate()
{
    CallSelectorOnArray(&RenderPluginDelegate::OnWillTerminate);
}
