using NUnit.Framework;
using VornaEngine;

namespace Toolkit2DTests
{
// The demo scripts driven as their scenes wire them: windows with a gauge, region keyframes, the
// virtual list and the run-time collection buttons.
[TestFixture]
public class UIDemoScriptTests : UIFixture
{
    [SetUp]
    public void FirstFrame()
    {
        Frame();
    }

    const string kSpriteShader = @"Shader ""Toolkit2D/Sprite"" {
    Properties { _MainTex (""Atlas"", 2D) = ""white"" {} }
    SubShader { Pass { Lighting Off SetTexture [_MainTex] { Combine texture * primary } } }
}";

    T Wired<T>(System.Action<T> wire)
        where T : MonoBehaviour
    {
        GameObject holder = Make(typeof(T).Name);
        holder.SetActive(false);
        T demo = holder.AddComponent<T>();
        wire(demo);
        holder.SetActive(true);
        return demo;
    }

    plkUIDemoWindows Windows()
    {
        plkUIFillGauge gauge = Make("Gauge").AddComponent<plkUIFillGauge>();
        gauge.scaledBar = Make("Fill").transform;
        plkUIScrollbar bar = Make("Bar").AddComponent<plkUIScrollbar>();
        plkUIDemoWindows demo = Wired<plkUIDemoWindows>(d =>
                                                        {
                                                            d.firstButton = Item("ToB", 100f, 100f, 50f, 50f);
                                                            d.secondButton =
                                                                Item("ToA", 300f, 100f, 50f, 50f);
                                                            d.windowA = Make("A").transform;
                                                            d.windowB = Make("B").transform;
                                                            d.gauge = gauge;
                                                            d.scrollbar = bar;
                                                        });
        UIDemoBaseTests.StartBehaviour(demo);
        return demo;
    }

    [Test]
    public void TheGaugeFillsInTwoSecondsOfUITimeThenFollowsTheScrollbar()
    {
        plkUIDemoWindows demo = Windows();
        Assert.IsTrue(demo.windowA.gameObject.activeSelf);
        Assert.IsFalse(demo.windowB.gameObject.activeSelf);
        demo.scrollbar.Value = 0.25f;
        Click(demo.firstButton);
        Frames(60);
        Assert.AreEqual(0.5f, demo.gauge.Value, 1f / 60f, "half after one second");
        Assert.IsTrue(demo.windowB.gameObject.activeSelf, "window B flew in");
        Assert.IsFalse(demo.windowA.gameObject.activeSelf, "window A flew out");
        Frames(60);
        Assert.AreEqual(1f, demo.gauge.Value, 1e-3f, "full after two seconds");
        Frames(180);
        Assert.AreEqual(0.25f, demo.gauge.Value, 1e-2f, "follows the bar");
        demo.scrollbar.Value = 0.75f;
        Frames(180);
        Assert.AreEqual(0.75f, demo.gauge.Value, 1e-2f);
    }

    [Test]
    public void TheFirstButtonAgainRestartsAFillAndTheSecondEndsIt()
    {
        plkUIDemoWindows demo = Windows();
        Click(demo.firstButton);
        Frames(60);
        Click(demo.firstButton);
        Frame();
        // One fill only: a second coroutine would add a second step a frame.
        Assert.AreEqual(0f, demo.gauge.Value, 1e-3f, "a fill under way starts again from 0");
        Frames(30);
        Assert.AreEqual(0.25f, demo.gauge.Value, 1f / 60f);

        Click(demo.secondButton);
        Frames(30);
        float held = demo.gauge.Value;
        Frames(30);
        Assert.AreEqual(held, demo.gauge.Value, "the fill has ended");
        Assert.IsTrue(demo.windowA.gameObject.activeSelf);
        Assert.IsFalse(demo.windowB.gameObject.activeSelf);

        Click(demo.firstButton);
        Assert.AreEqual(0f, demo.gauge.Value, "reset for a new fill");
        Frames(121);
        Assert.AreEqual(1f, demo.gauge.Value, 1e-3f);
    }

