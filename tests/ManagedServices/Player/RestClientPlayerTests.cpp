// The REST client in the built player against the loopback web server: the requests it builds,
// what its callbacks are handed, and a log that never shows the secrets it carried.
#include "tests/ManagedServices/Player/ServicePlayerSupport.h"
#include "tests/Support/LoopbackWebServer.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
std::string FakeSecret(const char* kind)
{
    std::random_device device;
    return std::string("fake-") + kind + "-" + std::to_string(device()) + std::to_string(device());
}

// The request log entries (JSON lines) whose text holds the part.
std::vector<std::string> LoggedRequests(const LoopbackWebServer& server, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& entry : server.GetRequestLog())
        if (entry.find(part) != std::string::npos)
            found.push_back(entry);
    return found;
}
} // namespace

TEST(RestClientPlayer, RequestsReachTheServiceAndAnswersReachTheirCallbacksWithoutSecretsInTheLog)
{
    TempFolder folder;
    ScopedTempFolder root("vorna-rest");
    LoopbackWebServer server(root.Path());
    ASSERT_TRUE(server.IsRunning());
    const std::string token = FakeSecret("token");
    const std::string secret = FakeSecret("secret");
    const std::string base = server.URL("/");
    ScopedEnvironment environment({{"VORNA_TEST_REST_BASE", base.c_str()},
                                   {"VORNA_TEST_ACCESS_TOKEN", token.c_str()},
                                   {"VORNA_TEST_CLIENT_SECRET", secret.c_str()}});
    BuildServiceBundle(folder, "RestRequests");
    ProcessResult run = RunScenario(folder);
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* answer :
         {"rest get-query: text GET\n", "rest get-more: text GET\n", "rest get-nontext: text GET\n",
          "rest post-form: text POST\n", "rest post-bytes: text POST\n", "rest post-empty: text GET\n",
          "rest json-list: list [1,2]\n", "rest json-true: text true\n",
          "rest script-object: object of 1 members a\n", "rest plain-list: text [1,2]\n",
          "rest forced-list: list [1,2]\n", "rest json-secret: object of 1 members access_token\n",
          "rest json-broken: text ", "rest error: error 500", "rest answered"})
        EXPECT_NE(run.output.find(answer), std::string::npos) << answer << "\n" << run.output;
    EXPECT_EQ(run.output.find("and a result"), std::string::npos) << run.output;

    // GET: text parameters in the query, the first after '?' unless the path holds one; a leading
    // solidus after the base URL's own gives one.
    const std::vector<std::string> query = LoggedRequests(server, "\"path\": \"/echo?q=");
    ASSERT_EQ(query.size(), 1u);
    EXPECT_NE(query[0].find("&access_token=" + token + "\""), std::string::npos) << query[0];
    EXPECT_EQ(query[0].find("n=5"), std::string::npos) << query[0];
    EXPECT_EQ(LoggedRequests(server, "\"path\": \"/echo?x=1&y=2\"").size(), 1u);
    // The bare URL: a GET of non-text parameters only, and a POST without parameters, whose empty
    // form the engine's web request sends as a GET (it posts only a body of at least one byte).
    EXPECT_EQ(LoggedRequests(server, "\"method\": \"GET\", \"path\": \"/echo\"").size(), 2u);
    EXPECT_TRUE(LoggedRequests(server, "\"path\": \"//").empty());
    // POST: a form of the text and byte parameters; others are left out.
    const std::vector<std::string> posts =
        LoggedRequests(server, "\"method\": \"POST\", \"path\": \"/echo\"");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(LoggedRequests(server, "\"body\": \"name=Ada&client_secret=" + secret + "\"").size(), 1u);
    EXPECT_EQ(LoggedRequests(server, "name=\\\"picture\\\"").size(), 1u);

    // The debug log names every request, with the secrets taken out.
    EXPECT_NE(run.output.find("REST request: " + base + "echo?q="), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("access_token=<redacted>"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(token), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
}
