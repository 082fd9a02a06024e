/*
 * Feeds the timeline parser short texts and checks the events it stores, its messages for
 * malformed lines and the way events are handed out by frame. Parse either adds a text's events or
 * returns false with a message that names the line, and TakeEventsAt later removes the events
 * whose frame has been reached. The key field is shared between kinds: it holds a key name, an
 * axis, an object, a URL or typed text.
 */
#include "Platform/Host/HostTimeline.h"

#include <gtest/gtest.h>

TEST(HostTimeline, ParsesEveryEventKindWithItsArguments)
{
    HostTimeline timeline;
    std::string error;
    // The lines are out of frame order on purpose. Of the nine, the comment and the blank line
    // give no event, which leaves seven.
    ASSERT_TRUE(timeline.Parse("# a comment\n"
                               "\n"
                               "3 touch-began 1 10.5 -2\n"
                               "1 key-down space\n"
                               "3 quit\n"
                               "4 key-up left  ctrl\n"
                               "2 resign\n"
                               "2 active\n"
                               "0 memory-warning\n",
                               error))
        << error;
    const std::vector<HostEvent>& events = timeline.GetEvents();
    // An assertion, because the checks below index into the events and must not run on a shorter
    // list.
    ASSERT_EQ(events.size(), 7u);
    // Sorted by frame; one frame's events keep their file order.
    std::vector<std::pair<uint64_t, HostEventKind>> order;
    for (const HostEvent& event : events)
        order.emplace_back(event.frame, event.kind);
    EXPECT_EQ(order, (std::vector<std::pair<uint64_t, HostEventKind>>{{0, HostEventKind::MemoryWarning},
                                                                      {1, HostEventKind::KeyDown},
                                                                      {2, HostEventKind::ResignActive},
                                                                      {2, HostEventKind::BecomeActive},
                                                                      {3, HostEventKind::TouchBegan},
                                                                      {3, HostEventKind::Quit},
                                                                      {4, HostEventKind::KeyUp}}));
    // Indexes follow the sorted order, not the text: 1 is the key-down, 4 the touch and 6 the
    // key-up. The two blanks in "left  ctrl" come back as one, so a key name's words are joined by
    // single blanks.
    EXPECT_EQ(events[1].key, "space");
    // Key names of more than one word, as the engine spells them.
    EXPECT_EQ(events[6].key, "left ctrl");
    EXPECT_EQ(events[4].touchID, 1);
    EXPECT_FLOAT_EQ(events[4].x, 10.5f);
    EXPECT_FLOAT_EQ(events[4].y, -2.0f);
}

TEST(HostTimeline, PluginMessagesNameTheirObjectAndMethodAndKeepTheRestAsText)
{
    HostTimeline timeline;
    std::string error;
    ASSERT_TRUE(
        timeline.Parse("4 plugin-message OmbrelManager alertPromptEnteredText  first|||second  words \n"
                       "5 plugin-message iCloudManager ubiquityIdentityDidChange\n",
                       error))
        << error;
    const std::vector<HostEvent>& events = timeline.GetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, HostEventKind::PluginMessage);
    EXPECT_EQ(events[0].key, "OmbrelManager");
    EXPECT_EQ(events[0].method, "alertPromptEnteredText");
    // Blanks before and after the text are dropped, but the two inside it stay, unlike the blanks
    // in a key name.
    EXPECT_EQ(events[0].text, "first|||second  words");
    EXPECT_EQ(events[1].method, "ubiquityIdentityDidChange");
    // The text is optional; a message without one carries an empty string.
    EXPECT_EQ(events[1].text, "");
    EXPECT_STREQ(HostTimeline::EventName(HostEventKind::PluginMessage), "plugin-message");
}

TEST(HostTimeline, AxesNameTheAxisAndCarryTheValue)
{
    HostTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse("7 axis Mouse ScrollWheel -0.5\n8 axis Wheel 2\n", error)) << error;
    const std::vector<HostEvent>& events = timeline.GetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, HostEventKind::Axis);
    // An axis name may have several words, so the last word of the line is the value and all
    // between the event name and it is the name.
    EXPECT_EQ(events[0].key, "Mouse ScrollWheel");
    EXPECT_EQ(events[1].key, "Wheel");
    ASSERT_EQ(events[0].values.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].values[0], -0.5f);
    EXPECT_TRUE(IsHostDeviceEvent(HostEventKind::Axis));
}

