using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class PhysicsTests
{
    [SetUp]
    public void StartWorld()
    {
        PhysicsTestCalls.StartPhysics();
    }

    readonly System.Collections.Generic.List<GameObject> made =
        new System.Collections.Generic.List<GameObject>();

    [TearDown]
    public void StopWorld()
    {
        foreach (GameObject gameObject in made)
            Object.DestroyImmediate(gameObject);
        made.Clear();
        PhysicsTestCalls.StopPhysics();
    }

    T MakeCollider<T>(string name, Vector3 position, int layer)
        where T : Collider
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        gameObject.transform.position = position;
        gameObject.layer = layer;
        return gameObject.AddComponent<T>();
    }

    [Test]
    public void RaysHitTheNearestColliderOfTheLayersAsked()
    {
        BoxCollider near = MakeCollider<BoxCollider>("Near", new Vector3(0, 0, 5), 11);
        SphereCollider far = MakeCollider<SphereCollider>("Far", new Vector3(0, 0, 10), 0);
        RaycastHit hit;
        Assert.IsTrue(Physics.Raycast(Vector3.Zero, new Vector3(0, 0, 2), out hit));
        Assert.AreSame(near, hit.collider);
        Assert.AreEqual(4.5f, hit.distance, 1e-4f);
        Assert.AreEqual(-1f, hit.normal.z, 1e-4f);
        Assert.AreSame(near.transform, hit.transform);
        Assert.IsTrue(
            Physics.Raycast(new Ray(Vector3.Zero, new Vector3(0, 0, 1)), out hit, 100f, ~(1 << 11)));
        Assert.AreSame(far, hit.collider);
        Assert.IsFalse(Physics.Raycast(Vector3.Zero, new Vector3(0, 0, 1), 4f));
        Assert.IsTrue(Physics.Linecast(Vector3.Zero, new Vector3(0, 0, 20)));
        // Ignore Raycast (layer 2) is left out by default.
        near.gameObject.layer = 2;
        Assert.IsTrue(Physics.Raycast(Vector3.Zero, new Vector3(0, 0, 1), out hit));
        Assert.AreSame(far, hit.collider);
        Assert.AreEqual(0f, hit.textureCoord.x);
        Assert.IsTrue(Physics.SphereCast(new Vector3(0, 0, -3), 0.5f, new Vector3(0, 0, 1), out hit));
        Assert.AreSame(far, hit.collider);
    }

    [Test]
    public void ACastBetweenTwoPointsStopsAtTheEndAndASweepReachesAsideByItsRadius()
    {
        MakeCollider<BoxCollider>("Far", new Vector3(0, 0, 11), 0);
        RaycastHit hit;
        Assert.IsFalse(Physics.RaycastBetween(Vector3.Zero, new Vector3(0, 0, 10), out hit, -1));
        BoxCollider near = MakeCollider<BoxCollider>("Near", new Vector3(0, 0, 5), 0);
        Assert.IsTrue(Physics.RaycastBetween(Vector3.Zero, new Vector3(0, 0, 10), out hit, -1));
        Assert.AreSame(near, hit.collider);
        Assert.AreEqual(4.5f, hit.distance, 1e-4f);
        Assert.IsFalse(Physics.RaycastBetween(new Vector3(0, 0, 2), new Vector3(0, 0, 2), out hit, -1));
        Assert.IsFalse(Physics.RaycastBetween(Vector3.Zero, new Vector3(0, 0, 10), out hit, ~1));

        // The box spans x -0.5 .. 0.5: a ray beside it misses, a sphere of radius 1 along it does not.
        Ray beside = new Ray(new Vector3(1.2f, 0, 0), new Vector3(0, 0, 1));
        Assert.IsFalse(Physics.Raycast(beside, out hit, 8f, -1));
        Assert.IsTrue(Physics.SphereSweep(beside, 1f, out hit, 8f, -1));
        Assert.AreSame(near, hit.collider);
        Assert.IsFalse(Physics.SphereSweep(beside, 0.5f, out hit, 8f, -1));
    }

    [Test]
    public void AZeroDirectionFindsNothing()
    {
        MakeCollider<BoxCollider>("Box", new Vector3(0, 0, 5), 0);
        RaycastHit hit;
        Assert.IsFalse(Physics.Raycast(Vector3.Zero, Vector3.Zero, out hit));
        Assert.IsNull(hit.collider);
        Assert.IsFalse(Physics.Raycast(Vector3.Zero, new Vector3(0, 0, 1e-6f)));
    }

    [Test]
    public void PickingTheGlobeGivesTheTextureCoordinateUnderTheRay()
    {
        Vector3 centre = new Vector3(30, 0, 0);
        GameObject globe = PhysicsTestCalls.MakeGlobe(ref centre);
        RaycastHit hit;
        // From the -Z side at the equator: longitude 270 degrees, latitude 0.
        Assert.IsTrue(Physics.Raycast(centre + new Vector3(0, 0, -12), new Vector3(0, 0, 1), out hit));
        Assert.AreSame(globe.GetComponent<MeshCollider>(), hit.collider);
        Assert.AreEqual(0.75f, hit.textureCoord.x, 1e-3f);
        Assert.AreEqual(0.5f, hit.textureCoord.y, 1e-3f);
        Assert.AreEqual(0.75f, hit.textureCoord2.x, 1e-3f); // no second set: the first
        Vector3 bary = hit.barycentricCoordinate;
        Assert.AreEqual(1f, bary.x + bary.y + bary.z, 1e-5f);
        // The collider takes its shape from the mesh it is given; without one nothing is hit.
        MeshCollider shape = globe.GetComponent<MeshCollider>();
        Mesh mesh = shape.sharedMesh;
        Assert.IsNotNull(mesh);
        shape.sharedMesh = null;
        Assert.IsNull(shape.sharedMesh);
        Assert.IsFalse(Physics.Raycast(centre + new Vector3(0, 0, -12), new Vector3(0, 0, 1), out hit));
        shape.sharedMesh = mesh;
        Assert.AreSame(mesh, shape.sharedMesh);
        Assert.IsTrue(Physics.Raycast(centre + new Vector3(0, 0, -12), new Vector3(0, 0, 1), out hit));
        Object.DestroyImmediate(globe);
    }

    // The one call a pick makes reads the pixel that textureCoord and GetPixel read, the coordinate
    // scaled and rounded as Mathf.RoundToInt does, at sides that are no power of two as well.
    [TestCase(32, 16)]
    [TestCase(1000, 333)]
    public void TheTexelUnderAHitIsThePixelAtItsTextureCoordinate(int width, int height)
    {
        Vector3 centre = new Vector3(30, 0, 0);
        GameObject globe = PhysicsTestCalls.MakeGlobe(ref centre);
        Texture2D map = MakeNumberedMap(width, height);
        Assert.Greater(AssertTexelsUnderRays(map, centre, new Vector3(1, 0, 0)), 400);
        Object.DestroyImmediate(globe);

        // Off a mesh collider the coordinate is (0, 0).
        MakeCollider<BoxCollider>("Box", new Vector3(0, 0, 5), 0);
        RaycastHit hit;
        Assert.IsTrue(Physics.Raycast(Vector3.Zero, new Vector3(0, 0, 1), out hit));
        AssertSameColour(map.GetPixel(0, 0), hit.TexelUnder(map, width, height));
        // A texture that is gone fails as GetPixel fails on it.
        Object.DestroyImmediate(map);
        System.Exception direct = Assert.Catch(() => map.GetPixel(0, 0));
        System.Exception underHit = Assert.Catch(() => hit.TexelUnder(map, width, height));
        Assert.AreEqual(direct.GetType(), underHit.GetType());
        Assert.AreEqual(direct.Message, underHit.Message);
        Assert.AreEqual(direct.GetType(), Assert.Catch(() => hit.TexelUnder(null, width, height)).GetType());
    }

    // The texel under the picks that follow stays the one under their coordinate whatever changed
    // since the first picks on the collider: its mesh's UVs, the mesh itself, the globe's scale and
    // turn; and on hits that fall on the edges and corners triangles share.
    [Test]
    public void TheTexelUnderLaterHitsFollowsTheCollidersMeshAndPose()
    {
        Vector3 centre = new Vector3(30, 0, 0);
        GameObject globe = PhysicsTestCalls.MakeGlobe(ref centre);
        MeshCollider shape = globe.GetComponent<MeshCollider>();
        Mesh mesh = shape.sharedMesh;
        Texture2D map = MakeNumberedMap(96, 48);
        Vector3 across = new Vector3(1, 0, 0);
        for (int k = 0; k < 2; k++)
            Assert.Greater(AssertTexelsUnderRays(map, centre, across), 400);

        Vector2[] uvs = mesh.uv;
        var turned = new Vector2[uvs.Length];
        for (int i = 0; i < uvs.Length; i++)
            turned[i] = new Vector2(0.9f - uvs[i].y * 0.8f, uvs[i].x * 0.6f + 0.1f);
        mesh.uv = turned;
        Assert.Greater(AssertTexelsUnderRays(map, centre, across), 400);

        Mesh other = new Mesh();
        other.vertices = mesh.vertices;
        for (int i = 0; i < uvs.Length; i++)
            turned[i] = new Vector2(uvs[i].x * 0.5f + 0.25f, 1f - uvs[i].y);
        other.uv = turned;
        other.triangles = mesh.triangles;
        shape.sharedMesh = other;
        Assert.Greater(AssertTexelsUnderRays(map, centre, across), 400);

        globe.transform.localScale = new Vector3(1.4f, 0.8f, 1.2f);
        globe.transform.rotation = Quaternion.Euler(25f, 40f, -15f);
        Assert.Greater(AssertTexelsUnderRays(map, centre, across), 300);

        // Rays through the globe's vertices and the middles of its edges, from its centre out.
        Vector3[] corners = other.vertices;
        int[] triangles = other.triangles;
        int onEdges = 0;
        for (int f = 0; f < triangles.Length; f += 3)
        {
            Vector3 a = corners[triangles[f]], b = corners[triangles[f + 1]];
            foreach (Vector3 local in new[] { a, (a + b) * 0.5f })
            {
                Vector3 surface = globe.transform.TransformPoint(local);
                Vector3 outward = surface - centre;
                if (outward.sqrMagnitude < 1e-6f)
                    continue;
                RaycastHit hit;
                if (!Physics.Raycast(centre + outward * 3f, -outward, out hit) || hit.collider != shape)
                    continue;
                AssertTexelUnder(hit, map);
                Vector3 bary = hit.barycentricCoordinate;
                if (Mathf.Min(bary.x, Mathf.Min(bary.y, bary.z)) < 1e-3f)
                    onEdges++;
            }
        }
        Assert.Greater(onEdges, 100);
        Object.DestroyImmediate(other);
        Object.DestroyImmediate(globe);
    }

    // Every texel of its own colour.
    static Texture2D MakeNumberedMap(int width, int height)
    {
        Texture2D map = new Texture2D(width, height, TextureFormat.ARGB32, false);
        var pixels = new Color32[width * height];
        for (int i = 0; i < pixels.Length; i++)
            pixels[i] = new Color32((byte)(i % 251), (byte)(i / 251 % 251), (byte)(i / (251 * 251)), 255);
        map.SetPixels32(pixels);
        return map;
    }

    // A grid of parallel rays at the globe from the side opposite the direction; the hits counted.
    static int AssertTexelsUnderRays(Texture2D map, Vector3 centre, Vector3 direction)
    {
        int hits = 0;
        for (int a = 0; a < 40; a++)
            for (int b = 0; b < 20; b++)
            {
                Vector3 from =
                    centre - direction * 12f + new Vector3(0, (b - 9.5f) * 0.45f, (a - 19.5f) * 0.24f);
                RaycastHit hit;
                if (!Physics.Raycast(from, direction, out hit))
                    continue;
                AssertTexelUnder(hit, map);
                hits++;
            }
        return hits;
    }

    static void AssertTexelUnder(RaycastHit hit, Texture2D map)
    {
        Vector2 uv = hit.textureCoord;
        AssertSameColour(
            map.GetPixel(Mathf.RoundToInt(uv.x * map.width), Mathf.RoundToInt(uv.y * map.height)),
            hit.TexelUnder(map, map.width, map.height));
    }

    static void AssertSameColour(Color expected, Color actual)
    {
        Assert.AreEqual(new[] { expected.r, expected.g, expected.b, expected.a },
                        new[] { actual.r, actual.g, actual.b, actual.a });
    }

    [Test]
    public void CollidersAnswerTheirOwnRaysAndSettings()
    {
        CapsuleCollider capsule = MakeCollider<CapsuleCollider>("Capsule", new Vector3(0, 0, 5), 0);
        capsule.height = 3f;
        Assert.AreEqual(1, capsule.direction);
        RaycastHit hit;
        Assert.IsTrue(capsule.Raycast(new Ray(new Vector3(0, 10, 5), new Vector3(0, -1, 0)), out hit, 100f));
        Assert.AreEqual(1.5f, hit.point.y, 1e-4f);
        Assert.AreSame(capsule, hit.collider);
        capsule.enabled = false;
        Assert.IsFalse(capsule.Raycast(new Ray(new Vector3(0, 10, 5), new Vector3(0, -1, 0)), out hit, 100f));
        Assert.IsNull(hit.collider);
        capsule.enabled = true;
        capsule.isTrigger = true;
        Assert.IsTrue(capsule.isTrigger);
        BoxCollider box = MakeCollider<BoxCollider>("Box", new Vector3(10, 0, 0), 0);
        box.size = new Vector3(2, 2, 2);
        box.center = new Vector3(0, 1, 0);
        Assert.AreEqual(2f, box.size.y);
        Assert.AreEqual(1f, box.center.y);
        Assert.IsTrue(Physics.Raycast(new Vector3(10, 10, 0), new Vector3(0, -1, 0), out hit));
        Assert.AreEqual(2f, hit.point.y, 1e-4f);
        // The world box around the shape.
        Bounds bounds = box.bounds;
        Assert.AreEqual(10f, bounds.center.x, 1e-3f);
        Assert.AreEqual(1f, bounds.center.y, 1e-3f);
        Assert.AreEqual(1f, bounds.extents.x, 0.05f);
        Assert.AreEqual(1f, bounds.extents.y, 0.05f);
    }

    [Test]
    public void GravityAndTheLayerMatrix()
    {
        Assert.AreEqual(-9.81f, Physics.gravity.y, 1e-6f);
        Physics.gravity = new Vector3(0, -3, 0);
        Assert.AreEqual(-3f, Physics.gravity.y);
        Physics.gravity = new Vector3(0, -9.81f, 0);
        Physics.IgnoreLayerCollision(8, 9);
        Assert.IsTrue(Physics.GetIgnoreLayerCollision(9, 8));
        Physics.IgnoreLayerCollision(8, 9, false);
        Assert.IsFalse(Physics.GetIgnoreLayerCollision(8, 9));
        EngineState.StartLogCapture();
        Physics.IgnoreLayerCollision(40, 1);
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.AreEqual(1, logged.Length);
        StringAssert.Contains("layer numbers must be between 0 and 31", logged[0]);
    }

    static GameObject NewTraced(string name, Vector3 position)
    {
        int id = TestScene.NewGameObject(name);
        GameObject gameObject =
            ScriptComponentCalls.AddScript(id, "CoroutineScripts", "TriggerReceiver").gameObject;
        gameObject.transform.position = position;
        return gameObject;
    }

    [Test]
    public void AMissileThroughATriggerIsToldOnEnteringAndLeaving()
    {
        Physics.gravity = Vector3.Zero;
        try
        {
            GameObject zone = NewTraced("Zone", new Vector3(5, 0, 0));
            BoxCollider box = zone.AddComponent<BoxCollider>();
            box.size = new Vector3(2, 2, 2);
            box.isTrigger = true;
            GameObject missile = NewTraced("Missile", Vector3.Zero);
            missile.AddComponent<SphereCollider>().radius = 0.25f;
            Rigidbody body = missile.AddComponent<Rigidbody>();
            Assert.AreSame(body, missile.GetComponent<SphereCollider>().attachedRigidbody);
            Assert.IsNull(box.attachedRigidbody);
            body.mass = 2f;
            body.AddForce(new Vector3(20, 0, 0), ForceMode.Impulse);
            CoroutineScripts.Trace.Take();
            PhysicsTestCalls.Step(100);
            string[] lines = CoroutineScripts.Trace.Take();
            for (int i = 0; i < lines.Length; i++)
                lines[i] = lines[i].Substring(lines[i].IndexOf(' ') + 1);
            CollectionAssert.AreEqual(new[] { "Zone enter Missile", "Missile enter Zone", "Zone exit Missile",
                                              "Missile exit Zone" },
                                      lines);
            Assert.AreEqual(10f, body.velocity.x, 1e-3f);
            Assert.Greater(missile.transform.position.x, 15f);
            Assert.AreEqual(body.position.x, missile.transform.position.x, 1e-4f);
        }
        finally
        {
            TestScene.Clear();
            Physics.gravity = new Vector3(0, -9.81f, 0);
        }
    }

    [Test]
    public void RigidbodySettingsFromScripts()
    {
        GameObject ball = new GameObject("Ball");
        made.Add(ball);
        ball.AddComponent<SphereCollider>();
        Rigidbody body = ball.AddComponent<Rigidbody>();
        Assert.AreEqual(1f, body.mass);
        Assert.IsTrue(body.useGravity);
        body.constraints = RigidbodyConstraints.FreezeRotation | RigidbodyConstraints.FreezePositionX;
        Assert.IsTrue(body.freezeRotation);
        body.freezeRotation = false;
        Assert.AreEqual(RigidbodyConstraints.FreezePositionX, body.constraints);
        body.isKinematic = true;
        body.AddForce(new Vector3(0, 100, 0), ForceMode.VelocityChange);
        Assert.AreEqual(0f, body.velocity.y);
        body.isKinematic = false;
        body.velocity = new Vector3(0, 3, 0);
        PhysicsTestCalls.Step(1);
        Assert.AreEqual(3f - 9.81f * 0.02f, body.velocity.y, 1e-3f);
        Assert.IsFalse(body.IsSleeping());
    }

    static GameObject NewWithScript(string name, Vector3 position, string script)
    {
        int id = TestScene.NewGameObject(name);
        GameObject gameObject = ScriptComponentCalls.AddScript(id, "CoroutineScripts", script).gameObject;
        gameObject.transform.position = position;
        return gameObject;
    }

    static string[] TakeTraceWithoutStages()
    {
        string[] lines = CoroutineScripts.Trace.Take();
        for (int i = 0; i < lines.Length; i++)
            lines[i] = lines[i].Substring(lines[i].IndexOf(' ') + 1);
        return lines;
    }

    [Test]
    public void ABoxLandingOnTheGroundTellsBothSidesWhoTheyMetAndWhere()
    {
        try
        {
            CoroutineScripts.CollisionReceiver.firstEnter.Clear();
            GameObject ground = NewWithScript("Ground", new Vector3(0, -0.5f, 0), "CollisionReceiver");
            BoxCollider groundCollider = ground.AddComponent<BoxCollider>();
            groundCollider.size = new Vector3(40, 1, 40);
            GameObject box = NewWithScript("Box", new Vector3(0, 1, 0), "CollisionReceiver");
            BoxCollider boxCollider = box.AddComponent<BoxCollider>();
            Rigidbody body = box.AddComponent<Rigidbody>();
            CoroutineScripts.Trace.Take();
            for (int i = 0; i < 60 && !CoroutineScripts.CollisionReceiver.firstEnter.ContainsKey("Box"); i++)
                PhysicsTestCalls.Step(1);
            // Each side once (side 0 first: the kit's first actor of the pair, here the ground).
            CollectionAssert.AreEqual(new[] { "Ground enter Box", "Box enter Ground" },
                                      TakeTraceWithoutStages());

            // The box hears of the static ground: no body, so the transform is the collider's.
            Collision onBox = CoroutineScripts.CollisionReceiver.firstEnter["Box"];
            Assert.AreSame(groundCollider, onBox.collider);
            Assert.IsNull(onBox.rigidbody);
            Assert.AreSame(ground.transform, onBox.transform);
            // The other side's velocity minus this side's, as the step left them.
            Assert.AreEqual(-body.velocity.y, onBox.relativeVelocity.y, 1e-5f);
            Assert.AreEqual(-body.velocity.x, onBox.relativeVelocity.x, 1e-5f);
            Assert.Greater(onBox.contacts.Length, 0);
            foreach (ContactPoint contact in onBox.contacts)
            {
                Assert.AreSame(boxCollider, contact.thisCollider);
                Assert.AreSame(groundCollider, contact.otherCollider);
                Assert.AreEqual(1f, contact.normal.y, 1e-3f);
                Assert.AreEqual(0f, contact.point.y, 0.05f);
            }

            // The ground hears of the body, with everything seen from its side.
            Collision onGround = CoroutineScripts.CollisionReceiver.firstEnter["Ground"];
            Assert.AreSame(body, onGround.rigidbody);
            Assert.AreSame(boxCollider, onGround.collider);
            Assert.AreSame(box.transform, onGround.transform);
            Assert.AreSame(box, onGround.gameObject);
            Assert.AreEqual(-onBox.relativeVelocity.y, onGround.relativeVelocity.y, 1e-5f);
            Assert.AreEqual(onBox.contacts.Length, onGround.contacts.Length);
            Assert.AreSame(groundCollider, onGround.contacts[0].thisCollider);
            Assert.AreSame(boxCollider, onGround.contacts[0].otherCollider);
            Assert.AreEqual(-1f, onGround.contacts[0].normal.y, 1e-3f);

            PhysicsTestCalls.Step(5);
            Assert.IsEmpty(TakeTraceWithoutStages());
            body.position = new Vector3(0, 10, 0);
            PhysicsTestCalls.Step(2);
            CollectionAssert.AreEqual(new[] { "Ground exit Box", "Box exit Ground" },
                                      TakeTraceWithoutStages());
        }
        finally
        {
            CoroutineScripts.CollisionReceiver.firstEnter.Clear();
            TestScene.Clear();
        }
    }

    [Test]
    public void ACharacterControllerLandsAndTellsItsScriptsWhatItTouched()
    {
        try
        {
            PhysicsTestCalls.Step(1);
            GameObject ground = new GameObject("Ground");
            made.Add(ground);
            ground.transform.position = new Vector3(0, -0.5f, 0);
            ground.AddComponent<BoxCollider>().size = new Vector3(40, 1, 40);
            GameObject player = NewWithScript("Player", new Vector3(0, 2, 0), "ControllerHitReceiver");
            CharacterController controller = player.AddComponent<CharacterController>();
            Assert.IsFalse(controller.isGrounded);
            CoroutineScripts.Trace.Take();

            CollisionFlags flags = controller.Move(new Vector3(0, -3, 0));
            Assert.AreEqual(CollisionFlags.Below, flags & CollisionFlags.Below);
            Assert.IsTrue(controller.isGrounded);
            Assert.Less(controller.velocity.y, 0f);
            Assert.AreEqual(1f + 0.08f, player.transform.position.y, 0.03f);
            CollectionAssert.AreEqual(new[] { "Player hit Ground" }, TakeTraceWithoutStages());
            ControllerColliderHit hit = CoroutineScripts.ControllerHitReceiver.last;
            Assert.AreSame(controller, hit.controller);
            Assert.AreSame(ground.GetComponent<BoxCollider>(), hit.collider);
            Assert.IsNull(hit.rigidbody);
            Assert.AreSame(ground.transform, hit.transform);
            Assert.AreEqual(1f, hit.normal.y, 1e-3f);
            Assert.AreEqual(-1f, hit.moveDirection.y, 1e-5f);
            Assert.AreEqual(3f, hit.moveLength, 1e-5f);
            Assert.AreEqual(0f, hit.point.y, 0.1f);

            Assert.AreEqual(CollisionFlags.None, controller.Move(new Vector3(0, 2, 0)));
            Assert.IsFalse(controller.isGrounded);
            Object.DestroyImmediate(controller);
            Assert.Throws<System.NullReferenceException>(() => controller.Move(Vector3.Zero));
        }
        finally
        {
            CoroutineScripts.ControllerHitReceiver.last = null;
            TestScene.Clear();
        }
    }

    [Test]
    public void ABrokenJointTellsTheScriptsWithItsImpulseAndIsGone()
    {
        try
        {
            GameObject weight = NewWithScript("Weight", new Vector3(0, 5, 0), "JointBreakReceiver");
            weight.AddComponent<BoxCollider>();
            weight.AddComponent<Rigidbody>().mass = 5f;
            PhysicsTestCalls.AddFixedJoint(weight, 10f);
            Assert.IsTrue(PhysicsTestCalls.HasJoint(weight));
            CoroutineScripts.Trace.Take();
            PhysicsTestCalls.Step(3);
            CollectionAssert.AreEqual(new[] { "Weight broke" }, TakeTraceWithoutStages());
            Assert.Greater(CoroutineScripts.JointBreakReceiver.lastImpulse, 0.19f);
            Assert.IsFalse(PhysicsTestCalls.HasJoint(weight));
        }
        finally
        {
            TestScene.Clear();
        }
    }
}
}
