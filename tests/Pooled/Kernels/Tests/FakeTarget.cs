using System.Collections.Generic;
using Orvo;
using VornaEngine;

namespace VornaScript.PooledTests
{
// Records what effect jobs do to a framework object; SetUVTransform hands the vector back as it
// came (the wrap is the object's, tested on its own).
public class FakeTarget : IOrvoEffectTarget
{
    public Vector4 uvTransform;
    public List<Vector4> uvTransforms = new List<Vector4>();
    public bool uvOffsetOnly;
    public List<int> uvSetsShown = new List<int>();
    public Vector2 tiling;
    public float fade = float.NaN;
    public float pulse = float.NaN;
    public List<float> fades = new List<float>();
    public float[] floatSlots = new float[4];
    public Vector4[] vectorSlots = new Vector4[4];
    public Vector4 color;
    public Vector4 secondTint;
    public bool rendererOn;
    public bool active = true;
    public int pushes;

    public Vector4 SetUVTransform(Vector4 v, bool offsetOnly)
    {
        uvTransform = v;
        uvTransforms.Add(v);
        uvOffsetOnly = offsetOnly;
        return v;
    }

    public void SetUVSet(int index)
    {
        uvSetsShown.Add(index);
    }

    public void SetTiling(float x, float y)
    {
        tiling = new Vector2(x, y);
    }

    public void SetFade(float v)
    {
        fade = v;
        fades.Add(v);
    }

    public void SetPulse(float v)
    {
        pulse = v;
    }

    public void SetFloatSlot(int index, float v)
    {
        floatSlots[index] = v;
    }

    public void SetVectorSlotFromWorld(float x, float y, float z, int index)
    {
        vectorSlots[index] = new Vector4(x, y, z, 1f);
    }

    public void ClearVectorSlot(int index)
    {
        vectorSlots[index] = new Vector4(0f, 0f, 0f, 0f);
    }

    public void SetColorVector(float r, float g, float b, float a)
    {
        color = new Vector4(r, g, b, a);
    }

    public void SetSecondTint(float x, float y, float z, float w)
    {
        secondTint = new Vector4(x, y, z, w);
    }

    public void SetRendererEnabled(bool enabled, bool recursive)
    {
        rendererOn = enabled;
    }

    public void SetActive(bool value)
    {
        active = value;
    }

    public void ApplyPropertyBlock()
    {
        ++pushes;
    }

    public bool IsDirty { get; set; }
    IOrvoEffectTarget IOrvoEffectTarget.NextDirty { get; set; }
}

// A stand-in for a shaken transform.
public class FakePosition : IOrvoPositionTarget
{
    public Vector3 position { get; set; }
}
}
