using System.Collections;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class WWWTests
{
    string server;

    [SetUp]
    public void StartServer()
    {
        server = WebNative.StartServer();
    }

    [TearDown]
    public void StopServer()
    {
        WebNative.StopServer();
    }

    WWW Finished(WWW www)
    {
        Assert.IsTrue(WebNative.PumpUntilDone(www, 20f), "the download did not end");
        return www;
    }

    [Test]
    public void AGetReadsBytesTextAndHeaders()
    {
        using (WWW www = Finished(new WWW(server + "/files/hello.txt")))
        {
            Assert.IsTrue(www.isDone);
            Assert.IsNull(www.error);
            Assert.AreEqual("hello from the loopback server", www.text);
            Assert.AreEqual(30, www.bytes.Length);
            Dictionary<string, string> headers = www.responseHeaders;
            Assert.AreEqual("30", headers["CONTENT-LENGTH"]);
            StringAssert.Contains("Content-Length: 30\n", www.responseHeadersString);
        }
    }

    [Test]
    public void AFormPostSendsItsHeaderAndBody()
    {
        WebForm form = new WebForm();
        form.AddField("a", "1");
        form.AddField("b", "x y");
        using (WWW www = Finished(new WWW(server + "/echo", form)))
        {
            string echo = www.text;
            StringAssert.StartsWith("POST /echo\n", echo);
            StringAssert.Contains("Content-Type: application/x-www-form-urlencoded\n", echo);
            StringAssert.EndsWith("\n\na=1&b=x+y", echo);
        }
        WebForm multipart = new WebForm();
        multipart.AddBinaryField("data", new byte[] { 65, 66 });
        using (WWW www = Finished(new WWW(server + "/echo", multipart)))
            StringAssert.Contains("Content-Type: " + multipart.headerTable["Content-Type"] + "\n", www.text);
    }

    [Test]
    public void HeaderTablesAreSentAsNamesAndValues()
    {
        Hashtable headers = new Hashtable();
        headers["X-Number"] = 42;
        headers["X-Text"] = "words";
        using (WWW www = Finished(new WWW(server + "/echo", Encoding.ASCII.GetBytes("body"), headers)))
        {
            StringAssert.Contains("X-Number: 42\n", www.text);
            StringAssert.Contains("X-Text: words\n", www.text);
            StringAssert.Contains("X-Vorna-Version: ", www.text);
        }
        Hashtable withNull = new Hashtable();
        withNull["X-Null"] = null;
        Assert.Throws<System.NullReferenceException>(() => new WWW(server + "/echo", null, withNull));
    }

    [Test]
    public void TheTextFollowsTheResponseCharset()
    {
        // "caf\u00e9" in ISO-8859-1 and in UTF-8.
        string latin = "/content?hex=636166e9&type=" + WWW.UrlEscape("text/html; charset=ISO-8859-1");
        string quoted = "/content?hex=636166c3a9&type=" + WWW.UrlEscape("text/plain; charset=\"utf-8\"");
        string unsupported =
            "/content?hex=636166c3a9&type=" + WWW.UrlEscape("text/plain; charset=no-such-set");
        string quotedThenMore =
            "/content?hex=636166c3a9&type=" + WWW.UrlEscape("text/plain; charset=\"utf-8\"; q=1");
        using (WWW www = Finished(new WWW(server + latin))) Assert.AreEqual("caf\u00e9", www.text);
        using (WWW www = Finished(new WWW(server + quoted))) Assert.AreEqual("caf\u00e9", www.text);
        Native.BeginLogCapture();
        using (WWW www = Finished(new WWW(server + unsupported))) Assert.AreEqual("caf\u00e9", www.text);
        using (WWW www = Finished(new WWW(server + quotedThenMore))) Assert.AreEqual("caf\u00e9", www.text);
        string log = Native.EndLogCapture();
        StringAssert.Contains("charset 'no-such-set' is not supported", log);
        StringAssert.Contains("charset 'utf-8\"' is not supported", log);
    }

    [Test]
    public void AWebStreamIsReadAsItArrives()
    {
        using (WWW www = Finished(new WWW(server + "/files/level.vornaweb")))
        {
            Assert.IsNull(www.error);
            StringAssert.StartsWith("VornaWeb", Encoding.ASCII.GetString(www.bytes, 0, 8));
        }
        using (WWW www = Finished(new WWW(server + "/files/short.vornaweb")))
            StringAssert.StartsWith("Bad file length. URL: " + server + "/files/short.vornaweb", www.error);
    }

    [Test]
    public void FailuresAreInTheError()
    {
        using (WWW www = Finished(new WWW(server + "/status/404")))
        {
            Assert.AreEqual("404: Not Found", www.error);
            Assert.AreEqual(0, www.bytes.Length);
        }
        using (WWW www = Finished(new WWW("ftp://127.0.0.1:1/nothing")))
            StringAssert.Contains("ftp", www.error);
    }

    [Test]
    public void ReadingBeforeTheEndOrAfterDisposingRaises()
    {
        WWW www = new WWW(server + "/files/big.bin?chunk=1000&delay=20");
        Assert.IsFalse(www.isDone);
        Assert.Throws<VornaException>(() =>
                                      { string text = www.text; });
        Assert.Throws<VornaException>(() =>
                                      { Dictionary<string, string> headers = www.responseHeaders; });
        Assert.AreEqual(0, www.bytes.Length);
        www.Dispose();
        www.Dispose();
        System.NullReferenceException disposed =
            Assert.Throws<System.NullReferenceException>(() =>
                                                         { bool done = www.isDone; });
        Assert.AreEqual("WWW class has already been disposed.", disposed.Message);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { byte[] bytes = www.bytes; });
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { string text = www.text; });
    }

    [TestCase(null, null)]
    [TestCase("", "")]
    [TestCase("a b", "a+b")]
    [TestCase("caf\u00e9", "caf%c3%a9")]
    [TestCase("tab\tcr\rlf\n\u007f~", "tab%09cr%0dlf%0a%7f~")]
    [TestCase("&=+?#%", "%26%3d%2b%3f%23%25")]
    public void UrlEscapeUsesPercentEscapesAndPlus(string text, string escaped)
    {
        Assert.AreEqual(escaped, WWW.UrlEscape(text));
    }

    // Status line first only; later duplicates win; a colon without a space is no separator.
    [Test]
    public void HeaderTextIsReadLineByLine()
    {
        Dictionary<string, string> headers = WWW.ParseHeaderText(
            "HTTP/1.1 200 OK\r\ncontent-type: text/html; charset=ISO-8859-1\nno-separator\r" +
            "x-a:1\nX-Twice: first\nx-twice: second\nHTTP/1.1 500 late\n");
        Assert.AreEqual("HTTP/1.1 200 OK", headers["STATUS"]);
        Assert.AreEqual("text/html; charset=ISO-8859-1", headers["CONTENT-TYPE"]);
        Assert.AreEqual("second", headers["X-TWICE"]);
        Assert.AreEqual(3, headers.Count);
    }

    // Header names are upper-cased the same way whatever the culture of the thread.
    [Test]
    public void HeaderNamesDoNotFollowTheCulture()
    {
        System.Globalization.CultureInfo before = System.Threading.Thread.CurrentThread.CurrentCulture;
        System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("tr-TR");
        try
        {
            Dictionary<string, string> headers = WWW.ParseHeaderText("x-id: 7\n");
            CollectionAssert.AreEqual(new[] { "X-ID" }, headers.Keys);
        }
        finally
        {
            System.Threading.Thread.CurrentThread.CurrentCulture = before;
        }
    }

    [Test]
    public void UrlEscapeWithoutAnEncodingIsNull()
    {
        Assert.IsNull(WWW.UrlEscape("a", null));
        Assert.AreEqual("caf%e9", WWW.UrlEscape("caf\u00e9", Encoding.GetEncoding("ISO-8859-1")));
    }
}
}
