// Internal calls the transform tests use to make and destroy game objects, which scripts cannot
// do through the engine assembly alone.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

namespace
{
// Referenced so that the classes' registrars are linked in.
[[maybe_unused]] void (*const s_LinkedRegistrars[])() = {&RegisterClass_GameObject, &RegisterClass_Transform};

// An active game object with only a transform, which is returned.
MonoObject* TransformTestCalls_Create(MonoString* name)
{
    GameObject* gameObject = CreateGameObjectWithTransform(ScriptingStringArgumentToString(name).c_str());
    return GetOrCreateScriptingObject(gameObject->QueryTransform());
}

// Destroys the transform's game object with its children, now.
void TransformTestCalls_DestroyGameObject(MonoObject* transform)
{
    DestroyObjectImmediate(ScriptingToObjectChecked<Transform>(transform).GetGameObject());
}

const InternalCallBindingUnit s_TransformTestCalls(
    "Tests.TransformTestCalls",
    {
        {"VornaEngine.Tests.TransformTestCalls::Create", BindInternalCall<&TransformTestCalls_Create>()},
        {"VornaEngine.Tests.TransformTestCalls::DestroyGameObject",
         BindInternalCall<&TransformTestCalls_DestroyGameObject>()},
    });
} // namespace
