/*
 * Drives the libcurl-based transport against a loopback server and checks what a download reports:
 * bytes, error text, headers, progress and log lines. Transfers run on a worker while the test's
 * own thread delivers their reports, so nothing reaches a download until the test pumps the
 * transport or runs a frame. Most tests pump until a condition holds; those with settle settings
 * instead call one delivery per frame and expect that delivery to do the waiting. The transport
 * has to exist before a download is started, which is why it is created first in each test.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Strings/EngineVersion.h"
#include "Tools/WebStreamPack/WebStreamWriter.h"
#include "tests/Http/HttpTestSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

namespace
{
// Each test gets its own folder and server, so the request log holds that test's requests alone.
// The server is declared after the folder and is therefore destroyed before it.
class LoopbackFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_Root.Write("hello.txt", "hello over loopback");
        std::string big(400000, '\0');
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = static_cast<char>(i * 31);
        m_Root.Write("big.bin", big);
        m_Server = std::make_unique<LoopbackWebServer>(m_Root.Path());
        ASSERT_TRUE(m_Server->IsRunning());
    }

    std::string URL(const std::string& path) const { return m_Server->URL(path); }

    ScopedTempFolder m_Root;
    std::unique_ptr<LoopbackWebServer> m_Server;
};

// Matches any part of a log line, so a caller has to include the quotes and brackets around a
// header to match the whole name and value.
bool LogHasHeader(const std::vector<std::string>& log, const std::string& text)
{
    for (const std::string& line : log)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST_F(LoopbackFixture, RequestsEndAsTheServerAnswers)
{
    struct Row
    {
        const char* name;
        std::string path;
        std::string bytes;
        std::string error;
    };
    // The numbers sit on either side of a limit. Three headers of 20000 bytes make 60000 and pass
    // under 65536, four make 80000 and fail. A cut after 500 of 1000 declared bytes keeps the 500
    // and reports 500 remaining, while 20 bytes sent against a declared 10 are trimmed to 10
    // without an error.
    const Row rows[] = {
        {"a plain get", "/files/hello.txt", "hello over loopback", ""},
        {"a redirect", "/redirect?to=/files/hello.txt", "hello over loopback", ""},
        {"a missing page", "/status/404", "", "404: Not Found"},
        {"a server failure", "/status/503", "", "503: Service Unavailable"},
        {"a connection cut mid-body", "/cut?declared=1000&send=500", std::string(500, 'x'),
         "transfer closed with 500 bytes remaining to read"},
        {"a body longer than declared", "/long?declared=10&send=20", std::string(10, 'x'), ""},
        {"a length that is not a byte count", "/long?declared=1e3&send=100", "",
         "The response's Content-Length '1e3' is not a byte count."},
        {"a negative length", "/long?declared=-5&send=100", "", "Invalid Content-Length: value"},
        {"large headers", "/bigheader?size=20000&count=3", "ok", ""},
        {"headers larger than allowed", "/bigheader?size=20000&count=4", "",
         "The response's headers are larger than the allowed 65536 bytes."},
        {"one header larger than allowed", "/bigheader?size=200000", "",
         "The response's headers are larger than the allowed 65536 bytes."},
        {"a body without a length", "/nolength?size=3000", std::string(3000, 'n'), ""},
        {"a redirect to a local file", "/redirect?to=file:///etc/hostname", "",
         "Protocol \"file\" not supported or disabled in libcurl"},
    };
    // One transport serves all rows, so a request that fails must leave it usable for the next.
    ScopedCurlTransport transport;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HeldDownload download(GetURL(URL(row.path)));
        ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
        EXPECT_EQ(download.Error(), row.error);
        EXPECT_EQ(download.Bytes(), row.bytes);
        // Progress ends at 1 for failed requests too; it tells that a download is over, not that
        // it succeeded.
        EXPECT_EQ(download->GetProgress(), 1.0f);
    }
}

TEST_F(LoopbackFixture, TheResponseHeadersAndTheEngineVersionHeader)
{
    ScopedCurlTransport transport;
    // The plus sign in the query stands for a space in the header value, and hex=e9 makes a body
    // of one byte. That byte has to come back as it is: the declared ISO-8859-1 charset must not
    // turn it into two bytes of UTF-8.
    HeldDownload download(GetURL(URL("/content?type=text/html;+charset=ISO-8859-1&hex=e9&header=X-One:1")));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
    const std::string headers = download->GetResponseHeaders();
    EXPECT_NE(headers.find("Content-Type: text/html; charset=ISO-8859-1\n"), std::string::npos);
    EXPECT_NE(headers.find("Content-Length: 1\n"), std::string::npos);
    EXPECT_NE(headers.find("X-One: 1\n"), std::string::npos);
    EXPECT_EQ(download.Bytes(), "\xe9");
    EXPECT_TRUE(LogHasHeader(m_Server->GetRequestLog(),
                             std::string("[\"X-Vorna-Version\", \"") + kEngineVersionString + "\"]"));
}

TEST_F(LoopbackFixture, APostCarriesItsBodyTheRealLengthAndItsBoundary)
{
    const std::string boundary = "Xb9Zq0aRtY5uI8oP3lKj7hG2fD4sA6mN1bV0cZ9x";
    const std::string body =
        "\r\n--" + boundary +
        "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-Disposition: form-data; "
        "name=\"a\"\r\n\r\n1\r\n--" +
        boundary + "--\r\n";
    WWWHeaders headers;
    headers["Content-Type"] = "multipart/form-data; boundary=\"" + boundary + "\"";
    // Deliberately wrong: the server has to see the size of the body instead of this 5, or it
    // would read only the first five bytes.
    headers["Content-Length"] = "5";
    ScopedCurlTransport transport;
    HeldDownload download(PostURL(URL("/echo"), body, headers));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
    EXPECT_EQ(download.Error(), "");
    const std::string echo = download.Bytes();
    // rfind with position 0 can match at the start only, so this tests for a prefix.
    EXPECT_EQ(echo.rfind("POST /echo\n", 0), 0u);
    EXPECT_NE(echo.find("Content-Type: multipart/form-data; boundary=\"" + boundary + "\"\n"),
              std::string::npos);
    EXPECT_NE(echo.find("Content-Length: " + std::to_string(body.size()) + "\n"), std::string::npos);
    // The echo is the request line, the headers, an empty line and then the body. The first double
    // newline is the end of the headers, because the body comes after them and has only \r\n line
    // ends.
    EXPECT_EQ(echo.substr(echo.find("\n\n") + 2), body);
    EXPECT_EQ(download->GetUploadProgress(), 1.0f);
}

TEST_F(LoopbackFixture, ASlowServerShowsProgressBeforeTheEnd)
{
    ScopedCurlTransport transport;
    // 400000 bytes in chunks of 40000 are ten chunks, 30 ms apart, which leaves about 300 ms in
    // which to see a partial value.
    HeldDownload download(GetURL(URL("/files/big.bin?chunk=40000&delay=30")));
    std::vector<float> seen;
    ASSERT_TRUE(transport.PumpUntil(
        [&]
        {
            // Sampled only while the download is running, so the final 1 is not among the values.
            // The check below also leaves out 0, and so needs at least one report from the middle
            // of the body.
            if (!download.Done())
                seen.push_back(download->GetProgress());
            return download.Done();
        }));
    EXPECT_EQ(download.Error(), "");
    EXPECT_EQ(download.Bytes().size(), 400000u);
    bool between = false;
    for (float progress : seen)
        between = between || (progress > 0.0f && progress < 1.0f);
    EXPECT_TRUE(between);
}

// The worker stops taking bytes while the main thread has not collected what it staged, and
// goes on once it has: a body much larger than the staging bound arrives whole either way.
TEST_F(LoopbackFixture, ABodyArrivesWholeWhenTheMainThreadFallsBehind)
{
    // 20u << 20 is 20 MiB. The pattern repeats only every 2048 bytes, so a lost, doubled or
    // swapped piece shows up unless it fits that period exactly.
    std::string huge(20u << 20, '\0');
    for (size_t i = 0; i < huge.size(); ++i)
        huge[i] = static_cast<char>((i * 131) >> 3);
    m_Root.Write("huge.bin", huge);
    ScopedCurlTransport transport;
    HeldDownload download(GetURL(URL("/files/huge.bin")));
    // Nothing is delivered during this half second, so the worker runs ahead of the main thread
    // and has to stop at its bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }, 60.0));
    EXPECT_EQ(download.Error(), "");
    const std::string bytes = download.Bytes();
    ASSERT_EQ(bytes.size(), huge.size());
    // Compared inside EXPECT_TRUE so that a failure does not print both 20 MiB strings.
    EXPECT_TRUE(bytes == huge);
}

// Reports not yet delivered keep a wait from blocking, however they arrived: a loop that waits
// and then delivers never sleeps while a transfer has bytes for it.
TEST_F(LoopbackFixture, AWaitSeesReportsQueuedSinceTheLastDelivery)
{
    ScopedCurlTransport transport;
    HeldDownload download(GetURL(URL("/files/big.bin")));
    ASSERT_TRUE(transport->WaitForReports(20.0));
    // The same reports are still undelivered, so the second wait must return true as well: waiting
    // does not use them up, only a delivery does.
    EXPECT_TRUE(transport->WaitForReports(20.0));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
    EXPECT_EQ(download.Bytes().size(), 400000u);
    // The last report may have come while that delivery ran; after one more, nothing waits.
    DeliverWWWConnectionReports();
    EXPECT_FALSE(transport->WaitForReports(0.05));
}

namespace
{
// A transport as a run on a virtual clock makes it, waiting for its requests up to the bound.
CurlWWWTransportSettings SettlingSettings(double seconds)
{
    CurlWWWTransportSettings settings;
    settings.settleSeconds = seconds;
    return settings;
}

// A frame of such a run: the reports once, then the web streams.
void RunFrame()
{
    DeliverWWWConnectionReports();
    UpdateWebStreams();
}

// Recognises the warning by a piece of its text, so rewording the message makes the count 0 and
// lets the tests that expect no warning pass without checking anything.
int CountSlowRequestWarnings(const LogCapture& capture)
{
    int count = 0;
    for (const LogCapture::Entry& entry : capture.Entries())
        if (entry.message.find("has not ended after") != std::string::npos)
            ++count;
    return count;
}
} // namespace

// However long the server takes, a request's end reaches its download at the first delivery after
// it went out, and requests made together end together.
TEST_F(LoopbackFixture, WaitingDeliveriesEndARequestOnTheNextFrameWhateverItsSpeed)
{
    struct Row
    {
        const char* name;
        std::string path;
        size_t size;
        std::string error;
    };
    // The sizes are those of whole answers: 19 is the length of "hello over loopback" and 2 that
    // of "ok". The slowest row takes 1.5 s, far below the 30 s bound, so no row can end by running
    // out of time.
    const Row rows[] = {
        {"an answer at once", "/files/hello.txt", 19, ""},
        {"an answer after 300 ms", "/slow?ms=300", 2, ""},
        {"an answer after 1.5 s", "/slow?ms=1500", 2, ""},
        {"a body dripped over 200 ms", "/files/big.bin?chunk=40000&delay=20", 400000, ""},
        {"a failure status", "/status/503", 0, "503: Service Unavailable"},
        {"a connection cut mid-body", "/cut?declared=1000&send=500", 500,
         "transfer closed with 500 bytes remaining to read"},
    };
    LogCapture capture;
    ScopedCurlTransport transport(SettlingSettings(30.0));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HeldDownload download(GetURL(URL(row.path)));
        // A single frame and no loop: the delivery inside it has to wait until the request has
        // ended, or Done() is still false on the next line.
        RunFrame();
        ASSERT_TRUE(download.Done());
        EXPECT_EQ(download.Error(), row.error);
        EXPECT_EQ(download.Bytes().size(), row.size);
    }
    std::vector<std::unique_ptr<HeldDownload>> together;
    // The slowest request comes first and a quick one second, so the one frame has to wait for all
    // three and not just for the first to end.
    for (const char* path : {"/slow?ms=600", "/files/hello.txt", "/slow?ms=200"})
        together.push_back(std::make_unique<HeldDownload>(GetURL(URL(path))));
    RunFrame();
    for (const auto& download : together)
        EXPECT_TRUE(download->Done());
    EXPECT_EQ(CountSlowRequestWarnings(capture), 0);
}

// A request that holds its answer holds the frames only for the bound; then they go on, the log
// says so once (naming no query), and a later request is waited for again.
TEST_F(LoopbackFixture, WaitingDeliveriesGiveUpOnAStalledRequestOnce)
{
    LogCapture capture;
    ScopedCurlTransport transport(SettlingSettings(2.0));
    HeldDownload first(GetURL(URL("/stall/big.bin?send=1000&hold=30")));
    HeldDownload second(GetURL(URL("/stall/hello.txt?send=5&hold=30")));
    // Both requests stay open for 30 s, far longer than the 2 s bound. Five frames with one
    // warning between them show that the two requests share a single report and that later frames
    // do not repeat it.
    for (int frame = 0; frame < 5; ++frame)
        RunFrame();
    EXPECT_FALSE(first.Done());
    EXPECT_FALSE(second.Done());
    EXPECT_EQ(CountSlowRequestWarnings(capture), 1);
    EXPECT_TRUE(capture.Contains("/stall/"));
    EXPECT_FALSE(capture.Contains("hold="));
    // The two stalled requests are still open here. The new one needs 300 ms, which fits in the 2
    // s bound, and must be waited for although the others were given up.
    HeldDownload later(GetURL(URL("/slow?ms=300")));
    RunFrame();
    EXPECT_TRUE(later.Done());
    EXPECT_EQ(later.Bytes(), "ok");
}

// A body larger than the staging bound is not waited for while it waits for the main thread:
// each delivery takes what was staged, and the whole arrives over a few of them.
TEST_F(LoopbackFixture, WaitingDeliveriesTakeABodyLargerThanTheStagingInParts)
{
    std::string huge(20u << 20, '\0');
    for (size_t i = 0; i < huge.size(); ++i)
        huge[i] = static_cast<char>((i * 131) >> 3);
    m_Root.Write("huge.bin", huge);
    LogCapture capture;
    ScopedCurlTransport transport(SettlingSettings(30.0));
    HeldDownload download(GetURL(URL("/files/huge.bin")));
    int frames = 0;
    // The limit of 20 frames keeps a transfer that makes no headway from looping for ever. At
    // least two frames are required below, since a body that arrived in one would not have been
    // split by the staging bound.
    while (!download.Done() && frames < 20)
    {
        RunFrame();
        ++frames;
    }
    ASSERT_TRUE(download.Done());
    EXPECT_GE(frames, 2);
    EXPECT_EQ(download.Error(), "");
    EXPECT_TRUE(download.Bytes() == huge);
    EXPECT_EQ(CountSlowRequestWarnings(capture), 0);
}

TEST_F(LoopbackFixture, CancellingStopsTheTransferAndTheDownloadStaysNotDone)
{
    ScopedCurlTransport transport;
    // Twenty chunks at 50 ms each take about a second, so a cancel right after the first bytes
    // falls well before the end.
    HeldDownload download(GetURL(URL("/files/big.bin?chunk=20000&delay=50")));
    ASSERT_TRUE(transport.PumpUntil([&] { return download->GetSize() > 0; }));
    download->Cancel();
    // The size is read only once the worker has no transfer left; read earlier, it could still
    // grow from bytes already on their way.
    ASSERT_TRUE(transport.PumpUntil([&] { return transport->GetActiveTransferCount() == 0; }));
    const size_t size = download->GetSize();
    // The condition is never true, so this simply pumps for 0.3 s to let any late report arrive.
    // The result is ignored because running out of time is what is expected.
    transport.PumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(download->GetSize(), size);
    EXPECT_LT(size, 400000u);
    EXPECT_FALSE(download->IsDone());
}

TEST_F(LoopbackFixture, WhatTheTransportRefuses)
{
    struct Row
    {
        const char* name;
        std::string url;
        std::string error;
    };
    CurlWWWTransportSettings small;
    // The limit holds for the echo request further down as well, whose answer has to fit in 1000
    // bytes.
    small.maxResponseBytes = 1000;
    ScopedCurlTransport transport(small);
    const Row rows[] = {
        {"another scheme", "ftp://127.0.0.1:" + std::to_string(m_Server->GetPort()) + "/x",
         "Protocol \"ftp\" not supported or disabled in libcurl"},
        {"a body above the setting", URL("/files/big.bin"),
         "The response is larger than the allowed 1000 bytes."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HeldDownload download(GetURL(row.url));
        ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
        EXPECT_EQ(download.Error(), row.error);
    }
    // A header that could split the request is left out, and said so.
    LogCapture capture;
    WWWHeaders headers;
    headers["X-Good"] = "yes";
    // Sent as it stands, this value would end its own line and put X-Injected on a line of its
    // own. The whole header has to be dropped, not just the part after the line break, hence the
    // checks for both names.
    headers["X-Evil"] = "a\r\nX-Injected: 1";
    headers["Bad Name"] = "x";
    HeldDownload download(GetURL(URL("/echo"), headers));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
    const std::string echo = download.Bytes();
    EXPECT_NE(echo.find("X-Good: yes\n"), std::string::npos);
    EXPECT_EQ(echo.find("X-Injected"), std::string::npos);
    EXPECT_EQ(echo.find("X-Evil"), std::string::npos);
    EXPECT_TRUE(capture.Contains("The request header 'X-Evil' is not sent"));
    EXPECT_TRUE(capture.Contains("The request header 'Bad Name' is not sent"));
}

TEST_F(LoopbackFixture, CredentialsInTheURLAnswerTheFirstChallengeOnly)
{
    ScopedCurlTransport transport;
    const std::string host = "127.0.0.1:" + std::to_string(m_Server->GetPort());
    {
        HeldDownload download(GetURL("http://user:pass@" + host + "/auth?user=user&password=pass#top"));
        ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
        EXPECT_EQ(download.Error(), "");
        EXPECT_EQ(download.Bytes(), "welcome");
        // The user name and password are gone from the URL the download reports, while the query
        // and the fragment are kept.
        EXPECT_EQ(download->GetUrl(), "http://" + host + "/auth?user=user&password=pass#top");
    }
    {
        HeldDownload download(GetURL("http://user:wrong@" + host + "/auth?user=user&password=pass"));
        ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
        EXPECT_EQ(download.Error(), "401: Unauthorized");
    }
    // Each request went out once without credentials and once with them, never a third time.
    int authRequests = 0;
    for (const std::string& line : m_Server->GetRequestLog())
        if (line.find("\"/auth?") != std::string::npos)
            ++authRequests;
    // Two downloads with two requests each. A retry of the wrong password would make it five or
    // more.
    EXPECT_EQ(authRequests, 4);
}

TEST_F(LoopbackFixture, ManyDownloadsAtOnce)
{
    ScopedCurlTransport transport;
    std::vector<std::unique_ptr<HeldDownload>> downloads;
    for (int i = 0; i < 20; ++i)
        downloads.push_back(
            std::make_unique<HeldDownload>(GetURL(URL(i % 2 ? "/files/big.bin" : "/files/hello.txt"))));
    ASSERT_TRUE(transport.PumpUntil(
        [&]
        {
            for (const auto& download : downloads)
                if (!download->Done())
                    return false;
            return true;
        }));
    // Odd indexes fetched big.bin and even ones hello.txt, so a body handed to the wrong download
    // shows up as a wrong size.
    for (size_t i = 0; i < downloads.size(); ++i)
        EXPECT_EQ(downloads[i]->Bytes().size(), i % 2 ? 400000u : 19u);
}

// A download let go the moment it starts (a script disposing its request at once) must leave
// the worker nothing to read: it may still be on its way to the transfers.
TEST_F(LoopbackFixture, DownloadsDroppedAsTheyStartAreLetGo)
{
    ScopedCurlTransport transport;
    for (int round = 0; round < 200; ++round)
    {
        // A plain pointer, since the test itself has to choose the moment of release. Even rounds
        // cancel first and odd ones release without a cancel, so both ways of letting go are
        // covered; the pointer must not be used after Release().
        WWW* download = GetURL(URL("/files/hello.txt"));
        if (round % 2 == 0)
            download->Cancel();
        download->Release();
    }
    // One more download on the same transport shows that the worker came through the 200 dropped
    // ones, and the count of zero that none of them is still held as a transfer.
    HeldDownload last(GetURL(URL("/files/hello.txt")));
    ASSERT_TRUE(transport.PumpUntil([&] { return last.Done(); }));
    EXPECT_EQ(last.Bytes(), "hello over loopback");
    EXPECT_TRUE(transport.PumpUntil([&] { return transport->GetActiveTransferCount() == 0; }));
}

TEST_F(LoopbackFixture, AWebStreamDownloadIsDoneWhenItsStreamIs)
{
    const std::vector<WebStreamFile> files = {{"mainData", std::string(2000, 'm')},
                                              {"level0", std::string(300000, 'l')}};
    m_Root.Write("level.vornaweb", BuildWebStream(files, WebStreamWriteOptions()));
    ScopedCurlTransport transport;
    // The checksum is computed from the unpacked files, not from the packed bytes, so it has to
    // match what the stream holds once it is read.
    HeldDownload download(CreateWWW(URL("/files/level.vornaweb?chunk=50000&delay=5").c_str(), nullptr, 0,
                                    WWWHeaders(), false, 0, ComputeWebStreamFilesCRC(files)));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
    EXPECT_EQ(download.Error(), "");
    ASSERT_NE(download->GetWebStream(), nullptr);
    // Checked without any further pumping: when Done() turns true the stream must already be
    // finished, not just the transfer.
    EXPECT_TRUE(download->GetWebStream()->IsFinished());
    EXPECT_EQ(download->GetWebStream()->GetLevelsComplete(), 1);
}

TEST_F(LoopbackFixture, AnUnknownDelegateClassFailsTheRequest)
{
    CurlWWWTransportSettings settings;
    settings.connectionDelegateClass = "SomethingElse";
    ScopedCurlTransport transport(settings);
    // Capturing starts after the transport was built, so the message found below comes from the
    // request and not from the setup.
    LogCapture capture;
    HeldDownload download(GetURL(URL("/files/hello.txt")));
    ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
    EXPECT_EQ(download.Error(), "You MUST subclass VornaWWWConnectionDelegate");
    EXPECT_TRUE(capture.Contains("You MUST subclass VornaWWWConnectionDelegate"));
}

TEST(CurlWWWTransport, FileURLsReadRegularFilesOnly)
{
    ScopedTempFolder folder;
    folder.Write("local.txt", "local bytes");
    // Nothing ever opens this FIFO for writing, so a read of it would hang; PumpUntil running out
    // of time would then fail the row.
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    struct Row
    {
        const char* name;
        std::string url;
        std::string error; // empty: read
    } rows[] = {
        {"a regular file", "file://" + folder.File("local.txt"), ""},
        // The library would wait for ever on a FIFO and read a device without end.
        {"a FIFO", "file://" + folder.File("pipe"), "'" + folder.File("pipe") + "' is not a regular file."},
        {"a device", "file:///dev/zero", "'/dev/zero' is not a regular file."},
        {"a folder", "file:///tmp", "'/tmp' is not a regular file."},
    };
    ScopedCurlTransport transport;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        HeldDownload download(GetURL(row.url));
        ASSERT_TRUE(transport.PumpUntil([&] { return download.Done(); }));
        EXPECT_EQ(download.Error(), row.error);
        if (row.error.empty())
        {
            EXPECT_EQ(download.Bytes(), "local bytes");
            // A local file has no response, so the headers stay empty even though the read
            // succeeded.
            EXPECT_EQ(download->GetResponseHeaders(), "");
        }
    }
}
