/*
 * Collects class callbacks in a table indexed by class ID, runs them in passes, and turns the
 * classes they add into records that can be found by ID or name. Initialize runs the registration
 * pass first and then flattens the base chains into a bit matrix, so derivation tests give false
 * until it has run. The init, post-init and cleanup passes walk the same table, and cleanup frees
 * it. The free functions at the end forward to one global registry: those that register or run
 * callbacks create it when needed, while lookups fall back to an empty answer.
 */
#include "Runtime/Objects/ClassRegistry.h"

#include "Runtime/Core/Log/Log.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/Internal/ObjectCoreStartup.h"

#include <new>

ClassRegistry* g_ClassRegistry = nullptr;

namespace
{
// Duplicate class-ID report: an error that carries no stack trace.
constexpr uint32_t kDuplicateClassIDLogMode = 0x8011;
// Class IDs up to this (the 12 bits of the flags word) are found by index.
constexpr int kMaxIndexedClassID = 0xFFF;

// A function-local static gives callers a reference that stays valid after the call, even when
// there is no registry.
const std::string& EmptyName()
{
    static const std::string s_Empty;
    return s_Empty;
}
} // namespace

void ClassBitVector::Resize(size_t bitCount, bool value)
{
    const size_t oldCount = m_BitCount;
    // Rounds up to whole words: 236 bits need (236 + 31) / 32 = 8 words, of which the last uses 12
    // bits.
    m_Words.resize((bitCount + 31) / 32, 0u);
    // The count must change before the loop, because Set ignores bits at or past it.
    m_BitCount = bitCount;
    for (size_t bit = oldCount; bit < bitCount; ++bit)
        Set(bit, value);
    // Keep the unused high bits of the last word clear.
    if (bitCount % 32 != 0)
        m_Words[bitCount / 32] &= (1u << (bitCount % 32)) - 1u;
}

void ClassBitVector::Set(size_t bit, bool value)
{
    if (bit >= m_BitCount)
        return;
    // The low five bits pick the bit and the rest pick the word: bit 70 is bit 6 of word 2.
    const uint32_t mask = 1u << (bit & 31);
    if (value)
        m_Words[bit >> 5] |= mask;
    else
        m_Words[bit >> 5] &= ~mask;
}

ClassRegistry::ClassRegistry() = default;

ClassRegistry::~ClassRegistry()
{
    // The table is still here only if CallCleanupCallbacks has not run since it was made; that
    // pass frees it and nulls the pointer.
    if (m_Callbacks)
    {
        m_Callbacks->~dynamic_array<ClassCallbackEntry>();
        FreeWithLabel(m_Callbacks, MemoryLabel::BaseObject);
    }
}

void ClassRegistry::RegisterClassCallbacks(int classID, ClassCallback registration, ClassCallback init,
                                           ClassCallback postInit, ClassCallback cleanup)
{
    if (classID < 0)
        return;
    if (!m_Callbacks)
    {
        void* memory =
            AllocateWithLabel(sizeof(dynamic_array<ClassCallbackEntry>), 16, MemoryLabel::BaseObject);
        if (!memory)
            throw std::bad_alloc();
        m_Callbacks = new (memory) dynamic_array<ClassCallbackEntry>(MemoryLabel::Permanent);
    }
    // The class ID is the index, so gaps are filled with entries of four null callbacks, which
    // every pass skips.
    if ((size_t)classID >= m_Callbacks->size())
        m_Callbacks->resize((size_t)classID + 1, ClassCallbackEntry{});

    ClassCallbackEntry& entry = (*m_Callbacks)[(size_t)classID];
    if (entry.registration || entry.init || entry.postInit || entry.cleanup)
    {
        ReportLogMessage(
            FormatString("ClassID: %d is already registered. ClassID's have to be unique", classID), 0,
            __FILE__, __LINE__, kDuplicateClassIDLogMode);
    }
    entry = ClassCallbackEntry{registration, init, postInit, cleanup};
}

void ClassRegistry::AddClassToRegistry(int classID, int baseClassID, const char* name, int size,
                                       ObjectFactory factory, bool isAbstract)
{
    if (m_Classes.count(classID) != 0)
        return;
    // The base is looked up only once, here. A base added later is not linked in, which is why
    // DeclareClass registers its base first. With baseClassID -1 the lookup normally finds nothing
    // and the record becomes a root.
    const ClassRecord* base = FindClassRecord(baseClassID);
    auto inserted = m_Classes.emplace(
        classID, ClassRecord{base, factory, classID, std::string(name ? name : ""), size, isAbstract});
    // The key points at the record's own string; records never move.
    const ClassRecord& record = inserted.first->second;
    // IDs 0 to 4095 also get a slot in the array; others are reachable only through the map.
    if (classID >= 0 && classID <= kMaxIndexedClassID)
    {
        if (m_RecordsByID.size() <= (size_t)classID)
            m_RecordsByID.resize((size_t)classID + 1, nullptr);
        m_RecordsByID[(size_t)classID] = &record;
    }
    // emplace would keep an existing entry, so the old one is erased first. This also replaces the
    // key, which pointed at the earlier record's string.
    m_Names.erase(record.name.c_str());
    m_Names.emplace(record.name.c_str(), classID);
}

