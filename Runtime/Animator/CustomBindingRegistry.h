#pragma once
// The custom animation bindings by custom binding type, and which class registered each type.
// Filled at class initialisation, before any clip binds; main thread.
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <utility>
#include <vector>

class IAnimationBinding;

class CustomBindingRegistry
{
  public:
    static constexpr int kMaxCustomBindingTypes = 32;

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

  private:
    RegistrationList m_Registrations;
    IAnimationBinding* m_Bindings[kMaxCustomBindingTypes] = {};
};

CustomBindingRegistry& GetCustomBindingRegistry();
