/*
 * Keeps a procedural material's inputs, textures and package in step with the engine handle that
 * generates its textures. Loading resolves references into raw pointers, completes alpha sources
 * and queues work on the SubstanceSystem. Input changes pass through clamping under the input
 * mutex, and RebuildTextures then asks for new texture contents. A clone shares its source's
 * textures until its first rebuild, when it gets its own. The generation handle sits in a
 * reference-counted record that PackSubstances hands out and ReleaseHandle gives back.
 */
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Textures/Procedural/ISubstanceEngine.h"
#include "Runtime/Textures/Procedural/PackSubstances.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(ProceduralMaterial, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ProceduralMaterial)

namespace
{
// Must name the same inputs as IsConstantLinkedInput in PackSubstances.cpp. A name found only
// there would be linked as a constant, and setting it here would not cause the relink it needs.
bool IsProceduralConstantInput(const std::string& name)
{
    return name == "$outputsize" || name == "$randomseed";
}
} // namespace

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Material(label, mode)
{
    // Materials may be read before any system exists (tools, a player without procedural
    // support): they then carry stamp 0.
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_Stamp = system->GetStamp();
}

ProceduralMaterial::~ProceduralMaterial()
{
    // The system is told first, while the handle record still exists; ReleaseHandle may destroy
    // it.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->ReleaseMaterial(this);
    ReleaseHandle();
    // Textures that outlive the material must not reach it through their pointer.
    for (const PPtr<ProceduralTexture>& reference : m_Textures)
    {
        // Looks textures up by instance ID and not through m_TexturePointers, which may hold
        // textures already destroyed. The owner check matters for clones: textures shared with the
        // source still belong to the source and keep their pointer.
        auto* texture = CastResolvedObject<ProceduralTexture>(Object::IDToPointer(reference.GetInstanceID()));
        if (texture && texture->GetMaterial() == this)
            texture->SetMaterial(nullptr);
    }
}

ProceduralMaterial* ProceduralMaterial::CreateObject(int mode, MemoryLabel label)
{
    ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>(label);
    if (!material)
        return nullptr;
    material->Reset();
    material->FinishLoading(mode);
    return material;
}

// The copy refers to the same textures as the source, and kFlagClone records that. The handle
// record is not copied, so the clone has to be linked for itself.
ProceduralMaterial* ProceduralMaterial::Clone(const ProceduralMaterial& source)
{
    ProceduralMaterial* copy = CreateObject(kFinishLoadingFromCode, MemoryLabel::ProceduralTexture);
    if (!copy)
        return nullptr;
    copy->m_SubstancePackage = source.m_SubstancePackage;
    copy->m_PrototypeName = source.m_PrototypeName;
    copy->m_Width = source.m_Width;
    copy->m_Height = source.m_Height;
    copy->m_Textures = source.m_Textures;
    copy->m_AnimationUpdateRate = source.m_AnimationUpdateRate;
    copy->m_Inputs = source.m_Inputs;
    copy->m_LoadingBehavior = source.m_LoadingBehavior;
    // Assigning the flags also discards what CreateObject set, such as the unusable mark that a
    // material without textures gets. Size and seed are no longer constants in the clone, so they
    // can change without a relink. kFlagPackageOwnsData lets PackSubstances take the linked binary
    // from the package's store.
    copy->m_Flags = (source.m_Flags | kFlagClone | kFlagPackageOwnsData) & ~kFlagConstSizeAndSeed;
    copy->AwakeDependencies(false);
    return copy;
}

// The prototype name is the key for the package's linked binaries and for the push rule in
// PackSubstances, so an empty one is replaced by the material's own name.
void ProceduralMaterial::ApplyEmptyPrototypeName()
{
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
}

void ProceduralMaterial::ThreadAwake()
{
    Material::ThreadAwake();
    AwakeDependencies(true);
    // Must follow AwakeDependencies, which fills the texture pointers searched here.
    FixAlphaSources();
    if (m_LoadingBehavior == kLoadingGenerate || m_LoadingBehavior == kLoadingCache)
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueueLoading(this);
}

