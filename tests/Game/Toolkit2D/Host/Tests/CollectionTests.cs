using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Collection data: effective data and variants, prepared materials and decoded atlases, the
// name lookup and material indices.
[TestFixture]
public class CollectionTests : SpriteFixture
{
    const string kShader = @"Shader ""Tests/Sprite"" {
    Properties { _MainTex (""Base"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture * primary } } }
}";

    Material NewMaterial()
    {
        return Keep(new Material(kShader));
    }

    static byte[] PngOf(int width, int height)
    {
        Texture2D texture = new Texture2D(width, height);
        byte[] png = texture.EncodeToPNG();
        Object.DestroyImmediate(texture);
        return png;
    }

    [Test]
    public void ACollectionWithoutVariantsIsItsOwnData()
    {
        plkSpriteCollectionData collection = Quads(2);
        Assert.AreEqual(collection, collection.EffectiveData);
        Assert.AreEqual(collection, collection.effectiveData);
        Assert.AreEqual(2, collection.Count);
    }

    [TestCase(new string[0], new string[0], "no variant keys")]
    [TestCase(new[] { "A", "B" }, new[] { "", "" }, "no variant keys")]
    [TestCase(new[] { "A" }, new[] { "missing-key" }, "'missing-key'")]
    public void AVariantThatCannotLoadLeavesTheCollectionItsOwnDataWithOneError(string[] platforms,
                                                                                string[] keys,
                                                                                string reported)
    {
        plkSpriteCollectionData collection = Quads(2);
        collection.hasVariants = true;
        collection.variantPlatforms = platforms;
        collection.variantKeys = keys;
        for (int i = 0; i < 3; i++)
            Assert.AreEqual(collection, collection.EffectiveData);
        Assert.AreEqual(1, collection.FindSpriteId("S1"));
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, reported), log.All);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void CopiedMaterialsAreMadeOnceUntilTheDataIsForgotten()
    {
        plkSpriteCollectionData collection = Quads(2);
        Material authored = NewMaterial();
        collection.materials = new[] { authored };
        collection.usesMaterialCopies = true;
        Material first = collection.EffectiveData.activeMaterials[0];
        Assert.IsNotNull(first);
        Assert.AreNotEqual(authored, first);
        Assert.AreEqual(first, collection.definitions[1].activeMaterial);
        Assert.AreEqual(first, collection.EffectiveData.activeMaterials[0], "not copied again");
        collection.ForgetEffectiveData();
        Assert.IsFalse(first, "the copy went with the prepared data");
        Material second = collection.EffectiveData.activeMaterials[0];
        Assert.IsNotNull(second);
        Assert.AreNotEqual(first, second);
    }

    [Test]
    public void AuthoredMaterialsAreUsedAsTheyAre()
    {
        plkSpriteCollectionData collection = Quads(1);
        Material authored = NewMaterial();
        collection.materials = new[] { authored };
        collection.definitions[0].material = authored;
        Assert.AreEqual(authored, collection.EffectiveData.activeMaterials[0]);
        plkSprite sprite = AddSprite<plkSprite>(collection, 0);
        Assert.AreEqual(authored, sprite.GetComponent<MeshRenderer>().sharedMaterial);
    }

    [Test]
    public void CopiesOfSeveralMaterialsTakeTheDecodedImages()
    {
        plkSpriteCollectionData collection = Quads(1);
        collection.materials = new[] { NewMaterial(), NewMaterial() };
        collection.usesMaterialCopies = true;
        collection.pngImages =
            new[] { Keep(Native.MakeTextAsset(PngOf(8, 4))), Keep(Native.MakeTextAsset(PngOf(2, 2))) };
        plkSpriteCollectionData data = collection.EffectiveData;
        Assert.AreEqual(2, data.decodedTextures.Length);
        Assert.AreEqual(8, data.decodedTextures[0].width);
        Assert.AreEqual(2, data.decodedTextures[1].width);
        Assert.AreEqual("Test sprites image 1", data.decodedTextures[1].name);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);

        Texture2D decoded = data.decodedTextures[0];
        collection.ForgetEffectiveData();
        Assert.IsFalse(decoded, "decoded textures go with the prepared data");
        collection.materialImageIndex = new[] { 0, 1 };
        Assert.AreEqual(2, collection.EffectiveData.decodedTextures.Length, "decoded anew");
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void ImagesThatDoNotDecodeAreReportedWithTheCollectionAndIndex()
    {
        plkSpriteCollectionData collection = Quads(1);
        collection.materials = new[] { NewMaterial() };
        collection.usesMaterialCopies = true;
        collection.pngImages = new[] { Keep(Native.MakeTextAsset(PngOf(2, 2))),
                                       Keep(Native.MakeTextAsset(new byte[] { 1, 2, 3 })) };
        collection.materialImageIndex = new[] { 1 };
        plkSpriteCollectionData data = collection.EffectiveData;
        Assert.AreEqual(
            1, log.Count(LogRecorder.ErrorType, "'Test sprites': image 1 is not a PNG or JPEG image"),
            log.All);
        Assert.AreEqual(4, data.decodedTextures[1].width, "the 4 x 4 placeholder stays");
    }

