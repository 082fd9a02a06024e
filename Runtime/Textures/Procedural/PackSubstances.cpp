/*
 * PackSubstances runs in phases. It pushes each material's assembly and remaps its outputs,
 * selects outputs, links, keeps the linked binary in a record, creates a generation handle from it
 * and finally matches inputs to that handle by identifier. A failure tied to one material drops
 * that material and the pass goes on, while a failure of a shared step marks the materials still
 * in the pass as unusable. Texture UIDs and input identifiers are rewritten along the way, by the
 * rename callback and by ShuffleOutputs, so later phases depend on the order. Materials that
 * succeed hold the record through a reference count, which ProceduralMaterial::ReleaseHandle takes
 * down again.
 */
#include "Runtime/Textures/Procedural/PackSubstances.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Textures/Procedural/ISubstanceEngine.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"
#include "Runtime/Textures/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr uint32_t kSubstanceLinkerApiVersion = 0x10001;
constexpr int kSubstanceLinkerOption = 19;
constexpr int kSubstanceRenameCallbackKind = 4;

// Target of SubstanceLinkerRename, which ignores its context argument and finds the material here.
// PackSubstances sets it for each material before pushing the assembly, and releaseLinker clears
// it, so two passes must not overlap.
ProceduralMaterial* s_MaterialBeingLinked = nullptr;

void SubstanceLinkerRename(void*, int kind, uint32_t oldUID, uint32_t newUID)
{
    ProceduralMaterial* material = s_MaterialBeingLinked;
    if (!material)
        return;
    if (kind == 0)
    {
        // Matching uses the source UIDs, which this callback leaves alone, and not the current
        // ones. With outputs 5 and 9 and renames 5 to 9 and then 9 to 12, a match on current UIDs
        // would carry the first output on to 12 as well. There is no break, because one output can
        // also be the alpha source of several textures.
        for (ProceduralTexture* texture : material->GetTextures())
        {
            if (!texture)
                continue;
            if (texture->GetSourceOutputUID() == oldUID)
                texture->SetOutputUID(newUID);
            if (texture->GetSourceAlphaUID() == oldUID)
                texture->SetAlphaUID(newUID);
        }
    }
    else if (kind == 1)
    {
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == oldUID)
            {
                // Only linkedIdentifier changes. internalIdentifier keeps the package's own value,
                // from which the next pass starts again.
                input.linkedIdentifier = newUID;
                break;
            }
    }
}

// For failures of a shared step, where no single material is to blame. The caller picks the list:
// all materials before linking starts, later only those still in linkList.
void MarkSubstancesUnusable(const std::vector<ProceduralMaterial*>& materials)
{
    for (ProceduralMaterial* material : materials)
        material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
}

void SubstanceLinkError(const char* message, const ProceduralMaterial* material)
{
    // A null material reports against instance 0, that is, no particular object.
    ErrorStringObject(message, material ? material->GetInstanceID() : 0);
}

// The inputs that can be frozen into the linked binary while kFlagConstSizeAndSeed is set.
// PackSubstances uses this test twice: to set the constants, and to accept that such an input is
// absent from the finished handle. The list must match IsProceduralConstantInput in
// ProceduralMaterial.cpp, which triggers the relink when one of them is changed.
bool IsConstantLinkedInput(const SubstanceInput& input)
{
    return input.name == "$outputsize" || input.name == "$randomseed";
}

