using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// Depth quads, toggle buttons and groups, state buttons and the press scale on their items.
[TestFixture]
public class UIButtonTests : UIFixture
{
    plkUIDepthQuad Quad(string name, plkUIDepthQuad.DepthQuadAnchor anchor, Vector2 size)
    {
        GameObject holder = Make(name);
        holder.SetActive(false);
        plkUIDepthQuad quad = holder.AddComponent<plkUIDepthQuad>();
        quad.anchor = anchor;
        quad.size = size;
        holder.SetActive(true);
        return quad;
    }

    static Vector3[] Vertices(plkUIDepthQuad quad)
    {
        return quad.GetComponent<MeshFilter>().sharedMesh.vertices;
    }

    [Test]
    public void ADefaultDepthQuadIsAUnitSquareInFrontOfItsOrigin()
    {
        plkUIDepthQuad quad = Make("Quad").AddComponent<plkUIDepthQuad>();
        Assert.AreEqual(new[] { new Vector3(-0.5f, -0.5f, -1f), new Vector3(0.5f, -0.5f, -1f),
                                new Vector3(-0.5f, 0.5f, -1f), new Vector3(0.5f, 0.5f, -1f) },
                        Vertices(quad));
        BoxCollider box = quad.GetComponent<BoxCollider>();
        Assert.AreEqual(new Vector3(0f, 0f, -1f), box.center);
        Assert.AreEqual(new Vector3(1f, 1f, 0.0002f), box.size);
        Mesh mesh = quad.GetComponent<MeshFilter>().sharedMesh;
        Assert.AreEqual(0f, mesh.bounds.center.z, "bounds at the origin's depth");
        Object.DestroyImmediate(quad);
        Native.RunDelayedCalls();
        Assert.IsTrue(mesh == null, "the quad's own mesh goes with it");
    }

    [TestCase(plkUIDepthQuad.DepthQuadAnchor.LowerLeft, 0f, 0f, 2f, 1f)]
    [TestCase(plkUIDepthQuad.DepthQuadAnchor.UpperRight, -2f, -1f, 0f, 0f)]
    [TestCase(plkUIDepthQuad.DepthQuadAnchor.MiddleRight, -2f, -0.5f, 0f, 0.5f)]
    [TestCase(plkUIDepthQuad.DepthQuadAnchor.UpperCenter, -1f, -1f, 1f, 0f)]
    [TestCase((plkUIDepthQuad.DepthQuadAnchor)12, 0f, 0f, 2f, 1f)]
    public void AnchorsPlaceTheRectangle(plkUIDepthQuad.DepthQuadAnchor anchor, float x0, float y0, float x1,
                                         float y1)
    {
        Vector3[] v = Vertices(Quad("Quad", anchor, new Vector2(2f, 1f)));
        Assert.AreEqual(new Vector3(x0, y0, -1f), v[0]);
        Assert.AreEqual(new Vector3(x1, y1, -1f), v[3]);
    }

    [Test]
    public void ReshapeMovesTheCornersAndTheObject()
    {
        plkUIDepthQuad quad = Quad("Quad", plkUIDepthQuad.DepthQuadAnchor.LowerLeft, new Vector2(2f, 1f));
        quad.transform.position = new Vector3(10f, 0f, 0f);
        quad.Reshape(new Vector3(-1f, 0f, 0f), Vector3.Zero);
        Assert.AreEqual(new Vector2(3f, 1f), quad.size);
        Assert.AreEqual(new Vector3(9f, 0f, 0f), quad.transform.position);
        plkUIDepthQuad flat = Quad("Flat", plkUIDepthQuad.DepthQuadAnchor.MiddleCenter, new Vector2(0f, 1f));
        flat.Reshape(Vector3.Zero, new Vector3(2f, 0f, 0f));
        Assert.AreEqual(Vector3.Zero, flat.transform.position, "a zero width gives no x shift");
        Assert.AreEqual(new Vector3(-1f, -0.5f, -1f), Vertices(flat)[0]);
        flat.createBoxCollider = false;
        flat.Build();
        Native.RunDelayedCalls();
        Assert.IsNull(flat.GetComponent<BoxCollider>());
    }

