using System;
using System.Reflection;
using NUnit.Framework;

namespace VornaEngine.ValueTests
{
[TestFixture]
public class SupportClassTests
{
    class Handle : NativeHandleObject
    {
        public Handle(long pointer)
        {
            typeof(NativeHandleObject)
                .GetField("m_Ptr", BindingFlags.Instance | BindingFlags.NonPublic)
                .SetValue(this, new IntPtr(pointer));
        }
    }

    [Test]
    public void HandlesCompareByTheirNativeRecord()
    {
        Handle a = new Handle(16);
        Handle sameRecord = new Handle(16);
        Handle gone = new Handle(0);
        Assert.IsTrue(a == sameRecord);
        Assert.IsTrue(a.Equals(sameRecord));
        Assert.AreEqual(16, a.GetHashCode());
        Assert.IsFalse(a == new Handle(32));
        Assert.IsTrue(gone == null);
        Assert.IsTrue(null == gone);
        Assert.IsFalse(gone);
        Assert.IsTrue(a);
        Assert.IsFalse(a.Equals("x"));
        Assert.IsFalse(a.Equals(null));
        Assert.IsTrue(gone.Equals(null));
    }

    [Test]
    public void FormatHelperIsTheClassLibrarysCompositeFormatting()
    {
        Assert.AreEqual(string.Format("{0} and {1:F2}", 1.5f, 2.25f),
                        FormatHelper.Format("{0} and {1:F2}", 1.5f, 2.25f));
        Assert.Throws<FormatException>(() => FormatHelper.Format("{1}", 1f));
    }

    [Test]
    public void LayerMaskHoldsTheIntegerItWasMadeFrom()
    {
        LayerMask mask = 1 << 5 | 1;
        Assert.AreEqual(33, mask.value);
        Assert.AreEqual(0, default(LayerMask).value);
    }

    [Test]
    public void ObjectStackStartsEmpty()
    {
        ObjectStack stack = new ObjectStack();
        Assert.AreEqual(0, stack.Count);
        stack.Push("a");
        Assert.AreEqual("a", stack.Pop());
    }

    [Test]
    public void ClocksReadZeroWithoutATimeManager()
    {
        Assert.AreEqual(0f, Time.deltaTime);
        Assert.AreEqual(0f, Time.time);
        Assert.AreEqual(0, Time.frameCount);
        // A zero frame time leaves a damped value where it is.
        float velocity = 2f;
        Assert.AreEqual(3f, Mathf.DampTowards(3f, 10f, ref velocity, 1f));
        Assert.AreEqual(2f, velocity);
    }
}
}
