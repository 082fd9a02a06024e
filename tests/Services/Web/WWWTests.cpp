#include "Runtime/Core/Strings/EngineVersion.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Services/Web/WWW.h"
#include "Runtime/Services/Web/WebStream.h"
#include "Runtime/Services/Web/iPhoneWWW.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Services/ServicesTestSupport.h"
#include "tests/Services/Web/FakeWWWTransport.h"

#include <gtest/gtest.h>

namespace
{
// Holds the creator's reference of a download.
struct WWWHolder
{
    explicit WWWHolder(WWW* download) : www(download) {}
    ~WWWHolder()
    {
        if (www != nullptr)
            www->Release();
    }
    WWWHolder(const WWWHolder&) = delete;
    WWWHolder& operator=(const WWWHolder&) = delete;
    WWW* operator->() { return www; }
    WWW* www;
};

WWW* CreateWWWGet(const char* url, const WWWHeaders& headers = WWWHeaders())
{
    return CreateWWW(url, nullptr, 0, headers, false, 0, 0);
}
} // namespace

TEST(WWW, TheEngineVersionHeaderGoesOnlyToHttpAndHttpsURLs)
{
    struct Row
    {
        const char* url;
        bool versioned;
    };
    const Row rows[] = {{"http://127.0.0.1/a", true},  {"https://127.0.0.1/a", true},
                        {"ftp://127.0.0.1/a", false},  {"file:///tmp/a", false},
                        {"HTTP://127.0.0.1/a", false}, {"http", true}};
    FakeWWWTransport transport;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.url);
        WWWHeaders headers;
        headers["X-Vorna-Version"] = "mine";
        headers["Accept"] = "*/*";
        WWWHolder www(CreateWWWGet(row.url, headers));
        const WWWHeaders& sent = transport.Last().headers;
        EXPECT_EQ(sent.at("X-Vorna-Version"), row.versioned ? kEngineVersionString : "mine");
        EXPECT_EQ(sent.at("Accept"), "*/*");
        EXPECT_EQ(transport.Last().method, "GET");
    }
}

TEST(WWW, ABodyMakesAPostAndAnEmptyOneAGet)
{
    FakeWWWTransport transport;
    const char body[] = "a=1&b=2";
    WWWHolder post(CreateWWW("http://127.0.0.1/form", body, 7, WWWHeaders(), false, 0, 0));
    EXPECT_EQ(transport.Last().method, "POST");
    EXPECT_EQ(transport.Last().body, "a=1&b=2");
    WWWHolder empty(CreateWWW("http://127.0.0.1/form", body, 0, WWWHeaders(), false, 0, 0));
    EXPECT_EQ(transport.Last().method, "GET");
    WWWHolder none(CreateWWW("http://127.0.0.1/form", nullptr, -1, WWWHeaders(), false, 0, 0));
    EXPECT_EQ(transport.Last().method, "GET");
}

TEST(WWW, ProgressHeadersAndDoneFollowTheReports)
{
    ScopedTestClock clock(10.0);
    FakeWWWTransport transport;
    WWWHolder www(CreateWWWGet("http://127.0.0.1/file"));
    transport.SentBody(50, 200);
    DeliverWWWConnectionReports();
    EXPECT_FLOAT_EQ(www->GetUploadProgress(), 0.25f);
    EXPECT_EQ(www->GetProgress(), 0.0f);
    transport.Respond(200, "OK", 3000, "Content-Length: 3000\n");
    clock.Advance(2.0);
    transport.Data(std::string(1000, 'x'), 3000);
    DeliverWWWConnectionReports();
    EXPECT_EQ(www->GetUploadProgress(), 1.0f);
    EXPECT_FLOAT_EQ(www->GetProgress(), 1000.0f / 3000.0f);
    EXPECT_DOUBLE_EQ(www->GetETA(), 4.0);
    EXPECT_EQ(www->GetResponseHeaders(), "Content-Length: 3000\n");
    EXPECT_FALSE(www->IsDoneOrStreamReady());
    transport.Data(std::string(2000, 'y'), 3000);
    transport.Finish();
    DeliverWWWConnectionReports();
    EXPECT_TRUE(www->IsDoneOrStreamReady());
    EXPECT_EQ(www->GetProgress(), 1.0f);
    EXPECT_EQ(www->GetETA(), 0.0);
    EXPECT_EQ(www->GetSize(), 3000u);
    EXPECT_EQ(www->GetError(), nullptr);
}

