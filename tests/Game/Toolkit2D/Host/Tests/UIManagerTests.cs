using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The UI manager on scripted touches: which item event groups arrive, in which order and frame.
[TestFixture]
public class UIManagerTests : UIFixture
{
    void Buttons()
    {
        UICamera("UI", 0f);
        Item("A", 200f, 320f, 100f, 100f);
        Item("B", 700f, 320f, 100f, 100f);
        plkUIItem parent = Item("P", 480f, 550f, 300f, 100f);
        parent.acceptsChildPresses = true;
        plkUIItem child = Item("C", 480f, 550f, 50f, 50f, -1f);
        child.SetParentItem(parent);
        plkUIItem plain = Item("Q", 480f, 100f, 300f, 100f);
        plkUIItem inner = Item("D", 480f, 100f, 50f, 50f, -1f);
        inner.SetParentItem(plain);
    }

    public static readonly object[] Sequences = {
        new object[] {
            "a tap", "1 touch-began 0 200 320\n3 touch-ended 0 200 320",
            "1: A.Pressed A.PressedItem\n" +
                "3: A.PressEnded A.PressEndedItem A.Clicked A.ItemEvent A.Released A.ReleasedItem"
        },
        new object[] {
            "press, slide off and lift",
            "1 touch-began 0 200 320\n2 touch-moved 0 400 320\n3 touch-moved 0 200 320\n4 touch-ended 0 400 320",
            "1: A.Pressed A.PressedItem\n2: A.PressEnded A.PressEndedItem\n4: A.Released A.ReleasedItem"
        },
        new object[] { "a press on empty space",
                       "1 touch-began 0 400 400\n2 touch-moved 0 200 320\n3 touch-ended 0 200 320", "" },
        new object[] {
            "a nested child in an accepting parent", "1 touch-began 0 480 550\n2 touch-ended 0 480 550",
            "1: C.Pressed C.PressedItem P.Pressed P.PressedItem\n" +
                "2: C.PressEnded C.PressEndedItem C.Clicked C.ItemEvent C.Released C.ReleasedItem " +
                "P.PressEnded P.PressEndedItem P.Clicked P.ItemEvent P.Released P.ReleasedItem"
        },
        new object[] {
            "a child slides onto its accepting parent",
            "1 touch-began 0 480 550\n2 touch-moved 0 600 550\n3 touch-ended 0 600 550",
            "1: C.Pressed C.PressedItem P.Pressed P.PressedItem\n2: C.PressEnded C.PressEndedItem\n" +
                "3: C.Released C.ReleasedItem P.PressEnded P.PressEndedItem P.Clicked P.ItemEvent P.Released P.ReleasedItem"
        },
        new object[] {
            "a parent that takes no child presses gets only the release",
            "1 touch-began 0 480 100\n2 touch-ended 0 480 100",
            "1: D.Pressed D.PressedItem\n" +
                "2: D.PressEnded D.PressEndedItem D.Clicked D.ItemEvent D.Released D.ReleasedItem Q.Released Q.ReleasedItem"
        },
        new object[] {
            "a cancelled touch moves and does not end the press",
            "1 touch-began 0 200 320\n2 touch-cancelled 0 200 320\n4 touch-began 1 700 320\n5 touch-ended 1 700 320",
            "1: A.Pressed A.PressedItem\n3: A.PressEnded A.PressEndedItem A.Released A.ReleasedItem\n" +
                "4: B.Pressed B.PressedItem\n5: B.PressEnded B.PressEndedItem B.Clicked B.ItemEvent B.Released B.ReleasedItem"
        },
        new object[] {
            "two touches begin in one frame: the later one is dispatched",
            "1 touch-began 0 200 320\n1 touch-began 1 700 320\n2 touch-ended 0 200 320\n2 touch-ended 1 700 320",
            "1: B.Pressed B.PressedItem\n2: B.PressEnded B.PressEndedItem B.Clicked B.ItemEvent B.Released B.ReleasedItem"
        },
    };

    [TestCaseSource("Sequences")]
    public void SinglePointerSequences(string what, string timeline, string expected)
    {
        Buttons();
        Timeline(timeline);
        Frames(8);
        Assert.AreEqual(expected, Trace(), what);
    }