TEST(HostTimeline, AnOpenedURLIsOneWord)
{
    HostTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse("6 open-url vorna://invite?from=7\n", error)) << error;
    ASSERT_EQ(timeline.GetEvents().size(), 1u);
    EXPECT_EQ(timeline.GetEvents()[0].kind, HostEventKind::OpenURL);
    EXPECT_EQ(timeline.GetEvents()[0].key, "vorna://invite?from=7");
    EXPECT_TRUE(IsHostDeviceEvent(HostEventKind::OpenURL));
    // The URL is required, so the event name alone is an error.
    EXPECT_FALSE(timeline.Parse("6 open-url\n", error));
}

TEST(HostTimeline, TypedTextKeepsItsBlanksAndTakesBackspaces)
{
    HostTimeline timeline;
    std::string error;
    // The C++ literals double each backslash. The parser sees a backslash and b at the end of the
    // first text, and two backslashes before the c in the second.
    ASSERT_TRUE(timeline.Parse("3 type abc\\b\n4 type a b\\\\c\\n\n", error)) << error;
    const std::vector<HostEvent>& events = timeline.GetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, HostEventKind::Type);
    EXPECT_EQ(events[0].key, "abc\b");
    // Two backslashes become one, while a backslash followed by n is kept as those two characters
    // and does not turn into a line break.
    EXPECT_EQ(events[1].key, "a b\\c\\n");
}

TEST(HostTimeline, RejectsMalformedLinesNamingTheLine)
{
    struct Row
    {
        const char* name;
        const char* text;
        // A part of the expected message, looked up with find, so the real message may say more.
        const char* error;
    };
    // Besides missing and surplus words, the rows cover nan, which C's number parsing accepts but
    // which is no usable position.
    const Row rows[] = {
        {"no frame", "resign\n", "line 1: expected a frame number, found 'resign'"},
        {"negative frame", "-1 resign\n", "line 1: expected a frame number"},
        {"missing event", "1 resign\n2\n", "line 2: missing event"},
        {"unknown event", "1 jump\n", "line 1: unknown event 'jump'"},
        {"extra argument", "1 resign now\n", "line 1: 'resign' takes 0 argument(s)"},
        {"missing key", "1 key-down\n", "line 1: 'key-down' takes a key name"},
        {"touch not numbers", "1 touch-moved a 1 2\n", "line 1: 'touch-moved' takes <id> <x> <y> as numbers"},
        {"touch not finite", "1 touch-moved 0 nan 2\n",
         "line 1: 'touch-moved' takes <id> <x> <y> as numbers"},
        {"plugin message without method", "1 plugin-message OmbrelManager\n",
         "line 1: 'plugin-message' takes <object> <method> [<text>]"},
        {"axis without value", "1 axis Wheel\n", "line 1: 'axis' takes <name> <value>"},
        {"type without text", "1 type\n", "line 1: 'type' takes a text"},
        {"axis value not a number", "1 axis Wheel up\n", "line 1: 'axis' takes <name> <value>"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HostTimeline timeline;
        std::string good;
        // One event loaded beforehand makes the last check work both ways: a count of 2 would mean
        // that part of the bad text was kept, and 0 that the earlier event was lost. The "missing
        // event" row has a sound first line, which must be dropped too.
        ASSERT_TRUE(timeline.Parse("5 quit\n", good));
        std::string error;
        EXPECT_FALSE(timeline.Parse(row.text, error));
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        // A rejected text keeps nothing of itself and leaves the earlier events alone.
        EXPECT_EQ(timeline.GetEvents().size(), 1u);
    }
}

TEST(HostTimeline, HandsOutEachEventOnceWhenItsFrameIsReached)
{
    HostTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse("2 resign\n4 active\n4 quit\n", error));
    EXPECT_TRUE(timeline.TakeEventsAt(1).empty());
    // Asking for frame 3 also yields the event of frame 2, so events are not lost when a frame
    // number is skipped.
    EXPECT_EQ(timeline.TakeEventsAt(3).size(), 1u);
    EXPECT_TRUE(timeline.TakeEventsAt(3).empty());
    // Both events of frame 4 come out together, and nothing is left afterwards.
    EXPECT_EQ(timeline.TakeEventsAt(10).size(), 2u);
    EXPECT_TRUE(timeline.IsEmpty());
}

TEST(HostTimeline, LoadReportsAnUnreadableFile)
{
    HostTimeline timeline;
    std::string error;
    EXPECT_FALSE(timeline.Load("/nonexistent/timeline.txt", error));
    // The message holds the path and the system's own reason for the failure.
    EXPECT_NE(error.find("'/nonexistent/timeline.txt' cannot be read (No such file or directory)"),
              std::string::npos);
}
