using System.Text;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class WebFormTests
{
    static string Ascii(byte[] bytes)
    {
        return Encoding.GetEncoding("ISO-8859-1").GetString(bytes);
    }

    static string BoundaryOf(WebForm form)
    {
        string type = (string)form.headerTable["Content-Type"];
        int start = type.IndexOf("boundary=\"") + 10;
        return type.Substring(start, type.Length - start - 1);
    }

    [Test]
    public void TheBoundaryIsFortyLettersAndDigits()
    {
        WebForm form = new WebForm();
        form.AddBinaryField("data", new byte[] { 1, 2, 3 });
        string boundary = BoundaryOf(form);
        Assert.AreEqual(40, boundary.Length);
        foreach (char c in boundary)
            Assert.IsTrue((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'),
                          boundary);
        WebForm other = new WebForm();
        other.AddBinaryField("data", new byte[] { 1 });
        Assert.AreNotEqual(boundary, BoundaryOf(other));
        // The same form gives the same boundary each time it is read.
        Assert.AreEqual(boundary, BoundaryOf(form));
    }

    [Test]
    public void TextFieldsMakeAUrlEncodedBody()
    {
        WebForm form = new WebForm();
        Assert.AreEqual("", Ascii(form.body));
        form.AddField("a", "1");
        form.AddField("b", "x y");
        form.AddField("c&d", "e=f?g#h%");
        Assert.AreEqual("a=1&b=x+y&c%26d=e%3df%3fg%23h%25", Ascii(form.body));
        Assert.AreEqual("application/x-www-form-urlencoded", form.headerTable["Content-Type"]);
        Assert.AreEqual(1, form.headerTable.Count);
    }

    [Test]
    public void ATextValueKeepsItsOwnEncoding()
    {
        WebForm form = new WebForm();
        form.AddField("name", "caf\u00e9", Encoding.GetEncoding("ISO-8859-1"));
        form.AddField("utf", "caf\u00e9");
        Assert.AreEqual("name=caf%e9&utf=caf%c3%a9", Ascii(form.body));
    }

    [Test]
    public void ANullValueLeavesTheFormAsItWas()
    {
        WebForm form = new WebForm();
        Assert.Throws<System.ArgumentNullException>(() => form.AddField("a", null));
        form.AddField("b", "2");
        Assert.AreEqual("b=2", Ascii(form.body));
    }

    [Test]
    public void ABinaryFieldMakesAMultipartBody()
    {
        WebForm form = new WebForm();
        form.AddField("text", "hello");
        form.AddBinaryField("data", new byte[] { 0, 1, 2 });
        string boundary = BoundaryOf(form);
        Assert.AreEqual("multipart/form-data; boundary=\"" + boundary + "\"",
                        form.headerTable["Content-Type"]);
        string expected =
            "\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n" +
            "Content-Disposition: form-data; name=\"text\"\r\n\r\nhello" + "\r\n--" + boundary +
            "\r\nContent-Type: application/octet-stream\r\n" +
            "Content-Disposition: form-data; name=\"data\"; filename=\"data.dat\"\r\n\r\n\u0000\u0001\u0002" +
            "\r\n--" + boundary + "--\r\n";
        Assert.AreEqual(expected, Ascii(form.body));
    }

    [TestCase(9, "image/png", "shot.png")]
    [TestCase(8, "application/octet-stream", "shot.dat")]
    public void PngDataIsNamedAndTypedAsPng(int length, string type, string fileName)
    {
        byte[] data = new byte[length];
        byte[] signature = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };
        System.Array.Copy(signature, data, 8);
        WebForm form = new WebForm();
        form.AddBinaryField("shot", data);
        string body = Ascii(form.body);
        StringAssert.Contains("Content-Type: " + type + "\r\n", body);
        StringAssert.Contains("filename=\"" + fileName + "\"", body);
        // A given file name and type stay as they are.
        WebForm named = new WebForm();
        named.AddBinaryField("shot", data, "given.bin", "image/x-given");
        StringAssert.Contains("Content-Type: image/x-given\r\n", Ascii(named.body));
        StringAssert.Contains("filename=\"given.bin\"", Ascii(named.body));
    }

    [TestCase("plain", "plain")]
    [TestCase("caf\u00e9", "=?utf-8?Q?caf=C3=A9?=")]
    [TestCase("tab\tcr\rlf\n", "=?utf-8?Q?tab=09cr=0Dlf=0A?=")]
    [TestCase("a b\u007f", "=?utf-8?Q?a_b=7F?=")]
    [TestCase("x=?y", "=?utf-8?Q?x=3D=3Fy?=")]
    [TestCase("say \"hi\"", "=?utf-8?Q?say_=22hi=22?=")]
    public void NamesThatAreNotPlainAsciiBecomeEncodedWords(string name, string written)
    {
        WebForm form = new WebForm();
        form.AddBinaryField(name, new byte[] { 7 }, name, null);
        string body = Encoding.UTF8.GetString(form.body);
        StringAssert.Contains("name=\"" + written + "\"; filename=\"" + written + "\"\r\n", body);
    }

    [Test]
    public void NullBinaryDataStillMarksTheFormMultipart()
    {
        WebForm form = new WebForm();
        Assert.Throws<System.NullReferenceException>(() => form.AddBinaryField("data", null));
        StringAssert.StartsWith("multipart/form-data", (string)form.headerTable["Content-Type"]);
    }
}
}