    [Test]
    public void MultiTouchTwoFingersOneLifts()
    {
        Buttons();
        manager.MultiTouch = true;
        Timeline(
            "1 touch-began 0 200 320\n2 touch-began 1 700 320\n3 touch-ended 1 700 320\n5 touch-ended 0 200 320");
        Frames(7);
        Assert.AreEqual(
            "1: A.Pressed A.PressedItem\n2: B.Pressed B.PressedItem\n" +
                "3: B.PressEnded B.PressEndedItem B.Clicked B.ItemEvent B.Released B.ReleasedItem\n" +
                "5: A.PressEnded A.PressEndedItem A.Clicked A.ItemEvent A.Released A.ReleasedItem",
            Trace());
    }

    [Test]
    public void MultiTouchReadsFiveTouchesAndNamesTheItemOfTheLatestPress()
    {
        Buttons();
        manager.MultiTouch = true;
        Timeline(
            "1 touch-began 0 10 10\n1 touch-began 1 20 10\n1 touch-began 2 30 10\n1 touch-began 3 40 10\n" +
            "1 touch-began 4 50 10\n1 touch-began 5 200 320\n" +
            "2 touch-ended 0 10 10\n2 touch-ended 1 20 10\n2 touch-ended 2 30 10\n2 touch-ended 3 40 10\n" +
            "2 touch-ended 4 50 10\n3 touch-began 6 700 320");
        Frames(3);
        Assert.AreEqual("", Trace(), "the sixth touch is not read");
        Frame();
        Assert.AreEqual("3: B.Pressed B.PressedItem", Trace());
        Assert.AreEqual("B", manager.PressedItem.name, "the live press, not a stale slot");
    }

    [Test]
    public void DisablingInputOrSwitchingModesEndsPressesWithoutAClick()
    {
        Buttons();
        Timeline("1 touch-began 0 200 320\n4 touch-began 1 700 320");
        Frames(2);
        manager.InputEnabled = false;
        Frames(2);
        Assert.AreEqual(
            "1: A.Pressed A.PressedItem\n2: A.PressEnded A.PressEndedItem A.Released A.ReleasedItem",
            Trace());
        manager.InputEnabled = true;
        trace.Clear();
        Frame();
        manager.MultiTouch = true;
        Frame();
        Assert.AreEqual(
            "4: B.Pressed B.PressedItem\n5: B.PressEnded B.PressEndedItem B.Released B.ReleasedItem",
            Trace());
        Assert.IsTrue(manager.MultiTouch);
    }

    [Test]
    public void AnyPressBeganAndInputPolledAreRaised()
    {
        Buttons();
        int began = 0, polled = 0;
        manager.AnyPressBegan += () => began++;
        manager.InputPolled += () => polled++;
        Timeline("1 touch-began 0 400 400\n2 touch-ended 0 400 400");
        Frames(3);
        Assert.AreEqual(1, began, "a press on empty space still counts");
        Assert.AreEqual(3, polled);
    }

    [Test]
    public void TheFrontCameraDecidesAndAPlainColliderBlocks()
    {
        plkUICamera back = UICamera("Back", 0f);
        plkUICamera front = UICamera("Front", 5f);
        Item("A", 200f, 320f, 100f, 100f);
        GameObject blocker = Make("Blocker");
        blocker.transform.position = new Vector3(200f, 320f, -2f);
        blocker.AddComponent<BoxCollider>().size = new Vector3(20f, 20f, 1f);
        blocker.layer = 9;
        Frame();
        Assert.IsNull(manager.RaycastForItem(new Vector2(200f, 320f)), "the blocker is in front");
        Assert.AreEqual("A", manager.RaycastForItem(new Vector2(230f, 320f)).name);
        front.SetRaycastMask(~(1 << 9));
        Frame();
        Assert.AreEqual("A", manager.RaycastForItem(new Vector2(200f, 320f)).name, "masked out");
        Assert.AreEqual("Back", manager.GetCameraForObject(blocker).name, "registry order");
        back.SetRaycastMask(1 << 9);
        Assert.AreEqual("Front", manager.GetCameraForObject(Make("Thing")).name,
                        "the back camera skips layer 0");
    }

