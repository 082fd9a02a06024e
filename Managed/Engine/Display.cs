using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A screen the player can draw on. The shell rebuilds the list when screens come and go; until
// it does, the list holds one placeholder for the main screen.
public sealed class Display
{
    internal IntPtr nativeDisplay;

    public static Display[] displays { get; private set; } = new Display[] { new Display() };
    static Display _mainDisplay = displays[0];

    public delegate void DisplaysUpdatedDelegate();

    public static event DisplaysUpdatedDelegate onDisplaysUpdated = null;

    internal Display()
    {
        nativeDisplay = IntPtr.Zero;
    }

    internal Display(IntPtr nativeDisplay)
    {
        this.nativeDisplay = nativeDisplay;
    }

    public int renderingWidth
    {
        get {
            int width = 0, height = 0;
            GetRenderingExtImpl(nativeDisplay, out width, out height);
            return width;
        }
    }

    public int renderingHeight
    {
        get {
            int width = 0, height = 0;
            GetRenderingExtImpl(nativeDisplay, out width, out height);
            return height;
        }
    }

    public int systemWidth
    {
        get {
            int width = 0, height = 0;
            GetSystemExtImpl(nativeDisplay, out width, out height);
            return width;
        }
    }

    public int systemHeight
    {
        get {
            int width = 0, height = 0;
            GetSystemExtImpl(nativeDisplay, out width, out height);
            return height;
        }
    }

    public RenderBuffer colorBuffer
    {
        get {
            RenderBuffer color, depth;
            GetRenderingBuffersImpl(nativeDisplay, out color, out depth);
            return color;
        }
    }

    public RenderBuffer depthBuffer
    {
        get {
            RenderBuffer color, depth;
            GetRenderingBuffersImpl(nativeDisplay, out color, out depth);
            return depth;
        }
    }

    public void Activate()
    {
        ActivateDisplayImpl(nativeDisplay);
    }

    public void SetRenderingResolution(int width, int height)
    {
        SetRenderingResolutionImpl(nativeDisplay, width, height);
    }

    public static Display main
    {
        get {
            return _mainDisplay;
        }
    }

    // Called by the shell with the native handles of the screens there are now.
    static void RecreateDisplayList(IntPtr[] nativeDisplays)
    {
        displays = new Display[nativeDisplays.Length];
        for (int i = 0; i < nativeDisplays.Length; ++i)
            displays[i] = new Display(nativeDisplays[i]);
        _mainDisplay = displays[0];
    }

    static void FireDisplaysUpdated()
    {
        if (onDisplaysUpdated != null)
            onDisplaysUpdated();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void GetSystemExtImpl(IntPtr nativeDisplay, out int width, out int height);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void GetRenderingExtImpl(IntPtr nativeDisplay, out int width, out int height);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void GetRenderingBuffersImpl(IntPtr nativeDisplay, out RenderBuffer color,
                                               out RenderBuffer depth);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void SetRenderingResolutionImpl(IntPtr nativeDisplay, int width, int height);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern int ActivateDisplayImpl(IntPtr nativeDisplay);
}
}
