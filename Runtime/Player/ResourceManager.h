#pragma once

// The project's resource folders: lower-case resource paths mapped to objects (several per path
// allowed), and per resource the objects it needs. Global manager in table slot 12.

#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ResourceManager_Dependency
{
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;

    static const char* GetTypeString() { return "ResourceManager_Dependency"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Object, "m_Object");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
    }
};

class ResourceManager : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147)
  public:
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef std::pair<Container::const_iterator, Container::const_iterator> Range;

    ResourceManager(MemoryLabel label, ObjectCreationMode mode);

    // Managers are not tracked as users of what they reference.
    bool SkipReferenceTracking() const override { return true; }

    // The entries stored under the path, compared in lower case; in stored order.
    Range GetPathRange(const std::string& path) const;
    // Loads everything the resource needs, directly or through other dependent resources; each
    // resource is visited once, so cycles end.
    void PreloadDependencies(int32_t instanceID) const;

    VORNA_DECLARE_SERIALIZE(ResourceManager)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    Container m_Container;
    // Sorted by the instance ID of m_Object after reading.
    std::vector<ResourceManager_Dependency> m_DependentAssets;

  protected:
    ~ResourceManager() override;

  private:
    const ResourceManager_Dependency* FindDependencies(int32_t instanceID) const;
    void SortDependentAssets();
};

template <class TransferFunction> void ResourceManager::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    if constexpr (TransferFunction::kIsReading)
        SortDependentAssets();
}

// The manager in slot 12; the Ptr form is null while it is not loaded.
ResourceManager& GetResourceManager();
ResourceManager* GetResourceManagerPtr();

VORNA_DECLARE_CLASS_REGISTRAR(ResourceManager)
