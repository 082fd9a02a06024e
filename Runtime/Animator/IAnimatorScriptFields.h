#pragma once
// What the animator asks the scripting host about script components whose fields curves write:
// where the managed instance lies. The null form knows no instance, so script fields stay
// unbound until the host installs its own.
#include <cstddef>
#include <cstdint>

class Component;

class IAnimatorScriptFields
{
  public:
    virtual ~IAnimatorScriptFields() = default;

    // The script's managed instance and the instance size of its class; false without one.
    virtual bool GetInstanceRange(Component& /*script*/, const uint8_t*& /*base*/, size_t& /*size*/)
    {
        return false;
    }
};

IAnimatorScriptFields& GetAnimatorScriptFields();
// Null puts the null form back; returns the previous one.
IAnimatorScriptFields* SetAnimatorScriptFields(IAnimatorScriptFields* fields);