// The engine identifiers of the material's inputs, from a throw-away link of its package.
bool DiscoverSubstanceIdentifiers(ProceduralMaterial& material)
{
    // Works on its own context and linker and registers no rename callback, so the pass in
    // progress keeps its linker state, and the identifiers read are those of the package linked
    // alone.
    ISubstanceEngine& engine = GetSubstanceEngine();
    SubstanceArchive* package = material.GetPackage();
    void* context = nullptr;
    void* linker = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    // The chain stops at the first failure and leaves later pointers null, which the release code
    // below relies on. The package test must come before PushAssembly, which dereferences it.
    bool linked =
        engine.CreateLinkerContext(&context, kSubstanceLinkerApiVersion, kSubstanceLinkerOption) == 0 &&
        engine.CreateLinkerHandle(context, &linker) == 0 && package &&
        engine.PushAssembly(linker, package->GetAssembly().data(), package->GetAssembly().size()) == 0 &&
        engine.Link(linker, &data, &size) == 0;
    if (linked)
    {
        SubstanceSystem* system = GetSubstanceSystem();
        void* handle = nullptr;
        if (engine.CreateGenerationHandle(&handle, system ? system->GetEngineContext() : nullptr, data, size,
                                          0) == 0)
        {
            for (SubstanceInput& input : material.GetInputs())
            {
                // Relies on internalIndex still being the input's position in the package linked
                // alone. PackSubstances later overwrites it with the position in the shared
                // handle.
                SubstanceInputDescription description;
                if (engine.GetInputDescription(handle, input.internalIndex, &description) == 0)
                    input.internalIdentifier = description.identifier;
            }
            engine.ReleaseGenerationHandle(handle);
        }
    }
    // Released in reverse order of creation: generation handle, linker, then context.
    if (linker)
        engine.ReleaseLinkerHandle(linker);
    if (context)
        engine.ReleaseLinkerContext(context);
    return linked;
}
} // namespace

// Fills four entries, each naming a source output and one of its channels, for the output that
// ShuffleOutputs creates. It reads the current output UID, so it has to run before that UID is
// replaced by the created one.
void DescribeSubstanceOutput(const ProceduralTexture& texture, SubstanceChannelDescription& channels,
                             int& formatCode)
{
    const uint32_t own = texture.GetOutputUID();
    auto entry = [&](int index, uint32_t uid, uint32_t channel, float a, float b) {
        channels.channels[index] = {uid, channel, a, b};
    };
    const int usage = texture.GetLightmapFormat();
    if (usage == 3)
    {
        entry(0, own, 1, 1.0f, 0.0f);
        entry(1, own, 1, 1.0f, 0.0f);
        entry(2, own, 1, 1.0f, 0.0f);
        entry(3, own, 0, 0.0f, 1.0f);
        channels.applyLevels = 1;
    }
    else if (usage == 4)
    {
        entry(0, own, 0, 0.0f, 1.0f);
        entry(1, own, 1, 1.0f, 0.0f);
        entry(2, own, 2, 0.0f, 1.0f);
        entry(3, own, 3, 0.0f, 1.0f);
        channels.applyLevels = 1;
    }
    else
    {
        // A separate alpha output is used only when the texture names an alpha source and its UID
        // is known. Otherwise alpha comes from the texture's own output, so an unresolved source
        // still gives a valid entry.
        const uint32_t alpha =
            texture.GetAlphaSource() != 0 && texture.GetAlphaUID() != 0 ? texture.GetAlphaUID() : own;
        entry(0, own, 0, 0.0f, 0.0f);
        entry(1, own, 1, 0.0f, 0.0f);
        entry(2, own, 2, 0.0f, 0.0f);
        // A grayscale alpha source is read from channel 0, other sources from channel 3.
        entry(3, alpha, texture.IsAlphaSourceGrayscale() ? 0 : 3, 0.0f, 0.0f);
        channels.applyLevels = 0;
    }
    // ARGB32 keeps its channels in memory order A, R, G, B.
    if (texture.GetTextureFormat() == kTexFormatARGB32)
    {
        // The copy is needed because the entries are rotated in place. For usage 4 the source
        // channels 0, 1, 2, 3 become 3, 0, 1, 2, and for usage 3 the channels 1, 1, 1, 0 become 0,
        // 1, 1, 1.
        const SubstanceChannelEntry rgba[4] = {channels.channels[0], channels.channels[1],
                                               channels.channels[2], channels.channels[3]};
        channels.channels[0] = rgba[3];
        channels.channels[1] = rgba[0];
        channels.channels[2] = rgba[1];
        channels.channels[3] = rgba[2];
    }
    const TextureFormat format = texture.GetTextureFormat();
    formatCode = (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4) ? 7 : 0;
}

