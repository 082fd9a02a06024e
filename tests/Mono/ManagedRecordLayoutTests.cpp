// The start-up check of the records native code reads in place: the engine's records (the GUI's
// argument records among them) lie as their native mirrors, and a record that does not is
// refused with the field that differs named.
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/ManagedRecordLayout.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace
{
struct ProbeAsOn32Bits
{
    uint32_t target;
    int32_t flag;
};

struct ProbeAsHere
{
    void* target;
    int32_t flag;
};
} // namespace

TEST(ManagedRecordLayout, TheEngineRecordsMatchAtStartUp)
{
    ASSERT_TRUE(GetScriptingTestStartup().started);
    EXPECT_EQ(CheckManagedRecordLayouts(), 0);
    for (const char* name : {"Internal_DrawArguments", "Internal_DrawWithTextSelectionArguments"})
        EXPECT_NE(EngineClass(name), nullptr) << name;
}

TEST(ManagedRecordLayout, AMismatchedRecordIsRefusedAndNamed)
{
    ASSERT_TRUE(GetScriptingTestStartup().started);
    MonoClass* probe = FindFixtureClass("CoroutineScripts", "RecordLayoutProbe");
    ASSERT_NE(probe, nullptr);
    // Layouts join a process-wide list for good, so they are static.
    static const ManagedRecordLayout here(
        "RecordLayoutProbe", sizeof(ProbeAsHere),
        {{"target", offsetof(ProbeAsHere, target)}, {"flag", offsetof(ProbeAsHere, flag)}});
    EXPECT_TRUE(here.Matches(probe));

    static const ManagedRecordLayout old(
        "RecordLayoutProbe", sizeof(ProbeAsOn32Bits),
        {{"target", offsetof(ProbeAsOn32Bits, target)}, {"flag", offsetof(ProbeAsOn32Bits, flag)}});
    LogCapture capture;
    EXPECT_FALSE(old.Matches(probe));
    EXPECT_TRUE(capture.Contains("RecordLayoutProbe.flag"));
}