    [Test]
    public void AnItemBehindADepthQuadCannotBeHitThroughIt()
    {
        UICamera("UI", 0f);
        Item("Behind", 200f, 320f, 100f, 100f);
        plkUIDepthQuad quad =
            Quad("Cover", plkUIDepthQuad.DepthQuadAnchor.MiddleCenter, new Vector2(50f, 50f));
        quad.transform.position = new Vector3(200f, 320f, 0f);
        Frame();
        Assert.IsNull(manager.RaycastForItem(new Vector2(200f, 320f)));
        Assert.AreEqual("Behind", manager.RaycastForItem(new Vector2(240f, 320f)).name);
    }

    // A mouse press at the screen point in one frame, then the button's own poll (declared by the
    // buttons' common base).
    void PressButtonAt(MonoBehaviour button, float x, float y)
    {
        Frame(() =>
              {
                  Native.SetMousePosition(x, y);
                  Native.SetKey(MouseKey, true);
                  button.GetType()
                      .BaseType
                      .GetMethod("Update", System.Reflection.BindingFlags.Instance |
                                               System.Reflection.BindingFlags.NonPublic)
                      .Invoke(button, null);
              });
    }

    // The two buttons are two kinds: neither is found as the other, and each hands its handlers
    // itself as its own kind.
    [Test]
    public void EachButtonKindHandsItselfToItsHandlers()
    {
        Camera view = UICamera("Buttons", 0f).GetComponent<Camera>();
        GameObject holder = Make("ButtonFH");
        holder.transform.position = new Vector3(200f, 320f, 0f);
        holder.AddComponent<BoxCollider>().size = new Vector3(100f, 100f, 1f);
        plkButtonFH button = holder.AddComponent<plkButtonFH>();
        Assert.IsNull(holder.GetComponent<plkButton>());
        button.rayCamera = view;
        button.pressScale = 1f;
        plkButtonFH pressed = null;
        button.PressedDown += b => pressed = b;
        PressButtonAt(button, 200f, 320f);
        Native.SetKey(MouseKey, false);
        Assert.AreSame(button, pressed);
        Frames(2);
    }

    // Each kind stores its own fields in its own order: the argument list right after the
    // message, ahead of the tuning fields that both kinds have.
    [Test]
    public void EachButtonKindStoresItsFieldsInItsOwnOrder()
    {
        const string common =
            "rayCamera downSpriteName upSpriteName clickSpriteName downClip upClip clickClip messageTarget message";
        GameObject holder = Make("Buttons");
        Assert.AreEqual(common + " pressScale scaleDuration clickHold",
                        Native.SerializedFieldNames(holder.AddComponent<plkButton>()));
        Assert.AreEqual(common + " messageArgument pressScale scaleDuration clickHold",
                        Native.SerializedFieldNames(holder.AddComponent<plkButtonFH>()));
    }

    [Test]
    public void EveryClickOfAnFHButtonSendsItsPrefixedMessageWithTheSameList()
    {
        Camera view = UICamera("Buttons", 0f).GetComponent<Camera>();
        GameObject holder = Make("ButtonFH");
        holder.transform.position = new Vector3(200f, 320f, 0f);
        holder.AddComponent<BoxCollider>().size = new Vector3(100f, 100f, 1f);
        plkButtonFH button = holder.AddComponent<plkButtonFH>();
        button.rayCamera = view;
        button.pressScale = 1f;
        button.clickHold = 0f;
        UIMessageRecorder target = Make("Target").AddComponent<UIMessageRecorder>();
        button.messageTarget = target.gameObject;
        button.message = "Play";
        Assert.IsNull(button.messageArgument, "none before the first click");
        for (int click = 0; click < 2; click++)
        {
            PressButtonAt(button, 200f, 320f);
            Native.SetKey(MouseKey, false);
            Frames(3);
            Assert.IsFalse(button.pressActive);
        }
        Assert.AreEqual(new[] { "play", "play" }, target.received.ToArray());
        Assert.IsNotNull(button.messageArgument);
        Assert.AreSame(button.messageArgument, target.arguments[0]);
        Assert.AreSame(target.arguments[0], target.arguments[1]);
    }

