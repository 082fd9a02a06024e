/*
 * Checks typed preferences, and the yes/no preferences built on them, against a store held in
 * memory. The fixture swaps that store in for each test and puts the previous one back, so no test
 * sees the values of another. Most checks read with a default that differs from the stored value,
 * which shows whether a read found a match or fell back.
 */
#include "Runtime/Services/BoolPreferences.h"
#include "Runtime/Services/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace
{
class PlayerPrefsTest : public ::testing::Test
{
  protected:
    void SetUp() override { m_Previous = PlayerPrefs::SetStore(&m_Store); }
    // The store is a member of the fixture and dies with it, so the shared pointer must be put
    // back before that.
    void TearDown() override { PlayerPrefs::SetStore(m_Previous); }

    InMemoryPlayerPrefsStore m_Store;
    PlayerPrefsStore* m_Previous = nullptr;
};
} // namespace

TEST_F(PlayerPrefsTest, EachKindReadsOnlyAsItself)
{
    ASSERT_TRUE(PlayerPrefs::SetInt("i", 3));
    ASSERT_TRUE(PlayerPrefs::SetFloat("f", 0.5f));
    ASSERT_TRUE(PlayerPrefs::SetString("s", "text"));
    struct Row
    {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults 7, 1.5 and "default" show where the kind does not match.
    const Row rows[] = {
        {"i", 3, 1.5f, "default"},
        {"f", 7, 0.5f, "default"},
        {"s", 7, 1.5f, "text"},
        {"missing", 7, 1.5f, "default"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(PlayerPrefs::GetInt(row.key, 7), row.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(row.key, 1.5f), row.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(row.key, "default"), row.asString);
    }
    // Another kind under the same key replaces the value.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, AtSignsAndUnderscoresNameOneValue)
{
    // Each '@' in a key becomes '_' before the store sees it, so "a@b@" is kept as "a_b_". The
    // store itself does no such mapping, which is why asking it directly for "a@b@" finds nothing.
    PlayerPrefs::SetInt("a@b@", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("a_b_"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("a@b_"), 5);
    EXPECT_TRUE(PlayerPrefs::HasKey("a@b@"));
    EXPECT_TRUE(PlayerPrefs::HasKey("a_b_"));
    EXPECT_TRUE(m_Store.HasKey("a_b_"));
    EXPECT_FALSE(m_Store.HasKey("a@b@"));
    // A third spelling removes the same value, so deletion maps the key as well.
    PlayerPrefs::DeleteKey("a_b@");
    EXPECT_FALSE(PlayerPrefs::HasKey("a@b@"));
}

TEST_F(PlayerPrefsTest, DeleteAllRemovesTheEngineKeysToo)
{
    PlayerPrefs::SetInt("VornaGraphicsQuality", 2);
    // Goes through the same store as the plain values, so DeleteAll reaches it too.
    SetBoolPreference("StatsDone", true);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::DeleteAll();
    for (const char* key : {"VornaGraphicsQuality", "StatsDone", "volume"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerPrefsTest, YesNoPreferencesCompareExactly)
{
    struct Row
    {
        const char* stored; // null: nothing stored
        bool withTrueDefault;
        bool withFalseDefault;
    };
    // Only the exact lower-case words decide the result. With anything else, such as "Yes" or an
    // empty string, the two columns differ because each read returns its own default.
    const Row rows[] = {
        {"yes", true, true}, {"no", false, false}, {"Yes", true, false},
        {"NO", true, false}, {"", true, false},    {nullptr, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.stored ? row.stored : "(none)");
        // Clears the value of the row before, without which the null row would still read it.
        PlayerPrefs::DeleteAll();
        if (row.stored)
            SetStringPreference("flag", row.stored);
        EXPECT_EQ(GetBoolPreference("flag", true), row.withTrueDefault);
        EXPECT_EQ(GetBoolPreference("flag", false), row.withFalseDefault);
    }
    // An integer under the key is no string either.
    PlayerPrefs::SetInt("flag", 1);
    EXPECT_TRUE(GetBoolPreference("flag", true));
    EXPECT_EQ(GetStringPreference("flag"), "");

    // Ties the flag to its stored form: false is written as "no" and true as "yes", replacing the
    // integer under that key.
    SetBoolPreference("flag", false);
    EXPECT_EQ(PlayerPrefs::GetString("flag"), "no");
    SetBoolPreference("flag", true);
    EXPECT_EQ(PlayerPrefs::GetString("flag"), "yes");
}
