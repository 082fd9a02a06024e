#pragma once

// The class registry: one record per native class (ID, base, name, size, abstract flag,
// factory), lookups by ID and by name, object production by class ID, the derives-from bit
// matrix and the per-class start-up and shutdown callbacks.
//
// Start-up: each class's registrar records its callbacks (RegisterClassCallbacks);
// InitializeClassRegistry then runs every registration callback (which adds the class and its
// bases with AddClassToRegistry) and builds the matrix. Afterwards the registry is only read,
// from any thread, without locks.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabel.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Objects/Object.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

typedef Object* (*ObjectFactory)(MemoryLabel label, ObjectCreationMode mode);
typedef void (*ClassCallback)();

struct ClassRecord
{
    const ClassRecord* base; // null without a base, or when the base was not registered first
    ObjectFactory factory;   // null when the class has none
    int classID;
    std::string name;
    int size;
    bool isAbstract;
};

struct ClassCallbackEntry
{
    ClassCallback registration;
    ClassCallback init;
    ClassCallback postInit;
    ClassCallback cleanup;
};

// The width of the derives-from matrix; every class ID stays below it.
constexpr int kClassMatrixWidth = 236;

// A growable bit vector; bits past the count are kept 0.
class ClassBitVector
{
  public:
    explicit ClassBitVector(MemoryLabel label) : m_Words(label) {}
    void Resize(size_t bitCount, bool value);
    bool Test(size_t bit) const { return bit < m_BitCount && (m_Words[bit >> 5] >> (bit & 31)) & 1u; }
    void Set(size_t bit, bool value);
    size_t GetBitCount() const { return m_BitCount; }
    size_t GetWordCount() const { return m_Words.size(); }

  private:
    dynamic_array<uint32_t> m_Words;
    size_t m_BitCount = 0;
};

class ClassRegistry
{
  public:
    ClassRegistry();
    ~ClassRegistry();
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // A second call for one class ID logs "ClassID: %d is already registered. ClassID's have
    // to be unique" and keeps the later callbacks.
    void RegisterClassCallbacks(int classID, ClassCallback registration, ClassCallback init,
                                ClassCallback postInit, ClassCallback cleanup);
    // The first registration of a class ID wins; later ones are ignored. A second class with
    // the same name takes the name over. baseClassID -1 means no base.
    void AddClassToRegistry(int classID, int baseClassID, const char* name, int size, ObjectFactory factory,
                            bool isAbstract);

    // Runs every registration callback (which may add entries while it runs) and builds the
    // matrix. Nothing when no callback was ever registered.
    void Initialize();
    // In ascending class ID. The cleanup pass then frees the callback entries.
    void CallInitCallbacks();
    void CallPostInitCallbacks();
    void CallCleanupCallbacks();

    const ClassRecord* FindClassRecord(int classID) const;
    // The shared empty string for an unknown ID.
    const std::string& ClassIDToName(int classID) const;
    // -1 for an unknown name; exact, case-sensitive.
    int ClassNameToID(const char* name) const;
    // 0 for a class without a base record and for an unknown ID.
    int GetBaseClassID(int classID) const;
    // Ascending; onlyConcrete skips abstract classes.
    void CollectDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyConcrete) const;
    // Every registered class ID, ascending.
    void CollectAllClassIDs(std::vector<int>& out) const;

    // One bit read; false for IDs outside the matrix (also before Initialize).
    bool IsDerivedFrom(int classID, int baseClassID) const
    {
        if ((unsigned)classID >= (unsigned)m_MatrixWidth || (unsigned)baseClassID >= (unsigned)m_MatrixWidth)
            return false;
        return m_Derivation.Test((size_t)classID * (size_t)m_MatrixWidth + (size_t)baseClassID);
    }
    bool IsClassIDRegistered(int classID) const { return classID >= 0 && m_Registered.Test((size_t)classID); }
    size_t GetMatrixWordCount() const { return m_Derivation.GetWordCount(); }
    bool HasCallbackTable() const { return m_Callbacks != nullptr; }

    // Null for an unknown class, one without a factory, or when the factory yields nothing.
    // Instance ID 0: a new run-time ID (under the global object mutex). Otherwise the given ID
    // and class bits; mode 0 inserts into the map under the mutex, mode 1 leaves it out for
    // RegisterWithClassID later.
    Object* ProduceObject(int classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode) const;

  private:
    struct NameLess
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    typedef std::map<int, ClassRecord, std::less<int>,
                     StlLabelledAllocator<std::pair<const int, ClassRecord>, MemoryLabel::BaseObject>>
        ClassMap;
    typedef std::map<const char*, int, NameLess,
                     StlLabelledAllocator<std::pair<const char* const, int>, MemoryLabel::BaseObject>>
        NameMap;

    ClassMap m_Classes;
    // The records again by class ID (null: none), for lookups on every object produced.
    dynamic_array<const ClassRecord*> m_RecordsByID{MemoryLabel::BaseObject};
    NameMap m_Names;
    ClassBitVector m_Registered{MemoryLabel::BaseObject};
    ClassBitVector m_Derivation{MemoryLabel::BaseObject};
    int m_MatrixWidth = 0;
    dynamic_array<ClassCallbackEntry>* m_Callbacks = nullptr;
};

// The process-wide registry: created by the object core's start-up initializer (or on first
// use before it), destroyed by its cleanup.
ClassRegistry& GetClassRegistry();

void RegisterClassCallbacks(int classID, ClassCallback registration, ClassCallback init,
                            ClassCallback postInit, ClassCallback cleanup);
void AddClassToRegistry(int classID, int baseClassID, const char* name, int size, ObjectFactory factory,
                        bool isAbstract);
void InitializeClassRegistry();
void CallClassInitCallbacks();
void CallClassPostInitCallbacks();
void CallClassCleanupCallbacks();
const ClassRecord* FindClassRecord(int classID);
Object* ProduceObject(int classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode);
const std::string& ClassIDToName(int classID);
int ClassNameToID(const char* name);
int ClassNameToIDFromString(const std::string& name);
int GetBaseClassID(int classID);
void CollectDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyConcrete);

// The registry the derivation test reads; null before start-up and after cleanup.
extern ClassRegistry* g_ClassRegistry;

// Whether class classID is baseClassID or derives from it: one bit of the matrix.
inline bool IsDerivedFromClassID(int classID, int baseClassID)
{
    return g_ClassRegistry != nullptr && g_ClassRegistry->IsDerivedFrom(classID, baseClassID);
}
