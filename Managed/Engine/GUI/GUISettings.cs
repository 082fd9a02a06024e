using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A skin's text-editing settings: selection by clicks, the cursor's colour and flash period, the
// selection colour.
[Serializable]
public sealed class GUISettings
{
    [SerializeField]
    bool m_SelectWordOnDoubleClick = true;
    [SerializeField]
    bool m_SelectLineOnTripleClick = true;
    [SerializeField]
    Color m_CursorColor = new Color(1f, 1f, 1f, 1f);
    [SerializeField]
    float m_CursorFlashSpeed = -1f;
    [SerializeField]
    Color m_SelectionColor = new Color(0.5f, 0.5f, 1f, 1f);

    public bool doubleClickSelectsWord
    {
        get {
            return m_SelectWordOnDoubleClick;
        }
        set {
            m_SelectWordOnDoubleClick = value;
        }
    }

    public bool tripleClickSelectsLine
    {
        get {
            return m_SelectLineOnTripleClick;
        }
        set {
            m_SelectLineOnTripleClick = value;
        }
    }

    public Color cursorColor
    {
        get {
            return m_CursorColor;
        }
        set {
            m_CursorColor = value;
        }
    }

    // Negative (or not a number): the platform's period.
    public float cursorFlashSpeed
    {
        get {
            return m_CursorFlashSpeed >= 0f ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed();
        }
        set {
            m_CursorFlashSpeed = value;
        }
    }

    public Color selectionColor
    {
        get {
            return m_SelectionColor;
        }
        set {
            m_SelectionColor = value;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)] static extern float Internal_GetCursorFlashSpeed();
}
}