    [Test]
    public void KeyframesIgnoreAStepUnderWayAndComeBackAfterSix()
    {
        plkUIRegion region = Make("Region").AddComponent<plkUIRegion>();
        region.SetWorldCorners(new Vector3(-0.5f, -0.5f, 0f), new Vector3(0.5f, 0.5f, 0f));
        plkUIDemoRegionKeyframes demo = Wired<plkUIDemoRegionKeyframes>(d => d.region = region);
        demo.StoreStartKeyframe();
        demo.NextKeyframe();
        demo.NextKeyframe();
        Assert.AreEqual(1, demo.keyframe, "the second step was dropped");
        Frames(12);
        Assert.AreEqual(-0.8f, region.GetWorldMinCorner().x, 1e-3f);
        Assert.AreEqual(0.7f, region.GetWorldMaxCorner().y, 1e-3f);
        for (int i = 0; i < 5; i++)
        {
            demo.NextKeyframe();
            Frames(12);
        }
        Assert.AreEqual(0, demo.keyframe);
        Assert.AreEqual(-0.5f, region.GetWorldMinCorner().x, 1e-3f);
        Assert.AreEqual(0.5f, region.GetWorldMaxCorner().y, 1e-3f);
    }

    static void AreNear(Vector3 expected, Vector3 actual, string what)
    {
        Assert.AreEqual(0f, (expected - actual).magnitude, 1e-3f, what + ": " + actual);
    }

    [Test]
    public void PopupsDropInAndOutShakeAndSlideThePanel()
    {
        Transform panel = Make("Panel").transform;
        panel.position = new Vector3(1f, 0.5f, 0f);
        Transform drop = Make("Drop").transform;
        Transform shaken = Make("Shaken").transform;
        plkUIDemoPopups demo = Wired<plkUIDemoPopups>(d =>
                                                      {
                                                          d.panel = panel;
                                                          d.dropObject = drop;
                                                          d.shakeTarget = shaken;
                                                      });
        demo.DropNow();
        Assert.IsFalse(panel.gameObject.activeSelf, "the panel goes first");
        Assert.AreEqual(new Vector3(1f, 0.5f, 0f), demo.panelRest);
        AreNear(new Vector3(0f, 10f, 0f), drop.position, "dropped in from above");
        Frames(62);
        AreNear(Vector3.Zero, drop.position, "in after 1 s");
        Frames(110);
        AreNear(Vector3.Zero, drop.position, "3 s after the drop began");
        Frames(70);
        AreNear(new Vector3(0f, -10f, 0f), drop.position, "out below");

        demo.ShakeNow();
        Frames(15);
        Assert.IsFalse(panel.gameObject.activeSelf, "the panel shows after 0.3 s");
        Assert.AreEqual(0.01f, shaken.position.magnitude, 0.01f, "shaking");
        Frames(5);
        Assert.IsTrue(panel.gameObject.activeSelf);
        Assert.Less(panel.position.y, 0.5f, "sliding up from below");
        Frames(12);
        AreNear(new Vector3(1f, 0.5f, 0f), panel.position, "at rest after 0.15 s");
        Frames(45);
        AreNear(Vector3.Zero, shaken.position, "the shake ends where it began");

        demo.HidePanelAnimated();
        Frames(12);
        AreNear(new Vector3(1f, -2.5f, 0f), panel.position, "slid down");
        Assert.IsFalse(panel.gameObject.activeSelf, "then hidden");
        demo.ShowPanel();
        demo.HidePanelNow();
        Assert.IsFalse(panel.gameObject.activeSelf);
    }

    plkUIDemoVirtualList VirtualList()
    {
        GameObject content = Make("Content");
        plkUIScrollableArea area = Make("Area").AddComponent<plkUIScrollableArea>();
        area.contentRoot = content;
        area.axis = plkUIScrollableArea.ScrollAxis.Horizontal;
        area.ViewportSize = 3.5f;
        plkUIRegion prefab = Make("Row").AddComponent<plkUIRegion>();
        prefab.SetWorldCorners(new Vector3(0f, -1f, 0f), new Vector3(1f, 0f, 0f));
        plkUIDemoVirtualList list = Wired<plkUIDemoVirtualList>(d =>
                                                                {
                                                                    d.area = area;
                                                                    d.itemPrefab = prefab;
                                                                });
        UIDemoBaseTests.StartBehaviour(list);
        foreach (Transform row in content.transform)
            Keep(row.gameObject);
        return list;
    }

