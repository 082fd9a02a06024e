using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class MeshTests
{
    readonly List<Object> made = new List<Object>();

    Mesh MakeQuad(string name)
    {
        Mesh mesh = new Mesh();
        made.Add(mesh);
        mesh.name = name;
        mesh.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0),
                                        new Vector3(0, 1, 0) };
        mesh.uv =
            new Vector2[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(1, 1), new Vector2(0, 1) };
        mesh.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
        return mesh;
    }

    [SetUp]
    public void CaptureLog()
    {
        EngineState.StartLogCapture();
    }

    [TearDown]
    public void DestroyMade()
    {
        EngineState.StopLogCapture();
        foreach (Object each in made)
            Object.DestroyImmediate(each);
        made.Clear();
    }

    static string[] Logged()
    {
        return EngineState.LoggedMessages();
    }

    [Test]
    public void AMeshBuiltFromScriptReadsBack()
    {
        Mesh mesh = MakeQuad("quad");
        Assert.IsTrue(mesh.isReadable);
        Assert.IsTrue(mesh.canAccess);
        Assert.AreEqual(4, mesh.vertexCount);
        Assert.AreEqual(1, mesh.subMeshCount);
        Assert.AreEqual(new Vector3(1, 1, 0), mesh.vertices[2]);
        Assert.AreEqual(new Vector2(1, 0), mesh.uv[1]);
        Assert.AreEqual(new int[] { 0, 1, 2, 0, 2, 3 }, mesh.triangles);
        Assert.AreEqual(new int[] { 0, 1, 2, 0, 2, 3 }, mesh.GetTriangles(0));
        Assert.AreEqual(MeshTopology.Triangles, mesh.GetTopology(0));

        mesh.RecalculateBounds();
        Assert.AreEqual(0.5f, mesh.bounds.center.x, 1e-6f);
        mesh.RecalculateNormals();
        Assert.AreEqual(4, mesh.normals.Length);
        Assert.AreEqual(1f, System.Math.Abs(mesh.normals[0].z), 1e-5f);

        mesh.SetUv2Alias = mesh.uv;
        Assert.AreEqual(mesh.uv, mesh.uv2);
        Assert.AreEqual(mesh.uv, mesh.GetUv2Alias);
        mesh.colors32 = new Color32[] { new Color32(255, 0, 0, 255), new Color32(0, 255, 0, 255),
                                        new Color32(0, 0, 255, 255), new Color32(255, 255, 255, 0) };
        Assert.AreEqual(1f, mesh.colors[0].r);
        Assert.AreEqual(0f, mesh.colors[3].a);
        Assert.AreEqual(0, Logged().Length, string.Join("\n", Logged()));
    }

    [Test]
    public void AnEmptyMeshGivesEmptyArrays()
    {
        Mesh mesh = new Mesh();
        made.Add(mesh);
        Assert.AreEqual(0, mesh.vertices.Length);
        Assert.AreEqual(0, mesh.triangles.Length);
        Assert.AreEqual(0, mesh.boneWeights.Length);
        Assert.AreEqual(0, mesh.bindposes.Length);
        mesh.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(1, 1, 0) };
        Assert.AreEqual(0, mesh.colors.Length);
        mesh.vertices = null;
        Assert.AreEqual(0, mesh.vertexCount);
    }

    [Test]
    public void ChannelsOfTheWrongLengthAreRefused()
    {
        Mesh mesh = MakeQuad("quad");
        mesh.RecalculateNormals();
        Vector3[] normals = mesh.normals;
        mesh.normals = new Vector3[3];
        Assert.AreEqual(normals, mesh.normals);
        Assert.Contains(
            "Mesh.normals is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.",
            Logged());
    }

    [Test]
    public void SettingTrianglesLeavesOneSubMesh()
    {
        Mesh mesh = MakeQuad("quad");
        mesh.subMeshCount = 3;
        Assert.AreEqual(3, mesh.subMeshCount);
        mesh.SetTriangles(new int[] { 0, 1, 2 }, 2);
        Assert.AreEqual(new int[] { 0, 1, 2 }, mesh.GetTriangles(2));
        mesh.triangles = new int[] { 0, 2, 3, 0, 1, 2 };
        Assert.AreEqual(1, mesh.subMeshCount);
        Assert.AreEqual(new int[] { 0, 2, 3, 0, 1, 2 }, mesh.GetTriangles(0));

        mesh.subMeshCount = -1;
        Assert.AreEqual(1, mesh.subMeshCount);
        Assert.AreEqual(MeshTopology.Triangles, mesh.GetTopology(-1));
        mesh.SetIndices(new int[] { 0, 1, 1, 2 }, MeshTopology.Lines, 0);
        Assert.AreEqual(MeshTopology.Lines, mesh.GetTopology(0));
        Assert.AreEqual(new int[] { 0, 1, 1, 2 }, mesh.GetIndices(0));
        string[] logged = Logged();
        Assert.Contains("subMeshCount can't be set to negative value", logged);
        Assert.Contains("Failed getting topology. Submesh index is out of bounds.", logged);
    }

    [Test]
    public void StripsBecomeTrianglesAndBack()
    {
        Mesh mesh = MakeQuad("quad");
        mesh.SetTriangleStrip(new int[] { 0, 1, 3, 2 }, 0);
        Assert.AreEqual(6, mesh.GetTriangles(0).Length);
        int[] strip = mesh.GetTriangleStrip(0);
        Assert.GreaterOrEqual(strip.Length, 4);
    }

    [Test]
    public void AnUnreadableMeshRefusesItsDataButAnswersTheRest()
    {
        Mesh mesh = MakeQuad("sealed");
        mesh.UploadMeshData(true);
        Assert.IsFalse(mesh.isReadable);
        Assert.AreEqual(0, mesh.normals.Length);
        Assert.AreEqual(0, mesh.vertices.Length);
        Assert.AreEqual(0, mesh.GetTriangles(0).Length);
        mesh.colors = new Color[4];
        mesh.RecalculateNormals();
        Assert.AreEqual(4, mesh.vertexCount);
        Assert.AreEqual(0, mesh.bindposes.Length);
        Assert.AreEqual(0.5f, mesh.bounds.center.y, 1e-6f);
        string[] logged = Logged();
        Assert.Contains("Not allowed to access normals on mesh 'sealed'", logged);
        Assert.Contains("Not allowed to access vertices on mesh 'sealed'", logged);
        Assert.Contains("Not allowed to call GetTriangles() on mesh 'sealed'", logged);
        Assert.Contains("Not allowed to access colors on mesh 'sealed'", logged);
        Assert.Contains("Not allowed to call RecalculateNormals() on mesh 'sealed'", logged);

        EngineState.StartLogCapture();
        mesh.MarkDynamic();
        mesh.UploadMeshData(false);
        mesh.GetTriangleStrip(0);
        Assert.AreEqual(0, Logged().Length);
    }

    [Test]
    public void TooManyVerticesAreRefused()
    {
        Mesh mesh = MakeQuad("quad");
        mesh.vertices = new Vector3[65536];
        Assert.AreEqual(4, mesh.vertexCount);
        Assert.Contains("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.",
                        Logged());
    }

    [Test]
    public void BlendShapeQueriesOfAMeshWithoutShapes()
    {
        Mesh mesh = MakeQuad("quad");
        Assert.AreEqual(0, mesh.blendShapeCount);
        Assert.AreEqual(-1, mesh.GetBlendShapeIndex("smile"));
        System.ArgumentException thrown =
            Assert.Throws<System.ArgumentException>(() => mesh.GetBlendShapeName(0));
        Assert.AreEqual("Blend shape data index out of range.", thrown.Message);
    }

    [Test]
    public void BoneWeightsAndBindPosesRoundTrip()
    {
        Mesh mesh = MakeQuad("quad");
        BoneWeight[] weights = new BoneWeight[4];
        for (int i = 0; i < 4; ++i)
        {
            weights[i].weight0 = 1f;
            weights[i].boneIndex0 = i % 2;
        }
        mesh.boneWeights = weights;
        Assert.AreEqual(1, mesh.boneWeights[3].boneIndex0);
        mesh.bindposes = new Matrix4x4[] { Matrix4x4.Identity, Matrix4x4.Identity };
        Assert.AreEqual(2, mesh.bindposes.Length);
        mesh.boneWeights = new BoneWeight[0];
        Assert.AreEqual(0, mesh.boneWeights.Length);
    }

    [Test]
    public void CombiningMovesTheSourcesByTheirMatrices()
    {
        Mesh source = MakeQuad("source");
        Mesh target = new Mesh();
        made.Add(target);
        CombineInstance[] combine = new CombineInstance[2];
        combine[0].mesh = source;
        combine[0].transform = Matrix4x4.TRS(new Vector3(1, 0, 0), Quaternion.Identity, new Vector3(1, 1, 1));
        combine[1].mesh = source;
        combine[1].transform = Matrix4x4.Identity;
        target.CombineMeshes(combine, false);
        Assert.AreEqual(8, target.vertexCount);
        Assert.AreEqual(2, target.subMeshCount);
        Assert.AreEqual(1f, target.vertices[0].x);

        target.CombineMeshes(combine, true, false);
        Assert.AreEqual(1, target.subMeshCount);
        Assert.AreEqual(0f, target.vertices[0].x);

        Mesh doomed = new Mesh();
        Object.DestroyImmediate(doomed);
        combine[1].mesh = doomed;
        target.CombineMeshes(combine);
        Assert.AreEqual(4, target.vertexCount);
        Assert.Contains("Combine mesh instance 1 is null.", Logged());
    }

    [Test]
    public void AFilterCopiesItsMeshOnceOnRead()
    {
        GameObject gameObject = new GameObject("filtered");
        made.Add(gameObject);
        MeshFilter filter = gameObject.AddComponent<MeshFilter>();
        Assert.IsNull(filter.sharedMesh);
        Mesh shared = MakeQuad("Quad");
        filter.sharedMesh = shared;
        Assert.AreSame(shared, filter.sharedMesh);

        Mesh own = filter.mesh;
        made.Add(own);
        Assert.AreNotSame(shared, own);
        Assert.AreEqual("Quad Instance", own.name);
        Assert.AreEqual(4, own.vertexCount);
        Assert.AreSame(own, filter.mesh);
        Assert.AreSame(own, filter.sharedMesh);

        filter.mesh = null;
        Assert.IsNull(filter.sharedMesh);
        filter.mesh = shared;
        Assert.AreSame(shared, filter.sharedMesh);
    }
}
}
