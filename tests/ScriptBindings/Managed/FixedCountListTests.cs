using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace VornaEngine.BindingTests
{
[TestFixture]
public class FixedCountListTests
{
    static FixedCountList<int> ListOf(int capacity, params int[] values)
    {
        FixedCountList<int> list = new FixedCountList<int>(capacity);
        list.SetSize(values.Length);
        for (int i = 0; i < values.Length; i++)
            list[i] = values[i];
        return list;
    }

    [Test]
    public void SettingTheSizeGrowsByDoubling()
    {
        FixedCountList<int> list = ListOf(4, 1, 2, 3);
        list.SetSize(10);
        Assert.AreEqual(16, list.Buffer.Length);
        Assert.AreEqual(10, list.Count);
        Assert.AreEqual(0, list[0], "the one-argument form keeps nothing of a replaced array");

        list = ListOf(8, 1, 2, 3, 4, 5);
        int[] buffer = list.Buffer;
        list.SetSize(3, true);
        Assert.AreSame(buffer, list.Buffer);
        Assert.AreEqual(3, list.Count);
        Assert.AreEqual(4, list.Buffer[3], "still in the array");
        Assert.Throws<IndexOutOfRangeException>(delegate { int x = list[3]; });
        Assert.AreEqual(-1, list.IndexOf(4));

        list = ListOf(8, 1, 2, 3, 4, 5);
        list.Resize(2, true);
        Assert.AreEqual(2, list.Count);
        Assert.AreEqual(new[] { 1, 2 }, list.Buffer);
    }

    [Test]
    public void AnEmptyArrayTakesTheSizeAtOnce()
    {
        FixedCountList<int> list = new FixedCountList<int>(0);
        list.SetSize(3);
        Assert.AreEqual(3, list.Buffer.Length);
        Assert.AreEqual(3, list.Count);
        list.SetSize(5);
        Assert.AreEqual(6, list.Buffer.Length, "then it doubles");
        list = new FixedCountList<int>(0);
        list.SetSize(0);
        Assert.AreEqual(0, list.Buffer.Length);
    }

    [Test]
    public void ReadsWritesSearchesAndCopies()
    {
        FixedCountList<int> list = ListOf(8, 5, 6, 7, 8, 9);
        list[1] = 60;
        Assert.AreEqual(60, list[1]);
        Assert.IsTrue(list.Contains(9));
        Assert.IsFalse(list.Contains(6));
        Assert.AreEqual(3, list.IndexOf(8));
        Assert.IsTrue(list.IsReadOnly);
        int[] destination = { -1, -1, -1, -1, -1 };
        list.CopyTo(destination, 2);
        Assert.AreEqual(new[] { -1, -1, 7, 8, 9 }, destination);
        Assert.Throws<IndexOutOfRangeException>(delegate { list[-1] = 0; });
        Assert.Throws<IndexOutOfRangeException>(delegate { list[5] = 0; });
    }

    [Test]
    public void ItsShapeCannotChange()
    {
        FixedCountList<int> list = ListOf(4, 1, 2);
        Assert.Throws<NotSupportedException>(delegate { list.Add(3); });
        Assert.Throws<NotSupportedException>(delegate { list.Clear(); });
        Assert.Throws<NotSupportedException>(delegate { list.Insert(0, 3); });
        Assert.Throws<NotSupportedException>(delegate { list.Remove(1); });
        Assert.Throws<NotSupportedException>(delegate { list.RemoveAt(0); });
        Assert.Throws<NotSupportedException>(delegate { list.GetEnumerator().Reset(); });
    }

    [Test]
    public void EnumerationReadsTheCountAtEveryStep()
    {
        Assert.IsFalse(new FixedCountList<int>(4).GetEnumerator().MoveNext());
        FixedCountList<int> list = ListOf(8, 1, 2);
        List<int> seen = new List<int>();
        IEnumerator<int> steps = list.GetEnumerator();
        while (steps.MoveNext())
        {
            seen.Add(steps.Current);
            if (seen.Count == 1)
                list.SetSize(3, true);
        }
        Assert.AreEqual(new[] { 1, 2, 0 }, seen.ToArray());
        IEnumerator<int> disposed = list.GetEnumerator();
        disposed.Dispose();
        Assert.IsFalse(disposed.MoveNext());
    }
}
}
