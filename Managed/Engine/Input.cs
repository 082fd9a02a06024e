using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Keys, mouse buttons (emulated from touches on a touch screen), virtual axes, touches,
// acceleration and text input, as the current frame sees them.
public static class Input
{
    // Held, including the frame it went down. KeyCode.None is never held; codes outside the
    // enumeration throw VornaException "Invalid KeyCode enum.".
    public static bool GetKey(KeyCode key)
    {
        return GetKeyInt((int)key);
    }

    public static bool GetKeyDown(KeyCode key)
    {
        return GetKeyDownInt((int)key);
    }

    public static bool GetKeyUp(KeyCode key)
    {
        return GetKeyUpInt((int)key);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool GetKeyInt(int key);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool GetKeyUpInt(int key);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern bool GetKeyDownInt(int key);

    // Of the axes with this name, the value of largest magnitude (the first on a tie); 0 when
    // no axis has the name.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern float GetAxis(string axisName);

    // Button 0 is the primary button, which the first touch also presses.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool GetMouseButton(int button);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool GetMouseButtonDown(int button);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool GetMouseButtonUp(int button);

    // What a pointer pass reads of the frame, in one engine call: the touch count, one mouse
    // button's states (false for a button outside the table) and the mouse position.
    internal struct PointerFrame
    {
        public int touchCount;
        // Written by the engine.
#pragma warning disable 649
        int m_Buttons;
#pragma warning restore 649
        public Vector2 mousePosition;

        public bool buttonHeld
        {
            get {
                return (m_Buttons & 1) != 0;
            }
        }
        public bool buttonDown
        {
            get {
                return (m_Buttons & 2) != 0;
            }
        }
        public bool buttonUp
        {
            get {
                return (m_Buttons & 4) != 0;
            }
        }
    }

    internal static PointerFrame GetPointerFrame(int button)
    {
        PointerFrame frame;
        INTERNAL_GetPointerFrame(button, out frame);
        return frame;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_GetPointerFrame(int button, out PointerFrame frame);

    // Screen pixels, z = 0.
    public static extern Vector3 mousePosition
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Characters typed this frame.
    public static extern string inputString
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // The latest accelerometer sample, in units of gravity.
    public static extern Vector3 acceleration
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Throws VornaException "Index out of bounds." for an index outside [0, touchCount).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Touch GetTouch(int index);

    public static extern int touchCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public static extern bool multiTouchEnabled
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Every current touch, in touch order. The touches change only between frames.
    public static Touch[] touches
    {
        get {
            int count = touchCount;
            Touch[] all = new Touch[count];
            for (int i = 0; i < count; i++)
                all[i] = GetTouch(i);
            return all;
        }
    }

    // Text the input method is composing.
    public static extern string compositionString
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Where the input method shows its candidates.
    public static Vector2 compositionCursorPos
    {
        set {
            INTERNAL_set_compositionCursorPos(ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern void
    INTERNAL_set_compositionCursorPos(ref Vector2 value);
}
}
