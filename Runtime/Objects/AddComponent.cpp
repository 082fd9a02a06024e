/*
 * Turns a request for a component, given as a class ID, a class name or a managed class, into a
 * plan and then carries it out. Planning walks the requirements recursively and shares two lists:
 * pending gains a class once it passes the basic checks, output gains it only after its
 * requirements, so output reads in creation order. AddComponent attaches nothing until the whole
 * plan has succeeded, and a refusal travels back as text in error. Creation can run script code
 * that destroys the component or the game object, so instance IDs are kept and looked up again
 * afterwards.
 */
#include "Runtime/Objects/AddComponent.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ComponentRules.h"
#include "Runtime/Objects/GameObject.h"

#include <cstring>

namespace
{
const char* kEnginePrefix = "VornaEngine.";

bool IsClassAbstract(int classID)
{
    // An ID without a class record counts as not abstract.
    const ClassRecord* record = FindClassRecord(classID);
    return record != nullptr && record->isAbstract;
}

const char* Name(int classID)
{
    return ClassIDToName(classID).c_str();
}

// False when the game object already has a component derived from the class and the class may not
// repeat, or when an existing component conflicts with it.
bool CanAddAnother(const GameObject& gameObject, int classID)
{
    if (gameObject.FindComponentDerivedFrom(classID) != nullptr && !IsAllowedMultipleTimes(classID))
        return false;
    return gameObject.FindConflictingComponent(classID) == nullptr;
}

bool IsComponentClass(int classID)
{
    // A negative ID, which callers treat as an unknown class name, is turned down before the class
    // hierarchy is asked.
    return classID >= 0 && IsDerivedFromClassID(classID, Component::kClassID);
}

bool IsScriptComponentClassID(int classID)
{
    return classID >= 0 && IsDerivedFromClassID(classID, kMonoBehaviourClassID);
}

// "'A' or 'B' or ...": the concrete registered classes deriving from an abstract one.
std::string ConcreteClassList(int abstractClassID)
{
    std::vector<int> concrete;
    CollectDerivedClassIDs(abstractClassID, concrete, true);
    std::string list;
    // With no concrete class registered the list stays empty and the message names no type.
    for (int classID : concrete)
    {
        if (!list.empty())
            list += " or ";
        list += "'";
        list += Name(classID);
        list += "'";
    }
    return list;
}

// Gives false in every case, so a planner can return the call directly as its own failure. The
// planner can't choose among the concrete classes itself, so the text lists them for the user.
bool FailAbstractRequirement(GameObject& gameObject, int requiredClassID, std::string& error)
{
    error = FormatString(
        "Adding component failed. Add required component of type %s to the game object '%s' first.",
        ConcreteClassList(requiredClassID).c_str(), gameObject.GetName());
    return false;
}

// The managed class a planned or existing component is known by.
ScriptingClassPtr ManagedClassOf(ScriptComponentHost& host, int classID, ScriptingClassPtr scriptClass)
{
    // Planned scripts share kMonoBehaviourClassID, so the script class, when there is one, is the
    // only thing that tells them apart.
    return scriptClass != nullptr ? scriptClass : host.ClassIDToScriptingClass(classID);
}

// A script component is asked for its class through the instance, because its class ID doesn't say
// which script it runs; other components are mapped from the ID alone. A null component or one
// without a managed class is no match.
bool ExistingComponentMatches(ScriptComponentHost& host, GameObject& gameObject, int index,
                              ScriptingClassPtr klass)
{
    const int classID = gameObject.GetComponentClassIDAtIndex(index);
    ScriptingClassPtr managed = nullptr;
    if (IsScriptComponentClassID(classID))
    {
        Component* component = gameObject.GetComponentAtIndex(index);
        managed = component != nullptr ? host.GetScriptClass(*component) : nullptr;
    }
    else
    {
        managed = host.ClassIDToScriptingClass(classID);
    }
    return managed != nullptr && host.IsSubclassOf(managed, klass);
}

// The order of the tests decides which text wins. Status -3 comes before the editor test, and the
// editor test before the other codes: an editor script with status -4 is reported for its folder,
// not for being abstract. A nonzero code not listed here ends in the MonoBehaviour text.
bool CheckScriptStatus(ScriptComponentHost& host, Object& script, std::string& error)
{
    const int status = host.GetScriptStatus(script);
    if (status == 0)
        return true;
    const char* name = script.GetName();
    if (status == -3)
        error = FormatString("Can't add script behaviour %s. The scripts file name does not match the name "
                             "of the class defined in the script!",
                             name);
    else if (host.IsEditorScript(script))
        error = FormatString("Can't add script behaviour %s because it is an editor script. To attach a "
                             "script it needs to be outside the "
                             "'Editor' folder.",
                             name);
    else if (status == -5)
        error = FormatString("Can't add script behaviour %s. The script can't be an interface!", name);
    else if (status == -4)
        error = FormatString("Can't add script behaviour %s. The script class can't be abstract!", name);
    else if (status == -1)
        error = FormatString("Script %s has not finished compilation yet. Please wait until compilation of "
                             "the script has finished and try again.",
                             name);
    else if (status == -6)
        error =
            FormatString("Can't add script behaviour %s. Generic MonoBehaviours are not supported!", name);
    else
        error = FormatString("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!",
                             name);
    return false;
}

// The script's own attributes: a single-instance base class and required components.
bool PlanScriptAttributes(GameObject& gameObject, ScriptingClassPtr scriptClass,
                          std::vector<ComponentToAdd>& output, std::vector<ComponentToAdd>& pending,
                          std::string& error)
{
    ScriptComponentHost& host = GetScriptComponentHost();
    if (scriptClass == nullptr)
        return true;

    // The limit belongs to the parent type, not to the exact script. If A and B both derive from
    // such a type S, an attached A blocks adding B, and the message names S as already added.
    if (ScriptingClassPtr single = host.GetParentTypeDisallowingMultipleInclusion(scriptClass))
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (!IsScriptComponentClassID(gameObject.GetComponentClassIDAtIndex(i)))
                continue;
            Component* component = gameObject.GetComponentAtIndex(i);
            ScriptingClassPtr existing = component != nullptr ? host.GetScriptClass(*component) : nullptr;
            if (existing != nullptr && host.IsSubclassOf(existing, single))
            {
                error =
                    FormatString("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                 host.GetClassName(scriptClass).c_str(), gameObject.GetName(),
                                 host.GetClassName(single).c_str());
                return false;
            }
        }
    }

    std::vector<ScriptingClassPtr> required;
    host.GetRequiredComponents(scriptClass, required);
    for (ScriptingClassPtr klass : required)
    {
        if (klass == nullptr)
            continue;
        bool satisfied = false;
        // Pending also holds the script being planned and those still waiting for their
        // requirements. If A requires B and B requires A, planning B finds A here and the
        // recursion ends.
        for (const ComponentToAdd& entry : pending)
        {
            ScriptingClassPtr managed = ManagedClassOf(host, entry.classID, entry.scriptClass);
            if (managed != nullptr && host.IsSubclassOf(managed, klass))
                satisfied = true;
        }
        // Attached components are searched only when the plan didn't already satisfy the
        // requirement, and the search stops at the first match.
        for (int i = 0; i < gameObject.GetComponentCount() && !satisfied; ++i)
            satisfied = ExistingComponentMatches(host, gameObject, i, klass);
        if (satisfied)
            continue;

        int pickedClassID = -1;
        ScriptingClassPtr pickedScriptClass = nullptr;
        const int engineClassID = ClassNameToID(host.GetClassName(klass).c_str());
        // Both the namespace and the class ID must fit, so a script class that merely shares its
        // name with an engine component goes on to the script lookup below.
        if (CompareStringNoCase(host.GetClassNamespace(klass).c_str(), "VornaEngine") == 0 &&
            IsComponentClass(engineClassID))
        {
            pickedClassID = engineClassID;
        }
        else if (host.FindScriptForClass(klass) != nullptr)
        {
            pickedClassID = kMonoBehaviourClassID;
            pickedScriptClass = klass;
        }
        else
        {
            // A requirement that is neither an engine component nor a class with a script is
            // passed over silently; the requesting script is still added without it.
            continue;
        }
        // Tested before the recursion so that the error lists the concrete choices; the recursive
        // call would refuse with its general text about abstract types.
        if (IsClassAbstract(pickedClassID))
            return FailAbstractRequirement(gameObject, pickedClassID, error);
        if (!CollectComponentsToAdd(gameObject, pickedClassID, pickedScriptClass, output, pending, error))
            return false;
    }
    return true;
}
} // namespace

