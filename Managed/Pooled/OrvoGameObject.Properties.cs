using System.Collections.Generic;
using System.Runtime.CompilerServices;
using VornaEngine;

namespace Orvo
{
// The framework object's shader properties: recorded from its materials at set-up, changed as
// plain numbers by the setters, and pushed to the renderer through the one property block all
// objects share (at most once a frame per object, by the effect driver).
public partial class OrvoGameObject
{
    // The list entry of that name, made when the material has the property and the list lacks it;
    // null when the material lacks it.
    public OrvoShaderProperty RecordProperty(Material material, string name)
    {
        if (material == null || !material.HasProperty(name))
            return null;
        if (shaderProperties == null)
            shaderProperties = new List<OrvoShaderProperty>(kShaderPropertyCapacity);
        for (int i = 0; i < shaderProperties.Count; ++i)
            if (shaderProperties[i].name == name)
                return shaderProperties[i];
        OrvoShaderProperty recorded = new OrvoShaderProperty();
        recorded.name = name;
        recorded.id = Shader.PropertyToID(name);
        shaderProperties.Add(recorded);
        return recorded;
    }

    public OrvoShaderProperty RecordFloat(Material material, string name)
    {
        OrvoShaderProperty recorded = RecordProperty(material, name);
        if (recorded != null)
        {
            recorded.kind = OrvoShaderProperty.FloatKind;
            recorded.floatValue = material.GetFloat(name);
        }
        return recorded;
    }

    public OrvoShaderProperty RecordVector(Material material, string name)
    {
        OrvoShaderProperty recorded = RecordProperty(material, name);
        if (recorded != null)
        {
            recorded.kind = OrvoShaderProperty.VectorKind;
            recorded.vectorValue = material.GetVector(name);
        }
        return recorded;
    }

    // Each material in turn sets all fifteen fields, so they end up naming the last material's
    // properties (null where it lacks one), while the list keeps every property met.
    public void RecordShaderProperties(Material[] materials)
    {
        if (materials == null)
            return;
        foreach (Material material in materials)
        {
            tilingOffsetProperty = RecordVector(material, OrvoNames.TilingOffset);
            tintProperty = RecordVector(material, OrvoNames.Tint);
            colorProperty = RecordVector(material, OrvoNames.Color);
            fadeProperty = RecordFloat(material, OrvoNames.Fade);
            pulseProperty = RecordFloat(material, OrvoNames.Pulse);
            uvTransformProperty = RecordVector(material, OrvoNames.UVTransform);
            secondTintProperty = RecordVector(material, OrvoNames.SecondTint);
            for (int i = 0; i < 4; ++i)
                floatSlots[i] = RecordFloat(material, OrvoNames.FloatSlots[i]);
            for (int i = 0; i < 4; ++i)
                vectorSlots[i] = RecordVector(material, OrvoNames.VectorSlots[i]);
        }
    }

    public void ApplyPropertyBlock()
    {
        if (objectRenderer == null)
            return;
        MaterialPropertyBlock block = sharedPropertyBlock;
        block.Clear();
        for (int i = 0; i < shaderProperties.Count; ++i)
        {
            OrvoShaderProperty property = shaderProperties[i];
            if (property.kind == OrvoShaderProperty.FloatKind)
                block.AddFloat(property.id, property.floatValue);
            else
                block.AddVector(property.id, property.vectorValue);
        }
        objectRenderer.SetPropertyBlock(block);
    }

    // --- Setters: each changes only the recorded value, and nothing without its property ---

    public void SetTiling(float x, float y)
    {
        if (tilingOffsetProperty != null)
        {
            tilingOffsetProperty.vectorValue.x = x;
            tilingOffsetProperty.vectorValue.y = y;
        }
    }

    public void SetOffset(float z, float w)
    {
        if (tilingOffsetProperty != null)
        {
            tilingOffsetProperty.vectorValue.z = z;
            tilingOffsetProperty.vectorValue.w = w;
        }
    }

    public void SetTint(Color c)
    {
        if (tintProperty != null)
            tintProperty.vectorValue = new Vector4(c.r, c.g, c.b, c.a);
    }