void ProceduralMaterial::FinishLoading(int mode)
{
    Material::FinishLoading(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    if (!(mode & 2))
    {
        AwakeDependencies(false);
        FixAlphaSources();
        if (system && m_LoadingBehavior != kLoadingDoNothing &&
            m_LoadingBehavior != kLoadingDoNothingAndCache)
            system->QueueGeneration(this);
    }
    // Done for every mode and loading behaviour, outside the block above.
    if (system)
        system->RegisterAnimated(this);
}

// Turns stored references into raw pointers; threaded picks the thread-safe lookup. It stops at
// the first missing texture and marks the material unusable, so later textures are then not
// resolved. Missing references have their ID set to 0.
void ProceduralMaterial::AwakeDependencies(bool threaded)
{
    if (m_Textures.empty())
    {
        SetFlag(kFlagUnusable, true);
        return;
    }
    m_Package = threaded ? m_SubstancePackage.DereferenceThreadSafe() : m_SubstancePackage.Dereference();
    if (!m_Package)
        m_SubstancePackage.SetInstanceID(0);
    // Baked materials may do without a package, because their textures are not generated from it.
    if (!m_Package && m_LoadingBehavior != kLoadingBaked)
    {
        SetFlag(kFlagUnusable, true);
        return;
    }
    // Counts image inputs only, so m_ImageInputs has no gaps. For inputs float, image, float,
    // image, the slots 0 and 1 belong to m_Inputs[1] and m_Inputs[3].
    size_t imageInput = 0;
    for (SubstanceInput& input : m_Inputs)
    {
        if (input.internalType != kSubstanceInputImage)
            continue;
        if (m_ImageInputs.size() <= imageInput)
            m_ImageInputs.resize(imageInput + 1);
        Texture2D* texture =
            threaded ? input.value.texture.DereferenceThreadSafe() : input.value.texture.Dereference();
        if (!texture)
            input.value.texture.SetInstanceID(0);
        m_ImageInputs[imageInput++].texture = texture;
    }
    // Runs parallel to m_Textures. Resizing keeps old entries, which is why DuplicateTextures
    // clears the vector before it calls here again.
    m_TexturePointers.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        ProceduralTexture* texture =
            threaded ? m_Textures[i].DereferenceThreadSafe() : m_Textures[i].Dereference();
        if (!texture)
        {
            m_Textures[i].SetInstanceID(0);
            SetFlag(kFlagUnusable, true);
            return;
        }
        m_TexturePointers[i] = texture;
        // Takes over only textures without an owner. A clone that still shares textures leaves
        // them with the source.
        if (!texture->GetMaterial())
            texture->SetMaterial(this);
    }
}

// Fills in missing alpha UIDs by matching a texture's alpha source with the type of another
// texture. If the alpha source is 3 and the first texture of type 3 has source output UID 70, the
// alpha UID becomes 70. Known UIDs stay as they are. Without a match the UID stays 0, and
// DescribeSubstanceOutput falls back to the texture's own output.
void ProceduralMaterial::FixAlphaSources()
{
    for (ProceduralTexture* texture : m_TexturePointers)
    {
        if (!texture || texture->GetAlphaSource() == 0 || texture->GetSourceAlphaUID() != 0)
            continue;
        for (ProceduralTexture* other : m_TexturePointers)
            if (other && other->GetType() == texture->GetAlphaSource())
            {
                texture->SetSourceAlphaUID(other->GetSourceOutputUID());
                break;
            }
    }
}

void ProceduralMaterial::RebuildTextures()
{
    // Comes before the other checks, so that a clone never queues generation into textures it
    // shares with its source. DuplicateTextures queues its own work.
    if (HasFlag(kFlagClone))
    {
        DuplicateTextures();
        return;
    }
    if (IsGamePlaying() && m_LoadingBehavior == kLoadingBaked)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueGeneration(this);
}

