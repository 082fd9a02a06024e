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
        row.vertical = false;
        foreach (LayoutEntry child in children)
            row.AddChild(child);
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
        column.AddChild(Entry(50, 50, WithMargin(4, 4, 4, 4)));
        column.AddChild(Entry(80, 80, WithMargin(4, 4, 4, 4)));
        column.MeasureWidth();
        Assert.AreEqual(80f, column.minWidth);
        Assert.AreEqual(4, column.marginLeft);
        Assert.AreEqual(4, column.marginRight);

        LayoutGroupEntry padded = new LayoutGroupEntry();
        GUIStyle style = NoStretch();
        style.padding = new RectOffset(10, 10, 10, 10);
        padded.style = style;
        padded.AddChild(Entry(50, 50, WithMargin(4, 4, 4, 4)));
        padded.AddChild(Entry(80, 80, WithMargin(4, 4, 4, 4)));
        padded.MeasureWidth();
        Assert.AreEqual(100f, padded.minWidth);
    }

    [Test]
    public void ASizeOptionKeepsTheMarginsOfTheOtherAxisInside()
    {
        // An unstyled column of one child with margins (4, 6, 3, 5): an option of one axis keeps
        // the padding (and so the child's outer margins) inside the group on the other axis, which
        // otherwise hands them up. Option, then margins left, right, top, bottom and the minimums.
        object[][] rows = {
            new object[] { LayoutOptionKind.FixedWidth, 100f, 4, 6, 0, 0, 100f, 18f },
            new object[] { LayoutOptionKind.MinHeight, 10f, 0, 0, 3, 5, 60f, 10f },
        };
        foreach (object[] row in rows)
        {
            LayoutGroupEntry column = new LayoutGroupEntry();
            column.ApplyLayoutOptions(new[] { new LayoutOption((LayoutOptionKind)row[0], row[1]) });
            column.AddChild(Entry(50, 50, WithMargin(4, 6, 3, 5)));
            column.MeasureWidth();
            column.MeasureHeight();
            Assert.AreEqual(new[] { row[2], row[3], row[4], row[5], row[6], row[7] },
                            new object[] { column.marginLeft, column.marginRight, column.marginTop,
                                           column.marginBottom, column.minWidth, column.minHeight },
                            row[0].ToString());
        }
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
        scroll.horizontalBarStyle = new GUIStyle();
        scroll.verticalBarStyle = new GUIStyle();
        LayoutEntry content = Entry(500, 500);
        scroll.AddChild(content);
        scroll.MeasureWidth();
        Assert.AreEqual(32f, scroll.minWidth);
        scroll.PlaceHorizontally(0f, 300f);
        Assert.IsTrue(scroll.showHorizontalBar);
        Assert.AreEqual(500f, scroll.clientWidth);
        Assert.AreEqual(300f, scroll.rect.width);
        Assert.AreEqual(500f, content.rect.width);

        ScrollGroupEntry narrow = new ScrollGroupEntry();
        narrow.AddChild(Entry(20, 20));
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
        inner.AddChild(new LayoutEntry(15f, 15f, 7f, 21f, WithMargin(4, 4, 4, 4)));
        inner.AddChild(row);
        ScrollGroupEntry scroll = new ScrollGroupEntry();
        scroll.horizontalBarStyle = new GUIStyle();
        scroll.horizontalBarStyle.fixedHeight = 12f;
        scroll.verticalBarStyle = new GUIStyle();
        scroll.verticalBarStyle.fixedWidth = 12f;
        LayoutGroupEntry content = new LayoutGroupEntry();
        content.AddChild(new LayoutEntry(300f, 300f, 400f, 400f, NoStretch()));
        scroll.AddChild(content);
        root.AddChild(inner);
        root.AddChild(scroll);
        root.AddChild(Row(Entry(5, 50),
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
            foreach (LayoutEntry child in group.children)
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

    // A tree of columns and rows up to four deep, drawn from the seed: styles with padding,
    // margins, fixed sizes and stretch flags, size and stretch options, spacing, spacers, groups
    // that reset their coordinates and scroll groups.
    static LayoutEntry RandomEntry(System.Random random, int depth)
    {
        int kind = depth >= 4 ? random.Next(3) : random.Next(6);
        GUIStyle style = RandomStyle(random);
        if (kind == 0 && random.Next(4) == 0)
            return new LayoutEntry(0f, 0f, random.Next(8), random.Next(8, 16), GUILayoutUtility.spacerStyle);
        if (kind < 3)
        {
            float minWidth = random.Next(0, 40);
            float minHeight = random.Next(0, 20);
            return new LayoutEntry(minWidth, minWidth + random.Next(3) * random.Next(30), minHeight,
                                   minHeight + random.Next(2) * random.Next(20), style,
                                   RandomOptions(random));
        }
        LayoutGroupEntry group = kind == 5 ? new ScrollGroupEntry() : new LayoutGroupEntry();
        ScrollGroupEntry scroll = group as ScrollGroupEntry;
        if (scroll != null)
        {
            scroll.horizontalBarStyle = new GUIStyle();
            scroll.horizontalBarStyle.fixedHeight = 11f;
            scroll.verticalBarStyle = new GUIStyle();
            scroll.verticalBarStyle.fixedWidth = 13f;
            scroll.scrollHorizontally = random.Next(3) != 0;
            scroll.scrollVertically = random.Next(3) != 0;
        }
        group.vertical = random.Next(2) == 0;
        group.resetOrigin = random.Next(6) == 0;
        if (random.Next(3) == 0)
            group.style = style;
        group.ApplyLayoutOptions(RandomOptions(random));
        if (random.Next(3) == 0)
            group.spacing = random.Next(1, 6);
        int children = random.Next(5);
        for (int i = 0; i < children; ++i)
            group.AddChild(RandomEntry(random, depth + 1));
        return group;
    }

    static GUIStyle RandomStyle(System.Random random)
    {
        if (random.Next(3) == 0)
            return GUIStyle.none;
        GUIStyle style = new GUIStyle();
        style.stretchWidth = random.Next(2) == 0;
        style.stretchHeight = random.Next(3) == 0;
        if (random.Next(2) == 0)
            style.margin = new RectOffset(random.Next(6), random.Next(6), random.Next(6), random.Next(6));
        if (random.Next(3) == 0)
            style.padding = new RectOffset(random.Next(7), random.Next(7), random.Next(7), random.Next(7));
        if (random.Next(8) == 0)
            style.fixedWidth = random.Next(10, 60);
        if (random.Next(8) == 0)
            style.fixedHeight = random.Next(5, 30);
        return style;
    }

    static LayoutOption[] RandomOptions(System.Random random)
    {
        int count = random.Next(-2, 3);
        if (count <= 0)
            return null;
        LayoutOption[] options = new LayoutOption[count];
        for (int i = 0; i < count; ++i)
        {
            LayoutOptionKind kind = (LayoutOptionKind)random.Next((int)LayoutOptionKind.Spacing + 1);
            object value = kind == LayoutOptionKind.StretchWidth || kind == LayoutOptionKind.StretchHeight ||
                                   kind == LayoutOptionKind.Spacing
                               ? (object)random.Next(4)
                               : (object)(float)random.Next(5, 90);
            options[i] = new LayoutOption(kind, value);
        }
        return options;
    }

    // Every rectangle and limit of the tree, bit for bit.
    static uint Digest(LayoutEntry root)
    {
        var values = new List<float>();
        Flatten(root, values);
        uint hash = 2166136261u;
        foreach (float value in values)
            foreach (byte b in BitConverter.GetBytes(value))
                hash = (hash ^ b) * 16777619u;
        return hash;
    }

    // Per seed and room: after the first layout, the second and the one after the added entry.
    static readonly uint[] kRandomTreeDigests = {
        0x19c17783, 0x93d43702, 0x033a81b8, 0xf991bdae, 0xfdf3f4e5, 0xcd105a5d, 0xbc86785a, 0xa4b6881a,
        0x681ee567, 0x0dd9696c, 0xc1553c2c, 0x1ebd4f60, 0x7f9e84dd, 0xbc52625e, 0x95a31449, 0xb3182019,
        0xcfea3099, 0x326e68fd, 0x7654fad4, 0x7bf08eeb, 0xa05644a9, 0x7bbd3a0b, 0xe0289c36, 0x67a4ca3f,
        0x09b77986, 0xc8a36bfb, 0xde845b76, 0x0d185cd1, 0xa66749a4, 0x2482dc82, 0x88bdb65d, 0x9d8c90c1,
        0x341ca7f9, 0x38241439, 0x08f98231, 0x5bbf8c27, 0x4e3f98f0, 0x294d2861, 0x10d806e7, 0xadf64fca,
        0x7cf09d23, 0x0072d4d3, 0x6a93b2e9, 0x2d5fc0a9, 0x254d1f9b, 0x202f312b, 0x2069eaeb, 0x7e7254bc,
        0x335d1d20, 0x391d0565, 0xb184754e, 0x18b98f73, 0xc1c74de6, 0x68cfca13, 0x5bf7fabe, 0x7f629e66,
        0x6bfe1b06, 0x55096277, 0x293782d7, 0xfbe78110, 0x763c42ff, 0xb02f9d1f, 0x40989cac, 0x4bff7e04,
        0x2356ac24, 0x382b5a2f, 0x2fc3885c, 0xf39cfc7a, 0x453cebf9, 0x51ad4599, 0x6fb4ffcc, 0x2a1567a0,
        0x34435b40, 0xfba7d688, 0x4207ec03, 0x4939b45c, 0x8e0b4e25, 0x3e941a71, 0x285749a1, 0x923f746c,
        0x8e2852f9, 0x60d938f0, 0xc26f0c43, 0x52637c41, 0x546d5bdb, 0x4445bd86, 0x83126a0f, 0x0e69335a,
        0x81e2e85a, 0x5ea9c4ea, 0x365d9858, 0x6e5c57be, 0x99953e33, 0x2f3f01a3, 0x0cb986a6, 0xda22ffef,
        0x7a842c89, 0x6e19f749, 0xfe89bf12, 0xe63af42b, 0xe33a65eb, 0x2d04cfb4, 0xec0fa145, 0x89b6b604,
        0xe1b5e125, 0x751bde91, 0x4cf7aa3d, 0xd58bc42d, 0x1d19d6c2, 0x943407c2, 0x46b8786b, 0x6f475791,
        0x86116111, 0x6773e706, 0x012343cc, 0xdae11c82, 0xac7afd59, 0xc26965f4, 0x956f168a, 0xf1a89d0b,
        0x3f3b06ba, 0xe55a5f2c, 0x6546f6d3, 0x9ecc06d1, 0x29642c1a, 0x7f394749, 0x52c22533, 0x5985e10c,
        0xc6f769e2, 0xc2cae782, 0x8bd8c341, 0x4bd0ef7b, 0xa4e4087d, 0x3503eafd, 0x19e8190d, 0xe97a45ee,
        0x726014ee, 0x91520136, 0x1a3ce1da, 0xd868986a, 0x678d641b, 0xdeb73e97, 0xd3e6e063, 0x1154df8a,
        0x3e196080, 0xab6ae651, 0x880107ae, 0xd07ac8f3, 0xe70f7643, 0x9f069f14, 0x35100fdb, 0x81d17757,
        0x4c4bee9b, 0x2f3b2b38, 0xca4537bc, 0x72dc7480, 0x3127d81f, 0xb8c9e91f, 0xda41edf4, 0x1696d7b1,
        0x8ef4c6b1, 0x4f04c746, 0x8d165cdc, 0xb24af44d, 0x5ddfa4a3, 0xd0dbe93d, 0x1e563ad6, 0x418f244f,
        0x9461c6f3, 0x9149033c, 0x6572d60b, 0xce618892, 0xec79239e, 0x5f1f7924, 0x62ac6364, 0x5e3ba394,
        0x7aeb79f7, 0x7e1076b4, 0xd6d91fac, 0xa6f3aa00, 0x5a5a4723, 0xa2a96934, 0xfa3ab62c, 0xbe71f65d,
        0x57333857, 0x166ad14f, 0xc8d743af, 0x3f158ce2, 0x60b0710d, 0xa61846c8, 0x5db9f3a8, 0x22444a51,
        0x66151797, 0x87919257, 0xc6eec14d, 0x060c4ab5, 0xaa45aff5, 0xb6ede609, 0xacd19238, 0xdfd544ea,
        0x68f27c49, 0x8e674008, 0xcd76857e, 0xdfd0b618, 0xae7d711d, 0xd27b421d, 0x83b1f42e, 0xc4e076ad,
        0xbaaf1e2d, 0xaad9bc31, 0x4424fb17, 0x92cfe657, 0x3c19501f, 0x7daf5695, 0x04681e55, 0x2e67ab35,
        0x52de4b5c, 0x5f47c2c2, 0xf83207b0, 0x39a01a94, 0x27c44eab, 0x51079531, 0x5ba90416, 0xbb8bd1c0,
        0x09e456a4, 0x47043d4f, 0x7a18c14e, 0xc3408c56, 0x5e07c44e, 0xe68e67c7, 0x0a5a0d1c, 0x6c7d2ef2,
        0x615ea917, 0x80550ebb, 0x38fa65fe, 0xc7aeed3e, 0xc20ad93f, 0x63fef580, 0x3caa94c0, 0xb7ac3250,
    };

    [Test]
    public void RandomTreesKeepTheirRectangles()
    {
        var digests = new List<uint>();
        for (int seed = 0; seed < 40; ++seed)
        {
            foreach (float[] room in new[] { new[] { 500f, 900f }, new[] { 60f, 40f } })
            {
                LayoutGroupEntry root = new LayoutGroupEntry();
                System.Random random = new System.Random(seed);
                root.vertical = seed % 2 == 0;
                int children = 1 + random.Next(4);
                for (int i = 0; i < children; ++i)
                    root.AddChild(RandomEntry(random, 1));
                root.MeasureWidth();
                if (seed % 3 == 0)
                {
                    root.PlaceHorizontally(0f, room[0]);
                    root.MeasureHeight();
                }
                else
                    root.PlaceHorizontallyThenMeasureHeight(0f, room[0]);
                root.PlaceVertically(0f, room[1]);
                digests.Add(Digest(root));
                // Again over the same tree, whose groups keep their limits from the first time.
                root.MeasureWidth();
                root.PlaceHorizontallyThenMeasureHeight(0f, room[0]);
                root.PlaceVertically(0f, room[1]);
                digests.Add(Digest(root));
                // And once more after an entry joins the deepest of the last children.
                LayoutGroupEntry last = root;
                while (last.children.Count > 0 && last.children[last.children.Count - 1] is LayoutGroupEntry)
                    last = (LayoutGroupEntry)last.children[last.children.Count - 1];
                last.AddChild(new LayoutEntry(25f, 45f, 9f, 14f, WithMargin(1, 2, 3, 4)));
                root.MeasureWidth();
                root.PlaceHorizontallyThenMeasureHeight(0f, room[0]);
                root.PlaceVertically(0f, room[1]);
                digests.Add(Digest(root));
            }
        }
        Assert.AreEqual(kRandomTreeDigests, digests.ToArray());
    }

    // Nested groups, alternately columns and rows, each with `width` entries before the next;
    // the groups and entries of a refilled tree are taken again where they fit.
    static void Fill(LayoutGroupEntry group, int depth, int width)
    {
        for (int i = 0; i < width; ++i)
            group.AddChild(
                group.NextPlainEntry(10f + i, 30f + 2 * i, 5f + i, 9f, WithMargin(i, 1, 2, i), null));
        if (depth == 0)
            return;
        LayoutGroupEntry inner = group.NextPlainGroup();
        inner.vertical = depth % 2 == 0;
        inner.spacing = depth;
        group.AddChild(inner);
        Fill(inner, depth - 1, width);
    }

    static void Lay(LayoutGroupEntry root)
    {
        root.MeasureWidth();
        root.PlaceHorizontallyThenMeasureHeight(0f, 300f);
        root.PlaceVertically(0f, 200f);
    }

    [Test]
    public void ARefilledTreeLaysOutAsANewOne()
    {
        // Depth and width before the refill, then after it: fewer groups, and more.
        foreach (int[] shape in new[] { new[] { 4, 3, 2, 2 }, new[] { 1, 1, 3, 2 }, new[] { 2, 2, 0, 3 } })
        {
            LayoutGroupEntry made = new LayoutGroupEntry();
            Fill(made, shape[2], shape[3]);
            Lay(made);
            LayoutGroupEntry refilled = new LayoutGroupEntry();
            Fill(refilled, shape[0], shape[1]);
            Lay(refilled);
            refilled.Reuse();
            Fill(refilled, shape[2], shape[3]);
            Lay(refilled);
            Assert.AreEqual(Digest(made), Digest(refilled), string.Join(" ", shape));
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
