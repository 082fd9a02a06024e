#pragma once

#include <cstdint>

class Object;

// What the object core asks of the persistent manager about file-backed objects (positive
// instance IDs). The null form, installed until a persistent manager plugs in, knows no files.
class IPersistentObjectStore
{
  public:
    virtual ~IPersistentObjectStore() = default;

    // Reads the object with this positive ID from its file on the calling (main) thread and
    // registers it; null when no loaded file holds it.
    virtual Object* LoadObject(int32_t instanceID) = 0;
    // From a thread other than the main one: reads the object for later integration on the main
    // thread; null when no loaded file holds it. Called without the global object mutex.
    virtual Object* LoadObjectForIntegration(int32_t instanceID) = 0;
    // The object has been read and awaits integration, or a loaded file holds it with a
    // registered, concrete class.
    virtual bool IsObjectAvailable(int32_t instanceID) = 0;
    // Forgets that a file backs the object (clears its persistent bit); mode as the persistent
    // manager defines it. Called without the global object mutex.
    virtual void DetachObjectFromFile(Object& object, int mode) = 0;
};

IPersistentObjectStore& GetPersistentObjectStore();
// Installs a store (null reinstalls the null form); returns the previous one (null for the null
// form). The store must outlive its installation.
IPersistentObjectStore* SetPersistentObjectStore(IPersistentObjectStore* store);

// Null for IDs <= 0 (run-time objects are never in a file); otherwise the store's LoadObject.
Object* LoadPersistentObject(int32_t instanceID);