// The checks run from top to bottom and the first failure supplies the text. Example: X requires
// Y. X enters pending, the recursion puts Y into pending and output, then X enters output, leaving
// pending as X, Y and output as Y, X. After a failure both lists may hold part of a plan, so the
// caller must discard them.
bool CollectComponentsToAdd(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                            std::vector<ComponentToAdd>& output, std::vector<ComponentToAdd>& pending,
                            std::string& error)
{
    const char* gameObjectName = gameObject.GetName();
    if (!IsComponentClass(classID))
    {
        error =
            FormatString("Can't add component because '%s' is not derived from Component.", Name(classID));
        return false;
    }
    if (Component* existing = gameObject.FindConflictingComponent(classID))
    {
        error = FormatString(
            "Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
            Name(classID), gameObjectName, Name(existing->GetClassID()));
        return false;
    }
    // Attached components were compared above; this compares against what the same request has
    // already accepted. A planned class also counts when it only derives from a conflicting one.
    const std::vector<int>& conflicts = GetConflictingComponentClasses(classID);
    for (const ComponentToAdd& entry : pending)
    {
        for (int conflict : conflicts)
        {
            if (IsDerivedFromClassID(entry.classID, conflict))
            {
                error = FormatString(
                    "Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                    Name(classID), gameObjectName, Name(conflict));
                return false;
            }
        }
    }
    // Conflicts with attached components were ruled out earlier, so a false here can only mean a
    // duplicate, as the message says.
    if (!CanAddAnother(gameObject, classID))
    {
        error = FormatString(
            "Can't add component '%s' to %s because such a component is already added to the game object!",
            Name(classID), gameObjectName);
        return false;
    }
    // Game objects generated from an imported asset are marked not editable.
    if (gameObject.IsPersistent() && (gameObject.GetHideFlags() & kNotEditable) != 0)
    {
        error = FormatString("Can't add component '%s' to %s because the game object is a generated prefab "
                             "and can only be modified through an "
                             "AssetPostprocessor.",
                             Name(classID), gameObjectName);
        return false;
    }
    if (IsClassAbstract(classID))
    {
        error = FormatString("Cannot add component of type '%s' because it is abstract. Add component of "
                             "type that is derived from '%s' instead.",
                             Name(classID), Name(classID));
        return false;
    }

    // Must come before the requirements are walked. If X requires Y and Y requires X, planning Y
    // finds X in this list and skips it; otherwise the two calls would recurse without end.
    pending.push_back({classID, scriptClass});

    for (int required : GetRequiredComponentClasses(classID))
    {
        // A requirement is met by a component of a derived class too, whether attached or, as
        // tested next, only planned.
        if (gameObject.FindComponentDerivedFrom(required) != nullptr)
            continue;
        bool planned = false;
        for (const ComponentToAdd& entry : pending)
            planned = planned || IsDerivedFromClassID(entry.classID, required);
        if (planned)
            continue;
        if (IsClassAbstract(required))
            return FailAbstractRequirement(gameObject, required, error);
        if (!CollectComponentsToAdd(gameObject, required, nullptr, output, pending, error))
            return false;
    }

    if (classID != kMonoBehaviourClassID)
    {
        // The requirements have already been written to output by the recursive calls, so the
        // class lands behind them.
        output.push_back({classID, scriptClass});
        return true;
    }

    ScriptComponentHost& host = GetScriptComponentHost();
    // With a null script class, or a class no script is found for, the status check is skipped.
    if (Object* script = scriptClass != nullptr ? host.FindScriptForClass(scriptClass) : nullptr)
    {
        if (!CheckScriptStatus(host, *script, error))
            return false;
    }
    // The script's own requirements go into output after those of its class ID and before the
    // script itself.
    if (!PlanScriptAttributes(gameObject, scriptClass, output, pending, error))
        return false;
    output.push_back({kMonoBehaviourClassID, scriptClass});
    return true;
}

Component* AddComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                        std::string& error)
{
    std::vector<ComponentToAdd> output;
    std::vector<ComponentToAdd> pending;
    if (!CollectComponentsToAdd(gameObject, classID, scriptClass, output, pending, error))
        return nullptr;
    // Taken while the game object is certainly alive; once it may be gone, only the ID can be used
    // to ask.
    const int gameObjectID = gameObject.GetInstanceID();
    // The last entry is the requested component, because the planner pushes it after everything it
    // needs. For output Y, X the loop creates Y only, and X is created below so that its result
    // and error reach the caller.
    for (size_t i = 0; i + 1 < output.size(); ++i)
    {
        // A required script's Awake may destroy the game object itself.
        if (Object::IDToPointer(gameObjectID) == nullptr)
            return nullptr;
        // A separate string keeps a required component's failure out of the error that describes
        // the requested one.
        std::string requiredError;
        if (AddComponentUnchecked(gameObject, output[i].classID, output[i].scriptClass, requiredError) ==
            nullptr)
        {
            if (!requiredError.empty())
                ErrorString(requiredError);
        }
    }
    // The check in the loop runs before each creation, so the last required component needs one
    // more check after it. The null returned here comes without a new error text.
    if (Object::IDToPointer(gameObjectID) == nullptr)
        return nullptr;
    return AddComponentUnchecked(gameObject, output.back().classID, output.back().scriptClass, error);
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string& error)
{
    // Only the pointer moves: "VornaEngine.Foo" is looked up, and reported in errors, as "Foo".
    if (std::strncmp(className, kEnginePrefix, std::strlen(kEnginePrefix)) == 0)
        className += std::strlen(kEnginePrefix);
    const int classID = ClassNameToID(className);
    // A registered component class wins over a script of the same name.
    if (IsComponentClass(classID))
        return AddComponent(gameObject, classID, nullptr, error);
    ScriptComponentHost& host = GetScriptComponentHost();
    if (Object* script = host.FindScriptByClassName(className))
        return AddComponent(gameObject, kMonoBehaviourClassID, host.GetScriptClassOfScript(*script), error);
    // A known ID that gets this far belongs to a class that isn't a component and has no script of
    // that name.
    if (classID < 0)
        error = FormatString("Can't add component because class '%s' doesn't exist!", className);
    else
        error = FormatString("Can't add component because '%s' is not derived from Component.", className);
    return nullptr;
}