void ProceduralMaterial::DuplicateTextures()
{
    // Cleared first, so duplication happens once, and later rebuilds take the normal path. This
    // also holds for the early return below, after which the clone keeps the shared textures.
    SetFlag(kFlagClone, false);
    if (IsGamePlaying() && m_LoadingBehavior == kLoadingBaked)
        return;
    for (PPtr<ProceduralTexture>& reference : m_Textures)
    {
        ProceduralTexture* source = reference.Dereference();
        ProceduralTexture* copy = source ? ProceduralTexture::Clone(*source, this) : nullptr;
        // A reference that cannot be resolved stays empty; the material then becomes unusable.
        reference.SetInstanceID(copy ? copy->GetInstanceID() : 0);
    }
    // The new textures have no generated content yet, so every input is marked for refresh, not
    // only the changed ones.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= SubstanceInput::kFlagRefresh;
    m_TexturePointers.clear();
    AwakeDependencies(false);
    if (m_LoadingBehavior == kLoadingDoNothing || m_LoadingBehavior == kLoadingDoNothingAndCache)
        SetFlag(kFlagQueuedWhilePlaying, true);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueLoading(this);
}

void ProceduralMaterial::UpdateAnimation(float time)
{
    if (m_AnimationUpdateRate < 1)
        return;
    // The rate is in milliseconds and time in seconds. With a rate of 40 and a last update at 2.0,
    // the next one comes once time exceeds 2.04. A time below the last one, as after a clock
    // restart, updates at once instead of waiting for the old time to be reached.
    if (!(m_LastAnimationTime > time || m_LastAnimationTime + (float)m_AnimationUpdateRate / 1000.0f < time))
        return;
    m_LastAnimationTime = time;
    SetInputQueued("$time", time, 0.0f, 0.0f, 0.0f);
    RebuildTextures();
}

// The pointer leads into m_Inputs and becomes invalid when that vector is resized or replaced.
// Returns null for an unknown name.
const SubstanceInput* ProceduralMaterial::FindInput(const std::string& name) const
{
    auto found = std::find_if(m_Inputs.begin(), m_Inputs.end(),
                              [&](const SubstanceInput& i) { return i.name == name; });
    return found != m_Inputs.end() ? &*found : nullptr;
}

SubstanceInput* ProceduralMaterial::FindInputForWriting(const std::string& name)
{
    return const_cast<SubstanceInput*>(FindInput(name));
}

void ProceduralMaterial::SetInputQueued(const std::string& name, float x, float y, float z, float w)
{
    // Held across the call to SetInputValue below, which takes the same mutex again, so the mutex
    // must allow nested locking by one thread.
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    if (!FindInput(name))
        return;
    SubstanceValue value;
    value.scalar[0] = x;
    value.scalar[1] = y;
    value.scalar[2] = z;
    value.scalar[3] = w;
    // With a system, the change waits in its queue; without one, nothing would empty a queue, so
    // the value is applied directly.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInput(this, name, value);
    else
        SetInputValue(name, value);
}

void ProceduralMaterial::SetInputValue(const std::string& name, const SubstanceValue& given)
{
    Mutex::AutoLock lock(GetSubstanceInputMutex());
    SubstanceInput* input = FindInputForWriting(name);
    if (!input)
        return;
    // Clamping works on a copy, since the caller's value is const.
    SubstanceValue value = given;
    ClampInputValue(*input, value);
    if (input->type == SubstanceInput::kTypeTexture)
        input->value.texture = value.texture;
    else
        for (int i = 0; i < GetSubstanceComponentCount(input->internalType); ++i)
            input->value.scalar[i] = value.scalar[i];
    input->flags |= SubstanceInput::kFlagValueSet;
    // Size and seed were linked as constants, so a new value has no input in the current handle to
    // go to. The flag must be cleared before PackSubstances runs, or they would be frozen again.
    // The old record is given back before the new one is assigned. The input mutex, which
    // PackSubstances expects to be held, is locked here.
    if (HasFlag(kFlagConstSizeAndSeed) && IsProceduralConstantInput(name))
    {
        SetFlag(kFlagConstSizeAndSeed, false);
        ReleaseHandle();
        std::vector<ProceduralMaterial*> self{this};
        PackSubstances(self);
    }
}