    static int FirstShownX(plkUIDemoVirtualList list)
    {
        return (int)System.Math.Round(list.shown[0].transform.localPosition.x);
    }

    [Test]
    public void TheVirtualListRecyclesItsFewObjectsAsItScrolls()
    {
        plkUIDemoVirtualList list = VirtualList();
        Assert.AreEqual(4, list.objectCount, "floor(3.5 / 1) + 1");
        Assert.AreEqual(100, list.entries.Count);
        Assert.AreEqual(100f, list.area.ContentSize, 1e-3f);
        Assert.AreEqual(4, list.shown.Count);
        Assert.AreEqual(0, list.firstShown);

        GameObject front = list.shown[0];
        list.area.Value = 1.01f / 96.5f;
        Assert.AreEqual(1, list.firstShown, "one stride on");
        Assert.AreEqual(4, list.shown.Count);
        Assert.AreSame(front, list.shown[3], "the front object went to the back");
        Assert.AreEqual(4, (int)System.Math.Round(front.transform.localPosition.x));

        list.area.Value = 0.5f;
        Assert.AreEqual(48, list.firstShown, "a far jump");
        Assert.AreEqual(48, FirstShownX(list));

        // Shrinking below the scrolled place shows the end of the list, not nothing.
        list.SetEntryCount(5);
        Assert.AreEqual(1, list.firstShown);
        Assert.AreEqual(4, list.shown.Count);
        Assert.AreEqual(1f, list.area.Value);

        list.SetEntryCount(3);
        Assert.AreEqual(3, list.entries.Count);
        Assert.AreEqual(3, list.shown.Count, "3 items shown");
        Assert.AreEqual(0, list.firstShown);
        Assert.AreEqual(0f, list.area.Value);
    }

    [Test]
    public void AListThatFitsItsViewShowsItselfFromTheStart()
    {
        plkUIDemoVirtualList list = VirtualList();
        list.area.ViewportSize = 4f;
        list.area.Value = 0.5f;
        Assert.Greater(list.firstShown, 40);
        list.SetEntryCount(4);
        Assert.AreEqual(0, list.firstShown, "exactly the view's length");
        Assert.AreEqual(4, list.shown.Count);
        Assert.AreEqual(0f, list.area.Value, "a number, not 0 / 0");

        list.SetEntryCount(3);
        list.area.Value = 1f;
        Assert.AreEqual(0, list.firstShown, "a value on a list shorter than its view");
        Assert.AreEqual(3, list.shown.Count);
        Assert.AreEqual(0, (int)System.Math.Round(list.shown[0].transform.localPosition.x));
    }

