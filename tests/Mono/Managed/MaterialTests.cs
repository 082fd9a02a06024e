using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class MaterialTests
{
    const string kTintedShader = @"Shader ""Tests/Tinted"" {
    Properties {
        _Color (""Main Color"", Color) = (1, 1, 1, 1)
        _MainTex (""Base"", 2D) = ""white"" {}
        _Cutoff (""Cutoff"", Range(0, 1)) = 0.5
    }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture } } }
}";

    readonly List<Object> made = new List<Object>();

    T Keep<T>(T made)
        where T : Object
    {
        this.made.Add(made);
        return made;
    }

    MeshRenderer MakeRenderer(string name)
    {
        GameObject gameObject = Keep(new GameObject(name));
        return gameObject.AddComponent<MeshRenderer>();
    }

    [SetUp]
    public void UseADevice()
    {
        RenderingCalls.UseNullGfxDevice();
    }

    [TearDown]
    public void DestroyMade()
    {
        foreach (Object each in made)
            Object.DestroyImmediate(each);
        made.Clear();
    }

    [Test]
    public void AMaterialFromShaderTextHasItsProperties()
    {
        Material material = Keep(new Material(kTintedShader));
        Assert.AreEqual("Tests/Tinted", material.name);
        Assert.IsTrue(material.HasProperty("_Color"));
        Assert.IsFalse(material.HasProperty("_NoSuchProperty"));
        Assert.AreEqual(0f, material.GetFloat("_NoSuchProperty"));
        Assert.AreEqual(0.5f, material.GetFloat("_Cutoff"));
        Assert.AreEqual(1f, material.color.g);
    }

    [Test]
    public void PropertiesByNameAndByIDAreOne()
    {
        Material material = Keep(new Material(kTintedShader));
        material.SetColor("_Color", new Color(0.25f, 0.5f, 0.75f, 1f));
        Color byID = material.GetColor(Shader.PropertyToID("_Color"));
        Assert.AreEqual(0.5f, byID.g);
        Assert.AreEqual(0.25f, material.GetMainColor().r);
        material.SetMainColor(new Color(1f, 0f, 0f, 0.5f));
        Assert.AreEqual(0.5f, material.color.a);

        material.SetVector("_Color", new Vector4(1f, 2f, 3f, 4f));
        Vector4 vector = material.GetVector("_Color");
        Assert.AreEqual(new Vector4(1f, 2f, 3f, 4f), vector);

        material.SetFloat("_Cutoff", 0.125f);
        Assert.AreEqual(0.125f, material.GetFloat(Shader.PropertyToID("_Cutoff")));
        Assert.AreEqual(Shader.PropertyToID("_Cutoff"), Shader.PropertyToID("_Cutoff"));
        Assert.AreEqual(-1, Shader.PropertyToID(null));
    }

    [Test]
    public void ACopyTakesTheSourcesValuesAndGoesItsOwnWay()
    {
        Material source = Keep(new Material(kTintedShader));
        source.SetFloat("_Cutoff", 0.75f);
        Material copy = Keep(new Material(source));
        Assert.AreEqual("Tests/Tinted", copy.name);
        Assert.AreEqual(0.75f, copy.GetFloat("_Cutoff"));
        copy.SetFloat("_Cutoff", 0.25f);
        Assert.AreEqual(0.75f, source.GetFloat("_Cutoff"));
    }

    [Test]
    public void TheRenderQueueIsTheShadersUntilSet()
    {
        Material material = Keep(new Material(kTintedShader));
        Assert.AreEqual(2000, material.renderQueue);
        material.renderQueue = 3100;
        Assert.AreEqual(3100, material.renderQueue);
        material.renderQueue = 3100;
        Assert.AreEqual(3100, material.renderQueue);
    }

    [Test]
    public void ShadersAreFoundByNameOnly()
    {
        Assert.IsNull(Shader.Find("No such shader"));
        Assert.IsNull(Shader.Find(null));
        Assert.Throws<System.NullReferenceException>(() => new Material((Shader)null));
        Shader.SetGlobalFloat("_TestGlobal", 2f);
        Shader.SetGlobalColor("_TestGlobalColor", new Color(1f, 1f, 1f, 1f));
    }

    [Test]
    public void AFontKeepsTheMaterialItsTextDrawsWith()
    {
        Font font = Keep(new Font("Test font"));
        Assert.IsNull(font.material);
        Material material = new Material(kTintedShader);
        font.material = material;
        Assert.AreSame(material, font.material);
        font.material = null;
        Assert.IsNull(font.material);
        font.material = material;
        Object.DestroyImmediate(material);
        Assert.IsNull(font.material);
    }

    [Test]
    public void ReadingMaterialGivesTheRendererItsOwnCopyOnce()
    {
        MeshRenderer renderer = MakeRenderer("renderer");
        Material shared = Keep(new Material(kTintedShader));
        shared.name = "Shared";
        renderer.sharedMaterial = shared;
        Assert.AreSame(shared, renderer.sharedMaterial);

        Material own = renderer.material;
        Assert.AreNotSame(shared, own);
        Assert.AreEqual("Shared (Instance)", own.name);
        Assert.AreSame(own, renderer.material);
        Assert.AreSame(own, renderer.sharedMaterial);
        own.color = new Color(0f, 1f, 0f, 1f);
        Assert.AreEqual(1f, shared.color.r);
        Keep(own);
    }

    [Test]
    public void AnEmptyRendererReadsACopyOfTheDefaultMaterial()
    {
        MeshRenderer renderer = MakeRenderer("renderer");
        renderer.sharedMaterials = new Material[0];
        Material own = Keep(renderer.material);
        Assert.IsNotNull(own);
        own.color = new Color(0f, 0f, 1f, 1f);
        Assert.AreEqual(1, renderer.sharedMaterials.Length);
        Assert.AreSame(own, renderer.sharedMaterial);
        Assert.AreEqual(1f, renderer.material.color.b);
    }

    [Test]
    public void MaterialListsKeepTheirSlots()
    {
        MeshRenderer renderer = MakeRenderer("renderer");
        Material first = Keep(new Material(kTintedShader));
        Material doomed = new Material(kTintedShader);
        Object.DestroyImmediate(doomed);
        renderer.sharedMaterials = new Material[] { first, doomed, first };
        Material[] slots = renderer.sharedMaterials;
        Assert.AreEqual(3, slots.Length);
        Assert.AreSame(first, slots[0]);
        Assert.IsNull(slots[1]);

        renderer.material = null;
        Assert.AreEqual(3, renderer.sharedMaterials.Length);
        Assert.IsNull(renderer.sharedMaterial);

        renderer.sharedMaterials = new Material[0];
        Assert.IsNull(renderer.sharedMaterial);
        renderer.sharedMaterial = first;
        Assert.AreEqual(1, renderer.sharedMaterials.Length);

        System.NullReferenceException thrown =
            Assert.Throws<System.NullReferenceException>(() => renderer.sharedMaterials = null);
        Assert.AreEqual("material array is null", thrown.Message);
    }

    [Test]
    public void ReadingMaterialsCopiesEverySlotOnce()
    {
        MeshRenderer renderer = MakeRenderer("renderer");
        Material shared = Keep(new Material(kTintedShader));
        renderer.sharedMaterials = new Material[] { shared, shared };
        Material[] own = renderer.materials;
        Assert.AreEqual(2, own.Length);
        Assert.AreNotSame(shared, own[0]);
        Assert.AreNotSame(own[0], own[1]);
        Material[] again = renderer.materials;
        Assert.AreSame(own[0], again[0]);
        Assert.AreSame(own[1], again[1]);
        Keep(own[0]);
        Keep(own[1]);
    }

    [Test]
    public void ARendererCopiesItsPropertyBlock()
    {
        MeshRenderer renderer = MakeRenderer("renderer");
        int cutoff = Shader.PropertyToID("_Cutoff");
        MaterialPropertyBlock block = new MaterialPropertyBlock();
        block.AddFloat(cutoff, 0.25f);
        block.AddFloat(cutoff, 0.5f);
        block.AddVector(Shader.PropertyToID("_Color"), new Vector4(1f, 0f, 0f, 1f));
        renderer.SetPropertyBlock(block);
        Assert.AreEqual(3, RenderingCalls.RendererPropertyCount(renderer));
        Assert.AreEqual(0.25f, RenderingCalls.RendererFloat(renderer, cutoff));

        block.Clear();
        block.AddFloat(cutoff, 0.75f);
        Assert.AreEqual(3, RenderingCalls.RendererPropertyCount(renderer));
        renderer.SetPropertyBlock(block);
        Assert.AreEqual(1, RenderingCalls.RendererPropertyCount(renderer));
        Assert.AreEqual(0.75f, RenderingCalls.RendererFloat(renderer, cutoff));

        renderer.SetPropertyBlock(null);
        Assert.AreEqual(-1, RenderingCalls.RendererPropertyCount(renderer));
    }
}
}
