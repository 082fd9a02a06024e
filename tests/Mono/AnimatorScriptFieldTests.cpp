// Animator curves on a script component's fields bind into its managed instance through the
// scripting host, and stay unbound without it.
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Animator/IAnimatorScriptFields.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/PropertyBinding.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "tests/Mono/ObjectSerializationHelpers.h"
#include "tests/Mono/ScriptFieldTestSupport.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

// Binds the same component under four conditions, then writes through the binding and looks at the
// managed field itself, so a binding that only reports success would not pass.
TEST(AnimatorScriptFields, CurvesOnScriptFieldsBindThroughTheScriptingHost)
{
    MonoScript* script = MonoScript::CreateForClass(FindFixtureClass("ScriptFields", "AllKinds"));
    ASSERT_NE(script, nullptr);
    GameObject* animated = CreateGameObjectWithTransform("Animated");
    std::string error;
    auto* behaviour =
        static_cast<MonoBehaviour*>(AddComponent(*animated, kMonoBehaviourClassID, nullptr, error));
    ASSERT_NE(behaviour, nullptr) << error;
    behaviour->SetScript(script->GetInstanceID());
    // The managed instance must exist by now, because the rows below read its fields directly.
    ASSERT_NE(behaviour->GetInstance(), nullptr);

    // The setter returns the previous provider, so setting null and putting the result back is a
    // way to read the current one.
    IAnimatorScriptFields* host = SetAnimatorScriptFields(nullptr);
    SetAnimatorScriptFields(host);
    ASSERT_NE(host, nullptr) << "the scripting host provides the animator's script fields";
    struct Row
    {
        const char* name;
        IAnimatorScriptFields* fields;
        const char* attribute;
        int bound;
    };
    // The first and last rows use the same attribute and differ only in the provider, which shows
    // that the provider decides whether the field binds.
    const Row rows[] = {
        {"a float field", host, "ratio", kBoundValueFloat},
        {"a bool field", host, "flag", kBoundValueBool},
        {"a field no curve can write", host, "title", kBoundValueNone},
        {"without the scripting host", nullptr, "ratio", kBoundValueNone},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        IAnimatorScriptFields* previous = SetAnimatorScriptFields(row.fields);
        // A fresh registry and an empty bound property per row keep one row's result from reaching
        // the next.
        CustomBindingRegistry registry;
        GenericBinding binding;
        binding.attribute = kinara::NameHash(row.attribute);
        binding.classID = uint16_t(kMonoBehaviourClassID);
        binding.script = script->GetInstanceID();
        BoundProperty bound;
        EXPECT_EQ(BindProperty(registry, binding, *animated->QueryTransform(), bound), row.bound);
        if (row.bound == kBoundValueFloat)
        {
            // 2.5 is exact in binary floating point, so the comparisons can ask for equality. The
            // value is checked in the managed object and again through the binding.
            WriteBoundFloat(bound, 2.5f);
            EXPECT_EQ(GetFixtureField<float>(behaviour->GetInstance(), "ratio"), 2.5f);
            EXPECT_EQ(ReadBoundFloat(bound), 2.5f);
        }
        else if (row.bound == kBoundValueBool)
        {
            // A bool field is written through the float call as well; 0.0 must arrive as false.
            WriteBoundFloat(bound, 0.0f);
            EXPECT_FALSE(GetFixtureField<bool>(behaviour->GetInstance(), "flag"));
        }
        // Puts the provider back after each row. Without it the last row would leave null
        // installed for the tests that follow.
        SetAnimatorScriptFields(previous);
    }
    DestroyObjectImmediate(animated);
    // The class is fetched before the script is deleted, since the script can no longer be asked
    // afterwards.
    ScriptingClassPtr klass = script->GetScriptClass();
    DeleteTestObject(script);
    // The manager forgets the script it knew for the class.
    EXPECT_EQ(GetTestMonoManager().FindScriptForClass(klass), nullptr);
}
