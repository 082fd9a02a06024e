// Native checks of the script component where the managed side cannot see the difference: which
// script asset a clone's component takes.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Objects/Object.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
// A script asset naming the class (whether an assembly has it or not), loaded from code.
MonoScript* MakeScriptAsset(const char* nameSpace, const char* className)
{
    MonoScript* script = CreateObjectFromCode<MonoScript>(MemoryLabel::BaseObject);
    script->Reset();
    script->Init("", className, nameSpace, "VornaTests.Scripts.dll", false);
    script->FinishLoading(kFinishLoadingFromCode);
    return script;
}

MonoBehaviour* MakeBehaviour()
{
    MonoBehaviour* behaviour = CreateObjectFromCode<MonoBehaviour>();
    behaviour->Reset();
    return behaviour;
}
} // namespace

TEST(MonoBehaviourCopyScript, TheCopyTakesTheSourcesScriptAssetOrElseItsClass)
{
    ScriptingClassPtr klass = FindFixtureClass("ScriptComponents", "DefaultUpdater");
    ASSERT_NE(klass, nullptr);
    const size_t scriptsBefore = GetTestMonoManager().GetScriptCount();
    // Two assets of one class: the copy keeps the one its source names.
    MonoScript* first = MakeScriptAsset("ScriptComponents", "DefaultUpdater");
    MonoScript* second = MakeScriptAsset("ScriptComponents", "DefaultUpdater");
    MonoBehaviour* source = MakeBehaviour();
    source->SetScript(second->GetInstanceID());
    MonoBehaviour* copy = MakeBehaviour();
    copy->CopyScriptFrom(*source);
    EXPECT_EQ(copy->GetScript(), second);
    EXPECT_EQ(copy->GetScriptClass(), klass);
    EXPECT_NE(copy->GetInstance(), nullptr);

    // Without an asset the class is enough.
    MonoBehaviour* classOnly = MakeBehaviour();
    classOnly->SetScriptClass(klass);
    ASSERT_EQ(classOnly->GetScript(), nullptr);
    MonoBehaviour* classCopy = MakeBehaviour();
    classCopy->CopyScriptFrom(*classOnly);
    EXPECT_EQ(classCopy->GetScriptClass(), klass);
    EXPECT_NE(classCopy->GetInstance(), nullptr);

    // An asset whose class is gone is kept: the copy names the same asset, without an instance.
    MonoScript* missing = MakeScriptAsset("ScriptComponents", "NoSuchScript");
    BeginTestLogCapture();
    MonoBehaviour* orphan = MakeBehaviour();
    orphan->SetScript(missing->GetInstanceID());
    MonoBehaviour* orphanCopy = MakeBehaviour();
    orphanCopy->CopyScriptFrom(*orphan);
    EndTestLogCapture();
    EXPECT_EQ(orphanCopy->GetScript(), missing);
    EXPECT_EQ(orphanCopy->GetInstance(), nullptr);

    for (Object* object :
         {static_cast<Object*>(source), static_cast<Object*>(copy), static_cast<Object*>(classOnly),
          static_cast<Object*>(classCopy), static_cast<Object*>(orphan), static_cast<Object*>(orphanCopy),
          static_cast<Object*>(first), static_cast<Object*>(second), static_cast<Object*>(missing)})
        DeleteObjectAndUnpersist(object);
    // The manager forgets the deleted assets at its next walk of its scripts.
    GetTestMonoManager().FindScriptByClassName("");
    EXPECT_EQ(GetTestMonoManager().GetScriptCount(), scriptsBefore);
}
