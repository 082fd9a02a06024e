using System;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Objects of the resource folders built into the player.
public sealed class Resources
{
    // The first object stored under the path that is of the type, or such a component of a game
    // object stored there; null when there is none. A null type raises NullReferenceException.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object Load(string path, Type systemTypeInstance);

    public static Object Load(string path)
    {
        return Load(path, typeof(Object));
    }

    // Every loaded object of the type, assets and objects on inactive game objects included; null
    // (with an error logged) for a type that is no engine object.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Object[] FindObjectsOfTypeAll(Type type);

    // Deletes the asset now; game objects and components are refused, null does nothing.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void UnloadAsset(Object assetToUnload);

    // Unloads every asset nothing references any more.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern AsyncOperation UnloadUnusedAssets();
}
}
