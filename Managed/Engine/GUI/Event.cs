using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace VornaEngine
{
// One immediate-mode GUI event: a handle on the native event record (m_Ptr), whose fields every
// property reads and writes, so all holders of the event see a change at once. The GUI hands each
// event to OnGUI through the master event, which `current` returns. The type read through `type`
// is filtered by the GUI state (disabled GUI, mouse outside the clip, hot control).
[StructLayout(LayoutKind.Sequential)]
public sealed class Event
{
#pragma warning disable 414
    internal IntPtr m_Ptr;
#pragma warning restore 414
    // An event made on a record it was handed does not own (and never frees) it.
    readonly bool m_OwnsRecord;

    static Event s_Current;
    static Event s_MasterEvent;
    static Dictionary<string, int> s_KeyNames;
    static Dictionary<string, KeyCode> s_KeyCodeNames;

    public Event()
    {
        Init();
        m_OwnsRecord = true;
    }

    public Event(Event other)
    {
        if (other == null)
            throw new ArgumentException(GUINames.CopyOfNullEvent);
        InitCopy(other);
        m_OwnsRecord = true;
    }

    internal Event(IntPtr ptr)
    {
        InitPtr(ptr);
    }

    ~Event()
    {
        // The master event lives for the process, and the GUI state points at the current one.
        if (m_OwnsRecord && !ReferenceEquals(this, s_MasterEvent) && !ReferenceEquals(this, s_Current))
            Cleanup();
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Init();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Cleanup();

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void InitCopy(Event other);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void InitPtr(IntPtr ptr);

    public extern EventType rawType
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern EventType type
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern EventType GetTypeForControl(int controlID);

    public Vector2 mousePosition
    {
        get {
            Vector2 value;
            Internal_GetMousePosition(out value);
            return value;
        }
        set {
            INTERNAL_CALL_Internal_SetMousePosition(this, ref value);
        }
    }

    public Vector2 delta
    {
        get {
            Vector2 value;
            Internal_GetMouseDelta(out value);
            return value;
        }
        set {
            INTERNAL_CALL_Internal_SetMouseDelta(this, ref value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] extern void Internal_GetMousePosition(out Vector2 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_SetMousePosition(Event self, ref Vector2 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void Internal_GetMouseDelta(out Vector2 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_Internal_SetMouseDelta(Event self, ref Vector2 value);

    public extern int button
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern EventModifiers modifiers
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern float pressure
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern int clickCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern char character
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern string commandName
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern KeyCode keyCode
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public bool shift
    {
        get {
            return HasModifier(EventModifiers.Shift);
        }
        set {
            SetModifier(EventModifiers.Shift, value);
        }
    }

    public bool control
    {
        get {
            return HasModifier(EventModifiers.Control);
        }
        set {
            SetModifier(EventModifiers.Control, value);
        }
    }

    public bool alt
    {
        get {
            return HasModifier(EventModifiers.Alt);
        }
        set {
            SetModifier(EventModifiers.Alt, value);
        }
    }

    public bool command
    {
        get {
            return HasModifier(EventModifiers.Command);
        }
        set {
            SetModifier(EventModifiers.Command, value);
        }
    }

    public bool numeric
    {
        get {
            return HasModifier(EventModifiers.Numeric);
        }
        set {
            SetModifier(EventModifiers.Numeric, value);
        }
    }

    public bool capsLock
    {
        get {
            return HasModifier(EventModifiers.CapsLock);
        }
        set {
            SetModifier(EventModifiers.CapsLock, value);
        }
    }

    public bool functionKey
    {
        get {
            return HasModifier(EventModifiers.FunctionKey);
        }
    }

    bool HasModifier(EventModifiers bit)
    {
        return (modifiers & bit) != 0;
    }

    void SetModifier(EventModifiers bit, bool on)
    {
        EventModifiers value = modifiers;
        modifiers = on ? value | bit : value & ~bit;
    }

    public bool isKey
    {
        get {
            EventType t = type;
            return t == EventType.KeyDown || t == EventType.KeyUp;
        }
    }

    public bool isMouse
    {
        get {
            EventType t = type;
            return t == EventType.MouseDown || t == EventType.MouseUp || t == EventType.MouseMove ||
                   t == EventType.MouseDrag;
        }
    }

    // Touch events have no ray: a fixed one, whatever is assigned.
    public Ray mouseRay
    {
        get {
            return new Ray(new Vector3(0f, 1f, 0f), new Vector3(0f, 1f, 0f));
        }
        set {
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Use();

    // Null before any event was made current; setting null selects the master event.
    public static Event current
    {
        get {
            return s_Current;
        }
        set {
            s_Current = value != null ? value : s_MasterEvent;
            Internal_SetNativeEvent(s_Current != null ? s_Current.m_Ptr : IntPtr.Zero);
        }
    }

    // The native GUI calls this before every event it dispatches, then writes the event into the
    // master event's record.
    static void Internal_MakeMasterEventCurrent()
    {
        if (s_MasterEvent == null)
            s_MasterEvent = new Event();
        s_Current = s_MasterEvent;
        Internal_SetNativeEvent(s_MasterEvent.m_Ptr);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_SetNativeEvent(IntPtr ptr);

    // Moves the oldest queued input event into outEvent; false (outEvent untouched) when none is
    // queued.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern bool PopEvent(Event outEvent);

    // A KeyDown event from a description: the prefixes & (Alt), ^ (Control), % (Command) and
    // # (Shift), then a key name (GUINames.KeyNames), a single character or a KeyCode name.
    public static Event KeyboardEvent(string key)
    {
        Event evt = new Event();
        evt.type = EventType.KeyDown;
        if (string.IsNullOrEmpty(key))
            return evt;
        int start = 0;
        bool prefixes = true;
        while (prefixes && start < key.Length)
        {
            switch (key[start])
            {
            case '&':
                evt.modifiers |= EventModifiers.Alt;
                ++start;
                break;
            case '^':
                evt.modifiers |= EventModifiers.Control;
                ++start;
                break;
            case '%':
                evt.modifiers |= EventModifiers.Command;
                ++start;
                break;
            case '#':
                evt.modifiers |= EventModifiers.Shift;
                ++start;
                break;
            default:
                prefixes = false;
                break;
            }
        }
        string name = key.Substring(start).ToLowerInvariant();
        if (s_KeyNames == null)
            s_KeyNames = GUINames.BuildKeyNameTable();
        int entry;
        if (s_KeyNames.TryGetValue(name, out entry))
        {
            ApplyKeyEntry(evt, entry);
            return evt;
        }
        if (name.Length == 1)
        {
            evt.character = name[0];
            evt.keyCode = (KeyCode)name[0];
            if (evt.modifiers != EventModifiers.None)
                evt.character = '\0';
            return evt;
        }
        KeyCode code;
        if (KeyCodeNames().TryGetValue(name, out code))
            evt.keyCode = code;
        else
            Debug.LogError(string.Format(GUINames.UnknownKeyDescription, key));
        return evt;
    }

    static Dictionary<string, KeyCode> KeyCodeNames()
    {
        if (s_KeyCodeNames == null)
        {
            var names = new Dictionary<string, KeyCode>(StringComparer.OrdinalIgnoreCase);
            foreach (KeyCode code in Enum.GetValues(typeof(KeyCode)))
                names[code.ToString()] = code;
            s_KeyCodeNames = names;
        }
        return s_KeyCodeNames;
    }

    static void ApplyKeyEntry(Event evt, int entry)
    {
        if (entry <= 9)
        {
            evt.character = (char)('0' + entry);
            evt.keyCode = (KeyCode)(256 + entry);
            return;
        }
        if (entry >= 31 && entry <= 45)
        {
            evt.keyCode = (KeyCode)(282 + entry - 31);
            evt.modifiers |= EventModifiers.FunctionKey;
            return;
        }
        switch (entry)
        {
        case 10:
            SetKey(evt, '.', 266);
            break;
        case 11:
            SetKey(evt, '/', 267);
            break;
        case 12:
            SetKey(evt, '-', 269);
            break;
        case 13:
            SetKey(evt, '+', 270);
            break;
        case 14:
        case 15:
            SetKey(evt, '=', 272);
            break;
        case 16:
            SetKey(evt, '\n', 271);
            break;
        case 17:
            SetFunctionKey(evt, 273);
            break;
        case 18:
            SetFunctionKey(evt, 274);
            break;
        case 19:
            SetFunctionKey(evt, 276);
            break;
        case 20:
            SetFunctionKey(evt, 275);
            break;
        case 21:
            SetFunctionKey(evt, 277);
            break;
        case 22:
            SetFunctionKey(evt, 278);
            break;
        case 23:
            SetFunctionKey(evt, 279);
            break;
        case 24:
        case 27:
            SetFunctionKey(evt, 281);
            break;
        case 25:
        case 26:
            SetFunctionKey(evt, 280);
            break;
        case 28:
            SetFunctionKey(evt, 8);
            break;
        case 29:
            SetFunctionKey(evt, 127);
            break;
        case 30:
            evt.keyCode = KeyCode.Tab;
            break;
        case 46:
            evt.keyCode = KeyCode.Escape;
            break;
        case 47:
            SetKey(evt, '\n', 13);
            evt.modifiers &= ~EventModifiers.FunctionKey;
            break;
        case 48:
            SetKey(evt, ' ', 32);
            evt.modifiers &= ~EventModifiers.FunctionKey;
            break;
        }
    }

    static void SetKey(Event evt, char character, int code)
    {
        evt.character = character;
        evt.keyCode = (KeyCode)code;
    }

    static void SetFunctionKey(Event evt, int code)
    {
        evt.keyCode = (KeyCode)code;
        evt.modifiers |= EventModifiers.FunctionKey;
    }

    // Key events are equal by key code and modifiers, mouse events by position and modifiers; two
    // distinct events of any other kind never are. Both use the filtered type.
    public override bool Equals(object obj)
    {
        if (obj == null)
            return false;
        if (ReferenceEquals(this, obj))
            return true;
        Event other = obj as Event;
        if (other == null)
            return false;
        if (type != other.type || modifiers != other.modifiers)
            return false;
        if (isKey)
            return keyCode == other.keyCode;
        if (isMouse)
            return mousePosition == other.mousePosition;
        return false;
    }

    public override int GetHashCode()
    {
        int hash = 1;
        if (isKey)
            hash = (ushort)keyCode;
        if (isMouse)
            hash = mousePosition.GetHashCode();
        return hash * 37 | (int)modifiers;
    }

    public override string ToString()
    {
        if (isKey)
        {
            if (character == '\0')
                return string.Format(GUINames.KeyEventFormat, type, modifiers, keyCode);
            return string.Format(GUINames.CharacterEventFormat, type, (int)character, modifiers, keyCode);
        }
        if (isMouse)
            return string.Format(GUINames.MouseEventFormat, type, mousePosition, modifiers);
        EventType t = type;
        if (t == EventType.CommandCheck || t == EventType.CommandRun)
            return string.Format(GUINames.CommandEventFormat, t, commandName);
        return string.Format(GUINames.PlainEventFormat, t);
    }
}
}
