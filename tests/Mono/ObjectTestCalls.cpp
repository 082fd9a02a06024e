// Internal calls the object tests use to run the frame stage that destroys objects, to build
// hierarchies and to read what the engine logged.
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
[[maybe_unused]] void (*const s_LinkedRegistrars[])() = {&RegisterClass_GameObject, &RegisterClass_Transform,
                                                         &RegisterClass_DelayedCallManager};

std::unique_ptr<LogCapture> g_Capture;

// The stage of the frame after Update, where delayed destruction happens; the first call makes
// the delayed-call manager the tests run without.
void ObjectTestCalls_RunDelayedCalls()
{
    if (GetDelayedCallManagerPtr() == nullptr)
        SetManagerInTable(kDelayedCallManagerSlot, CreateObjectFromCode<DelayedCallManager>(MemoryLabel::Manager));
    GetDelayedCallManager().Update(kRunDynamicFrameRate);
}

void ObjectTestCalls_SetParent(MonoObject* child, MonoObject* parent)
{
    Transform* parentTransform =
        parent != nullptr ? ScriptingToObjectChecked<GameObject>(parent).QueryTransform() : nullptr;
    ScriptingToObjectChecked<GameObject>(child).QueryTransform()->SetParent(parentTransform);
}

void ObjectTestCalls_BeginLogCapture()
{
    g_Capture.reset();
    g_Capture = std::make_unique<LogCapture>();
}

// Every message logged since the capture began, one a line; the capture ends.
MonoString* ObjectTestCalls_EndLogCapture()
{
    std::string text;
    if (g_Capture)
    {
        for (const LogCapture::Entry& entry : g_Capture->Entries())
            text += entry.message + "\n";
        g_Capture.reset();
    }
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
        {"VornaEngine.Tests.ObjectTestCalls::RunDelayedCalls", BindInternalCall<&ObjectTestCalls_RunDelayedCalls>()},
        {"VornaEngine.Tests.ObjectTestCalls::SetParent", BindInternalCall<&ObjectTestCalls_SetParent>()},
        {"VornaEngine.Tests.ObjectTestCalls::BeginLogCapture", BindInternalCall<&ObjectTestCalls_BeginLogCapture>()},
        {"VornaEngine.Tests.ObjectTestCalls::EndLogCapture", BindInternalCall<&ObjectTestCalls_EndLogCapture>()},
        {"VornaEngine.Tests.ObjectTestCalls::CountLiveObjects", BindInternalCall<&ObjectTestCalls_CountLiveObjects>()},
    });
} // namespace
