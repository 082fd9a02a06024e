/*
 * Builds a small set of linked objects from the bottom up: the package, then the textures, then a
 * material that refers to both. FinishLoading runs last, because it must see every reference,
 * input and flag in place. The fixture owns the results through raw pointers and its destructor
 * deletes them.
 */
#pragma once

// Procedural materials made by code for the tests: a package, output textures of RGBA32 format
// and a material over them, destroyed in that reverse order.

#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Procedural/ProceduralTexture.h"
#include "Runtime/Textures/Procedural/SubstanceArchive.h"

#include <vector>

struct ProceduralFixture
{
    SubstanceArchive* package = nullptr;
    std::vector<ProceduralTexture*> textures;
    ProceduralMaterial* material = nullptr;

    ProceduralFixture() = default;
    // A copy would hold the same raw pointers, and both destructors would delete the same objects.
    ProceduralFixture(const ProceduralFixture&) = delete;
    ProceduralFixture& operator=(const ProceduralFixture&) = delete;
    ~ProceduralFixture()
    {
        DeleteObjectAndUnpersist(material);
        for (ProceduralTexture* texture : textures)
            DeleteObjectAndUnpersist(texture);
        DeleteObjectAndUnpersist(package);
    }
};

struct ProceduralFixtureOptions
{
    int textureCount = 2;
    bool package = true;
    int loadingBehavior = ProceduralMaterial::kLoadingGenerate;
    uint32_t flags = 0;
    std::vector<SubstanceInput> inputs;
    // Handed to the material's FinishLoading unchanged.
    int finishMode = kFinishLoadingDefault;
};

inline void MakeProceduralFixture(ProceduralFixture& fixture, const ProceduralFixtureOptions& options)
{
    if (options.package)
    {
        fixture.package = CreateObjectFromCode<SubstanceArchive>(MemoryLabel::ProceduralTexture);
        fixture.package->Reset();
        // Arbitrary bytes: FlatSubstanceEngine records the length of an assembly and never reads
        // its content.
        fixture.package->GetAssembly() = {1, 2, 3};
    }
    for (int i = 0; i < options.textureCount; ++i)
    {
        ProceduralTexture* texture =
            ProceduralTexture::CreateObject(kFinishLoadingFromCode, MemoryLabel::ProceduralTexture);
        // The format has to be chosen before ThreadAwake runs.
        texture->SetFormatSetting(1);
        texture->ThreadAwake();
        // The number goes in the upper 32 bits and the lower half stays zero: texture 0 gets 10
        // there, texture 1 gets 11. The cast applies before the shift, as shifting a 32-bit int by
        // 32 would be undefined.
        texture->SetSubstanceTextureUID((uint64_t)(10 + i) << 32);
        texture->SetType(i);
        fixture.textures.push_back(texture);
    }
    ProceduralMaterial* material = CreateObjectFromCode<ProceduralMaterial>(MemoryLabel::ProceduralTexture);
    material->Reset();
    material->SetName("fixture");
    for (ProceduralTexture* texture : fixture.textures)
        material->GetTextureReferences().push_back(PPtr<ProceduralTexture>(texture));
    material->GetPackageReference() = PPtr<SubstanceArchive>(fixture.package);
    material->GetInputs() = options.inputs;
    material->SetLoadingBehavior(options.loadingBehavior);
    material->SetFlags(options.flags);
    material->SetPrototypeName("graph");
    fixture.material = material;
    material->FinishLoading(options.finishMode);
}

// Leaves type, flags, range and value at their defaults, so a test that needs others sets them on
// the result.
inline SubstanceInput MakeSubstanceInput(const char* name, int internalType, uint32_t identifier = 0)
{
    SubstanceInput input;
    input.name = name;
    input.internalType = internalType;
    input.internalIdentifier = identifier;
    return input;
}
