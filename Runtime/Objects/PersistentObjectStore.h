#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

// One object a file holds: its instance ID and its class.
struct StoredObjectRecord
{
    int32_t instanceID;
    int classID;
};

// What the object core asks of the persistent manager about file-backed objects (positive
// instance IDs). The interface is its null form, which knows no files; a persistent manager
// installs itself.
class IPersistentObjectStore
{
  public:
    virtual ~IPersistentObjectStore() = default;

    // Reads the object with this positive ID from its file on the calling (main) thread and
    // registers it; null when no loaded file holds it.
    virtual Object* LoadObject(int32_t instanceID);
    // From a thread other than the main one: reads the object for later integration on the main
    // thread; null when no loaded file holds it. Called without the global object mutex.
    virtual Object* LoadObjectForIntegration(int32_t instanceID);
    // The object has been read and awaits integration, or a loaded file holds it with a
    // registered, concrete class.
    virtual bool IsObjectAvailable(int32_t instanceID);
    // Forgets that a file backs the object (clears its persistent bit); mode as the persistent
    // manager defines it. Called without the global object mutex.
    virtual void DetachObjectFromFile(Object& object, int mode);
    // Every live object of the file at the path (relative to the data folder), in file order,
    // appended to objects; nothing when no such file can be opened.
    virtual void ListObjectsOfFile(const std::string& path, std::vector<StoredObjectRecord>& objects);
    // Once the global managers are loaded: instance IDs of files continue above theirs and the
    // run-time range is reserved (the null form reserves the run-time range only).
    virtual void ReserveInstanceIDRanges();
    // Closes every file read from disk; memory-backed files stay. Objects stay loadable: a later
    // reference opens their file again.
    virtual void UnloadUnusedSerializedFiles();
};

IPersistentObjectStore& GetPersistentObjectStore();
// Installs a store (null puts the null form back); returns the previous one (null for the null
// form). The store must outlive its installation.
IPersistentObjectStore* SetPersistentObjectStore(IPersistentObjectStore* store);

// Null for IDs <= 0 (run-time objects are never in a file); otherwise the store's LoadObject.
Object* LoadPersistentObject(int32_t instanceID);