    public void SetSecondTint(float x, float y, float z, float w)
    {
        if (secondTintProperty != null)
            secondTintProperty.vectorValue = new Vector4(x, y, z, w);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetColorVector(float r, float g, float b, float a)
    {
        if (colorProperty != null)
            colorProperty.vectorValue = new Vector4(r, g, b, a);
    }

    public Color GetColorVector()
    {
        if (colorProperty == null)
            return new Color(0f, 0f, 0f, 0f);
        Vector4 v = colorProperty.vectorValue;
        return new Color(v.x, v.y, v.z, v.w);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetFade(float v)
    {
        if (fadeProperty != null)
            fadeProperty.floatValue = v;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public void SetPulse(float v)
    {
        if (pulseProperty != null)
            pulseProperty.floatValue = v;
    }

    public void SetFloatSlot(int index, float v)
    {
        if (index >= 0 && index < 4 && floatSlots[index] != null)
            floatSlots[index].floatValue = v;
    }

    // The world point in the renderer's local space, w = 1.
    public void SetVectorSlotFromWorld(float x, float y, float z, int index)
    {
        if (vectorSlots[0] == null || index < 0 || index >= 4 || vectorSlots[index] == null ||
            objectRenderer == null)
            return;
        Vector4 local = objectRenderer.worldToLocalMatrix * new Vector4(x, y, z, 0f);
        vectorSlots[index].vectorValue = new Vector4(local.x, local.y, local.z, 1f);
    }

    public void ClearVectorSlot(int index)
    {
        if (vectorSlots[0] == null || index < 0 || index >= 4 || vectorSlots[index] == null)
            return;
        vectorSlots[index].vectorValue = new Vector4(0f, 0f, 0f, 0f);
    }

    // Wraps x and y (and z and w unless offsetOnly) by one step into [0, 1]: above 1 loses 1,
    // below 0 gains 1. offsetOnly writes x and y as the texture offset instead. Answers the
    // wrapped vector.
    public Vector4 SetUVTransform(Vector4 v, bool offsetOnly)
    {
        WrapUVTransform(ref v, offsetOnly);
        return v;
    }

    // The same in place: the effect driver wraps a scroll's vector where the job keeps it.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    internal void WrapUVTransform(ref Vector4 v, bool offsetOnly)
    {
        if (uvTransformProperty == null)
            return;
        v.x = WrapOnce(v.x);
        v.y = WrapOnce(v.y);
        if (offsetOnly)
        {
            SetOffset(v.x, v.y);
            return;
        }
        v.z = WrapOnce(v.z);
        v.w = WrapOnce(v.w);
        uvTransformProperty.vectorValue = v;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    static float WrapOnce(float value)
    {
        if (value > 1f)
            return value - 1f;
        if (value < 0f)
            return value + 1f;
        return value;
    }

    // The cell of frame in a grid of columns, counted from the top left: which 0 sets both
    // halves of the UV transform, 1 the first (xy), 2 the second (zw).
    public void SetSpriteCell(int frame, float cellWidth, float cellHeight, int columns, int which)
    {
        if (uvTransformProperty == null || columns < 1)
            return;
        float u = (frame % columns) * cellWidth;
        float v = 1f - (frame / columns) * cellHeight;
        Vector4 value = uvTransformProperty.vectorValue;
        if (which == 0 || which == 1)
        {
            value.x = u;
            value.y = v;
        }
        if (which == 0 || which == 2)
        {
            value.z = u;
            value.w = v;
        }
        uvTransformProperty.vectorValue = value;
    }

    public void SetOverlayColorA(Color c)
    {
        overlayColorA = c;
        if (overlayMaterials != null && overlayMaterialA != null && overlayIndexA >= 0)
            overlayMaterials[overlayIndexA].SetColor(OrvoNames.OverlayColor, c);
    }

    public void SetOverlayColorB(Color c)
    {
        overlayColorB = c;
        if (overlayMaterials != null && overlayMaterialB != null && overlayIndexB >= 0)
            overlayMaterials[overlayIndexB].SetColor(OrvoNames.OverlayColor, c);
    }
}
}