void ClassRegistry::Initialize()
{
    if (!m_Callbacks)
        return;
    // A registration callback may add entries; the size is read again each round.
    for (size_t i = 0; i < m_Callbacks->size(); ++i)
    {
        // An entry that a callback adds at a higher ID is reached later in this loop; one added at
        // an ID already passed is not.
        ClassCallback registration = (*m_Callbacks)[i].registration;
        if (registration)
            registration();
    }

    m_MatrixWidth = kClassMatrixWidth;
    // Resize writes only the bits it adds, so shrinking to 0 first makes a repeated Initialize
    // start from an all-false matrix. The full size is 236 * 236 = 55696 bits, or 1741 words.
    m_Derivation.Resize(0, false);
    m_Derivation.Resize((size_t)kClassMatrixWidth * kClassMatrixWidth, false);
    m_Registered.Resize(0, false);
    m_Registered.Resize(kClassMatrixWidth, false);

    for (int c = 0; c < kClassMatrixWidth; ++c)
    {
        const ClassRecord* record = FindClassRecord(c);
        m_Registered.Set((size_t)c, record != nullptr);
        if (!record)
            continue;
        // The walk starts at the class itself, so a class counts as derived from itself. For class
        // 4 with base 2, row 4 starts at bit 4 * 236 = 944, and bits 948 and 946 are set. An
        // ancestor outside the matrix is skipped, but the walk goes on to its base.
        for (const ClassRecord* walk = record; walk; walk = walk->base)
            if (walk->classID >= 0 && walk->classID < kClassMatrixWidth)
                m_Derivation.Set((size_t)c * kClassMatrixWidth + (size_t)walk->classID, true);
    }
    // Registered IDs the matrix cannot hold are our own bug.
    if (!m_Classes.empty() && m_Classes.rbegin()->first >= kClassMatrixWidth)
        ReportLogMessage(FormatString("Class ID %d does not fit the class matrix", m_Classes.rbegin()->first),
                         0, __FILE__, __LINE__, 0x2);
}

void ClassRegistry::CallInitCallbacks()
{
    if (!m_Callbacks)
        return;
    for (size_t i = 0; i < m_Callbacks->size(); ++i)
        if (ClassCallback init = (*m_Callbacks)[i].init)
            init();
}

void ClassRegistry::CallPostInitCallbacks()
{
    if (!m_Callbacks)
        return;
    for (size_t i = 0; i < m_Callbacks->size(); ++i)
        if (ClassCallback postInit = (*m_Callbacks)[i].postInit)
            postInit();
}

void ClassRegistry::CallCleanupCallbacks()
{
    if (!m_Callbacks)
        return;
    for (size_t i = 0; i < m_Callbacks->size(); ++i)
        if (ClassCallback cleanup = (*m_Callbacks)[i].cleanup)
            cleanup();
    // Freed only after the last callback has returned, since the loop reads the table each round.
    // The class records stay, so lookups still work after this pass.
    m_Callbacks->~dynamic_array<ClassCallbackEntry>();
    FreeWithLabel(m_Callbacks, MemoryLabel::BaseObject);
    m_Callbacks = nullptr;
}

const ClassRecord* ClassRegistry::FindClassRecord(int classID) const
{
    // Inside the array the slot is the final answer, null for an unregistered ID.
    if (classID >= 0 && (size_t)classID < m_RecordsByID.size())
        return m_RecordsByID[(size_t)classID];
    // The array reaches only to the highest indexed ID added so far, so a small ID beyond it is
    // unregistered and needs no map search. If that highest ID is 231, then 300 ends here, while
    // 5000 or a negative ID goes on to the map.
    if (classID >= 0 && classID <= kMaxIndexedClassID)
        return nullptr;
    auto found = m_Classes.find(classID);
    return found != m_Classes.end() ? &found->second : nullptr;
}

const std::string& ClassRegistry::ClassIDToName(int classID) const
{
    const ClassRecord* record = FindClassRecord(classID);
    // The reference points into the record and lasts as long as the registry.
    return record ? record->name : EmptyName();
}

int ClassRegistry::ClassNameToID(const char* name) const
{
    if (!name)
        return -1;
    auto found = m_Names.find(name);
    return found != m_Names.end() ? found->second : -1;
}