    [Test]
    public void TheListFillPutsTenRowsInARowAndTenBeforeTheStacksLastEntry()
    {
        plkUIRegion prefab = Make("Row").AddComponent<plkUIRegion>();
        prefab.SetWorldCorners(new Vector3(0f, -1f, 0f), new Vector3(2f, 0f, 0f));
        plkTextMesh label = Make(plkUIDemoNames.NameChild).AddComponent<plkTextMesh>();
        label.transform.parent = prefab.transform;
        GameObject rowContent = Make("Row content");
        plkUIScrollableArea rowArea = Make("Row area").AddComponent<plkUIScrollableArea>();
        rowArea.contentRoot = rowContent;
        plkUIRegion end = Make("End").AddComponent<plkUIRegion>();
        end.SetWorldCorners(new Vector3(0f, -1f, 0f), new Vector3(0.5f, 0f, 0f));
        end.transform.parent = rowContent.transform;
        plkUIRegionStack stack = Make("Stack").AddComponent<plkUIRegionStack>();
        plkUIRegion footer = Make("Footer").AddComponent<plkUIRegion>();
        stack.AddRegion(footer, plkUIRegionEntry.CreateKeepingSize());
        plkUIScrollableArea stackArea = Make("Stack area").AddComponent<plkUIScrollableArea>();
        stackArea.contentRegion = stack;
        Wired<plkUIDemoListFill>(d =>
                                 {
                                     d.itemPrefab = prefab;
                                     d.rowArea = rowArea;
                                     d.endRegion = end;
                                     d.stackArea = stackArea;
                                 });
        UIDemoBaseTests.StartBehaviour(null);
        foreach (Transform made in rowContent.transform)
            Keep(made.gameObject);
        foreach (Transform made in stack.transform)
            Keep(made.gameObject);

        Assert.IsFalse(prefab.gameObject.activeSelf);
        Assert.AreEqual(11, rowContent.transform.childCount, "ten rows and the end");
        Assert.AreEqual(20f, end.transform.localPosition.x, 1e-3f, "after ten rows of 2");
        Assert.AreEqual(20.5f, rowArea.ContentSize, 1e-3f);
        Assert.AreEqual(11, stack.EntryCount);
        Assert.AreSame(footer, stack.entries[10].region, "the last entry stays last");
        Transform filled = stack.entries[0].target.transform.Find(plkUIDemoNames.NameChild);
        StringAssert.Contains(plkUIDemoNames.Separator, filled.GetComponent<plkTextMesh>().text);
    }

    static void Message(MonoBehaviour behaviour, string name)
    {
        behaviour.GetType()
            .GetMethod(name,
                       System.Reflection.BindingFlags.Instance | System.Reflection.BindingFlags.NonPublic)
            .Invoke(behaviour, null);
    }

    [Test]
    public void ATapOnEmptySpaceSlidesTheObjectAndATapOnAColliderDoesNot()
    {
        GameObject view = Make("Main camera");
        view.tag = "MainCamera";
        view.transform.position = new Vector3(480f, 320f, -100f);
        Camera camera = view.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 320f;
        camera.farClipPlane = 1000f;
        Make("Blocker").AddComponent<BoxCollider>().size = new Vector3(100f, 100f, 1f);
        Transform moving = Make("Moving").transform;
        moving.localPosition = new Vector3(1f, 2f, 0f);
        Transform offset = Make("Offset").transform;
        offset.localPosition = new Vector3(0.5f, 0f, 0f);
        Transform tumbling = Make("Tumbling").transform;
        plkUIDemoRaycastToggle demo = Wired<plkUIDemoRaycastToggle>(d =>
                                                                    {
                                                                        d.movingObject = moving;
                                                                        d.offset = offset;
                                                                        d.tumbling = new[] { tumbling };
                                                                    });
        Assert.AreEqual(new Vector3(0.5f, 2f, 0f), demo.secondPosition);

        // The blocker's box covers screen (0, 0): no slide.
        Frame(() =>
              {
                  Native.SetMousePosition(10f, 10f);
                  Native.SetKey(MouseKey, true);
                  Message(demo, "Update");
              });
        Native.SetKey(MouseKey, false);
        Assert.IsFalse(demo.busy);
        Assert.IsTrue(demo.toggled);
        Assert.Greater(Quaternion.Angle(Quaternion.Identity, tumbling.rotation), 1f, "tumbles every frame");

        Frame(() =>
              {
                  Native.SetMousePosition(700f, 500f);
                  Native.SetKey(MouseKey, true);
                  Message(demo, "Update");
              });
        Native.SetKey(MouseKey, false);
        Assert.IsTrue(demo.busy, "sliding");
        Assert.IsFalse(demo.toggled);
        Frames(40);
        Assert.IsFalse(demo.busy);
        Assert.AreEqual(new Vector3(0.5f, 2f, 0f), moving.localPosition);
    }

