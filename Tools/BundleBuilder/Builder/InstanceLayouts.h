#pragma once
// Objects whose serialized layout depends on the instance (a script component carries its
// script's fields after its own) are set up from the references of their text before their
// layout is taken. The null form sets nothing up: the text of such objects then holds only
// their class's own fields. A data tool that knows scripts installs its form at start.

#include <nlohmann/json_fwd.hpp>

#include <string>

class Object;
class PersistentManager;

class IInstanceLayouts
{
  public:
    virtual ~IInstanceLayouts() = default;
    // `object` is a new object of an instance-dependent class and `fields` its text; the file
    // being built is the manager's active file, so references resolve to its objects. False
    // with the reason when the text cannot be given the layout it asks for.
    virtual bool PrepareInstance(Object& object, const nlohmann::ordered_json& fields,
                                 PersistentManager& manager, std::string& error)
    {
        (void)object;
        (void)fields;
        (void)manager;
        (void)error;
        return true;
    }
};

// The installed form, or the null form.
IInstanceLayouts& GetInstanceLayouts();
// Null restores the null form; answers the previous one (null for the null form).
IInstanceLayouts* SetInstanceLayouts(IInstanceLayouts* layouts);