// Stops at the first engine error, so earlier textures already carry their new UIDs by then. The
// caller drops the whole material in that case, and the next pass resets the UIDs from the source
// values.
int ShuffleOutputs(void* linkerHandle, const std::vector<ProceduralTexture*>& textures,
                   std::vector<SubstanceInput>& inputs)
{
    ISubstanceEngine& engine = GetSubstanceEngine();
    for (ProceduralTexture* texture : textures)
    {
        if (!texture)
            continue;
        // Saved before SetOutputUID overwrites it, because PackSubstances selects outputs by this
        // older UID after all materials have been pushed.
        texture->SetPreShuffleUID(texture->GetOutputUID());
        SubstanceChannelDescription channels;
        int formatCode = 0;
        DescribeSubstanceOutput(*texture, channels, formatCode);
        uint32_t uid = 0;
        if (int result = engine.CreateOutput(linkerHandle, &uid, formatCode, texture->GetMipmapsSetting(), 2,
                                             channels))
            return result;
        texture->SetOutputUID(uid);
        // A texture that takes alpha from another output must also be regenerated when an input
        // alters that output. If an input alters UID 70 and this texture has output 50 with alpha
        // 70, then 50 joins the input's set. Source UIDs are used here, as they do not change with
        // linking.
        if (texture->GetAlphaSource() != 0)
            for (SubstanceInput& input : inputs)
                if (input.alteredTexturesUID.count(texture->GetSourceAlphaUID()))
                    input.alteredTexturesUID.insert(texture->GetSourceOutputUID());
    }
    return 0;
}