    // The cameras' order is kept between passes; a depth change, a new camera and one switched
    // off still reorder the next pass.
    [Test]
    public void TheCameraOrderFollowsDepthsAndTheRegistry()
    {
        plkUICamera back = UICamera("Back", 0f);
        plkUICamera front = UICamera("Front", 5f);
        Item("A", 200f, 320f, 100f, 100f);
        GameObject blocker = Make("Blocker");
        blocker.transform.position = new Vector3(200f, 320f, -2f);
        blocker.AddComponent<BoxCollider>().size = new Vector3(20f, 20f, 1f);
        blocker.layer = 9;
        back.SetRaycastMask(~(1 << 9));
        Vector2 point = new Vector2(200f, 320f);
        Frame();
        Assert.IsNull(manager.RaycastForItem(point), "the front camera sees the blocker");
        front.camera.depth = -1f;
        Frame();
        Assert.AreEqual("A", manager.RaycastForItem(point).name, "the back camera is in front now");
        plkUICamera top = UICamera("Top", 10f);
        top.SetRaycastMask(1 << 9);
        Frame();
        Assert.IsNull(manager.RaycastForItem(point), "a new camera in front");
        top.enabled = false;
        Frame();
        Assert.AreEqual("A", manager.RaycastForItem(point).name, "switched off");
    }

    [Test]
    public void AUICameraThatLostItsCameraIsSkipped()
    {
        plkUICamera back = UICamera("Back", 0f);
        plkUICamera front = UICamera("Front", 5f);
        UICamera("Top", 9f);
        Item("A", 200f, 320f, 100f, 100f);
        Frame();
        Object.DestroyImmediate(front.camera);
        Object.DestroyImmediate(GameObject.Find("Top").GetComponent<Camera>());
        Frame();
        Assert.AreEqual("A", manager.RaycastForItem(new Vector2(200f, 320f)).name, "the back camera hits");
        Assert.IsTrue(back.enabled && front.enabled);
    }

    [Test]
    public void GetCameraForObjectLogsWhenNoCameraSeesIt()
    {
        plkUICamera ui = UICamera("UI", 0f);
        ui.camera.cullingMask = 1;
        GameObject thing = Make("Unseen");
        thing.layer = 4;
        Assert.IsNull(manager.GetCameraForObject(thing));
        StringAssert.Contains("Unseen", log.All);
    }

    [Test]
    public void HoverEntersAndLeavesWithTheMouse()
    {
        UICamera("UI", 0f);
        Item("A", 200f, 320f, 100f, 100f).hoverEnabled = true;
        Item("B", 700f, 320f, 100f, 100f).hoverEnabled = true;
        Item("N", 480f, 320f, 100f, 100f);
        Native.SetMousePosition(200f, 320f);
        Frame();
        Frame();
        Native.SetMousePosition(700f, 320f);
        Frame();
        Native.SetMousePosition(480f, 320f);
        Frame();
        Native.SetMousePosition(10f, 10f);
        Frame();
        Assert.AreEqual(
            "0: A.HoverEntered A.HoverEnteredItem\n2: B.HoverEntered B.HoverEnteredItem A.HoverLeft A.HoverLeftItem\n" +
                "3: B.HoverLeft B.HoverLeftItem",
            Trace());
    }

    [Test]
    public void TheMouseClicksAndItsRecordsStayStationaryUntilItMoves()
    {
        UICamera("UI", 0f);
        plkUIItem a = Item("A", 200f, 320f, 100f, 100f);
        Native.SetMousePosition(200f, 320f);
        Frame(() => Native.SetKey(MouseKey, true));
        Assert.AreEqual(plkUITouch.MouseFingerId, a.CurrentTouch.fingerId);
        Frame();
        Assert.AreEqual(TouchPhase.Stationary, a.CurrentTouch.phase);
        Native.SetMousePosition(210f, 320f);
        Frame();
        Assert.AreEqual(TouchPhase.Moved, a.CurrentTouch.phase);
        Assert.AreEqual(new Vector2(-10f, 0f), a.CurrentTouch.deltaPosition);
        Native.SetMousePosition(200f, 320f);
        Frame();
        Assert.AreEqual(TouchPhase.Stationary, a.CurrentTouch.phase);
        Frame(() => Native.SetKey(MouseKey, false));
        Assert.AreEqual(
            "0: A.Pressed A.PressedItem\n4: A.PressEnded A.PressEndedItem A.Clicked A.ItemEvent A.Released A.ReleasedItem",
            Trace());
    }