int ClassRegistry::GetBaseClassID(int classID) const
{
    const ClassRecord* record = FindClassRecord(classID);
    return record && record->base ? record->base->classID : 0;
}

void ClassRegistry::CollectDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyConcrete) const
{
    for (const auto& [classID, record] : m_Classes)
    {
        // Reads the matrix, so the base class itself is included when it is registered, and
        // nothing is found before Initialize. Results are appended; what `out` already holds is
        // kept.
        if (!IsDerivedFrom(classID, baseClassID))
            continue;
        if (onlyConcrete && record.isAbstract)
            continue;
        out.push_back(classID);
    }
}

void ClassRegistry::CollectAllClassIDs(std::vector<int>& out) const
{
    for (const auto& entry : m_Classes)
        out.push_back(entry.first);
}

Object* ClassRegistry::ProduceObject(int classID, int32_t instanceID, MemoryLabel label,
                                     ObjectCreationMode mode) const
{
    const ClassRecord* record = FindClassRecord(classID);
    // Classes declared with kAbstractClass have a null factory and end here.
    if (!record || !record->factory)
        return nullptr;
    Object* object = record->factory(label, mode);
    if (!object)
        return nullptr;
    if (instanceID == 0)
    {
        object->AssignNewInstanceID();
        return object;
    }
    // ID and class bits now; on the loading thread the post-load queue inserts it later.
    object->SetInstanceIDBeforeRegistration(instanceID);
    if (mode != kCreateObjectFromNonMainThread)
        object->InsertIntoIDMapLocked();
    return object;
}

void CreateClassRegistryContainers()
{
    if (g_ClassRegistry)
        return;
    void* memory = AllocateWithLabel(sizeof(ClassRegistry), 16, MemoryLabel::BaseObject);
    if (!memory)
        throw std::bad_alloc();
    g_ClassRegistry = new (memory) ClassRegistry();
}

void DestroyClassRegistryContainers()
{
    if (!g_ClassRegistry)
        return;
    ClassRegistry* registry = g_ClassRegistry;
    // The global is cleared before the destructor runs, so a lookup made during destruction sees
    // no registry instead of a half-destroyed one.
    g_ClassRegistry = nullptr;
    registry->~ClassRegistry();
    FreeWithLabel(registry, MemoryLabel::BaseObject);
}

// References from here dangle once DestroyClassRegistryContainers has run; a call after that
// builds a new, empty registry.
ClassRegistry& GetClassRegistry()
{
    // Registrars may run before the start-up initializer; the containers come first then.
    CreateClassRegistryContainers();
    return *g_ClassRegistry;
}

void RegisterClassCallbacks(int classID, ClassCallback registration, ClassCallback init,
                            ClassCallback postInit, ClassCallback cleanup)
{
    GetClassRegistry().RegisterClassCallbacks(classID, registration, init, postInit, cleanup);
}

void AddClassToRegistry(int classID, int baseClassID, const char* name, int size, ObjectFactory factory,
                        bool isAbstract)
{
    GetClassRegistry().AddClassToRegistry(classID, baseClassID, name, size, factory, isAbstract);
}

void InitializeClassRegistry()
{
    GetClassRegistry().Initialize();
}

void CallClassInitCallbacks()
{
    GetClassRegistry().CallInitCallbacks();
}

void CallClassPostInitCallbacks()
{
    GetClassRegistry().CallPostInitCallbacks();
}

void CallClassCleanupCallbacks()
{
    GetClassRegistry().CallCleanupCallbacks();
}

const ClassRecord* FindClassRecord(int classID)
{
    // Does not create the registry. DeclareClass takes a null result as the sign that its base
    // still has to be registered.
    return g_ClassRegistry ? g_ClassRegistry->FindClassRecord(classID) : nullptr;
}

Object* ProduceObject(int classID, int32_t instanceID, MemoryLabel label, ObjectCreationMode mode)
{
    return g_ClassRegistry ? g_ClassRegistry->ProduceObject(classID, instanceID, label, mode) : nullptr;
}

const std::string& ClassIDToName(int classID)
{
    return g_ClassRegistry ? g_ClassRegistry->ClassIDToName(classID) : EmptyName();
}

int ClassNameToID(const char* name)
{
    // -1 stands for a missing registry as well as for an unknown name.
    return g_ClassRegistry ? g_ClassRegistry->ClassNameToID(name) : -1;
}

int ClassNameToIDFromString(const std::string& name)
{
    return ClassNameToID(name.c_str());
}

int GetBaseClassID(int classID)
{
    return g_ClassRegistry ? g_ClassRegistry->GetBaseClassID(classID) : 0;
}

void CollectDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyConcrete)
{
    // Without a registry `out` is left as it was.
    if (g_ClassRegistry)
        g_ClassRegistry->CollectDerivedClassIDs(baseClassID, out, onlyConcrete);
}
