using NUnit.Framework;

namespace VornaEngine.Tests
{
[TestFixture]
public class Physics2DTests
{
    readonly System.Collections.Generic.List<GameObject> made =
        new System.Collections.Generic.List<GameObject>();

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
        GameObject gameObject =
            ScriptComponentCalls.AddScript(id, "CoroutineScripts", "Collision2DReceiver").gameObject;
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
        Assert.AreSame(body, gameObject.rigidbody2D);
        Assert.AreSame(body, box.rigidbody2D);
        Assert.AreSame(box, gameObject.collider2D);
        Assert.AreSame(box, body.collider2D);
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
        polygon.points = new[] { new Vector2(0, 0), new Vector2(2, 0), new Vector2(2, 1),
                                 new Vector2(1, 1), new Vector2(1, 2), new Vector2(0, 2) };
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
        CollectionAssert.AreEquivalent(new[] { "Ground enter2D Box", "Box enter2D Ground",
                                               "Ground stay2D Box", "Box stay2D Ground", "Ground stay2D Box",
                                               "Box stay2D Ground" },
                                       lines);
        Collision2D onFirst = CoroutineScripts.Collision2DReceiver.firstEnter;
        Assert.IsNotNull(onFirst);
        Assert.Greater(onFirst.contacts.Length, 0);
        Assert.AreSame(onFirst.collider, onFirst.contacts[0].collider);
    }

