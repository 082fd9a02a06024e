#pragma once

// The run-time form of one program block of a pass: its compiled keyword variants
// (sub-programs) and the choice of the variant that best fits the active keywords, remembered
// per active keyword set. Reference counted; destroyed through Release.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ThreadSharedObject.h"

#include <cstdint>

class VertexChannelBindings;

namespace Shadeline
{
class PropertySheet;
class SubProgram;

class Program : public ThreadSharedObject
{
  public:
    // Open addressing over a power-of-two number of buckets; the all-ones key marks an empty
    // bucket; probing with steps 1, 2, 3, ...; doubled before an insertion would fill more than
    // half. Entries are never removed.
    class SelectionCache
    {
      public:
        SelectionCache();
        ~SelectionCache();
        SelectionCache(const SelectionCache&) = delete;
        SelectionCache& operator=(const SelectionCache&) = delete;

        // True when the key is cached; value receives its (possibly null) sub-program.
        bool Find(uint64_t key, SubProgram*& value) const;
        void Insert(uint64_t key, SubProgram* value);
        uint32_t GetBucketCount() const { return m_BucketCount; }
        uint32_t GetEntryCount() const { return m_EntryCount; }
        static uint32_t Hash(uint64_t key);

      private:
        struct Bucket
        {
            uint64_t key;
            SubProgram* value;
        };
        void Grow();
        void InsertNoGrow(uint64_t key, SubProgram* value);

        Bucket* m_Buckets = nullptr;
        uint32_t m_BucketCount = 0;
        uint32_t m_EntryCount = 0;
    };

    Program(int expectedSubProgramCount, int programType);

    // Keeps the sub-program (taking ownership) when its GPU program exists and is supported, or
    // on the null renderer; otherwise destroys it and marks the program unusable.
    void AddSubProgram(SubProgram* subProgram, ShaderKeywordSet keywords);
    SubProgram* FindSubProgram(ShaderKeywordSet active);
    // The first sub-program with the highest popcount(K & A) - 16 x popcount(K & ~A).
    SubProgram* FindBestSubProgram(ShaderKeywordSet active) const;
    bool IsUsable() const
    {
        return (m_HasSubPrograms || m_GpuProgramID != -1) && !m_HadUnsupportedSubProgram;
    }
    // The source channels all sub-programs read (also computes the shadow flag).
    uint32_t GetUsedChannels();
    void DetectShadowKeywords();
    // The texgen channels of every sub-program's texture parameters, in order.
    void CollectTexGenChannels(VertexChannelBindings& bindings, const PropertySheet* sheet) const;

    void SetGpuProgramID(int id) { m_GpuProgramID = id; }
    int GetGpuProgramID() const { return m_GpuProgramID; }
    int GetProgramType() const { return m_ProgramType; }
    bool HasShadowVariants() const { return m_HasShadowVariants; }
    size_t GetSubProgramCount() const { return m_SubPrograms.size(); }
    SubProgram* GetSubProgram(size_t i) const { return m_SubPrograms[i]; }
    ShaderKeywordSet GetKeywordSet(size_t i) const { return m_KeywordSets[i]; }
    const SelectionCache& GetSelectionCache() const { return m_SelectionCache; }

  protected:
    // Hands every sub-program to the device (DestroySubProgram).
    ~Program() override;

  private:
    dynamic_array<SubProgram*> m_SubPrograms;
    dynamic_array<ShaderKeywordSet> m_KeywordSets;
    SelectionCache m_SelectionCache;
    int m_GpuProgramID = -1;
    int m_ProgramType;
    bool m_HasSubPrograms = false;
    bool m_HadUnsupportedSubProgram = false;
    bool m_HasShadowVariants = false;
};

// The channel a texture unit's texgen mode reads: modes 1, 4, 5 the normal, 2 nothing, others the
// unit's texture coordinate from the first UV set.
void BindTexGenChannel(VertexChannelBindings& bindings, int texGen, int unit);
// The texgen channels a sub-program's texture parameters need (parameter i on unit i).
void CollectSubProgramTexGenChannels(const SubProgram& subProgram, VertexChannelBindings& bindings,
                                     const PropertySheet* sheet);
} // namespace Shadeline
