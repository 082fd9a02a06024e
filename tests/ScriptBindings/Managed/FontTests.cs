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
}
}
