using VornaEngine;

namespace Orvo
{
// What effect jobs animate: the appearance operations of a framework object, and the links of
// the effect driver's per-frame list of objects whose property block must be pushed. Game code
// hands jobs framework objects; the kernel tests hand them stand-ins through this interface.
internal interface IOrvoEffectTarget
{
    Vector4 SetUVTransform(Vector4 v, bool offsetOnly);
    void SetUVSet(int index);
    void SetTiling(float x, float y);
    void SetFade(float v);
    void SetPulse(float v);
    void SetFloatSlot(int index, float v);
    void SetVectorSlotFromWorld(float x, float y, float z, int index);
    void ClearVectorSlot(int index);
    void SetColorVector(float r, float g, float b, float a);
    void SetSecondTint(float x, float y, float z, float w);
    void SetRendererEnabled(bool enabled, bool recursive);
    void SetActive(bool active);
    void ApplyPropertyBlock();

    bool IsDirty { get; set; }
    IOrvoEffectTarget NextDirty { get; set; }
}
}