    [Test]
    public void BodySettingsAndVelocitiesFromScripts()
    {
        GameObject gameObject = Make("Body", Vector3.Zero);
        gameObject.AddComponent<BoxCollider2D>();
        Rigidbody2D body = gameObject.AddComponent<Rigidbody2D>();
        Assert.AreEqual(1f, body.mass);
        Assert.AreEqual(0f, body.drag);
        Assert.AreEqual(0.05f, body.angularDrag, 1e-6f);
        Assert.AreEqual(1f, body.gravityScale);
        Assert.IsFalse(body.isKinematic);
        Assert.IsFalse(body.fixedAngle);
        Assert.AreEqual(RigidbodyInterpolation2D.None, body.interpolation);
        Assert.AreEqual(RigidbodySleepMode2D.StartAwake, body.sleepMode);

        body.mass = 0f;
        Assert.AreEqual(0.0001f, body.mass, 1e-9f);
        body.mass = 2f;
        body.AddForce(new Vector2(3, 0), ForceMode2D.Impulse);
        Assert.AreEqual(1.5f, body.velocity.x, 1e-5f);
        body.AddTorque(1f, ForceMode2D.Impulse);
        Assert.Greater(body.angularVelocity, 0f);

        body.gravityScale = 0f;
        Physics2DTestCalls.Step(1);
        Assert.AreEqual(0f, body.velocity.y, 1e-6f);
        body.gravityScale = 2f;
        Physics2DTestCalls.Step(1);
        Assert.AreEqual(-9.81f * 2f * 0.02f, body.velocity.y, 1e-3f);

        body.fixedAngle = true;
        Assert.IsTrue(body.fixedAngle);
        body.interpolation = RigidbodyInterpolation2D.Extrapolate;
        Assert.AreEqual(RigidbodyInterpolation2D.Extrapolate, body.interpolation);
        body.interpolation = (RigidbodyInterpolation2D)7;
        Assert.AreEqual(RigidbodyInterpolation2D.None, body.interpolation);
        body.sleepMode = RigidbodySleepMode2D.NeverSleep;
        Assert.AreEqual(RigidbodySleepMode2D.NeverSleep, body.sleepMode);
        body.sleepMode = (RigidbodySleepMode2D)5;
        Assert.AreEqual(RigidbodySleepMode2D.StartAwake, body.sleepMode);

        body.isKinematic = true;
        Assert.IsTrue(body.isKinematic);
        Assert.AreEqual(0f, body.velocity.x);
        Assert.AreEqual(0f, body.angularVelocity);

        Object.DestroyImmediate(body);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { float unused = body.mass; });
        Assert.Throws<System.NullReferenceException>(() => body.gravityScale = 1f);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { Vector2 unused = body.velocity; });
    }

    [Test]
    public void ColliderShapesReadBackFromScripts()
    {
        GameObject gameObject = Make("Shapes", Vector3.Zero);
        CircleCollider2D circle = gameObject.AddComponent<CircleCollider2D>();
        Assert.IsFalse(circle.isTrigger);
        circle.isTrigger = true;
        Assert.IsTrue(circle.isTrigger);
        circle.isTrigger = false;
        circle.radius = 2f;
        circle.center = new Vector2(5, 0);
        Assert.AreEqual(2f, circle.radius);
        Assert.AreEqual(5f, circle.center.x);
        Assert.AreSame(circle, Physics2D.OverlapPoint(new Vector2(6.5f, 0)));
        circle.radius = -1f;
        Assert.Greater(circle.radius, 0f);

        BoxCollider2D box = Make("Box", Vector3.Zero).AddComponent<BoxCollider2D>();
        box.size = new Vector2(2, 3);
        box.center = new Vector2(0, 1);
        Assert.AreEqual(3f, box.size.y);
        Assert.AreEqual(1f, box.center.y);

        Object.DestroyImmediate(circle);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { float unused = circle.radius; });
        Assert.Throws<System.NullReferenceException>(() => circle.isTrigger = false);
    }

    [Test]
    public void JointsConnectBodiesFromScripts()
    {
        GameObject first = Make("First", Vector3.Zero);
        first.AddComponent<BoxCollider2D>();
        Rigidbody2D firstBody = first.AddComponent<Rigidbody2D>();
        GameObject second = Make("Second", new Vector3(2, 0, 0));
        second.AddComponent<BoxCollider2D>();
        Rigidbody2D secondBody = second.AddComponent<Rigidbody2D>();

        HingeJoint2D hinge = first.AddComponent<HingeJoint2D>();
        Assert.IsNull(hinge.connectedBody);
        Assert.IsTrue(Physics2DTestCalls.HasJoint(hinge));
        hinge.connectedBody = secondBody;
        Assert.AreSame(secondBody, hinge.connectedBody);
        Assert.IsTrue(Physics2DTestCalls.HasJoint(hinge));
        Assert.IsFalse(hinge.collideConnected);
        hinge.collideConnected = true;
        Assert.IsTrue(hinge.collideConnected);
        hinge.anchor = new Vector2(1, 0);
        hinge.connectedAnchor = new Vector2(-1, 0);
        Assert.AreEqual(1f, hinge.anchor.x);
        Assert.AreEqual(-1f, hinge.connectedAnchor.x);
        Assert.IsTrue(Physics2DTestCalls.HasJoint(hinge));

        EngineState.StartLogCapture();
        hinge.connectedBody = firstBody;
        string[] logged = EngineState.LoggedMessages();
        EngineState.StopLogCapture();
        Assert.AreEqual(1, logged.Length);
        StringAssert.Contains("Cannot create 2D joint on 'First' as it connects to itself.", logged[0]);
        Assert.IsFalse(Physics2DTestCalls.HasJoint(hinge));

        hinge.connectedBody = null;
        Assert.IsTrue(Physics2DTestCalls.HasJoint(hinge));
        hinge.enabled = false;
        Assert.IsFalse(Physics2DTestCalls.HasJoint(hinge));
        hinge.enabled = true;
        Assert.IsTrue(Physics2DTestCalls.HasJoint(hinge));

        Object.DestroyImmediate(hinge);
        Assert.Throws<System.NullReferenceException>(() => hinge.anchor = Vector2.Zero);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { Rigidbody2D unused = hinge.connectedBody; });
    }

    [Test]
    public void VelocitiesAndDragsSetFromScripts()
    {
        GameObject gameObject = Make("Body", Vector3.Zero);
        gameObject.AddComponent<BoxCollider2D>();
        Rigidbody2D body = gameObject.AddComponent<Rigidbody2D>();
        body.gravityScale = 0f;
        body.velocity = new Vector2(2, -1);
        Assert.AreEqual(2f, Physics2DTestCalls.VelocityX(body), 1e-6f);
        Assert.AreEqual(-1f, body.velocity.y, 1e-6f);
        body.angularVelocity = 90f;
        Assert.AreEqual(90f, body.angularVelocity, 1e-3f);

        body.drag = -3f;
        Assert.AreEqual(0f, body.drag);
        body.angularDrag = 2e7f;
        Assert.AreEqual(1000000f, body.angularDrag);
        body.drag = 1f;
        body.angularDrag = 0f;
        Physics2DTestCalls.Step(1);
        // The world damps a velocity v to v / (1 + step x drag).
        Assert.AreEqual(2f / (1f + 0.02f), body.velocity.x, 1e-4f);
        Assert.AreEqual(90f, body.angularVelocity, 1e-2f);

        // A kinematic body keeps the velocity a script gives it.
        body.isKinematic = true;
        body.velocity = new Vector2(1, 0);
        Physics2DTestCalls.Step(2);
        Assert.AreEqual(1f, body.velocity.x, 1e-6f);

        Object.DestroyImmediate(body);
        Assert.Throws<System.NullReferenceException>(() => body.velocity = Vector2.Zero);
        Assert.Throws<System.NullReferenceException>(() => body.drag = 1f);
    }

    [Test]
    public void AColliderMaterialReadsBackAndActsAtTheNextRebuild()
    {
        BoxCollider2D box = Make("Box", Vector3.Zero).AddComponent<BoxCollider2D>();
        Assert.IsNull(box.sharedMaterial);
        Assert.AreEqual(0.4f, Physics2DTestCalls.FixtureFriction(box), 1e-6f);
        PhysicsMaterial2D rough = Physics2DTestCalls.MakeMaterial2D(0.9f);
        box.sharedMaterial = rough;
        Assert.AreSame(rough, box.sharedMaterial);
        Assert.AreEqual(0.4f, Physics2DTestCalls.FixtureFriction(box), 1e-6f);
        box.size = new Vector2(2, 2);
        Assert.AreEqual(0.9f, Physics2DTestCalls.FixtureFriction(box), 1e-6f);
        box.sharedMaterial = null;
        Assert.IsNull(box.sharedMaterial);
        Object.DestroyImmediate(rough);

        Object.DestroyImmediate(box);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { PhysicsMaterial2D unused = box.sharedMaterial; });
    }

    [Test]
    public void JointSettingsFromScripts()
    {
        GameObject first = Make("First", Vector3.Zero);
        first.AddComponent<BoxCollider2D>();
        first.AddComponent<Rigidbody2D>();
        GameObject second = Make("Second", new Vector3(2, 0, 0));
        second.AddComponent<BoxCollider2D>();
        Rigidbody2D secondBody = second.AddComponent<Rigidbody2D>();

        HingeJoint2D hinge = first.AddComponent<HingeJoint2D>();
        hinge.connectedBody = secondBody;
        Assert.IsFalse(hinge.useMotor);
        Assert.AreEqual(10000f, hinge.motor.maximumMotorForce);
        JointMotor2D motor = hinge.motor;
        motor.motorSpeed = 45;
        motor.maximumMotorForce = -5;
        hinge.motor = motor;
        hinge.useMotor = true;
        Assert.IsTrue(hinge.useMotor);
        Assert.AreEqual(45f, hinge.motor.motorSpeed);
        Assert.AreEqual(0f, hinge.motor.maximumMotorForce, "force clamped to 0");
        Assert.AreEqual(359f, hinge.limits.upperAngle);
        JointAngleLimit2D angles = new JointAngleLimit2D();
        angles.lowerAngle = 30;
        angles.upperAngle = -30;
        hinge.limits = angles;
        hinge.useLimits = true;
        Assert.IsTrue(hinge.useLimits);
        Assert.AreEqual(30f, hinge.limits.lowerAngle, "kept as given, ordered only for the joint");
        Assert.IsTrue(Physics2DTestCalls.HasJoint(hinge));

        SliderJoint2D slider = first.AddComponent<SliderJoint2D>();
        slider.connectedBody = secondBody;
        slider.angle = 90;
        Assert.AreEqual(90f, slider.angle);
        JointTranslationLimits2D range = new JointTranslationLimits2D();
        range.lowerTranslation = 2;
        range.upperTranslation = 1;
        slider.limits = range;
        slider.useLimits = true;
        Assert.AreEqual(2f, slider.limits.upperTranslation, "upper raised to lower");
        slider.motor = motor;
        slider.useMotor = true;
        Assert.IsTrue(slider.useMotor);
        Assert.AreEqual(45f, slider.motor.motorSpeed);
        Assert.IsTrue(Physics2DTestCalls.HasJoint(slider));

        WheelJoint2D wheel = first.AddComponent<WheelJoint2D>();
        Assert.AreEqual(90f, wheel.suspension.angle);
        Assert.AreEqual(0.7f, wheel.suspension.dampingRatio, 1e-6f);
        JointSuspension2D suspension = wheel.suspension;
        suspension.dampingRatio = 3;
        suspension.frequency = 5;
        wheel.suspension = suspension;
        Assert.AreEqual(1f, wheel.suspension.dampingRatio);
        Assert.AreEqual(5f, wheel.suspension.frequency);
        wheel.useMotor = true;
        Assert.IsTrue(wheel.useMotor);
        Assert.AreEqual(10000f, wheel.motor.maximumMotorForce);
        Assert.IsFalse(Physics2DTestCalls.HasJoint(wheel), "a wheel needs a connected body");
        wheel.connectedBody = secondBody;
        Assert.IsTrue(Physics2DTestCalls.HasJoint(wheel));

        DistanceJoint2D distance = first.AddComponent<DistanceJoint2D>();
        distance.distance = 0;
        Assert.AreEqual(0.005f, distance.distance, 1e-7f);
        distance.maxDistanceOnly = true;
        Assert.IsTrue(distance.maxDistanceOnly);
        distance.distance = 3;
        Assert.AreEqual(3f, distance.distance);

        SpringJoint2D spring = first.AddComponent<SpringJoint2D>();
        Assert.AreEqual(1f, spring.distance);
        Assert.AreEqual(0f, spring.dampingRatio);
        Assert.AreEqual(1f, spring.frequency);
        spring.dampingRatio = 2;
        spring.frequency = 4;
        spring.distance = 2.5f;
        Assert.AreEqual(1f, spring.dampingRatio);
        Assert.AreEqual(4f, spring.frequency);
        Assert.AreEqual(2.5f, spring.distance);

        Object.DestroyImmediate(spring);
        Assert.Throws<System.NullReferenceException>(() => spring.frequency = 1f);
        Object.DestroyImmediate(wheel);
        Assert.Throws<System.NullReferenceException>(() =>
                                                     { JointMotor2D unused = wheel.motor; });
    }

    [Test]
    public void AHingeMotorSetFromAScriptTurnsTheBody()
    {
        GameObject gameObject = Make("Spinner", Vector3.Zero);
        gameObject.AddComponent<BoxCollider2D>();
        Rigidbody2D body = gameObject.AddComponent<Rigidbody2D>();
        body.gravityScale = 0f;
        body.angularDrag = 0f;
        HingeJoint2D hinge = gameObject.AddComponent<HingeJoint2D>();
        JointMotor2D turn = new JointMotor2D();
        turn.motorSpeed = 90;
        turn.maximumMotorForce = 10000;
        hinge.motor = turn;
        hinge.useMotor = true;
        Physics2DTestCalls.Step(5);
        Assert.AreEqual(90f, System.Math.Abs(body.angularVelocity), 0.5f);
    }
}
}
