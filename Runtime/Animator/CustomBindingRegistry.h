#pragma once
// The custom animation bindings by custom binding type, and which class registered each type.
// Filled at class initialisation, before any clip binds; main thread.
#include "Runtime/Animator/PropertyTable.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <list>
#include <utility>
#include <vector>

class IAnimationBinding;

class CustomBindingRegistry
{
  public:
    // Custom types 0 to 24.
    static constexpr int kMaxCustomBindingTypes = 25;

    // Appends (class ID, type) and stores the binding for the type; a type out of range is ignored.
    void Register(int classID, int customType, IAnimationBinding* binding);
    // Forgets the type's binding and its registrations.
    void Unregister(int customType);
    // Null for an unregistered or out-of-range type.
    IAnimationBinding* GetBinding(int customType) const;
    typedef std::vector<std::pair<int, int>,
                        StlLabelledAllocator<std::pair<int, int>, MemoryLabel::Animation>>
        RegistrationList;
    const RegistrationList& GetRegistrations() const { return m_Registrations; }

    // The cached animatable fields of a native class (its table unbuilt until first used); only
    // for classes whose type tree is the same for every instance.
    PropertyTable& GetClassPropertyTable(int classID);
    // The cached table of a script class, appended unbuilt on first use.
    PropertyTable& GetScriptPropertyTable(ScriptingClassPtr scriptClass);

  private:
    RegistrationList m_Registrations;
    std::vector<PropertyTable, StlLabelledAllocator<PropertyTable, MemoryLabel::Animation>> m_ClassTables;
    // A list: tables stay where they are while others are added.
    std::list<PropertyTable, StlLabelledAllocator<PropertyTable, MemoryLabel::Animation>> m_ScriptTables;
    IAnimationBinding* m_Bindings[kMaxCustomBindingTypes] = {};
};

CustomBindingRegistry& GetCustomBindingRegistry();
