/*
 * Checks that the engine reaches common static script methods through a table of method records,
 * both by class and method name and through calls that pass typed arguments. The fixture swaps in
 * a copy of the table whose chosen entries point at the Receiver fixture class; the receiver
 * writes each call to a static log, which the tests take and compare. The plain tests at the end
 * go through the table as they find it and expect an empty engine log.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/CommonStaticMethodCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingMethodRegistry.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
MonoClass* ReceiverClass()
{
    return FindFixtureClass("CommonStaticMethods", "Receiver");
}

ScriptingMethodRecord* ReceiverMethod(const char* name)
{
    return GetTestMonoManager().GetMethodRegistry().FindMethod(ReceiverClass(), name);
}

// Takes and clears the receiver's log.
std::string TakeReceiverLog()
{
    MonoClassField* field = mono_class_get_field_from_name(ReceiverClass(), "log");
    MonoVTable* vtable = mono_class_vtable(mono_domain_get(), ReceiverClass());
    MonoString* text = nullptr;
    mono_field_static_get_value(vtable, field, &text);
    // The old text is already in hand when the field is overwritten, so a second take in a row
    // returns an empty string and each check sees only the calls made since the last one.
    MonoString* empty = mono_string_new(mono_domain_get(), "");
    mono_field_static_set_value(vtable, field, empty);
    return text ? ConvertScriptingStringToUtf8(text) : std::string();
}

// The engine assembly has no display, banner or mouse-event classes yet, so the test puts the
// receiver's methods into a copy of the manager's table for its scope.
class CommonStaticMethodCallsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Original = GetCommonScriptingClasses();
        ASSERT_NE(m_Original, nullptr);
        m_Table = *m_Original;
        // The log is a static field and outlives a test, so whatever an earlier one left there is
        // thrown away.
        TakeReceiverLog();
    }
    // m_Table ends with the fixture, so the table found in SetUp must be back in place before
    // that.
    void TearDown() override { SetCommonScriptingClasses(m_Original); }

    void Install(CommonScriptingClassIndex index, const char* method)
    {
        // Changes only one entry, so installs add up within a test and the other entries stay as
        // SetUp copied them.
        m_Table.entries[index] = ReceiverMethod(method);
        SetCommonScriptingClasses(&m_Table);
    }

  private:
    const CommonScriptingClasses* m_Original = nullptr;
    CommonScriptingClasses m_Table;
};
} // namespace

TEST_F(CommonStaticMethodCallsTest, ShellEventsCallTheirMethodsByClassAndMethodName)
{
    Install(kCommonMethodDisplay_FireDisplaysUpdated, "DisplaysUpdated");
    Install(kCommonMethodADBannerView_FireBannerWasLoaded, "BannerLoaded");
    LogCapture capture;
    EXPECT_TRUE(InvokeCommonStaticMethod("Display", "FireDisplaysUpdated"));
    EXPECT_TRUE(InvokeCommonStaticMethod("ADBannerView", "FireBannerWasLoaded"));
    EXPECT_EQ(TakeReceiverLog(), "displays;banner;");

    // Not in the table (the class is not in the assembly), or no such common method: nothing.
    EXPECT_FALSE(InvokeCommonStaticMethod("ADInterstitialAd", "FireInterstitialWasLoaded"));
    EXPECT_FALSE(InvokeCommonStaticMethod("Display", "NoSuchMethod"));
    EXPECT_FALSE(InvokeCommonStaticMethod("Display", nullptr));
    EXPECT_EQ(TakeReceiverLog(), "");
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(CommonStaticMethodCallsTest, MouseEventsAndTheDisplayListPassTheirArguments)
{
    Install(kCommonMethodSendMouseEvents_DoSendMouseEvents, "MouseEvents");
    Install(kCommonMethodDisplay_RecreateDisplayList, "DisplayList");
    EXPECT_TRUE(InvokeSendMouseEvents(1, 1));
    // The list's length reaches the script too: {7, -3} is logged as "displays 7 -3;", and an
    // empty list still makes the call, logged as a bare "displays;".
    EXPECT_TRUE(InvokeRecreateDisplayList({7, -3}));
    EXPECT_TRUE(InvokeRecreateDisplayList({}));
    EXPECT_EQ(TakeReceiverLog(), "mouse 1 1;displays 7 -3;displays;");
}

TEST_F(CommonStaticMethodCallsTest, AMethodOfAnotherSignatureIsReportedNotCalled)
{
    Install(kCommonMethodSendMouseEvents_DoSendMouseEvents, "WrongSignature");
    LogCapture capture;
    EXPECT_FALSE(InvokeSendMouseEvents(0, 1));
    EXPECT_EQ(TakeReceiverLog(), "");
    EXPECT_FALSE(capture.Entries().empty());
}

TEST(CommonStaticMethodCalls, TheDisplayListIsRebuiltAndItsEventFired)
{
    LogCapture capture;
    EXPECT_TRUE(InvokeRecreateDisplayList({1, 2}));
    EXPECT_TRUE(InvokeCommonStaticMethod("Display", "FireDisplaysUpdated"));
    EXPECT_TRUE(InvokeRecreateDisplayList({0}));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST(CommonStaticMethodCalls, TheEnginesMouseEventsRunQuietlyWithoutCamerasOrInput)
{
    LogCapture capture;
    EXPECT_TRUE(InvokeSendMouseEvents(0, 1));
    EXPECT_TRUE(InvokeSendMouseEvents(1, 1));
    EXPECT_TRUE(capture.Entries().empty());
}
