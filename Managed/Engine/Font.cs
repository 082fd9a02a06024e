using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A font asset: a static font answers from its character table, a dynamic one renders the
// characters it is asked for into its texture (and tells scripts when it had to rebuild it).
public sealed class Font : Object
{
    public delegate void FontTextureRebuildCallback();

    FontTextureRebuildCallback m_FontTextureRebuildCallback;

    public Font()
    {
        Internal_CreateFont(this, null);
    }

    public Font(string name)
    {
        Internal_CreateFont(this, name);
    }

    public event FontTextureRebuildCallback glyphTextureRebuilt
    {
        add
        {
            m_FontTextureRebuildCallback =
                (FontTextureRebuildCallback)Delegate.Combine(m_FontTextureRebuildCallback, value);
        }
        remove
        {
            m_FontTextureRebuildCallback =
                (FontTextureRebuildCallback)Delegate.Remove(m_FontTextureRebuildCallback, value);
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateFont(Font self, string name);

    // The material text in this font draws with by default; null when it has none.
    public extern Material material
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool HasCharacter(char c);

    public extern string[] fontNames
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern CharacterInfo[] characterInfo
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void RequestCharactersInTexture(string characters, int size, FontStyle style);

    public void RequestCharactersInTexture(string characters, int size)
    {
        RequestCharactersInTexture(characters, size, FontStyle.Normal);
    }

    public void RequestCharactersInTexture(string characters)
    {
        RequestCharactersInTexture(characters, 0, FontStyle.Normal);
    }

    // Called by the engine after the font rebuilt its texture.
    void InvokeFontTextureRebuildCallback_Internal()
    {
        if (m_FontTextureRebuildCallback != null)
            m_FontTextureRebuildCallback();
    }

    public FontTextureRebuildCallback glyphTextureRebuildHandler
    {
        get {
            return m_FontTextureRebuildCallback;
        }
        set {
            m_FontTextureRebuildCallback = value;
        }
    }

    // Four vertices per character and one spare quad.
    public static int GetVertexCapacity(string str)
    {
        return str.Length * 4 + 4;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool GetCharacterInfo(char ch, out CharacterInfo info, int size, FontStyle style);

    public bool GetCharacterInfo(char ch, out CharacterInfo info, int size)
    {
        return GetCharacterInfo(ch, out info, size, FontStyle.Normal);
    }

    public bool GetCharacterInfo(char ch, out CharacterInfo info)
    {
        return GetCharacterInfo(ch, out info, 0, FontStyle.Normal);
    }

    public extern bool dynamic
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