    [TestCase("SpinLeft", 4f)]
    [TestCase("SpinRight", -4f)]
    [TestCase("Stop", 0f)]
    public void TheSpinnersHandlersSetItsSpeed(string handler, float speed)
    {
        plkUIDemoSpinner spinner = Make("Spinner").AddComponent<plkUIDemoSpinner>();
        spinner.SpinLeft();
        spinner.gameObject.SendMessage(handler);
        Frame();
        Message(spinner, "Update");
        Assert.Greater(Time.deltaTime, 0f);
        Assert.AreEqual(speed * Time.deltaTime,
                        Mathf.AngleDifference(0f, spinner.transform.localEulerAngles.y), 1e-4f,
                        "degrees a second about its up axis");
    }

    Texture2D Texture(int width, int height)
    {
        Material holder = Keep(new Material(kSpriteShader));
        Native.MapShader(holder);
        Texture2D texture = Keep(new Texture2D(width, height));
        texture.name = "Demo sheet";
        return texture;
    }

    [Test]
    public void TheRuntimeCollectionButtonsPrintTheSpritesTheyMake()
    {
        plkUIDemoRuntimeCollections demo = Make("Demo").AddComponent<plkUIDemoRuntimeCollections>();
        demo.regionTexture = Texture(512, 512);
        demo.MakeRegion();
        Assert.AreEqual(1, log.Count(3, "from (79,243,215,200)"), log.All);
        plkBaseSprite first = demo.lastSprite;
        Assert.IsNotNull(first);

        demo.MakeThreeRegions();
        Native.RunDelayedCalls();
        Assert.IsTrue(first == null, "the last button's sprite is gone");
        Assert.AreEqual(2, log.Count(3, "from (79,243,215,200)"), log.All);
        Assert.AreEqual(1, log.Count(3, "from (256,0,64,64)"), log.All);
        Assert.AreEqual(3, demo.lastCollection.definitions.Length);
        Assert.AreEqual(new Vector3(-1f, 0f, 0f), demo.lastSprite.transform.position);
        Transform child = demo.lastSprite.transform.GetChild(0);
        Assert.AreEqual("Corner", child.GetComponent<plkSprite>().CurrentSprite.name);

        demo.MakeWholeTexture();
        Native.RunDelayedCalls();
        Assert.AreEqual(1, log.Count(3, "from (0,0,512,512)"), log.All);
        Object.DestroyImmediate(demo.lastSprite.gameObject);
        if (demo.lastCollection != null)
            Object.DestroyImmediate(demo.lastCollection.gameObject);
    }

    [Test]
    public void TheSheetButtonShowsFourSpritesOfTheSheet()
    {
        plkUIDemoRuntimeCollections demo = Make("Demo").AddComponent<plkUIDemoRuntimeCollections>();
        demo.sheetTexture = Texture(64, 64);
        string sheet = "w 64\nh 64\n~\n";
        foreach (string name in plkUIDemoRuntimeCollections.SheetSprites)
            sheet += "n " + name + "\ns 0 0 16 16\n~\n";
        demo.sheetText = Keep(Native.MakeTextAsset(System.Text.Encoding.UTF8.GetBytes(sheet)));
        demo.MakeFromSheet();
        Assert.AreEqual(0, log.Count(LogRecorder.ErrorType, "plkUIDemoRuntimeCollections"), log.All);
        Transform first = demo.lastSprite.transform;
        Assert.AreEqual(new Vector3(-1f, 0f, 0f), first.position);
        Assert.AreEqual(3, first.childCount);
        Assert.AreEqual(new Vector3(1f, -1f, 0f), first.GetChild(2).localPosition);
        Assert.AreEqual("Fourth", first.GetChild(2).GetComponent<plkSprite>().CurrentSprite.name);
        Assert.AreEqual(4, log.Count(3, "made sheet sprite"), log.All);
        Object.DestroyImmediate(first.gameObject);
        Object.DestroyImmediate(demo.lastCollection.gameObject);
    }

    [Test]
    public void TheSheetButtonWithoutASheetSaysSoAndMakesNothing()
    {
        plkUIDemoRuntimeCollections demo = Make("Demo").AddComponent<plkUIDemoRuntimeCollections>();
        demo.MakeFromSheet();
        Assert.AreEqual(1, log.Count(LogRecorder.ErrorType, "no sheet text"));
        Assert.IsNull(demo.lastSprite);
    }
}
}
