using System;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class FontTests
{
    [Test]
    public void TheMaterialMustBeAMaterial()
    {
        Font font = Native.MakeFont(false, 10);
        Material wrong = GUINative.MaterialWrapperOfATexture();
        font.material = wrong;
        Assert.IsNull(font.material, "a wrapper whose object is a texture sets no material");
        font.material = null;
        Assert.IsNull(font.material);
        Native.DestroyFont(font);
        GUINative.DestroyAll();
    }

    [Test]
    public void MissingCharactersAndDestroyedFonts()
    {
        Font font = Native.MakeFont(false, 10);
        CharacterInfo info = new CharacterInfo();
        info.width = 7f;
        // One override error (the only native query), false, and the record left as it was.
        Native.BeginLogCapture();
        Assert.IsFalse(font.GetCharacterInfo('\u00e9', out info, 12));
        string log = Native.EndLogCapture();
        Assert.AreEqual(1, log.Split(new[] { '\n' }, StringSplitOptions.RemoveEmptyEntries).Length, log);
        Assert.AreEqual(7f, info.width);
        // A static font has nothing to put into a texture.
        int before = font.characterInfo.Length;
        font.RequestCharactersInTexture("\u00e9\u00e8");
        Assert.AreEqual(before, font.characterInfo.Length);
        Native.DestroyFont(font);
        Assert.Throws<NullReferenceException>(() => font.HasCharacter('A'));
        Assert.Throws<NullReferenceException>(() => Assert.IsFalse(font.dynamic));
    }
}
}