TEST(WWW, WithoutAnAnnouncedLengthProgressStaysZeroUntilDone)
{
    FakeWWWTransport transport;
    WWWHolder www(CreateWWWGet("http://127.0.0.1/file"));
    transport.Respond(200, "OK", 0, "");
    transport.Data("abc", 0);
    DeliverWWWConnectionReports();
    EXPECT_EQ(www->GetProgress(), 0.0f);
    EXPECT_EQ(www->GetETA(), 0.0);
    transport.Finish();
    DeliverWWWConnectionReports();
    EXPECT_EQ(www->GetProgress(), 1.0f);
}

TEST(WWW, FailuresEndTheDownloadWithTheirText)
{
    struct Row
    {
        const char* name;
        int status;
        const char* failure;
        const char* error;
    };
    const Row rows[] = {
        {"not found", 404, nullptr, "404: Not Found"},
        {"a large status code", 1234567, nullptr, "1234567: Unknown"},
        {"a transport failure", 200, "Connection refused", "Connection refused"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FakeWWWTransport transport;
        WWWHolder www(CreateWWWGet("http://127.0.0.1/missing"));
        if (row.failure != nullptr)
            transport.Fail(row.failure);
        else
        {
            transport.Respond(row.status, row.status == 404 ? "Not Found" : "Unknown", 9, "");
            // A cancelled request reports nothing more.
            transport.Data("not found", 9);
        }
        DeliverWWWConnectionReports();
        EXPECT_TRUE(www->IsDoneOrStreamReady());
        EXPECT_TRUE(www->IsDownloadComplete());
        ASSERT_NE(www->GetError(), nullptr);
        EXPECT_STREQ(www->GetError(), row.error);
        EXPECT_EQ(www->GetProgress(), 1.0f);
        EXPECT_EQ(www->GetSize(), 0u);
    }
}

TEST(WWW, CancelStopsAfterTheNextDataAndTheDownloadStaysNotDone)
{
    FakeWWWTransport transport;
    WWWHolder www(CreateWWWGet("http://127.0.0.1/file"));
    transport.Respond(200, "OK", 100, "");
    transport.Data(std::string(10, 'a'), 100);
    DeliverWWWConnectionReports();
    www->Cancel();
    EXPECT_TRUE(transport.Last().aborted);
    transport.Data(std::string(10, 'b'), 100);
    transport.Finish();
    DeliverWWWConnectionReports();
    EXPECT_FALSE(www->IsDone());
    EXPECT_FLOAT_EQ(www->GetProgress(), 0.2f);
}

TEST(WWW, AResponseCutInsideAStreamHeaderStaysAPlainDownload)
{
    FakeWWWTransport transport;
    const std::string stream = BuildWebStream({{"a", "b"}}, WebStreamWriteOptions());
    WWWHolder www(CreateWWWGet("http://127.0.0.1/stream"));
    transport.Respond(200, "OK", 0, "");
    transport.Data(stream.substr(0, 20), 0);
    transport.Finish();
    DeliverWWWConnectionReports();
    EXPECT_EQ(www->GetWebStream(), nullptr);
    EXPECT_TRUE(www->IsDoneOrStreamReady());
    EXPECT_EQ(www->GetSize(), 20u);
}

TEST(WWW, AStreamDownloadIsDoneWhenTheStreamIsAndReportsItsFailure)
{
    const std::string good = BuildWebStream({{"mainData", std::string(50000, 'm')}}, WebStreamWriteOptions());
    const std::string corrupt = good.substr(0, good.size() - 50);
    for (const std::string* bytes : std::initializer_list<const std::string*>{&good, &corrupt})
    {
        SCOPED_TRACE(bytes == &good ? "good" : "cut short");
        FakeWWWTransport transport;
        WWWHolder www(CreateWWWGet("http://127.0.0.1/level.vornaweb"));
        transport.Respond(200, "OK", static_cast<uint32_t>(bytes->size()), "");
        // The header arrives in two pieces; the stream starts once it is whole.
        transport.Data(bytes->substr(0, 10), static_cast<uint32_t>(bytes->size()));
        transport.Data(bytes->substr(10), static_cast<uint32_t>(bytes->size()));
        transport.Finish();
        DeliverWWWConnectionReports();
        ASSERT_NE(www->GetWebStream(), nullptr);
        EXPECT_TRUE(www->IsDone());
        for (int step = 0; step < 2000 && !www->IsDoneOrStreamReady(); ++step)
        {
            UpdateWebStreams();
            Thread::SleepSeconds(0.005);
        }
        ASSERT_TRUE(www->IsDoneOrStreamReady());
        if (bytes == &good)
            EXPECT_EQ(www->GetError(), nullptr);
        else
        {
            ASSERT_NE(www->GetError(), nullptr);
            EXPECT_STREQ(www->GetError(), "Bad file length. URL: http://127.0.0.1/level.vornaweb");
        }
    }
}

TEST(WWW, CallWhenDoneRunsOnceAndReleasesItsReferenceOnce)
{
    ScopedTestClock clock(1.0);
    ScopedManager<TimeManager> time(kTimeManagerSlot);
    ScopedManager<DelayedCallManager> calls(kDelayedCallManagerSlot);
    GameObject* owner = CreateObjectFromCode<GameObject>();
    FakeWWWTransport transport;
    struct Counts
    {
        int calls = 0;
        int cleanups = 0;
    } counts;
    auto frame = [&]
    {
        clock.Advance(0.02);
        time->Update();
        DeliverWWWConnectionReports();
        RunDelayedCalls(kRunDynamicFrameRate);
    };
    for (bool doneFirst : {true, false})
    {
        SCOPED_TRACE(doneFirst ? "already done" : "done later");
        counts = Counts();
        WWWHolder www(CreateWWWGet("http://127.0.0.1/file"));
        if (doneFirst)
        {
            transport.Finish();
            DeliverWWWConnectionReports();
        }
        WWW::CallWhenDone(
            www.www, [](Object*, void* data) { ++static_cast<Counts*>(data)->calls; }, owner, &counts,
            [](void* data) { ++static_cast<Counts*>(data)->cleanups; });
        EXPECT_EQ(www->GetReferenceCount(), 2);
        for (int i = 0; i < 3; ++i)
            frame();
        if (!doneFirst)
        {
            EXPECT_EQ(counts.calls, 0);
            transport.Finish();
            frame();
            frame();
        }
        EXPECT_EQ(counts.calls, 1);
        EXPECT_EQ(counts.cleanups, 1);
        EXPECT_EQ(www->GetReferenceCount(), 1);
    }
    DestroyObjectImmediate(owner);
}

TEST(WWWConnection, TheEstimateCountsAtLeastATenthOfASecond)
{
    struct Row
    {
        double elapsed;
        int32_t received;
        int32_t expected;
        double seconds;
    };
    const Row rows[] = {
        {0.05, 1000, 3000, 0.2}, {2.0, 1000, 3000, 4.0}, {2.0, 1000, 0, 0.0}, {2.0, 4000, 3000, 0.0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.elapsed);
        ScopedTestClock clock(100.0 + row.elapsed);
        EXPECT_DOUBLE_EQ(EstimateDownloadTimeRemaining(row.received, row.expected, 100.0), row.seconds);
    }
}

TEST(WWWConnection, WithoutATransportEveryRequestFails)
{
    WWWHolder www(CreateWWWGet("http://127.0.0.1/file"));
    EXPECT_FALSE(www->IsDone());
    DeliverWWWConnectionReports();
    EXPECT_TRUE(www->IsDone());
    EXPECT_STREQ(www->GetError(), "No network transport.");
}
