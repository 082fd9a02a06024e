// Internal calls the object tests use to run the frame stage that destroys objects, to build
// hierarchies and to read what the engine logged.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <string>
#include <vector>

namespace
{
[[maybe_unused]] void (*const s_LinkedRegistrars[])() = {&RegisterClass_GameObject, &RegisterClass_Transform,
                                                         &RegisterClass_DelayedCallManager};

// The stage of the frame after Update, where delayed destruction happens; the first call makes
// the delayed-call manager the tests run without.
void ObjectTestCalls_RunDelayedCalls()
{
    EnsureTestDelayedCallManager();
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void ObjectTestCalls_SetParent(MonoObject* child, MonoObject* parent)
{
    Transform* parentTransform =
        parent != nullptr ? ScriptingToObjectChecked<GameObject>(parent).QueryTransform() : nullptr;
    ScriptingToObjectChecked<GameObject>(child).QueryTransform()->SetParent(parentTransform);
}

// Every message logged since the capture began, one a line; the capture ends.
MonoString* ObjectTestCalls_EndLogCapture()
{
    std::string text;
    for (const LogCapture::Entry& entry : EndTestLogCapture())
        text += entry.message + "\n";
    return CreateScriptingStringFromStdString(text);
}

// Live objects of the registered class and its subclasses, wrapped or not.
int ObjectTestCalls_CountLiveObjects(MonoString* className)
{
    const int classID = ClassNameToID(ScriptingStringArgumentToString(className).c_str());
    std::vector<int32_t> found;
    return classID >= 0 ? Object::FindAllDerivedObjects(classID, &found, false) : 0;
}

const InternalCallBindingUnit s_ObjectTestCalls(
    "Tests.ObjectTestCalls",
    {
        {"VornaEngine.Tests.ObjectTestCalls::RunDelayedCalls",
         BindInternalCall<&ObjectTestCalls_RunDelayedCalls>()},
        {"VornaEngine.Tests.ObjectTestCalls::SetParent", BindInternalCall<&ObjectTestCalls_SetParent>()},
        {"VornaEngine.Tests.ObjectTestCalls::BeginLogCapture", BindInternalCall<&BeginTestLogCapture>()},
        {"VornaEngine.Tests.ObjectTestCalls::EndLogCapture",
         BindInternalCall<&ObjectTestCalls_EndLogCapture>()},
        {"VornaEngine.Tests.ObjectTestCalls::CountLiveObjects",
         BindInternalCall<&ObjectTestCalls_CountLiveObjects>()},
    });
} // namespace