void PackSubstances(const std::vector<ProceduralMaterial*>& materials)
{
    if (materials.empty())
        return;
    ISubstanceEngine& engine = GetSubstanceEngine();
    void* context = nullptr;
    void* linker = nullptr;
    // Nulls both pointers after the release, so a second call releases nothing. That matters
    // because finishPass runs before the generation handle is created and runs again if that step
    // fails.
    auto releaseLinker = [&]
    {
        if (linker)
            engine.ReleaseLinkerHandle(linker);
        if (context)
            engine.ReleaseLinkerContext(context);
        linker = context = nullptr;
        s_MaterialBeingLinked = nullptr;
    };
    if (engine.CreateLinkerContext(&context, kSubstanceLinkerApiVersion, kSubstanceLinkerOption) != 0 ||
        engine.SetLinkerCallback(context, kSubstanceRenameCallbackKind, &SubstanceLinkerRename) != 0 ||
        engine.CreateLinkerHandle(context, &linker) != 0)
    {
        ErrorString("Failed to initialize substance linker");
        MarkSubstancesUnusable(materials);
        releaseLinker();
        return;
    }

    // The materials that have passed every step so far. Only these are selected, matched to the
    // handle and marked on a shared failure.
    std::vector<ProceduralMaterial*> linkList;
    for (ProceduralMaterial* material : materials)
    {
        if (material->HasFlag(ProceduralMaterial::kFlagUnusable))
            continue;
        s_MaterialBeingLinked = material;
        // Output UIDs start again from the source values, since an earlier pass left created UIDs
        // in them. Outputs that the linker does not rename keep this value.
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture)
                texture->SetOutputUID(texture->GetSourceOutputUID());
        std::vector<SubstanceInput>& inputs = material->GetInputs();
        // A zero identifier on the first input stands for all of them: it means that they have not
        // been read from the package yet. Materials without inputs skip the step.
        if (!inputs.empty() && inputs.front().internalIdentifier == 0 &&
            !DiscoverSubstanceIdentifiers(*material))
        {
            SubstanceLinkError("Failed to initialize substance linker", material);
            material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
            continue;
        }
        // Reset before the push, so that a rename reported by the linker is not overwritten
        // afterwards.
        for (SubstanceInput& input : inputs)
            input.linkedIdentifier = input.internalIdentifier;
        for (ProceduralTexture* texture : material->GetTextures())
            if (texture)
                texture->SetAlphaUID(texture->GetSourceAlphaUID());

        SubstanceArchive* package = material->GetPackage();
        if (!package)
        {
            material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
            continue;
        }
        // Materials with different prototypes share one push of their package, but a repeated
        // prototype needs a push of its own. For prototypes A, B and A from one package, the first
        // A pushes, B does not, and the second A pushes again.
        if (!package->assemblyPushed || package->linkedPrototypes.count(material->GetPrototypeName()))
        {
            if (engine.PushAssembly(linker, package->GetAssembly().data(), package->GetAssembly().size()) !=
                0)
            {
                SubstanceLinkError("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)",
                                   material);
                material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
                continue;
            }
            package->assemblyPushed = true;
        }
        package->linkedPrototypes.insert(material->GetPrototypeName());

        // Needs the renamed UIDs, so it follows the push. A nonzero result is the engine's error
        // code and goes into the message.
        if (int result = ShuffleOutputs(linker, material->GetTextures(), inputs))
        {
            char message[96];
            std::snprintf(message, sizeof message, "Failed to pack substance (ShuffleOutputs, %d)", result);
            SubstanceLinkError(message, material);
            material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
            continue;
        }
        // Size and seed become constants of the linked binary. They are addressed by
        // linkedIdentifier, which holds any rename, and the float values are cut to integers.
        // Changing one later means linking again, which SetInputValue does.
        if (material->HasFlag(ProceduralMaterial::kFlagConstSizeAndSeed))
            for (const SubstanceInput& input : inputs)
            {
                if (!IsConstantLinkedInput(input))
                    continue;
                const int32_t values[4] = {(int32_t)input.value.scalar[0], (int32_t)input.value.scalar[1],
                                           (int32_t)input.value.scalar[2], (int32_t)input.value.scalar[3]};
                if (engine.SetConstantInput(linker, input.linkedIdentifier, values) != 0)
                    break;
            }
        linkList.push_back(material);
    }

    // Ends the use of the linker on every path. It walks all materials and not only linkList,
    // because a material dropped along the way may have set the push state of its package. If that
    // state stayed set, the next pass would skip a push that its new linker needs.
    auto finishPass = [&]
    {
        for (ProceduralMaterial* material : materials)
            if (SubstanceArchive* package = material->GetPackage())
            {
                package->assemblyPushed = false;
                package->linkedPrototypes.clear();
            }
        releaseLinker();
    };

    if (!linkList.empty() && engine.SelectOutputs(linker, 2, 0) != 0)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkSubstancesUnusable(linkList);
        finishPass();
        return;
    }
    // Walks backwards so that erasing entry m moves only entries already handled. With three
    // materials and a failure at index 1, the last one moves to 1 and the loop goes on with 0.
    for (size_t m = linkList.size(); m-- > 0;)
    {
        ProceduralMaterial* material = linkList[m];
        for (ProceduralTexture* texture : material->GetTextures())
        {
            if (!texture)
                continue;
            // The UID from before the shuffle is passed here, not the one CreateOutput returned.
            if (int code = engine.SelectOutputs(linker, 1, texture->GetPreShuffleUID()))
            {
                char message[96];
                std::snprintf(message, sizeof message,
                              "Failed to pack substance (Substance_Linker_Select_Select, %d)", code);
                SubstanceLinkError(message, material);
                material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
                linkList.erase(linkList.begin() + (ptrdiff_t)m);
                break;
            }
        }
    }
    if (linkList.empty())
    {
        finishPass();
        return;
    }

    // The record is built in labelled memory with placement new, so each path that drops it must
    // call the destructor and then FreeWithLabel with the same label. A plain delete would not
    // match.
    auto* record = static_cast<SubstanceHandleRecord*>(AllocateWithLabel(
        sizeof(SubstanceHandleRecord), 32, MemoryLabel::ProceduralTexture, kAllocateOptionMayFail));
    if (!record)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        MarkSubstancesUnusable(linkList);
        finishPass();
        return;
    }
    new (record) SubstanceHandleRecord();

    // The package stores a linked binary under one prototype name, so only a pass with a single
    // material may use that store. A binary linked from several materials belongs to no one
    // prototype.
    ProceduralMaterial* single = linkList.size() == 1 ? linkList.front() : nullptr;
    const bool packageOwned =
        single && single->HasFlag(ProceduralMaterial::kFlagPackageOwnsData) && single->GetPackage();
    const uint8_t* linked = nullptr;
    size_t linkedSize = 0;
    // Tells who owns record->data: true means that this pass allocated it and must free it on
    // failure, false means that it points into the package's store.
    bool privateCopy = true;
    // Does not release a generation handle, so it may be called only while record->handle is null.
    // It reads privateCopy and record->data as they stand at the time of the call.
    auto failRecord = [&](const char* message, const ProceduralMaterial* context)
    {
        SubstanceLinkError(message, context);
        MarkSubstancesUnusable(linkList);
        if (privateCopy && record->data)
            FreeWithLabel(record->data, MemoryLabel::ProceduralTexture);
        record->~SubstanceHandleRecord();
        FreeWithLabel(record, MemoryLabel::ProceduralTexture);
        finishPass();
    };
    // With a stored binary the link itself is skipped and linked stays null. The earlier phases
    // still ran, because the identifiers and UIDs they set are needed below.
    const bool cached =
        packageOwned && single->GetPackage()->IsLinkedBinaryDataAvailable(single->GetPrototypeName());
    if (!cached && engine.Link(linker, &linked, &linkedSize) != 0)
    {
        failRecord("Failed to pack substances (substanceLinkerHandleLink)", linkList.front());
        return;
    }
    if (packageOwned)
    {
        SubstanceArchive* package = single->GetPackage();
        const std::string& name = single->GetPrototypeName();
        // If saving fails, privateCopy stays true and the code below makes a copy instead, so the
        // material still works and only a warning is logged.
        if (cached || package->SaveLinkedBinaryData(name, linked, linkedSize))
        {
            record->data = package->GetLinkedBinaryData(name);
            record->byteCount = package->GetLinkedBinarySize(name);
            privateCopy = false;
        }
        else
        {
            const std::string message =
                "Failed to save SBSBIN data for material " + std::string(single->GetName());
            WarningString(message.c_str());
        }
    }
    if (privateCopy)
    {
        // Asks for at least one byte, so that null can only mean a failed allocation and not an
        // empty result.
        record->data = static_cast<uint8_t*>(AllocateWithLabel(
            linkedSize ? linkedSize : 1, 32, MemoryLabel::ProceduralTexture, kAllocateOptionMayFail));
        if (!record->data)
        {
            failRecord("Could not allocate memory for Substance linked data", nullptr);
            return;
        }
        if (linkedSize)
            std::memcpy(record->data, linked, linkedSize);
        record->byteCount = linkedSize;
    }
    // The linked bytes come from the linker, so they had to be copied or saved before this
    // releases it. From here on only the record is used.
    finishPass();

    SubstanceSystem* system = GetSubstanceSystem();
    if (engine.CreateGenerationHandle(&record->handle, system ? system->GetEngineContext() : nullptr,
                                      record->data, record->byteCount, 0) != 0)
    {
        record->handle = nullptr;
        failRecord("Failed to pack substances (substanceHandleInit)", linkList.front());
        return;
    }

    // Finds each input's position in the shared handle by trying indexes until the engine returns
    // an error. If the handle lists identifiers 40, 41 and 42, an input linked as 41 gets index 1.
    // The search uses linkedIdentifier, since the package's own identifiers may have been renamed
    // during linking.
    for (ProceduralMaterial* material : linkList)
    {
        bool failed = false;
        for (SubstanceInput& input : material->GetInputs())
        {
            input.internalIndex = (uint32_t)-1;
            SubstanceInputDescription description;
            for (uint32_t index = 0; engine.GetInputDescription(record->handle, index, &description) == 0;
                 ++index)
                if (description.identifier == input.linkedIdentifier)
                {
                    input.internalIndex = index;
                    break;
                }
            // The index (uint32_t)-1 means not found. That is accepted only for size and seed
            // linked as constants; another missing input fails the material.
            if (input.internalIndex == (uint32_t)-1 &&
                !(material->HasFlag(ProceduralMaterial::kFlagConstSizeAndSeed) &&
                  IsConstantLinkedInput(input)))
                failed = true;
        }
        if (failed)
        {
            SubstanceLinkError("Failed to pack substances (SubstanceInputDesc)", material);
            material->SetFlag(ProceduralMaterial::kFlagUnusable, true);
            continue;
        }
        // Each material that takes the record adds one reference. A material that failed above
        // takes none and must not count, or the record would never reach its last release.
        material->SetHandleRecord(record);
        ++record->references;
    }
    // No material took the record, so no later ReleaseHandle call can free it. Data in the
    // package's store is left there.
    if (record->references == 0)
    {
        engine.ReleaseGenerationHandle(record->handle);
        if (privateCopy)
            FreeWithLabel(record->data, MemoryLabel::ProceduralTexture);
        record->~SubstanceHandleRecord();
        FreeWithLabel(record, MemoryLabel::ProceduralTexture);
    }
}