    [Test]
    public void AColliderInFrontOfAButtonStopsItsPress()
    {
        Camera view = UICamera("Buttons", 0f).GetComponent<Camera>();
        GameObject holder = Make("Button");
        holder.transform.position = new Vector3(200f, 320f, 0f);
        holder.AddComponent<BoxCollider>().size = new Vector3(100f, 100f, 1f);
        plkButton button = holder.AddComponent<plkButton>();
        button.rayCamera = view;
        button.pressScale = 1f;
        int downs = 0;
        button.PressedDown += b => downs++;
        GameObject cover = Make("Cover");
        cover.transform.position = new Vector3(200f, 320f, -10f);
        cover.AddComponent<BoxCollider>().size = new Vector3(100f, 100f, 1f);
        PressButtonAt(button, 200f, 320f);
        Native.SetKey(MouseKey, false);
        Assert.IsFalse(button.pressActive, "the cover is nearer by far more than 0.01");
        Assert.AreEqual(0, downs);

        cover.transform.position = new Vector3(200f, 320f, -0.005f);
        Frame();
        PressButtonAt(button, 200f, 320f);
        Native.SetKey(MouseKey, false);
        Assert.IsTrue(button.pressActive, "a cover within 0.01 of the button's face does not count");
        Assert.AreEqual(1, downs, "with no scale, the press is down at once");
        Frames(2);
    }

    plkUIToggleButton Toggle(string name)
    {
        plkUIToggleButton toggle = Control<plkUIToggleButton>(Item(name, 0f, 0f, 1f, 1f));
        toggle.offStateObject = Make(name + " off");
        toggle.onStateObject = Make(name + " on");
        return toggle;
    }

    [Test]
    public void AToggleFlipsOnClicksOrPressesAndSendsItsMessage()
    {
        plkUIToggleButton toggle = Toggle("T");
        UIMessageRecorder target = Make("Target").AddComponent<UIMessageRecorder>();
        toggle.MessageTarget = target.gameObject;
        toggle.toggleMessage = "OnToggle";
        int toggled = 0;
        toggle.Toggled += b => toggled++;
        Click(toggle.uiItem);
        Assert.IsFalse(toggle.SwitchedOn);
        Assert.IsTrue(toggle.offStateObject.activeSelf);
        Assert.IsFalse(toggle.onStateObject.activeSelf);
        Assert.AreEqual(new[] { "toggle T" }, target.received.ToArray());
        toggle.SwitchedOn = false;
        toggle.SwitchedOn = true;
        Assert.AreEqual(2, toggled, "a code change raises the event but sends no message");
        Assert.AreEqual(1, target.received.Count);
        toggle.toggleOnPress = true;
        toggle.uiItem.BeginPress(TouchAt(0));
        Assert.IsFalse(toggle.SwitchedOn, "flipped on the press");
        toggle.uiItem.EndPress();
        Assert.IsFalse(toggle.SwitchedOn, "the click does nothing");
    }

    [Test]
    public void AGroupKeepsExactlyTheSelectedButtonOn()
    {
        plkUIToggleButton a = Toggle("A"), b = Toggle("B"), c = Toggle("C");
        GameObject holder = Make("Group");
        holder.SetActive(false);
        plkUIToggleButtonGroup group = holder.AddComponent<plkUIToggleButtonGroup>();
        group.toggleButtons = new[] { a, null, b, c };
        holder.SetActive(true);
        int changes = 0;
        group.SelectionChanged += g => changes++;
        Assert.AreSame(a, group.SelectedButton);
        Assert.AreEqual(new[] { true, false, false }, new[] { a.SwitchedOn, b.SwitchedOn, c.SwitchedOn });

        Click(a.uiItem);
        Assert.IsTrue(a.SwitchedOn, "the selected button cannot be switched off");
        Assert.AreEqual(0, changes);
        Click(c.uiItem);
        Assert.AreEqual(new[] { false, false, true }, new[] { a.SwitchedOn, b.SwitchedOn, c.SwitchedOn });
        Assert.AreEqual(3, group.SelectionIndex);
        Assert.AreEqual(1, changes);

        group.SelectionIndex = 3;
        Assert.AreEqual(1, changes, "the same index does nothing");
        group.SelectionIndex = 1;
        Assert.AreEqual(-1, group.SelectionIndex, "a missing entry selects nothing");
        Assert.IsNull(group.SelectedButton);
        Assert.IsFalse(c.SwitchedOn);
        Assert.AreEqual(2, changes);
        group.SelectionIndex = 9;
        Assert.AreEqual(-1, group.SelectionIndex);
        Assert.AreEqual(2, changes);

        b.SwitchedOn = false;
        group.SelectedButton = b;
        Assert.IsNull(group.SelectedButton, "a button that is off is not selected");
        group.SelectionIndex = 0;
        plkUIToggleButton d = Toggle("D");
        group.ReplaceToggleButtons(new[] { d });
        Assert.IsFalse(a.SwitchedOn);
        Assert.IsFalse(a.InGroup);
        Assert.AreSame(d, group.SelectedButton);
        Click(a.uiItem);
        Assert.AreSame(d, group.SelectedButton, "a released button no longer reaches the group");
    }

