/*
 * Builds notification payloads by hand, feeds them to the parser and the stores, and checks the
 * records that come out. The small builder functions stand in for data from the system, and nest
 * to form a whole payload such as a dictionary under "aps". The parsing test works on return
 * values alone, while the store test goes through shared state, so it clears the stores before and
 * after itself. The last test checks the table of calendar numbers in both directions.
 */
#include "Runtime/Services/NotificationIntake.h"

#include <gtest/gtest.h>

namespace
{
NotificationPayload NotificationText(const std::string& text)
{
    NotificationPayload value;
    value.kind = NotificationPayload::kString;
    value.text = text;
    return value;
}

NotificationPayload NotificationNumber(double number)
{
    NotificationPayload value;
    value.kind = NotificationPayload::kNumber;
    value.number = number;
    return value;
}

NotificationPayload NotificationBool(bool flag)
{
    NotificationPayload value;
    value.kind = NotificationPayload::kBool;
    value.boolean = flag;
    return value;
}

// Takes the entries by value so that each nested payload can be moved into the result. An empty
// list gives an empty payload that is still of the dictionary kind, which the "extra top-level
// key" row relies on.
NotificationPayload NotificationDictionary(std::vector<std::pair<std::string, NotificationPayload>> entries)
{
    NotificationPayload value;
    value.kind = NotificationPayload::kDictionary;
    for (auto& [key, entry] : entries)
        value.Set(key, std::move(entry));
    return value;
}
} // namespace

TEST(NotificationIntake, RemotePayloadsParseTheirApsEntries)
{
    struct Row
    {
        const char* name;
        NotificationPayload payload;
        std::string body;
        bool showView;
        int badge;
        std::string sound;
        bool userInfo;
    };
    // A field that the payload doesn't set, or sets with the wrong kind, is expected at its start
    // value: empty body and sound, showView true, badge 0. User info is expected just where a key
    // stands beside "aps".
    const Row rows[] = {
        {"alert text, badge and sound",
         NotificationDictionary({{"aps", NotificationDictionary({{"alert", NotificationText("Hi")},
                                                                 {"badge", NotificationNumber(3)},
                                                                 {"sound", NotificationText("ping.caf")}})}}),
         "Hi", true, 3, "ping.caf", false},
        {"alert dictionary",
         NotificationDictionary(
             {{"aps", NotificationDictionary(
                          {{"alert", NotificationDictionary({{"body", NotificationText("Body")},
                                                             {"show-view", NotificationBool(false)}})}})}}),
         "Body", false, 0, "", false},
        {"extra top-level key",
         NotificationDictionary({{"aps", NotificationDictionary({})}, {"level", NotificationNumber(7)}}), "",
         true, 0, "", true},
        // Values of the wrong type leave the start values; they must not crash.
        {"wrong types",
         NotificationDictionary({{"aps", NotificationDictionary({{"alert", NotificationNumber(5)},
                                                                 {"badge", NotificationText("x")},
                                                                 {"sound", NotificationNumber(1)}})}}),
         "", true, 0, "", false},
        {"aps not a dictionary", NotificationDictionary({{"aps", NotificationText("[]")}}), "", true, 0, "",
         false},
        {"huge badge saturates",
         NotificationDictionary({{"aps", NotificationDictionary({{"badge", NotificationNumber(1e20)}})}}), "",
         true, 2147483647, "", false},
    };
    for (const Row& row : rows)
    {
        // Names the row in each failure message, since all rows share the same expectations.
        SCOPED_TRACE(row.name);
        const RemoteNotificationRecord record = ParseRemoteNotification(row.payload);
        EXPECT_EQ(record.alertBody, row.body);
        EXPECT_EQ(record.showView, row.showView);
        EXPECT_EQ(record.badge, row.badge);
        EXPECT_EQ(record.sound, row.sound);
        EXPECT_EQ(record.hasUserInfo, row.userInfo);
    }
    // Index 2 is the "extra top-level key" row, so a row inserted above it would shift this check.
    // The "aps" entry itself must not be copied into the user info: of the two top-level keys,
    // only "level" remains.
    const RemoteNotificationRecord extra = ParseRemoteNotification(rows[2].payload);
    ASSERT_EQ(extra.userInfo.entries.size(), 1u);
    EXPECT_EQ(extra.userInfo.entries[0].key, "level");
}

TEST(NotificationIntake, StoresKeepWhatArrivedInOrder)
{
    // The counts below are absolute, so entries left in the shared stores by earlier code would
    // break them.
    ClearNotificationStores();
    QueueRemoteNotification(
        NotificationDictionary({{"aps", NotificationDictionary({{"alert", NotificationText("one")}})}}));
    QueueRemoteNotification(
        NotificationDictionary({{"aps", NotificationDictionary({{"alert", NotificationText("two")}})}}));
    QueueLocalNotification(NotificationDictionary({{"alertBody", NotificationText("local")}}));
    // Local and remote notifications are kept apart: three were queued, two count here and one
    // below. The size is asserted first because the next line indexes element 1.
    ASSERT_EQ(GetRemoteNotifications().size(), 2u);
    EXPECT_EQ(GetRemoteNotifications()[1].alertBody, "two");
    ASSERT_EQ(GetLocalNotifications().size(), 1u);

    StoreDeviceToken({1, 2, 3});
    // A new token replaces the old one as a whole; nothing of the three earlier bytes may remain.
    StoreDeviceToken({0xab});
    EXPECT_EQ(GetDeviceToken(), std::vector<uint8_t>({0xab}));
    // A null message is accepted and reads back as a fixed text, and a later error overwrites it.
    StoreRegistrationError(nullptr);
    EXPECT_EQ(GetRegistrationError(), "unknown error");
    StoreRegistrationError("no network");
    EXPECT_EQ(GetRegistrationError(), "no network");
    ClearNotificationStores();
}

TEST(NotificationIntake, CalendarNumbersMapBothWays)
{
    for (int number = 0; number <= 10; ++number)
    {
        const char* identifier = CalendarIdentifierForNumber(number);
        // Stops the test before a null pointer is passed on to the reverse lookup.
        ASSERT_NE(identifier, nullptr);
        EXPECT_EQ(CalendarNumberForIdentifier(identifier), number);
    }
    // The round trip alone would still pass if two names were swapped in both directions, so the
    // two ends of the range are pinned by name.
    EXPECT_STREQ(CalendarIdentifierForNumber(0), "NSGregorianCalendar");
    EXPECT_STREQ(CalendarIdentifierForNumber(10), "NSISO8601Calendar");
    // The valid numbers are 0 to 10. The neighbours on both sides give null, and an unknown name
    // gives -1, which is no valid number.
    EXPECT_EQ(CalendarIdentifierForNumber(11), nullptr);
    EXPECT_EQ(CalendarIdentifierForNumber(-1), nullptr);
    EXPECT_EQ(CalendarNumberForIdentifier("NSLunarCalendar"), -1);
}
