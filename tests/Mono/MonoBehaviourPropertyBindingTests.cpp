/*
 * Checks the binding that lets animation curves drive the enabled state of a script component. The
 * fixture makes a component for each test and points a bound property at it, and the tests then
 * parse, bind, write and read through the one registered binding. Two tests look at what class
 * initialisation leaves behind: the registration of the binding and the old names of renamed
 * fields.
 */
#include "Runtime/Animator/CustomBindingRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "tests/Mono/ScriptingTestEnvironment.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Owns one script component per test; the bound property points at it and must not be used after
// TearDown.
class MonoBehaviourPropertyBindingTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Behaviour = CreateObjectFromCode<MonoBehaviour>();
        m_Bound.targetObject = m_Behaviour;
    }
    void TearDown() override { DeleteObjectAndUnpersist(m_Behaviour); }

    // Dereferences without a check, so it relies on class initialisation having registered the
    // binding.
    const MonoBehaviourPropertyBinding& Binding() const { return *MonoBehaviourPropertyBinding::Get(); }

    MonoBehaviour* m_Behaviour = nullptr;
    BoundProperty m_Bound;
};
} // namespace

TEST_F(MonoBehaviourPropertyBindingTest, IsRegisteredForScriptComponentsAtClassInitialisation)
{
    ASSERT_NE(MonoBehaviourPropertyBinding::Get(), nullptr);
    CustomBindingRegistry& registry = GetCustomBindingRegistry();
    EXPECT_EQ(registry.GetBinding(MonoBehaviourPropertyBinding::kCustomBindingType),
              MonoBehaviourPropertyBinding::Get());
    // The registry is searched for the pair, so other registrations and their order do not matter.
    const auto& registrations = registry.GetRegistrations();
    EXPECT_NE(std::find(registrations.begin(), registrations.end(), std::make_pair(114, 24)),
              registrations.end());
}

// Needs no component, so it does without the fixture.
TEST(MonoBehaviourClass, InitialisationRegistersTheOldNamesOfRenamedFields)
{
    EXPECT_EQ(GetRenamedFieldOldNames("GUISkin", "m_CustomStyles").count("customStyles"), 1u);
    EXPECT_EQ(GetRenamedFieldOldNames("MonoBehaviour", "m_ScriptingClassIdentifier")
                  .count("m_EditorClassIdentifier"),
              1u);
}

TEST_F(MonoBehaviourPropertyBindingTest, MatchesOnlyTheExactEnabledAttributeOnFloatCurves)
{
    GenericBinding binding;
    // A marker value: it is still 7 after one match and three refusals, which shows that parsing
    // leaves the attribute alone.
    binding.attribute = 7;
    EXPECT_TRUE(Binding().ParseAttribute("m_Enabled", false, binding));
    // The flag marks a curve of references, for which even the right name is refused. The two rows
    // after it differ by letter case and by a trailing space.
    EXPECT_FALSE(Binding().ParseAttribute("m_Enabled", true, binding));
    EXPECT_FALSE(Binding().ParseAttribute("m_enabled", false, binding));
    EXPECT_FALSE(Binding().ParseAttribute("m_Enabled ", false, binding));
    EXPECT_EQ(binding.attribute, 7u);
    EXPECT_EQ(Binding().Bind(m_Behaviour, binding, m_Bound), 100001);
}

TEST_F(MonoBehaviourPropertyBindingTest, WrittenValuesBeyondTheThresholdEnable)
{
    // The size of the value counts and not its sign, so -0.5 enables. The threshold itself does
    // not: 0.001 disables and 0.0011 enables. NaN disables, as comparisons with it are false.
    const struct
    {
        float value;
        bool enabled;
    } rows[] = {
        {1.0f, true},     {0.0f, false}, {0.001f, false}, {0.0011f, true},
        {-0.001f, false}, {-0.5f, true}, {NAN, false},
    };
    for (const auto& row : rows)
    {
        // Starts from the opposite state, so a write that did nothing would fail the row.
        m_Behaviour->SetEnabled(!row.enabled);
        Binding().WriteFloat(m_Bound, row.value);
        EXPECT_EQ(m_Behaviour->GetEnabled(), row.enabled) << row.value;
        // Reading gives the state and not the written number: after 0.0011 it returns 1.
        EXPECT_EQ(Binding().ReadFloat(m_Bound), row.enabled ? 1.0f : 0.0f) << row.value;
    }
}

TEST_F(MonoBehaviourPropertyBindingTest, ReferenceValuesAreIgnoredAndOtherTargetsUntouched)
{
    Binding().WriteReference(m_Bound, 42);
    EXPECT_EQ(Binding().ReadReference(m_Bound), 0);
    // No target is set here, so the write has to do nothing and the read has to give 0.
    BoundProperty empty;
    Binding().WriteFloat(empty, 1.0f);
    EXPECT_EQ(Binding().ReadFloat(empty), 0.0f);
}