    [Test]
    public void AnUpDownHoverButtonFollowsHoverAndPress()
    {
        plkUIItem item = Item("Button", 0f, 0f, 1f, 1f);
        plkUIUpDownHoverButton button = Control<plkUIUpDownHoverButton>(item);
        button.upObject = Make("Up");
        button.downObject = Make("Down");
        button.hoverObject = Make("Hover");
        button.ApplyStates();
        int changes = 0;
        button.OverChanged += x => changes++;
        item.EnterHover(null);
        Assert.IsTrue(button.hoverObject.activeSelf);
        Assert.IsFalse(button.upObject.activeSelf);
        Assert.AreEqual(1, changes);
        item.BeginPress(TouchAt(0));
        Assert.IsTrue(button.downObject.activeSelf);
        item.EndPress();
        Assert.IsFalse(button.downObject.activeSelf);
        Assert.AreEqual(1, changes, "press and release under the hover change nothing outward");
        item.LeaveHover(null);
        Assert.IsTrue(button.upObject.activeSelf);
        Assert.AreEqual(2, changes);
        button.Over = false;
        Assert.AreEqual(2, changes, "forcing off a button that is up does nothing");
        button.Over = true;
        Assert.IsTrue(button.hoverObject.activeSelf);
        Assert.AreEqual(3, changes);
    }

    [Test]
    public void ASharedDownAndHoverObjectStaysOnFromHoverThroughPress()
    {
        plkUIItem item = Item("Button", 0f, 0f, 1f, 1f);
        plkUIUpDownHoverButton button = Control<plkUIUpDownHoverButton>(item);
        button.upObject = Make("Up");
        button.downObject = button.hoverObject = Make("Lit");
        item.EnterHover(null);
        item.BeginPress(TouchAt(0));
        item.EndPress();
        Assert.IsTrue(button.downObject.activeSelf);
    }

    [Test]
    public void APressStateButtonWithEndOnReleaseStaysDownUntilTheTouchEnds()
    {
        UICamera("UI", 0f);
        plkUIItem item = Item("Button", 200f, 320f, 100f, 100f);
        item.gameObject.SetActive(false);
        plkUIPressStateButton button = item.gameObject.AddComponent<plkUIPressStateButton>();
        button.uiItem = item;
        button.EndOnRelease = true;
        button.upObject = Make("Up");
        button.downObject = Make("Down");
        item.gameObject.SetActive(true);
        Timeline("1 touch-began 0 200 320\n2 touch-moved 0 500 320\n4 touch-ended 0 500 320");
        Frames(3);
        Assert.IsTrue(button.Held, "slid off, still held");
        Assert.IsTrue(button.downObject.activeSelf);
        Frames(2);
        Assert.IsFalse(button.Held);
        Assert.IsTrue(button.upObject.activeSelf);
    }

    [Test]
    public void PressScaleShrinksOverATenthOfASecondAndComesBack()
    {
        UICamera("UI", 0f);
        plkUIItem item = Item("Button", 200f, 320f, 100f, 100f);
        plkUIPressScale scale = Control<plkUIPressScale>(item);
        Native.SetTimeScale(0f);
        Timeline("1 touch-began 0 200 320\n20 touch-ended 0 200 320");
        Frames(2);
        Assert.AreEqual(1f, item.transform.localScale.x, 1e-6f, "the tween starts from rest");
        Frames(3);
        Assert.AreEqual(0.95f, item.transform.localScale.x, 0.01f, "half way at 0.05 s");
        Frames(5);
        Assert.AreEqual(new Vector3(0.9f, 0.9f, 0.9f), item.transform.localScale,
                        "at 0.1 s, also at time scale 0");
        Frames(10);
        Frames(8);
        Assert.AreEqual(Vector3.One, item.transform.localScale);
        Assert.IsTrue(scale.enabled);
    }

    [Test]
    public void PressScaleWithoutDurationJumps()
    {
        plkUIItem item = Item("Button", 0f, 0f, 1f, 1f);
        item.gameObject.SetActive(false);
        plkUIPressScale scale = item.gameObject.AddComponent<plkUIPressScale>();
        scale.uiItem = item;
        scale.tweenDuration = 0f;
        item.gameObject.SetActive(true);
        item.BeginPress(TouchAt(0));
        Assert.AreEqual(scale.pressedScale, item.transform.localScale);
        item.EndPress();
        Assert.AreEqual(Vector3.One, item.transform.localScale);
    }

