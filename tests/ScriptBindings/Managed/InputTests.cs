using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class InputTests
{
    const int kScreenHeight = 480;

    [SetUp]
    public void FreshInput()
    {
        Native.StartInput();
    }

    [TearDown]
    public void StopInput()
    {
        Native.StopInput();
    }

    [Test]
    public void KeysAreHeldDownAndUpInTheirFrames()
    {
        Native.SetKey((int)KeyCode.Space, true);
        Assert.IsTrue(Input.GetKey(KeyCode.Space));
        Assert.IsTrue(Input.GetKeyDown(KeyCode.Space));
        Assert.IsFalse(Input.GetKeyUp(KeyCode.Space));
        Native.PlayFrame(1);
        Assert.IsTrue(Input.GetKey(KeyCode.Space));
        Assert.IsFalse(Input.GetKeyDown(KeyCode.Space));
        Native.SetKey((int)KeyCode.Space, false);
        Assert.IsFalse(Input.GetKey(KeyCode.Space));
        Assert.IsTrue(Input.GetKeyUp(KeyCode.Space));
        Native.PlayFrame(2);
        Assert.IsFalse(Input.GetKeyUp(KeyCode.Space));
    }

    [TestCase(570)]
    [TestCase(-1)]
    [TestCase(100000)]
    public void KeyCodesOutsideTheTableThrow(int code)
    {
        foreach (System.Func<KeyCode, bool> query in new System.Func<KeyCode, bool>[] { Input.GetKey,
                                                                                        Input.GetKeyDown,
                                                                                        Input.GetKeyUp })
        {
            VornaException thrown = Assert.Throws<VornaException>(() => query((KeyCode)code));
            Assert.AreEqual("Invalid KeyCode enum.", thrown.Message);
        }
    }

    [Test]
    public void NoKeyIsQuietlyFalse()
    {
        Native.SetKey(0, true);
        Assert.IsFalse(Input.GetKey(KeyCode.None));
        Assert.IsFalse(Input.GetKeyDown(KeyCode.None));
        Assert.IsFalse(Input.GetKeyUp(KeyCode.None));
    }

    [TestCase(0, true)]
    [TestCase(6, true)]
    [TestCase(-1, false)]
    [TestCase(247, false)] // past the last key code
    public void MouseButtonsAreKeysFrom323(int button, bool reachable)
    {
        if (reachable)
            Native.SetKey(323 + button, true);
        Assert.AreEqual(reachable, Input.GetMouseButton(button));
        Assert.AreEqual(reachable, Input.GetMouseButtonDown(button));
        Assert.IsFalse(Input.GetMouseButtonUp(button));
        Assert.AreEqual(button == 0, Input.GetKey(KeyCode.Mouse0));
    }

    // The frame's one call reads what touchCount, the button's three reads and mousePosition read
    // one by one, through a press and its release.
    [TestCase(0, true)]
    [TestCase(6, true)]
    [TestCase(-1, false)]
    [TestCase(247, false)] // past the last key code
    public void APointerFrameReadsTheButtonAndTheMouseAsTheSingleReadsDo(int button, bool reachable)
    {
        Native.SetMousePosition(12.5f, 40f);
        if (reachable)
            Native.SetKey(323 + button, true);
        AssertPointerFrame(button, 0, reachable, reachable, false);
        Native.PlayFrame(1);
        AssertPointerFrame(button, 0, reachable, false, false);
        if (reachable)
            Native.SetKey(323 + button, false);
        AssertPointerFrame(button, 0, false, false, reachable);
    }

    [Test]
    public void APointerFrameCountsTheTouchesAndWithoutAnInputManagerReadsNoMouse()
    {
        Assert.AreEqual("", Native.LoadTimeline("1 touch-began 0 10 20\n" + "1 touch-began 1 100 100\n"));
        Native.PlayFrame(1);
        // The first touch presses the primary button.
        AssertPointerFrame(0, 2, true, true, false);
        Native.SetMousePosition(12.5f, 40f);
        Native.StopInput();
        Input.PointerFrame frame = Input.GetPointerFrame(0);
        Assert.AreEqual(0, frame.touchCount);
        Assert.IsFalse(frame.buttonHeld || frame.buttonDown || frame.buttonUp);
        Assert.AreEqual(Vector2.Zero, frame.mousePosition);
    }

    static void AssertPointerFrame(int button, int touches, bool held, bool down, bool up)
    {
        Input.PointerFrame frame = Input.GetPointerFrame(button);
        Assert.AreEqual(touches, frame.touchCount);
        Assert.AreEqual(Input.touchCount, frame.touchCount);
        Assert.AreEqual(held, frame.buttonHeld);
        Assert.AreEqual(Input.GetMouseButton(button), frame.buttonHeld);
        Assert.AreEqual(down, frame.buttonDown);
        Assert.AreEqual(Input.GetMouseButtonDown(button), frame.buttonDown);
        Assert.AreEqual(up, frame.buttonUp);
        Assert.AreEqual(Input.GetMouseButtonUp(button), frame.buttonUp);
        Vector3 mouse = Input.mousePosition;
        Assert.AreEqual(new Vector2(mouse.x, mouse.y), frame.mousePosition);
    }

    [TestCase("Twin", -0.7f)]
    [TestCase("Tie", 0.5f)]
    [TestCase("Nothing", 0f)]
    [TestCase(null, 0f)]
    public void AxisOfLargestMagnitudeAmongItsName(string name, float expected)
    {
        Native.AddAxis("Twin", 0.5f);
        Native.AddAxis("Twin", -0.7f);
        Native.AddAxis("Tie", 0.5f);
        Native.AddAxis("Tie", -0.5f);
        Assert.AreEqual(expected, Input.GetAxis(name));
    }

    [Test]
    public void MouseTextAndAcceleration()
    {
        Native.SetMousePosition(12.5f, 40f);
        Assert.AreEqual(new Vector3(12.5f, 40f, 0f), Input.mousePosition);
        Native.SetText("typed", "compo");
        Assert.AreEqual("typed", Input.inputString);
        Assert.AreEqual("compo", Input.compositionString);
        Input.compositionCursorPos = new Vector2(3f, 4f);
        Assert.AreEqual(3f, Native.GetCompositionCursorX());
        Assert.AreEqual(4f, Native.GetCompositionCursorY());
        Native.SetAcceleration(0.25f, -1f, 0.5f);
        Assert.AreEqual(new Vector3(0.25f, -1f, 0.5f), Input.acceleration);
        Assert.IsTrue(Input.multiTouchEnabled);
    }

    [Test]
    public void WithoutTouchesThereIsNoneToGet()
    {
        Assert.AreEqual(0, Input.touchCount);
        Assert.AreEqual(0, Input.touches.Length);
        foreach (int index in new[] { 0, -1, 1 })
        {
            VornaException thrown = Assert.Throws<VornaException>(() => Input.GetTouch(index));
            Assert.AreEqual("Index out of bounds.", thrown.Message);
        }
    }

    [Test]
    public void TimelineTouchesAndKeysReachInput()
    {
        Assert.AreEqual("", Native.LoadTimeline("1 touch-began 0 10 20\n" + "1 key-down space\n" +
                                                "2 touch-moved 0 30 25\n" + "2 key-up space\n" +
                                                "3 touch-began 1 100 100\n" + "4 touch-ended 0 30 25\n" +
                                                "4 touch-ended 1 100 100\n"));

        Native.PlayFrame(1);
        Assert.AreEqual(1, Input.touchCount);
        Touch first = Input.GetTouch(0);
        Assert.AreEqual(0, first.fingerId);
        Assert.AreEqual(TouchPhase.Began, first.phase);
        Assert.AreEqual(new Vector2(10f, kScreenHeight - 20f), first.position);
        Assert.AreEqual(1, first.tapCount);
        Assert.IsTrue(Input.GetKeyDown(KeyCode.Space));
        // The first touch presses the primary mouse button.
        Assert.IsTrue(Input.GetMouseButtonDown(0));

        Native.PlayFrame(2);
        Touch moved = Input.GetTouch(0);
        Assert.AreEqual(TouchPhase.Moved, moved.phase);
        Assert.AreEqual(new Vector2(30f, kScreenHeight - 25f), moved.position);
        Assert.AreEqual(new Vector2(20f, -5f), moved.deltaPosition);
        Assert.IsTrue(Input.GetKeyUp(KeyCode.Space));
        Assert.IsFalse(Input.GetKey(KeyCode.Space));

        Native.PlayFrame(3);
        Touch[] both = Input.touches;
        Assert.AreEqual(2, both.Length);
        Assert.AreEqual(both, Input.touches);
        Assert.AreEqual(TouchPhase.Stationary, both[0].phase);
        Assert.AreEqual(TouchPhase.Began, both[1].phase);
        Assert.AreNotEqual(both[0].fingerId, both[1].fingerId);

        Native.PlayFrame(4);
        foreach (Touch touch in Input.touches)
            Assert.AreEqual(TouchPhase.Ended, touch.phase);
        Assert.AreEqual(2, Input.touchCount);

        Native.PlayFrame(5);
        Assert.AreEqual(0, Input.touchCount);
        Assert.IsFalse(Input.GetMouseButton(0));
    }

    [Test]
    public void TimelineTextErrorsAreReported()
    {
        StringAssert.Contains("unknown event", Native.LoadTimeline("1 key-down space\n2 jump\n"));
    }
}
}
