#pragma once

// A material whose textures the procedural engine generates from a graph of a package. Besides
// what a Material has it holds the package reference, its output textures, the graph's inputs
// with their values and when to generate. It queues generations with the procedural-texture
// system, clamps input values, drives a "$time" input from the clock and makes copies of itself
// for renderers. Without an engine it keeps what its textures baked.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Procedural/SubstanceTypes.h"

#include <string>
#include <vector>

class ProceduralTexture;
class SubstanceArchive;

class ProceduralMaterial : public Material
{
    VORNA_DECLARE_OBJECT_CLASS(ProceduralMaterial, Material, 185)
  public:
    enum : uint32_t
    {
        kFlagReadCleared = 0x1,
        kFlagAnimated = 0x4,
        kFlagClone = 0x8,
        kFlagConstSizeAndSeed = 0x20,
        kFlagQueuedWhilePlaying = 0x40,
        kFlagPackageOwnsData = 0x80,
        kFlagUnusable = 0x800,
        kFlagKeepImages = 0x1000,
        kFlagReleased = 0x4000,
    };
    // m_LoadingBehavior values.
    enum : int32_t
    {
        kLoadingDoNothing = 0,
        kLoadingGenerate = 1,
        kLoadingBakeAndKeep = 2,
        kLoadingBaked = 3,
        kLoadingCache = 4,
        kLoadingDoNothingAndCache = 5,
    };

    // The stamp is the system's current one; without a system, 0.
    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);

    static ProceduralMaterial* CreateObject(int mode, MemoryLabel label);
    // A copy for a renderer: same package, inputs and textures until its first rebuild makes
    // its own textures. The caller names it and copies the Material state.
    static ProceduralMaterial* Clone(const ProceduralMaterial& source);
    // A renderer's copy is a clone.
    Material* MakeInstanceCopy() const override { return Clone(*this); }

    void FinishLoading(int mode) override;
    void ThreadAwake() override;

    void AwakeDependencies(bool threaded);
    void FixAlphaSources();
    void RebuildTextures();
    void DuplicateTextures();
    void UpdateAnimation(float time);
    // Unknown names are ignored.
    void SetInputQueued(const std::string& name, float x, float y, float z, float w);
    void SetInputValue(const std::string& name, const SubstanceValue& value);
    static void ClampInputValue(const SubstanceInput& input, SubstanceValue& value);
    void ReleaseHandle();
    // Every live material: waits for their work, then rebuilds or reloads their textures.
    static void ReloadAll(bool unload, bool load);

    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    int GetStamp() const { return m_Stamp; }
    int GetLoadingBehavior() const { return m_LoadingBehavior; }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior = behavior; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int rate) { m_AnimationUpdateRate = rate; }
    SubstanceHandleRecord* GetHandleRecord() const { return m_HandleRecord; }
    void SetHandleRecord(SubstanceHandleRecord* record) { m_HandleRecord = record; }
    SubstanceArchive* GetPackage() const { return m_Package; }
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    const std::vector<SubstanceInput>& GetInputs() const { return m_Inputs; }
    const SubstanceInput* FindInput(const std::string& name) const;
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetTextures() const { return m_TexturePointers; }
    PPtr<SubstanceArchive>& GetPackageReference() { return m_SubstancePackage; }
    int GetWidthSetting() const { return m_Width; }
    int GetHeightSetting() const { return m_Height; }

    VORNA_DECLARE_SERIALIZE(ProceduralMaterial)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~ProceduralMaterial() override;

  private:
    struct ImageInputEntry
    {
        Texture2D* texture = nullptr;
    };
    SubstanceInput* FindInputForWriting(const std::string& name);
    void ApplyEmptyPrototypeName();

    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_Package = nullptr;
    SubstanceHandleRecord* m_HandleRecord = nullptr;
    std::string m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_TexturePointers;
    std::vector<SubstanceInput> m_Inputs;
    SubstanceHash128 m_Hash;
    std::vector<ImageInputEntry> m_ImageInputs;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    uint32_t m_Flags = 0;
    int32_t m_LoadingBehavior = kLoadingGenerate;
    int32_t m_Stamp = 0;
};

VORNA_DECLARE_CLASS_REGISTRAR(ProceduralMaterial)

template <class TransferFunction> void ProceduralMaterial::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_Flags, "m_Flags");
    if constexpr (TransferFunction::kIsReading)
        m_Flags &= ~kFlagReadCleared;
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    if constexpr (TransferFunction::kIsReading)
        for (SubstanceInput& input : m_Inputs)
            input.flags = (input.flags & ~SubstanceInput::kFlagReadCleared) | SubstanceInput::kFlagRefresh;
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    transfer.Align();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
    if constexpr (!TransferFunction::kIsTypeTree)
        ApplyEmptyPrototypeName();
}