    // Scale x after each frame of 1/60 s for the press and release frames of the timeline.
    float[] PressScaleTrace(bool returnOnPressEnd, bool endOnRelease, string timeline, int frames)
    {
        UICamera("UI", 0f);
        plkUIItem item = Item("Button", 200f, 320f, 100f, 100f);
        Control<plkUIPressScale>(item, scale =>
                                       {
                                           scale.returnOnPressEnd = returnOnPressEnd;
                                           scale.EndOnRelease = endOnRelease;
                                       });
        Timeline(timeline);
        float[] trace = new float[frames];
        for (int i = 0; i < frames; i++)
        {
            Frame();
            trace[i] = item.transform.localScale.x;
        }
        return trace;
    }

    [Test]
    public void AQuickTapTurnsTheShrinkAroundAndEndsAtRestATenthAfterThePress()
    {
        float[] x = PressScaleTrace(true, false, "1 touch-began 0 200 320\n3 touch-ended 0 200 320", 12);
        foreach (float v in x)
            Assert.Greater(v, 0.96f, "a third of the way down at most");
        Assert.Less(x[2], 1f, "shrinking");
        Assert.Greater(x[3], x[2], "on the way back from the release");
        Assert.Less(x[6], 1f, "not yet");
        Assert.AreEqual(1f, x[7], "at rest 0.1 s after the press");
    }

    [Test]
    public void WithoutReturnOnPressEndAPressPulsesDownAndBack()
    {
        float[] x = PressScaleTrace(false, false, "1 touch-began 0 200 320\n30 touch-ended 0 200 320", 36);
        Assert.AreEqual(0.9f, x[7], 1e-6f, "down after 0.1 s");
        Assert.AreEqual(1f, x[14], "back 0.1 s later while still held");
        for (int i = 14; i < x.Length; i++)
            Assert.AreEqual(1f, x[i], "the release does nothing, frame " + i);
    }

    [Test]
    public void EndOnReleaseKeepsTheShrinkUntilTheReleaseAfterSlidingOff()
    {
        float[] x = PressScaleTrace(
            true, true, "1 touch-began 0 200 320\n3 touch-moved 0 400 320\n20 touch-ended 0 400 320", 28);
        Assert.AreEqual(0.9f, x[15], 1e-6f, "still shrunk off the item");
        Assert.AreEqual(1f, x[27]);
    }

    [Test]
    public void ItemSoundsListenOnlyForTheirClips()
    {
        UICamera("UI", 0f);
        plkUIItem item = Item("Button", 200f, 320f, 100f, 100f);
        AudioClip click = Keep(AudioClip.Create("Click", 100, 1, 22050, false, false));
        Control<plkUIItemSounds>(item, sounds => sounds.clickClip = click);
        Assert.IsNull(Object.FindObjectOfType(typeof(plkUISoundPlayer)));
        Timeline("1 touch-began 0 200 320\n2 touch-moved 0 400 320\n3 touch-ended 0 400 320\n" +
                 "5 touch-began 0 200 320\n6 touch-ended 0 200 320");
        Frames(4);
        Assert.IsNull(Object.FindObjectOfType(typeof(plkUISoundPlayer)),
                      "a press that slid off plays nothing");
        Frames(3);
        plkUISoundPlayer player = (plkUISoundPlayer)Object.FindObjectOfType(typeof(plkUISoundPlayer));
        Assert.IsNotNull(player, "the click made the shared player");
        Keep(player.gameObject);
        Assert.AreSame(player, plkUISoundPlayer.Shared);
        Assert.IsNotNull(player.GetComponent<AudioSource>());
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType), log.All);
    }

    [Test]
    public void TheFirstSoundPlayerServesAndASecondRemovesItself()
    {
        plkUISoundPlayer first = Make("Sounds").AddComponent<plkUISoundPlayer>();
        plkUISoundPlayer second = Make("More sounds").AddComponent<plkUISoundPlayer>();
        Native.RunDelayedCalls();
        Assert.AreSame(first, plkUISoundPlayer.Shared);
        Assert.IsTrue(second == null);
        Assert.IsNotNull(first.GetComponent<AudioSource>());
    }
}
}