void AddComponentsByClassName(GameObject& gameObject, std::initializer_list<const char*> classNames)
{
    for (const char* className : classNames)
    {
        if (className == nullptr)
            return;
        // Fresh for each name, so an earlier failure can't be logged again for a later one.
        std::string error;
        if (AddComponentByName(gameObject, className, error) == nullptr && !error.empty())
            ErrorString(error);
    }
}

Component* AddComponentUnchecked(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                 std::string& error)
{
    // Stays null for engine components and for a script class without a script.
    Object* script =
        scriptClass != nullptr ? GetScriptComponentHost().FindScriptForClass(scriptClass) : nullptr;
    return ProduceAndAttachComponent(gameObject, classID, scriptClass, script, error);
}

Component* ProduceAndAttachComponent(GameObject& gameObject, int classID, ScriptingClassPtr scriptClass,
                                     Object* script, std::string& error)
{
    // The class is tested here again because this function can be called without a plan, and the
    // cast to Component below relies on it.
    Object* object = IsComponentClass(classID)
                         ? ProduceObject(classID, 0, MemoryLabel::BaseObject, kCreateObjectDefault)
                         : nullptr;
    if (object == nullptr)
    {
        error =
            FormatString("Can't add component because the component '%s' can't be produced.", Name(classID));
        return nullptr;
    }
    Component* component = static_cast<Component*>(object);
    // Kept because assigning the script and finishing the load can both destroy the component,
    // after which its pointer must not be used.
    const int instanceID = component->GetInstanceID();
    component->Reset();
    gameObject.AddComponentInternal(component);
    if (IsScriptComponentClassID(classID))
    {
        GetScriptComponentHost().AssignScript(*component, script, scriptClass);
        // The component didn't survive the assignment; going on would call methods on a destroyed
        // object. Error stays as it was.
        if (Object::IDToPointer(instanceID) == nullptr)
            return nullptr;
    }
    // This second Reset runs with the script assigned, which the one before attaching could not.
    component->Reset();
    component->ResetAfterAdd();
    // For a Behaviour this step joins the update managers if it is enabled and its game object is
    // active. It reads the game object, so attaching has to come first.
    component->FinishLoading(kFinishLoadingFromCode);
    // A script's Awake may have destroyed its own component: that is no refusal, so no error.
    return static_cast<Component*>(Object::IDToPointer(instanceID));
}

