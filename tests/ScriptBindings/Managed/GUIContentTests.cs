using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GUIContentTests
{
    [TearDown]
    public void DestroyTextures()
    {
        GUINative.DestroyAll();
    }

    static int HashOf(GUIContent content)
    {
        return (int)IMGUINative.Property(content, "hash");
    }

    [Test]
    public void Constructors()
    {
        GUIContent empty = new GUIContent();
        Assert.AreEqual("", empty.text);
        Assert.AreEqual("", empty.tooltip);
        Assert.IsNull(empty.image);
        Assert.IsNull(new GUIContent((string)null).text);
        Texture texture = GUINative.MakeTexture(0, 0, 4, 4, 0).texture;
        GUIContent image = new GUIContent(texture);
        Assert.AreSame(texture, image.image);
        Assert.AreEqual("", image.text);
        GUIContent copy = new GUIContent(image);
        Assert.AreSame(texture, copy.image);
        Assert.AreEqual("", GUIContent.none.text);
    }

    [Test]
    public void TheHashIsTheTextsOnly()
    {
        Assert.AreEqual(0, HashOf(new GUIContent("")));
        Assert.AreEqual(0, HashOf(new GUIContent((string)null)));
        GUIContent text = new GUIContent("OK");
        Assert.AreEqual("OK".GetHashCode() * 37, HashOf(text));
        GUIContent withImage = new GUIContent(GUINative.MakeTexture(0, 0, 4, 4, 0).texture);
        withImage.text = "OK";
        Assert.AreEqual(HashOf(text), HashOf(withImage));
    }

    [Test]
    public void SharedTemporaries()
    {
        GUIContent first = (GUIContent)IMGUINative.CallStatic(typeof(GUIContent), "Temp", "one");
        Assert.AreEqual("one", first.text);
        GUIContent second = (GUIContent)IMGUINative.CallStatic(typeof(GUIContent), "Temp", "two");
        Assert.AreSame(first, second);
        Assert.AreEqual("two", first.text);
        Texture texture = GUINative.MakeTexture(0, 0, 4, 4, 0).texture;
        GUIContent image = (GUIContent)IMGUINative.CallStatic(typeof(GUIContent), "Temp", texture);
        Assert.AreNotSame(first, image);
        Assert.AreSame(texture, image.image);
        GUIContent both = (GUIContent)IMGUINative.CallStatic(typeof(GUIContent), "Temp", "three", texture);
        Assert.AreEqual("three", both.text);
        Assert.AreSame(texture, both.image);
        GUIContent[] cells = (GUIContent[])IMGUINative.CallStatic(typeof(GUIContent), "Temp",
                                                                  (object) new string[] { "a", null });
        Assert.AreEqual(2, cells.Length);
        Assert.AreEqual("a", cells[0].text);
        Assert.IsNull(cells[1].text);
        Assert.AreNotSame(first, cells[0]);
        IMGUINative.CallStatic(typeof(GUIContent), "ClearSharedContents");
        Assert.IsNull(first.text);
        Assert.IsNull(image.image);
        Assert.IsNull(both.text);
        Assert.IsNull(both.image);
    }

    [Test]
    public void TheGUIReadsTextTooltipAndImage()
    {
        GUIContent content = new GUIContent("label");
        Assert.AreEqual("label||0", IMGUINative.ContentOf(content));
        GUIContent image = new GUIContent(GUINative.MakeTexture(0, 0, 4, 4, 0).texture);
        Assert.AreEqual("||1", IMGUINative.ContentOf(image));
        Native.BeginLogCapture();
        Assert.AreEqual("||0", IMGUINative.ContentOf(null));
        StringAssert.Contains("GUIContent is null. Use GUIContent.none.", Native.EndLogCapture());
    }
}
}
