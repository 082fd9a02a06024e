using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class GUILayoutTests
{
    [SetUp]
    public void StartGUI()
    {
        IMGUINative.StartGUI();
        IMGUINative.MakeMasterEventCurrent();
    }

    [TearDown]
    public void StopGUI()
    {
        IMGUINative.StopGUI();
    }

    static LayoutEntry Entry(float min, float max, GUIStyle style = null, params LayoutOption[] options)
    {
        return new LayoutEntry(min, max, 10f, 10f, style ?? NoStretch(), options);
    }

    static GUIStyle NoStretch()
    {
        GUIStyle style = new GUIStyle();
        style.stretchWidth = false;
        return style;
    }

    static GUIStyle WithMargin(int left, int right, int top, int bottom)
    {
        GUIStyle style = NoStretch();
        style.margin = new RectOffset(left, right, top, bottom);
        return style;
    }

    static LayoutGroupEntry Row(params LayoutEntry[] children)
    {
        LayoutGroupEntry row = new LayoutGroupEntry();
        row.isVertical = false;
        foreach (LayoutEntry child in children)
            row.Add(child);
        return row;
    }

    static void PlaceRow(LayoutGroupEntry row, float width)
    {
        row.MeasureWidth();
        row.PlaceHorizontally(0f, width);
    }

    [Test]
    public void ARowSpendsSurplusFirstTowardsTheMaximumsThenByStretch()
    {
        LayoutEntry a = Entry(10, 30);
        LayoutEntry b = Entry(20, 60);
        PlaceRow(Row(a, b), 60);
        Assert.AreEqual(new[] { 0f, 20f, 20f, 40f },
                        new[] { a.rect.x, a.rect.width, b.rect.x, b.rect.width });

        a = Entry(10, 30, null, new LayoutOption(LayoutOptionKind.StretchWidth, 1));
        b = Entry(20, 60, null, new LayoutOption(LayoutOptionKind.StretchWidth, 3));
        PlaceRow(Row(a, b), 120);
        // 37.5 and 82.5 round to the even neighbours.
        Assert.AreEqual(new[] { 0f, 38f }, new[] { a.rect.x, b.rect.x });
        Assert.AreEqual(new[] { 38f, 82f }, new[] { a.rect.width, b.rect.width });
    }

    [Test]
    public void NeighbouringMarginsCollapseToTheLarger()
    {
        LayoutEntry a = Entry(10, 10, WithMargin(0, 6, 0, 0));
        LayoutEntry b = Entry(10, 10, WithMargin(2, 0, 0, 0));
        LayoutGroupEntry row = Row(a, b);
        PlaceRow(row, 26);
        Assert.AreEqual(16f, b.rect.x);
        Assert.AreEqual(26f, row.minWidth);
    }

    [Test]
    public void AColumnHandsItsChildrensSharedMarginUp()
    {
        LayoutGroupEntry column = new LayoutGroupEntry();
        column.Add(Entry(50, 50, WithMargin(4, 4, 4, 4)));
        column.Add(Entry(80, 80, WithMargin(4, 4, 4, 4)));
        column.MeasureWidth();
        Assert.AreEqual(80f, column.minWidth);
        Assert.AreEqual(4, column.marginLeft);
        Assert.AreEqual(4, column.marginRight);

        LayoutGroupEntry padded = new LayoutGroupEntry();
        GUIStyle style = NoStretch();
        style.padding = new RectOffset(10, 10, 10, 10);
        padded.style = style;
        padded.Add(Entry(50, 50, WithMargin(4, 4, 4, 4)));
        padded.Add(Entry(80, 80, WithMargin(4, 4, 4, 4)));
        padded.MeasureWidth();
        Assert.AreEqual(100f, padded.minWidth);
    }

    [Test]
    public void OptionsOverrideTheLimitsInOrder()
    {
        LayoutEntry maxFirst = Entry(0, 0, null, new LayoutOption(LayoutOptionKind.MaxWidth, 50f),
                                     new LayoutOption(LayoutOptionKind.MinWidth, 80f));
        Assert.AreEqual(new[] { 80f, 80f }, new[] { maxFirst.minWidth, maxFirst.maxWidth });
        LayoutEntry minFirst = Entry(0, 0, null, new LayoutOption(LayoutOptionKind.MinWidth, 80f),
                                     new LayoutOption(LayoutOptionKind.MaxWidth, 50f));
        Assert.AreEqual(new[] { 50f, 50f }, new[] { minFirst.minWidth, minFirst.maxWidth });
        Assert.AreEqual(0, minFirst.stretchWidth);
        Assert.Throws<InvalidCastException>(
            () => Entry(0, 0, null, new LayoutOption(LayoutOptionKind.FixedWidth, 3)));
    }

    [Test]
    public void AScrollGroupShorterThanItsContentShowsTheBarAndKeepsTheContentWidth()
    {
        ScrollGroupEntry scroll = new ScrollGroupEntry();
        scroll.horizontalScrollbar = new GUIStyle();
        scroll.verticalScrollbar = new GUIStyle();
        LayoutEntry content = Entry(500, 500);
        scroll.Add(content);
        scroll.MeasureWidth();
        Assert.AreEqual(32f, scroll.minWidth);
        scroll.PlaceHorizontally(0f, 300f);
        Assert.IsTrue(scroll.needsHorizontalScrollbar);
        Assert.AreEqual(500f, scroll.clientWidth);
        Assert.AreEqual(300f, scroll.rect.width);
        Assert.AreEqual(500f, content.rect.width);

        ScrollGroupEntry narrow = new ScrollGroupEntry();
        narrow.Add(Entry(20, 20));
        narrow.MeasureWidth();
        Assert.AreEqual(20f, narrow.minWidth);
    }

    // Padded and plain columns, rows with margins, spacing and stretch in either direction, and a
    // scroll group whose content is 300 by 400.
    static LayoutGroupEntry MixedTree()
    {
        GUIStyle padded = NoStretch();
        padded.padding = new RectOffset(3, 5, 2, 4);
        LayoutGroupEntry root = new LayoutGroupEntry();
        root.style = padded;
        LayoutGroupEntry row = Row(Entry(10, 30, WithMargin(2, 6, 1, 3)),
                                   Entry(20, 60, null, new LayoutOption(LayoutOptionKind.StretchWidth, 1)));
        row.spacing = 4f;
        LayoutGroupEntry inner = new LayoutGroupEntry();
        inner.Add(new LayoutEntry(15f, 15f, 7f, 21f, WithMargin(4, 4, 4, 4)));
        inner.Add(row);
        ScrollGroupEntry scroll = new ScrollGroupEntry();
        scroll.horizontalScrollbar = new GUIStyle();
        scroll.horizontalScrollbar.fixedHeight = 12f;
        scroll.verticalScrollbar = new GUIStyle();
        scroll.verticalScrollbar.fixedWidth = 12f;
        LayoutGroupEntry content = new LayoutGroupEntry();
        content.Add(new LayoutEntry(300f, 300f, 400f, 400f, NoStretch()));
        scroll.Add(content);
        root.Add(inner);
        root.Add(scroll);
        root.Add(Row(Entry(5, 50),
                     new LayoutEntry(5f, 50f, 3f, 30f, GUIStyle.none,
                                     new[] { new LayoutOption(LayoutOptionKind.StretchHeight, 1) })));
        return root;
    }

    static void Flatten(LayoutEntry entry, List<float> values)
    {
        values.AddRange(new[] { entry.rect.x, entry.rect.y, entry.rect.width, entry.rect.height,
                                entry.minWidth, entry.maxWidth, entry.minHeight, entry.maxHeight,
                                entry.stretchWidth, entry.stretchHeight, entry.marginLeft, entry.marginRight,
                                entry.marginTop, entry.marginBottom });
        LayoutGroupEntry group = entry as LayoutGroupEntry;
        if (group != null)
            foreach (LayoutEntry child in group.entries)
                Flatten(child, values);
    }

    [Test]
    public void PlacingWidthsAndMeasuringHeightsInOneWalkMatchesThePassesApart()
    {
        // Room for all, the scroll group short of its content's height, and of both.
        foreach (float[] room in new[] { new[] { 400f, 1000f }, new[] { 400f, 80f }, new[] { 40f, 80f } })
        {
            LayoutGroupEntry apart = MixedTree();
            apart.MeasureWidth();
            apart.PlaceHorizontally(0f, room[0]);
            apart.MeasureHeight();
            apart.PlaceVertically(0f, room[1]);
            LayoutGroupEntry together = MixedTree();
            together.MeasureWidth();
            together.PlaceHorizontallyThenMeasureHeight(0f, room[0]);
            together.PlaceVertically(0f, room[1]);
            var expected = new List<float>();
            var actual = new List<float>();
            Flatten(apart, expected);
            Flatten(together, actual);
            Assert.AreEqual(expected, actual, "room " + room[0] + " by " + room[1]);
        }
    }

    [Test]
    public void MoreReservedRectanglesThanInTheLayoutEventRaise()
    {
        int calls = 3;
        Action body = () =>
        {
            for (int i = 0; i < calls; ++i)
                GUILayoutUtility.GetRect(10f, 10f, GUIStyle.none);
        };
        GUIPass.Run(EventType.Layout, 0, 0, body, 41);
        calls = 4;
        Assert.Throws<ArgumentException>(() => GUIPass.Run(EventType.Repaint, 0, 0, body, 41));
    }

    [Test]
    public void LaterEventsGetTheRectanglesOfTheLayoutEvent()
    {
        Rect first = new Rect(), second = new Rect();
        Action body = () =>
        {
            Rect a = GUILayoutUtility.GetRect(40f, 10f, NoStretch());
            Rect b = GUILayoutUtility.GetRect(30f, 20f, NoStretch());
            if (Event.current.type == EventType.Layout)
            {
                Assert.AreEqual(new Rect(0, 0, 1, 1), a);
                return;
            }
            first = a;
            second = b;
        };
        GUIPass.Event(EventType.Repaint, 0, 0, body, 42);
        Assert.AreEqual(new Rect(0, 0, 40, 10), first);
        Assert.AreEqual(new Rect(0, 10, 30, 20), second);
    }

    [Test]
    public void ADestroyedScriptsCacheGoes()
    {
        GUIPass.Run(EventType.Layout, 0, 0, () => GUILayoutUtility.GetRect(5f, 5f, GUIStyle.none), 43);
        int count = GUILayoutUtility.cacheCount;
        GUILayoutUtility.RemoveCache(43);
        Assert.AreEqual(count - 1, GUILayoutUtility.cacheCount);
    }
}
}
