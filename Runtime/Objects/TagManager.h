#pragma once

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/TagRegistry.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <string>
#include <vector>

// One sorting layer. The default layer has user ID and unique ID 0.
struct SortingLayerEntry
{
    std::string name;
    uint32_t userID = 0;
    uint32_t uniqueID = 0;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(userID, "userID");
        transfer.Transfer(uniqueID, "uniqueID");
        transfer.Align();
    }
};

// The global manager of tag names, user layer names and sorting layers. Loading it resets the
// tag and layer registries to the built-in names and adds the project's own; the sorting layers
// live here, in sorting order. Main thread only.
class TagManager : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78)
  public:
    TagManager(MemoryLabel label, ObjectCreationMode mode);

    bool SkipReferenceTracking() const override { return true; }

    VORNA_DECLARE_SERIALIZE(TagManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }
    // The single layer {"Default", 0, 0}.
    void ResetSortingLayers();
    // Puts {"Default", 0, 0} in front when no layer has user ID 0.
    void EnsureDefaultSortingLayer();
    // The index of the first layer with user ID 0, or 0.
    void FindDefaultSortingLayerIndex();

    // Sorting values count from the default layer: negative before it, positive after it.
    uint32_t GetSortingLayerUserIDFromValue(int value) const;
    int GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    uint32_t GetSortingLayerUniqueIDFromUserID(uint32_t userID) const;
    int GetSortingLayerValueFromName(const std::string& name) const;

  protected:
    ~TagManager() override;

  private:
    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex;
};

VORNA_DECLARE_CLASS_REGISTRAR(TagManager)

// The tag manager of the manager table, or null.
TagManager* GetTagManagerIfExists();

// The renderers' queries, answered by the table's tag manager (0 without one).
uint32_t GetSortingLayerUserIDFromValue(int value);
int GetSortingLayerValueFromUniqueID(uint32_t uniqueID);
uint32_t GetSortingLayerUniqueIDFromUserID(uint32_t userID);
int GetSortingLayerValueFromName(const std::string& name);

template <class TransferFunction> void TagManager::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsReading)
        RegisterDefaultTagsAndLayers();

    // The project's tags, numbered from the first user tag in the order stored. The stored
    // list always ends with an empty name.
    std::vector<std::string> tags;
    if constexpr (!TransferFunction::kIsReading)
    {
        CollectTagNames(kFirstUserTag, kLastUserTag, tags);
        if (tags.empty() || !tags.back().empty())
            tags.emplace_back();
    }
    transfer.Transfer(tags, "tags", 0x800);
    if constexpr (TransferFunction::kIsReading)
    {
        for (size_t i = 0; i < tags.size(); ++i)
            RegisterTag(kFirstUserTag + static_cast<unsigned>(i), tags[i]);
    }

    // The built-in layers' stored names are ignored: their names are fixed.
    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        std::string name;
        if constexpr (!TransferFunction::kIsReading)
            name = LayerToString(layer);
        const std::string label =
            (layer < kFirstUserLayer ? "Builtin Layer " : "User Layer ") + std::to_string(layer);
        transfer.Transfer(name, label.c_str(), layer < kFirstUserLayer ? 0x10 : 0);
        if constexpr (TransferFunction::kIsReading)
        {
            if (layer >= kFirstUserLayer)
                RegisterLayer(layer, name);
        }
    }

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    if constexpr (TransferFunction::kIsReading)
    {
        EnsureDefaultSortingLayer();
        FindDefaultSortingLayerIndex();
    }
}