    [Test]
    public void TheScrollWheelIsRaisedOnlyWhenItMoves()
    {
        UICamera("UI", 0f);
        float wheel = 0f;
        int raised = 0;
        manager.ScrollWheelMoved += v =>
        {
            wheel = v;
            raised++;
        };
        Timeline("1 axis Mouse ScrollWheel -0.5");
        Frames(3);
        Assert.AreEqual(1, raised);
        Assert.AreEqual(-0.5f, wheel);
    }

    [Test]
    public void TheUIClockFollowsRealTimeWhileTheGameIsStopped()
    {
        UICamera("UI", 0f);
        Frame(0.02f);
        Assert.AreEqual(0.02f, plkUITime.deltaTime, 1e-5f, "frame time at scale 1");
        Native.SetTimeScale(0.5f);
        Frame(0.02f);
        Assert.AreEqual(0.02f, plkUITime.deltaTime, 1e-5f, "the frame time over the scale");
        Native.SetTimeScale(0f);
        Frame(0.03f);
        Assert.AreEqual(0.03f, plkUITime.deltaTime, 1e-5f, "real time");
        Frame(0.5f);
        Assert.AreEqual(1f / 15f, plkUITime.deltaTime, 1e-6f, "capped");
    }

    [Test]
    public void AUICameraForTwoDimensionalTestsMustBeOrthographic()
    {
        GameObject holder = Make("Perspective");
        holder.AddComponent<Camera>().orthographic = false;
        plkUICamera ui = holder.AddComponent<plkUICamera>();
        ui.hitTest = plkUICamera.HitTestKind.OverlapPoint2D;
        ui.enabled = false;
        ui.enabled = true;
        Assert.IsFalse(ui.enabled);
        StringAssert.Contains("orthographic", log.All);
        plkUICamera none = Make("No camera").AddComponent<plkUICamera>();
        Assert.IsFalse(none.enabled);
    }

    [Test]
    public void ASecondManagerHandsOnItsCameraAndRemovesItself()
    {
        Camera view = Make("Old camera").AddComponent<Camera>();
        GameObject holder = Make("Second manager");
        holder.SetActive(false);
        plkUIManager second = holder.AddComponent<plkUIManager>();
        second.UICamera = view;
        second.cameraRaycastMask = 1 << 3;
        holder.SetActive(true);
        Native.RunDelayedCalls();
        Assert.IsTrue(second == null, "destroyed");
        Assert.AreSame(manager, plkUIManager.InstanceIfExists);
        plkUICamera made = view.GetComponent<plkUICamera>();
        Assert.IsNotNull(made, "converted first");
        Assert.AreEqual(1 << 3, made.raycastMask.value);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
        StringAssert.Contains("second UI manager", log.All);
    }

    [Test]
    public void StartConvertsTheOlderCameraSettingAndLogsWithoutUICameras()
    {
        Camera view = Make("Old camera").AddComponent<Camera>();
        plkUICamera kept = UICamera("Kept", 0f);
        kept.SetRaycastMask(1 << 5);
        manager.cameraRaycastMask = 1 << 3;
        manager.UICamera = view;
        Frame();
        Assert.IsNull(manager.UICamera, "cleared");
        Assert.AreEqual(1 << 3, view.GetComponent<plkUICamera>().raycastMask.value);
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);

