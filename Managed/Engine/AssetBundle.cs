using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Assets that came as a web-stream file, downloaded (WWW.assetBundle) or held in memory
// (CreateFromMemory), found by the names they were packed under. The bundle's files stay
// registered until Unload.
public sealed class AssetBundle : Object
{
    // Starts unpacking a web-stream file; the request is done (a coroutine may yield it) once the
    // bundle is made, or when it could not be (the reason is logged, and its assetBundle is null).
    // A null array raises ArgumentNullException.
    public static AssetBundleCreateRequest CreateFromMemory(byte[] binary)
    {
        if (binary == null)
            throw new ArgumentNullException("binary");
        return INTERNAL_CreateFromMemory(binary);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern AssetBundleCreateRequest INTERNAL_CreateFromMemory(byte[] binary);

    // The asset the bundle names as its main one, or null.
    public extern Object mainAsset
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    // Whether an asset is stored under the name (compared in lower case).
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool Contains(string name);

    public Object Load(string name)
    {
        return Load(name, typeof(Object));
    }

    // The first asset stored under the name that is of the type, or such a component of a game
    // object stored there; null when there is none. A null type raises NullReferenceException.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Object Load(string name, Type type);

    // Lets the bundle's files go and destroys the bundle; with unloadAllLoadedObjects the assets
    // read from it go too, else they stay in memory on their own.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Unload(bool unloadAllLoadedObjects);
}
}
