#pragma once

// Run-time values of shader properties keyed by property ID: floats, vectors, float arrays for
// matrices, texture environments and buffer values, and the set of IDs that are colours. Every
// material owns one, every parsed shader has a default one, one global sheet holds the values set
// for all shaders. The lookups resolve an ID in a sheet, then the global sheet, then the device's
// built-in value (for tagged IDs of the lookup's own kind), then a default, and say where the
// value came from. Pointers returned by lookups stay valid while the sheet lives (matrix pointers
// until the value buffer grows). Sheets are released, never deleted. Main thread only (the
// reference count is atomic).

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/Shaders/ThreadSharedObject.h"

#include <map>
#include <set>

class BuiltinShaderParamValues;

namespace Shadeline
{
class TexEnvState;
class TexEnvTexture;
struct TextureOptions;

// The owner of a sheet (a material): told when a texture environment of the sheet changed.
class IPropertySheetOwner
{
  public:
    virtual ~IPropertySheetOwner() = default;
    virtual void OnPropertiesChanged() = 0;
};

class PropertySheet : public ThreadSharedObject
{
  public:
    struct MatrixEntry
    {
        int offset; // in floats into the value buffer
        int count;
    };
    struct TexEnvEntry
    {
        TexEnvState* state = nullptr;    // owned
        Vector4f* scaleOffset = nullptr; // the "_ST" companion vector
        Vector4f* texelSize = nullptr;   // the "_TexelSize" companion vector
    };
    typedef std::map<int, float> Floats;
    typedef std::map<int, Vector4f> Vectors;
    typedef std::map<int, MatrixEntry> Matrices;
    typedef std::map<int, TexEnvEntry> TexEnvs;
    typedef std::map<int, int> Buffers;

    PropertySheet();
    // Deep copy; texture environments are copied (registering with their textures) and their
    // companion vectors resolved in the new sheet. No owner.
    explicit PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;

    // Setters insert the ID when absent, else overwrite.
    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetVector(int id, const Vector4f& value) { m_Vectors[id] = value; }
    void SetVectorComponents(int id, float x, float y, float z, float w)
    {
        m_Vectors[id] = Vector4f(x, y, z, w);
    }
    // A new vector starts as (0, 0, 0, 0); components outside 0..3 change nothing.
    void SetVectorComponent(int id, int component, float value);
    // Stores count floats (a 4x4 matrix is 16).
    void SetMatrix(int id, int count, const float* values);
    void SetTexture(int id, TexEnvTexture* texture);
    void SetTextureByID(int id, TextureID texture, int width, int height, float texelSizeX, float texelSizeY,
                        float uvScaleX, float uvScaleY);
    void SetTextureWithScaleOffset(int id, TexEnvTexture* texture, float scaleX, float scaleY, float offsetX,
                                   float offsetY);
    void SetTextureScale(int id, float x, float y);
    void SetTextureOffset(int id, float x, float y);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(int id, int component, float value);
    void AddColorProperty(int id) { m_Colors.insert(id); }
    // The texture property's environment made from a declaration's options (replacing any).
    void SetTexEnvFromOptions(int id, const TextureOptions& options);
    // Drops the texture property's environment (its companion vectors stay); false when absent.
    // Companions that are built-in vectors point into the device's value block, so an environment
    // kept past the device that was current when it was made must be dropped and made again.
    bool RemoveTexEnv(int id);
    // An opaque 32-bit handle for the buffer parameters of programs; 0 counts as absent.
    void SetBuffer(int id, int handle) { m_Buffers[id] = handle; }

    // Queries of this sheet only.
    bool HasProperty(int id) const;
    bool IsColorProperty(int id) const { return m_Colors.count(id) != 0; }
    TexEnvEntry* FindTexEnv(int id);
    const TexEnvEntry* FindTexEnv(int id) const;
    TexEnvState* FindTexEnvState(int id) const;
    const float* FindMatrix(int id, int& count) const;
    // The stored value, or a static 0.
    const int* FindBuffer(int id) const;
    const float* FindFloat(int id) const;
    const Vector4f* FindVector(int id) const;
    size_t GetMemoryUsage() const;

    // The lookups (sheet may be null: only the global sheet, built-ins and defaults).
    static const float* LookupFloat(const PropertySheet* sheet, int id, PropertySource& source);
    static const Vector4f* LookupVector(const PropertySheet* sheet, int id, PropertySource& source);
    static const float* LookupMatrix(const PropertySheet* sheet, int id, int wanted, int& count,
                                     PropertySource& source);
    static TexEnvState* LookupTexEnv(const PropertySheet* sheet, int id, int dimension,
                                     PropertySource& source);
    static TexEnvState* LookupTexEnvAnyDimension(const PropertySheet* sheet, int id, PropertySource& source)
    {
        return LookupTexEnv(sheet, id, kTexDimAny, source);
    }
    // -1 and -1 when no environment is found.
    static void LookupTexEnvDimensionAndTexGen(const PropertySheet* sheet, int id, int& dimension,
                                               int& texGen);
    static const int* LookupBuffer(const PropertySheet* sheet, int id, PropertySource& source);

    void SetOwner(IPropertySheetOwner* owner) { m_Owner = owner; }
    IPropertySheetOwner* GetOwner() const { return m_Owner; }
    const Floats& GetFloats() const { return m_Floats; }
    const Vectors& GetVectors() const { return m_Vectors; }
    const Matrices& GetMatrices() const { return m_Matrices; }
    const TexEnvs& GetTexEnvs() const { return m_TexEnvs; }
    const dynamic_array<float>& GetValueBuffer() const { return m_ValueBuffer; }

  protected:
    ~PropertySheet() override;

  private:
    TexEnvEntry& GetOrCreateTexEnv(int id);
    void ResolveCompanionVectors(int id, TexEnvEntry& entry);
    void UpdateScaleOffset(TexEnvEntry& entry);
    void SetTexelSize(TexEnvEntry& entry, TexEnvTexture* texture);
    void CheckTextureDimension(int id, const TexEnvState& state, const TexEnvTexture& texture) const;

    Floats m_Floats;
    Vectors m_Vectors;
    Matrices m_Matrices;
    dynamic_array<float> m_ValueBuffer;
    TexEnvs m_TexEnvs;
    std::set<int> m_Colors;
    Buffers m_Buffers;
    IPropertySheetOwner* m_Owner = nullptr;
};

// The global sheet: the values set for all shaders, which every lookup falls back on. Null until
// the runtime's start-up (ShadelineRuntime.h) creates it and after its shutdown releases it.
PropertySheet* GetGlobalPropertySheet();
void CreateGlobalPropertySheet();
void ReleaseGlobalPropertySheet();
// The device's built-in values, or a process-wide block while no device exists.
BuiltinShaderParamValues& GetBuiltinParamValuesForLookup();
} // namespace Shadeline
