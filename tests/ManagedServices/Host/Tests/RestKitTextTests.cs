using System;
using System.Collections.Generic;
using NUnit.Framework;
using Tavrix;

namespace VornaServices.Tests
{
// The kit's small text helpers: the JSON test of a response, the plug-ins' error record, query
// strings, redaction of secrets and the service settings.
[TestFixture]
public class RestKitTextTests
{
    static Dictionary<string, string> Headers(string name, string value)
    {
        return new Dictionary<string, string> { { "STATUS", "HTTP/1.1 200 OK" }, { name, value } };
    }

    [Test]
    public void AResponseIsJsonWhenItsTypeSaysSoAndItStartsLikeJson()
    {
        Assert.IsTrue(RestClient.LooksLikeJson(Headers("CONTENT-TYPE", "application/json; charset=utf-8"),
                                               "{\"a\":1}", false));
        Assert.IsTrue(RestClient.LooksLikeJson(Headers("Content-Type", "text/javascript"), "[1]", false));
        Assert.IsFalse(RestClient.LooksLikeJson(Headers("CONTENT-TYPE", "application/json"), "true", false));
        Assert.IsFalse(RestClient.LooksLikeJson(Headers("CONTENT-TYPE", "text/plain"), "{\"a\":1}", false));
        Assert.IsFalse(RestClient.LooksLikeJson(Headers("X-CONTENT-TYPE", "application/json"), "{}", false));
        Assert.IsTrue(RestClient.LooksLikeJson(Headers("CONTENT-TYPE", "text/plain"), "[1,2]", true));
        Assert.IsFalse(RestClient.LooksLikeJson(null, " [1]", true));
        Assert.IsFalse(RestClient.LooksLikeJson(null, null, true));
    }

    [Test]
    public void AnErrorObjectGivesItsFourMembers()
    {
        TvxError error =
            TvxError.CreateFromJson("{\"message\":\"x\",\"code\":7,\"userInfo\":{\"why\":\"because\"}}");
        Assert.AreEqual("x", error.Message);
        Assert.AreEqual(7, error.Code);
        Assert.IsNull(error.Domain);
        Assert.IsFalse(error.Raw);
        Assert.AreEqual("because", error.UserInfo["why"]);
        StringAssert.Contains("\"Message\": \"x\"", error.ToString());
    }

    [TestCase("{\"code\":\"E42\"}", -1)]
    [TestCase("{\"code\":99999999999}", -1)]
    [TestCase("{\"code\":\"12\"}", 12)]
    [TestCase("{\"code\":-3.0}", -3)]
    [TestCase("{\"code\":null}", -1)]
    [TestCase("{}", -1)]
    public void ACodeThatIsNoInt32ReadsAsMinusOne(string json, int code)
    {
        Assert.AreEqual(code, TvxError.CreateFromJson(json).Code);
    }

    [Test]
    public void TextThatIsNoJsonObjectIsARawError()
    {
        TvxError bad = TvxError.CreateFromJson("Bad");
        Assert.AreEqual("Bad", bad.Message);
        Assert.IsTrue(bad.Raw);
        Assert.AreEqual(-1, bad.Code);
        StringAssert.Contains("Bad", bad.ToString());
        Assert.IsTrue(TvxError.CreateFromJson(null).Raw);
        TvxError broken = TvxError.CreateFromJson("{not json");
        Assert.IsFalse(broken.Raw);
        Assert.IsNotNull(broken.Message);
        Assert.AreEqual(-1, broken.Code);
    }

    [Test]
    public void AQueryStringSplitsIntoItsPairs()
    {
        Dictionary<string, string> pairs =
            UrlQuery.Parse("https://host/path?access_token=abc%3D&expires=5183999&flag&&empty=");
        Assert.AreEqual(4, pairs.Count);
        Assert.AreEqual("abc%3D", pairs["access_token"]);
        Assert.AreEqual("5183999", pairs["expires"]);
        Assert.AreEqual("", pairs["flag"]);
        Assert.AreEqual("", pairs["empty"]);
        Assert.AreEqual("b=c", UrlQuery.Parse("a=b=c")["a"]);
        Assert.AreEqual("2", UrlQuery.Parse("a=1&a=2")["a"]);
        Assert.AreEqual(0, UrlQuery.Parse(null).Count);
        // Two question marks: the whole text is the query.
        Assert.IsTrue(UrlQuery.Parse("x?y?z=1").ContainsKey("x?y?z"));
    }

    [TestCase("https://host/me?access_token=SECRET1&fields=id",
              "https://host/me?access_token=<redacted>&fields=id")]
    [TestCase("{\"client_secret\": \"SECRET2\", \"id\": \"7\"}",
              "{\"client_secret\": \"<redacted>\", \"id\": \"7\"}")]
    [TestCase("{\"apiKey\":12345,\"n\":1}", "{\"apiKey\":<redacted>,\"n\":1}")]
    [TestCase("headers:\nAUTHORIZATION: Bearer SECRET3\nX-A: b",
              "headers:\nAUTHORIZATION: <redacted>\nX-A: b")]
    [TestCase("oauth_signature=abc&x=1", "oauth_signature=<redacted>&x=1")]
    [TestCase("no secrets here: id=4", "no secrets here: id=4")]
    [TestCase("\"token\":\"esc\\\"aped\" tail", "\"token\":\"<redacted>\" tail")]
    public void SecretValuesAreTakenOutOfLoggedText(string text, string redacted)
    {
        Assert.AreEqual(redacted, SecretRedactor.Redact(text));
    }

    [Test]
    public void SettingsComeFromTheEnvironmentFirst()
    {
        Environment.SetEnvironmentVariable("VORNA_TEST_SERVICE_SETTING", "from the environment");
        Assert.AreEqual("from the environment", ServiceSettings.Get("VORNA_TEST_SERVICE_SETTING"));
        Environment.SetEnvironmentVariable("VORNA_TEST_SERVICE_SETTING", null);
        Assert.IsNull(ServiceSettings.Get("VORNA_TEST_SERVICE_SETTING"));
        Assert.AreEqual("fallback", ServiceSettings.Get("VORNA_TEST_SERVICE_SETTING", "fallback"));
    }
}
}