void ProceduralMaterial::ClampInputValue(const SubstanceInput& input, SubstanceValue& value)
{
    if (input.type == SubstanceInput::kTypeEnum && !input.enumValues.empty())
    {
        // A value no int holds (NaN, or out of range) names no choice: its conversion is undefined.
        const float given = value.scalar[0];
        const bool representable = given > -2147483648.0f && given < 2147483648.0f;
        const int chosen = representable ? (int)given : 0;
        const bool known =
            representable && std::any_of(input.enumValues.begin(), input.enumValues.end(),
                                         [&](const SubstanceEnumItem& item) { return item.value == chosen; });
        // An unknown choice falls back to the first one: with the values 1, 2 and 4, a given 3
        // becomes 1. Enums return here, so the range limits below do not apply to them.
        if (!known)
            value.scalar[0] = (float)input.enumValues.front().value;
        return;
    }
    const int count = GetSubstanceComponentCount(input.internalType);
    const bool integer = IsSubstanceIntegerKind(input.internalType);
    const bool clamp = (input.flags & SubstanceInput::kFlagClamp) != 0;
    for (int i = 0; i < count; ++i)
    {
        float& component = value.scalar[i];
        if (integer)
        {
            // Whole numbers: round half up, then the integer range.
            double rounded = std::trunc((double)component + 0.5);
            if (clamp)
                rounded =
                    std::clamp(rounded, std::trunc((double)input.minimum), std::trunc((double)input.maximum));
            component = (float)rounded;
        }
        else if (clamp)
        {
            if (component < input.minimum)
                component = input.minimum;
            else if (component > input.maximum)
                component = input.maximum;
        }
    }
}

// Gives up this material's share of the record. With three holders, the first two calls lower the
// count to 2 and 1, and the third destroys handle, data and record. It can be called without a
// record.
void ProceduralMaterial::ReleaseHandle()
{
    if (m_HandleRecord)
    {
        if (m_HandleRecord->references <= 1)
        {
            if (m_HandleRecord->handle)
                GetSubstanceEngine().ReleaseGenerationHandle(m_HandleRecord->handle);
            // With kFlagPackageOwnsData the bytes may lie in the package's store, as
            // PackSubstances sets them up, so they are not freed here.
            if (!HasFlag(kFlagPackageOwnsData) && m_HandleRecord->data)
                FreeWithLabel(m_HandleRecord->data, MemoryLabel::ProceduralTexture);
            m_HandleRecord->~SubstanceHandleRecord();
            FreeWithLabel(m_HandleRecord, MemoryLabel::ProceduralTexture);
        }
        else
            --m_HandleRecord->references;
    }
    m_HandleRecord = nullptr;
    // Marked even when there was no record, so that the input values are seen as pending for the
    // next handle.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= SubstanceInput::kFlagRefresh;
}

void ProceduralMaterial::ReloadAll(bool unload, bool load)
{
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(kClassID, &ids, false);
    if (ids.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    // Pending work must end before the textures' upload state is read and changed below.
    if (system)
        system->WaitFinished(nullptr);
    for (int32_t id : ids)
    {
        auto* material = CastResolvedObject<ProceduralMaterial>(Object::IDToPointer(id));
        if (!material)
            continue;
        bool forgotten = false;
        // Remembers whether a texture had been uploaded. Materials that never got that far are not
        // rebuilt below.
        for (ProceduralTexture* texture : material->m_TexturePointers)
            if (texture && (texture->GetUploadState() == ProceduralTexture::kUploadBaked ||
                            texture->GetUploadState() == ProceduralTexture::kUploadGenerated))
            {
                texture->ForgetUploadedSize();
                forgotten = true;
            }
        // Baked textures cannot be regenerated here, and a plain unload needs no new contents, so
        // both act directly on the device copies. Other materials go through RebuildTextures:
        // ReloadAll(true, true) unloads and uploads baked textures but queues generation for the
        // rest.
        if (material->m_LoadingBehavior == kLoadingBaked || (unload && !load))
        {
            for (ProceduralTexture* texture : material->m_TexturePointers)
            {
                if (!texture)
                    continue;
                if (unload)
                    texture->UnloadFromGfxDevice(false);
                if (load)
                    texture->UploadToGfxDevice();
            }
        }
        else if (forgotten)
            material->RebuildTextures();
    }
    // Waits for the rebuilds queued in the loop, so the work is finished when the call returns.
    if (system)
        system->WaitFinished(nullptr);
}
