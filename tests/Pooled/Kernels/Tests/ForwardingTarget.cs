using Orvo;
using VornaEngine;

namespace VornaScript.PooledTests
{
// A framework object reached only through the target interface: a job on it takes the driver's
// interface path, which a job on the object itself skips.
public class ForwardingTarget : IOrvoEffectTarget
{
    readonly OrvoGameObject target;

    public ForwardingTarget(OrvoGameObject target)
    {
        this.target = target;
    }

    public Vector4 SetUVTransform(Vector4 v, bool offsetOnly)
    {
        return target.SetUVTransform(v, offsetOnly);
    }

    public void SetUVSet(int index)
    {
        target.SetUVSet(index);
    }

    public void SetTiling(float x, float y)
    {
        target.SetTiling(x, y);
    }

    public void SetFade(float v)
    {
        target.SetFade(v);
    }

    public void SetPulse(float v)
    {
        target.SetPulse(v);
    }

    public void SetFloatSlot(int index, float v)
    {
        target.SetFloatSlot(index, v);
    }

    public void SetVectorSlotFromWorld(float x, float y, float z, int index)
    {
        target.SetVectorSlotFromWorld(x, y, z, index);
    }

    public void ClearVectorSlot(int index)
    {
        target.ClearVectorSlot(index);
    }

    public void SetColorVector(float r, float g, float b, float a)
    {
        target.SetColorVector(r, g, b, a);
    }

    public void SetSecondTint(float x, float y, float z, float w)
    {
        target.SetSecondTint(x, y, z, w);
    }

    public void SetRendererEnabled(bool enabled, bool recursive)
    {
        target.SetRendererEnabled(enabled, recursive);
    }

    public void SetActive(bool active)
    {
        target.SetActive(active);
    }

    public void ApplyPropertyBlock()
    {
        target.ApplyPropertyBlock();
    }

    public bool IsDirty { get; set; }
    IOrvoEffectTarget IOrvoEffectTarget.NextDirty { get; set; }
}
}
