using System.Collections.Generic;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A modular particle effect. Play and Stop act on the system and, unless told otherwise, on the
// systems below it: each child that has one, and that child's own, depth first; a child
// without a system hides everything under it.
public sealed class ParticleSystem : Component
{
    public extern bool isPlaying
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool enableEmission
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Internal_Play();

    // Drops every particle; a stopped system stops playing.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Clear();

    // Fast-forwards by t seconds (from the beginning when restart is set) and pauses.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Simulate(float t, bool restart);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Internal_Stop();

    // count particles at once, born as a burst is; a system that is not playing plays them out.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void Emit(int count);

    public void Play()
    {
        Play(true);
    }

    public void Play(bool withChildren)
    {
        if (!withChildren)
        {
            Internal_Play();
            return;
        }
        foreach (ParticleSystem system in GetParticleSystems(this))
            system.Internal_Play();
    }

    public void Stop()
    {
        Stop(true);
    }

    public void Stop(bool withChildren)
    {
        if (!withChildren)
        {
            Internal_Stop();
            return;
        }
        foreach (ParticleSystem system in GetParticleSystems(this))
            system.Internal_Stop();
    }

    // The root first, then its descendants in pre-order; null for a destroyed root.
    public static ParticleSystem[] GetParticleSystems(ParticleSystem root)
    {
        if (!Exists(root))
            return null;
        List<ParticleSystem> systems = new List<ParticleSystem>();
        systems.Add(root);
        GetDirectParticleSystemChildrenRecursive(root.transform, systems);
        return systems.ToArray();
    }

    public static void GetDirectParticleSystemChildrenRecursive(Transform parent,
                                                                List<ParticleSystem> systems)
    {
        foreach (Transform child in parent)
        {
            ParticleSystem system = child.gameObject.GetComponent<ParticleSystem>();
            if (system != null)
            {
                systems.Add(system);
                GetDirectParticleSystemChildrenRecursive(child, systems);
            }
        }
    }
}
}
