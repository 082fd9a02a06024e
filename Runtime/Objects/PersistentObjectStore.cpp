#include "Runtime/Objects/PersistentObjectStore.h"

namespace
{
class NullPersistentObjectStore final : public IPersistentObjectStore
{
  public:
    Object* LoadObject(int32_t) override { return nullptr; }
    Object* LoadObjectForIntegration(int32_t) override { return nullptr; }
    bool IsObjectAvailable(int32_t) override { return false; }
    void DetachObjectFromFile(Object&, int) override {}
};

NullPersistentObjectStore& GetNullStore()
{
    static NullPersistentObjectStore s_Store;
    return s_Store;
}

IPersistentObjectStore* s_Store = nullptr;
} // namespace

IPersistentObjectStore& GetPersistentObjectStore()
{
    return s_Store ? *s_Store : GetNullStore();
}

IPersistentObjectStore* SetPersistentObjectStore(IPersistentObjectStore* store)
{
    IPersistentObjectStore* previous = s_Store;
    s_Store = store;
    return previous;
}

Object* LoadPersistentObject(int32_t instanceID)
{
    if (instanceID <= 0)
        return nullptr;
    return GetPersistentObjectStore().LoadObject(instanceID);
}
