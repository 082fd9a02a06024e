using NUnit.Framework;

namespace VornaEngine.Tests
{
// The shortcut properties find the first component of their kind on the same game object.
[TestFixture]
public class ComponentShortcutsTests
{
    readonly System.Collections.Generic.List<GameObject> made =
        new System.Collections.Generic.List<GameObject>();

    [SetUp]
    public void StartWorld()
    {
        PhysicsTestCalls.StartPhysics();
    }

    [TearDown]
    public void StopWorld()
    {
        foreach (GameObject gameObject in made)
            Object.DestroyImmediate(gameObject);
        made.Clear();
        PhysicsTestCalls.StopPhysics();
    }

    GameObject Make(string name)
    {
        GameObject gameObject = new GameObject(name);
        made.Add(gameObject);
        return gameObject;
    }

    [Test]
    public void NothingOfTheKindGivesNull()
    {
        GameObject bare = Make("Bare");
        Transform transform = bare.transform;
        Assert.IsNull(bare.rigidbody);
        Assert.IsNull(bare.collider);
        Assert.IsNull(bare.camera);
        Assert.IsNull(bare.light);
        Assert.IsNull(bare.renderer);
        Assert.IsNull(bare.constantForce);
        Assert.IsNull(bare.hingeJoint);
        Assert.IsNull(bare.networkView);
        Assert.IsNull(transform.rigidbody);
        Assert.IsNull(transform.collider);
        Assert.IsNull(transform.camera);
    }

    [Test]
    public void PhysicsShortcutsMatchDerivedClassesInListOrder()
    {
        GameObject body = Make("Body");
        SphereCollider first = body.AddComponent<SphereCollider>();
        body.AddComponent<BoxCollider>();
        Rigidbody rigidbody = body.AddComponent<Rigidbody>();
        Assert.AreSame(first, body.collider);
        Assert.AreSame(first, body.transform.collider);
        Assert.AreSame(rigidbody, body.rigidbody);
        Assert.AreSame(rigidbody, first.rigidbody);

        HingeJoint hinge = body.AddComponent<HingeJoint>();
        Assert.IsNotNull(hinge);
        Assert.AreSame(hinge, body.hingeJoint);
        ConstantForce force = body.AddComponent<ConstantForce>();
        Assert.AreSame(force, body.constantForce);
        // No component of any kind is a network view.
        Assert.IsNull(body.networkView);

        // A character controller is a collider too.
        GameObject walker = Make("Walker");
        CharacterController controller = walker.AddComponent<CharacterController>();
        Assert.AreSame(controller, walker.collider);
        Assert.IsNull(walker.rigidbody);
    }

    [Test]
    public void OtherShortcutsOfTheFamily()
    {
        GameObject viewer = Make("Viewer");
        Camera camera = viewer.AddComponent<Camera>();
        Light light = viewer.AddComponent<Light>();
        LineRenderer line = viewer.AddComponent<LineRenderer>();
        Assert.AreSame(camera, viewer.camera);
        Assert.AreSame(camera, light.camera);
        Assert.AreSame(light, camera.light);
        Assert.AreSame(line, viewer.renderer);
        Assert.AreSame(line, camera.renderer);
        Assert.IsNull(viewer.audio);
        Assert.IsNull(camera.audio);
    }

    [Test]
    public void AHitKnowsTheBodyOfItsCollider()
    {
        GameObject body = Make("Body");
        body.transform.position = new Vector3(0, 0, 5);
        body.AddComponent<BoxCollider>();
        Rigidbody rigidbody = body.AddComponent<Rigidbody>();
        rigidbody.isKinematic = true;
        RaycastHit hit;
        Assert.IsTrue(Physics.Raycast(Vector3.Zero, new Vector3(0, 0, 1), out hit));
        Assert.AreSame(rigidbody, hit.rigidbody);
        Assert.IsFalse(Physics.Raycast(Vector3.Zero, new Vector3(0, 1, 0), out hit));
        Assert.IsNull(hit.rigidbody);
    }
}
}