namespace
{
// The game object may be gone by now (a script's Awake can destroy it): no context then.
void LogScriptRefusal(const std::string& error, int gameObjectID)
{
    // A null component with no text means it was created and then destroyed, or its game object
    // went away, which is not worth a log line.
    if (error.empty())
        return;
    const int context = Object::IDToPointer(gameObjectID) != nullptr ? gameObjectID : 0;
    ReportLogMessage(error, 0, __FILE__, __LINE__, kLogModeLog, context);
}
} // namespace

Component* AddComponentFromScriptByName(GameObject& gameObject, const char* className)
{
    // Read before adding, since the reference may no longer be valid when the refusal is logged.
    const int gameObjectID = gameObject.GetInstanceID();
    std::string error;
    Component* component = AddComponentByName(gameObject, className, error);
    if (component == nullptr)
        LogScriptRefusal(error, gameObjectID);
    return component;
}

Component* AddComponentFromScriptByClass(GameObject& gameObject, ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return nullptr;
    ScriptComponentHost& host = GetScriptComponentHost();
    const int gameObjectID = gameObject.GetInstanceID();
    std::string error;
    Component* component = nullptr;
    if (host.IsScriptComponentClass(klass))
    {
        // Done before planning, so that the planner's status check and the later assignment can
        // look up a script for the class.
        if (host.FindScriptForClass(klass) == nullptr)
            host.CreateMonoScriptForClass(klass);
        component = AddComponent(gameObject, kMonoBehaviourClassID, klass, error);
    }
    else
    {
        const std::string className = host.GetClassName(klass);
        const int classID = ClassNameToID(className.c_str());
        if (classID < 0)
            error = FormatString("Can't add component because class '%s' doesn't exist!", className.c_str());
        else
            component = AddComponent(gameObject, classID, nullptr, error);
    }
    if (component == nullptr)
        LogScriptRefusal(error, gameObjectID);
    return component;
}