        Object.DestroyImmediate(manager.gameObject);
        Object.DestroyImmediate(view.gameObject);
        Object.DestroyImmediate(kept.gameObject);
        manager = Keep(new GameObject("Lonely manager")).AddComponent<plkUIManager>();
        Frame();
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "No UI camera"), log.All);
    }

    [Test]
    public void TheInstanceIsFoundOrMadeAndAManagerWithChildrenSaysSo()
    {
        Assert.AreSame(manager, plkUIManager.Instance);
        Object.DestroyImmediate(manager.gameObject);
        Assert.IsNull(plkUIManager.InstanceIfExists);
        plkUIManager made = Keep(plkUIManager.Instance.gameObject).GetComponent<plkUIManager>();
        Assert.IsNotNull(made, "made when none is found");
        Assert.AreSame(made, plkUIManager.InstanceIfExists);
        Object.DestroyImmediate(made.gameObject);

        GameObject holder = Make("Parent manager");
        Make("Child").transform.parent = holder.transform;
        manager = holder.AddComponent<plkUIManager>();
        Assert.AreSame(manager, plkUIManager.InstanceIfExists, "it still works");
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "children"), log.All);
    }

    [Test]
    public void AnOrthographicCameraCanHitTestTwoDimensionalColliders()
    {
        plkUICamera ui = UICamera("UI", 0f);
        ui.hitTest = plkUICamera.HitTestKind.OverlapPoint2D;
        GameObject holder = Make("Flat");
        holder.transform.position = new Vector3(200f, 320f, 0f);
        holder.AddComponent<BoxCollider2D>().size = new Vector2(100f, 100f);
        holder.AddComponent<plkUIItem>();
        Make("Bare").AddComponent<BoxCollider2D>().size = new Vector2(100f, 100f);
        Frame();
        Assert.AreEqual("Flat", manager.RaycastForItem(new Vector2(220f, 300f)).name);
        Assert.IsNull(manager.RaycastForItem(new Vector2(10f, 10f)), "a collider without an item");
        Assert.IsNull(manager.RaycastForItem(new Vector2(600f, 300f)), "nothing there");
    }

    // A control that takes over a drag ends the presses inside it; the container stays pressed.
    [TestCase(false)]
    [TestCase(true)]
    public void CancellingPressesInsideAContainerEndsTheChildsPress(bool multiTouch)
    {
        Buttons();
        manager.MultiTouch = multiTouch;
        plkUIItem parent = GameObject.Find("P").GetComponent<plkUIItem>();
        Timeline("1 touch-began 0 480 550\n4 touch-ended 0 480 550");
        Frames(2);
        manager.CancelPressesInside(parent);
        manager.CancelPressesInside(GameObject.Find("A").GetComponent<plkUIItem>());
        Assert.IsTrue(parent.IsPressed);
        Frames(4);
        // The cancel's events land on the next frame's line; the container clicks at the release.
        Assert.AreEqual(
            "1: C.Pressed C.PressedItem P.Pressed P.PressedItem\n" + "2: C.PressEnded C.PressEndedItem\n" +
                "4: C.Released C.ReleasedItem P.PressEnded P.PressEndedItem P.Clicked P.ItemEvent " +
                "P.Released P.ReleasedItem",
            Trace());
    }

    static void RunUpdate(plkSpriteAnimator animator)
    {
        typeof(plkSpriteAnimator)
            .GetMethod("Update",
                       System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic)
            .Invoke(animator, null);
    }

    [TestCase(true, 2)]
    [TestCase(false, 0)]
    public void TheUISpriteAnimatorPlaysWhileTheGameIsStopped(bool onUIClock, int shown)
    {
        plkSpriteCollectionData sprites = Quads(4);
        plkSprite sprite = AddSprite<plkSprite>(sprites, 0);
        plkSpriteAnimator animator = onUIClock ? sprite.gameObject.AddComponent<plkUISpriteAnimator>()
                                               : sprite.gameObject.AddComponent<plkSpriteAnimator>();
        plkSpriteAnimationClip clip = new plkSpriteAnimationClip();
        clip.name = "count";
        clip.playMode = plkClipPlayMode.Loop;
        clip.fps = 10f;
        clip.frames = new plkSpriteAnimationFrame[4];
        for (int i = 0; i < 4; i++)
        {
            clip.frames[i] = new plkSpriteAnimationFrame();
            clip.frames[i].collection = sprites;
            clip.frames[i].spriteId = i;
        }
        animator.Play(clip);
        Native.SetTimeScale(0f);
        for (int i = 0; i < 4; i++)
        {
            Frame(0.05f);
            RunUpdate(animator);
        }
        Assert.AreEqual(shown, sprite.spriteId, "0.2 s at 10 frames a second");
    }
}
}
