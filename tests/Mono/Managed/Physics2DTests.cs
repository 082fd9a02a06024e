using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class Physics2DTests
{
    readonly System.Collections.Generic.List<GameObject> made = new System.Collections.Generic.List<GameObject>();

    [SetUp]
    public void StartWorld()
    {
        Physics2DTestCalls.StartPhysics2D();
    }

    [TearDown]
    public void StopWorld()
    {
        foreach (GameObject gameObject in made)
            Object.DestroyImmediate(gameObject);
        made.Clear();
        Physics2DTestCalls.StopPhysics2D();
    }

    GameObject Make(string name, Vector3 position)
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        gameObject.transform.position = position;
        return gameObject;
    }

    GameObject MakeTraced(string name, Vector3 position)
    {
        int id = TestScene.NewGameObject(name);
        GameObject gameObject = ScriptComponentCalls.AddScript(id, "CoroutineScripts", "Collision2DReceiver").gameObject;
        made.Add(gameObject);
        gameObject.transform.position = position;
        return gameObject;
    }

    [Test]
    public void QueriesFindCollidersByPointAndAlongARay()
    {
        BoxCollider2D near = Make("Near", new Vector3(0, 0, -2)).AddComponent<BoxCollider2D>();
        BoxCollider2D far = Make("Far", new Vector3(0, 0, 5)).AddComponent<BoxCollider2D>();
        Assert.AreSame(near, Physics2D.OverlapPoint(new Vector2(0.1f, 0)));
        Assert.AreSame(far, Physics2D.OverlapPoint(new Vector2(0.1f, 0), -1, 0f, 10f));
        Assert.IsNull(Physics2D.OverlapPoint(new Vector2(7, 7)));

        Ray ray = new Ray(new Vector3(0.1f, 0.2f, -10), new Vector3(0, 0, 1));
        RaycastHit2D[] hits = new RaycastHit2D[1];
        Assert.AreEqual(1, Physics2D.GetRayIntersectionNonAlloc(ray, hits, 20f));
        Assert.AreSame(near, hits[0].collider);
        Assert.AreEqual(8f / 20f, hits[0].fraction, 1e-5f);
        Assert.AreEqual(0.1f, hits[0].point.x, 1e-5f);
        Assert.AreEqual(0, Physics2D.GetRayIntersectionNonAlloc(ray, new RaycastHit2D[0], 20f));
        RaycastHit2D[] both = new RaycastHit2D[4];
        Assert.AreEqual(2, Physics2D.GetRayIntersectionNonAlloc(ray, both, 20f));
        Assert.AreSame(far, both[1].collider);
    }

    [Test]
    public void BodiesTakeForcesAndCarryTheirColliders()
    {
        GameObject gameObject = Make("Body", Vector3.Zero);
        BoxCollider2D box = gameObject.AddComponent<BoxCollider2D>();
        Assert.IsNull(box.attachedRigidbody);
        Rigidbody2D body = gameObject.AddComponent<Rigidbody2D>();
        Assert.AreSame(body, box.attachedRigidbody);
        body.AddForce(new Vector2(3, 0), ForceMode2D.Impulse);
        Assert.AreEqual(3f, Physics2DTestCalls.VelocityX(body), 1e-5f);
        body.AddTorque(1f);
        box.size = new Vector2(0.04f, 0.04f);
        Assert.AreEqual(0, Physics2DTestCalls.FixtureCount(box));
        box.size = new Vector2(2, 1);
        box.center = new Vector2(0, 3);
        Assert.AreSame(box, Physics2D.OverlapPoint(new Vector2(0.9f, 3.4f)));
        box.sharedMaterial = null;

        Object.DestroyImmediate(body);
        Assert.Throws<System.NullReferenceException>(() => body.AddForce(Vector2.Zero));
    }

    [Test]
    public void EdgeAndPolygonPointsFromScripts()
    {
        EdgeCollider2D edge = Make("Edge", Vector3.Zero).AddComponent<EdgeCollider2D>();
        edge.points = new[] { new Vector2(0, 0), new Vector2(1, 0), new Vector2(2, 1) };
        Assert.AreEqual(2, Physics2DTestCalls.FixtureCount(edge));
        EngineState.StartLogCapture();
        edge.points = new[] { new Vector2(5, 5) };
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.AreEqual(1, logged.Length);
        StringAssert.Contains("Invalid points assigned to 2D edge collider.", logged[0]);
        Assert.AreEqual(2, Physics2DTestCalls.FixtureCount(edge));

        PolygonCollider2D polygon = Make("Polygon", new Vector3(10, 0, 0)).AddComponent<PolygonCollider2D>();
        polygon.points = new[] { new Vector2(0, 0), new Vector2(2, 0), new Vector2(2, 1), new Vector2(1, 1),
                                 new Vector2(1, 2), new Vector2(0, 2) };
        Assert.GreaterOrEqual(Physics2DTestCalls.FixtureCount(polygon), 2);
        Assert.AreSame(polygon, Physics2D.OverlapPoint(new Vector2(10.5f, 1.5f)));
        Assert.IsNull(Physics2D.OverlapPoint(new Vector2(11.5f, 1.5f)));
        polygon.points = new[] { new Vector2(0, 0), new Vector2(1, 0) };
        Assert.AreEqual(0, Physics2DTestCalls.FixtureCount(polygon));
    }

    [Test]
    public void ABoxRestingOnTheGroundHearsOfItWithACollision2D()
    {
        CoroutineScripts.Collision2DReceiver.firstEnter = null;
        GameObject ground = MakeTraced("Ground", new Vector3(0, -0.5f, 0));
        BoxCollider2D groundBox = ground.AddComponent<BoxCollider2D>();
        groundBox.size = new Vector2(40, 1);
        GameObject box = MakeTraced("Box", new Vector3(0, 0.5f, 0));
        box.AddComponent<BoxCollider2D>();
        box.AddComponent<Rigidbody2D>();
        CoroutineScripts.Trace.Take();
        Physics2DTestCalls.Step(3);
        string[] lines = CoroutineScripts.Trace.Take();
        for (int i = 0; i < lines.Length; i++)
            lines[i] = lines[i].Substring(lines[i].IndexOf(' ') + 1);
        CollectionAssert.AreEquivalent(new[] { "Ground enter2D Box", "Box enter2D Ground", "Ground stay2D Box",
                                               "Box stay2D Ground", "Ground stay2D Box", "Box stay2D Ground" },
                                       lines);
        Collision2D onFirst = CoroutineScripts.Collision2DReceiver.firstEnter;
        Assert.IsNotNull(onFirst);
        Assert.Greater(onFirst.contacts.Length, 0);
        Assert.AreSame(onFirst.collider, onFirst.contacts[0].collider);
    }
}
}