    [Test]
    public void IndicesPastTheDataAreReportedWhenTheCollectionIsFirstUsed()
    {
        plkSpriteCollectionData collection = Quads(2);
        collection.materials = new[] { NewMaterial() };
        collection.usesMaterialCopies = true;
        collection.pngImages = new[] { Keep(Native.MakeTextAsset(PngOf(2, 2))) };
        collection.materialImageIndex = new[] { 3 };
        collection.definitions[1].materialIndex = 2;
        plkSpriteCollectionData data = collection.EffectiveData;
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "material 0 names image 3 of 1"), log.All);
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "sprite 1 names material 2 of 1"), log.All);
        Assert.IsNull(data.definitions[1].activeMaterial);
        Assert.AreEqual(data.activeMaterials[0], data.definitions[0].activeMaterial);
        plkSprite sprite = AddSprite<plkSprite>(collection, 1);
        Assert.AreEqual(4, sprite.mesh.vertexCount, "the sprite still builds");
    }

    [Test]
    public void NamesLookUpWithTheirDefaults()
    {
        plkSpriteCollectionData collection = Quads(8);
        collection.definitions[3].name = "X";
        collection.definitions[7].name = "X";
        collection.definitions[5].name = "";
        Assert.AreEqual(7, collection.FindSpriteId("X"), "a repeated name keeps its highest id");
        Assert.AreEqual(-4, collection.FindSpriteId("absent", -4));
        Assert.AreEqual(0, collection.FindSpriteId("absent"));
        Assert.IsNull(collection.FindDefinition("absent"));
        Assert.AreEqual(collection.definitions[2], collection.FindDefinition("S2"));
        Assert.IsFalse(collection.IsUsedId(-1));
        Assert.IsFalse(collection.IsUsedId(8));
        Assert.IsFalse(collection.IsUsedId(5), "an empty slot");
        Assert.IsTrue(collection.IsUsedId(6));

        plkSpriteCollectionData empty = Quads(3);
        foreach (plkSpriteDefinition definition in empty.definitions)
            definition.name = "";
        Assert.AreEqual(-1, empty.FirstUsedIndex);
        Assert.IsNull(empty.FirstUsedDefinition);
        Assert.AreEqual(0, Quads(2).FirstUsedIndex);
    }

    [Test]
    public void MaterialIndicesResolveToTheMaterialsPlaces()
    {
        Material a = NewMaterial(), b = NewMaterial(), stranger = NewMaterial();
        plkSpriteCollectionData collection = Quads(3);
        collection.materials = new[] { null, a, b, a };
        collection.definitions[0].material = b;
        collection.definitions[1].material = a;
        collection.definitions[2].material = stranger;
        collection.ResolveMaterialIndices();
        Assert.IsTrue(collection.materialIndicesResolved);
        Assert.AreEqual(new[] { 2, 3, 1 }, new[] { collection.definitions[0].materialIndex,
                                                   collection.definitions[1].materialIndex,
                                                   collection.definitions[2].materialIndex });

        plkSpriteCollectionData bare = Quads(1);
        bare.ResolveMaterialIndices();
        bare.ResolveMaterialIndices();
        Assert.IsFalse(bare.materialIndicesResolved);
        Assert.AreEqual(2, log.Count(LogRecorder.ErrorType, "no material"), log.All);
    }

    [Test]
    public void DestroyingACollectionDestroysWhatItOwns()
    {
        plkSpriteCollectionData runTime = Quads(1);
        Material owned = NewMaterial();
        runTime.materials = new[] { owned };
        runTime.BuiltAtRunTime = true;
        Object.DestroyImmediate(runTime.gameObject);
        Assert.IsFalse(owned);

        plkSpriteCollectionData copying = Quads(1);
        Material authored = NewMaterial();
        copying.materials = new[] { authored };
        copying.usesMaterialCopies = true;
        copying.pngImages = new[] { Keep(Native.MakeTextAsset(PngOf(2, 2))) };
        Material copy = copying.EffectiveData.activeMaterials[0];
        Texture2D decoded = copying.decodedTextures[0];
        Object.DestroyImmediate(copying.gameObject);
        Assert.IsFalse(copy);
        Assert.IsFalse(decoded);
        Assert.IsTrue(authored, "the authored material stays");
    }
}
}
