using System.Collections.Generic;
using VornaEngine;
using VornaTest;

namespace AssertionBenchScripts
{
// The component the evaluated member path reads.
public class BenchProbe : MonoBehaviour
{
    public Vector3 offset = new Vector3(1, 2, 3);
}

// The peer of the start-up benchmark: a behaviour that does nothing when it wakes.
public class EmptyBehaviour : MonoBehaviour
{
}

// The float check reading through the path reader's cache.
public class CachedFloatCheck : FloatCompareCheck
{
    public override bool UseCachedPath()
    {
        return true;
    }
}

// Called by AssertionBench.cpp.
public static class EvaluationBench
{
    static GameObject s_Holder;
    static FloatCompareCheck s_Uncached;
    static FloatCompareCheck s_Cached;

    static FloatCompareCheck Check(FloatCompareCheck check)
    {
        check.gameObject = s_Holder;
        check.memberPath = "BenchProbe.offset.x";
        check.compareTarget = ComparisonTarget.ConstantValue;
        check.SetConstantValue(1f);
        return check;
    }

    public static void Prepare()
    {
        s_Holder = new GameObject("Probe");
        s_Holder.AddComponent<BenchProbe>();
        s_Uncached = Check(ScriptableObject.CreateInstance<FloatCompareCheck>());
        s_Cached = Check(ScriptableObject.CreateInstance<CachedFloatCheck>());
    }

    // The number of evaluations that held.
    public static int Evaluate(bool cached, int count)
    {
        FloatCompareCheck check = cached ? s_Cached : s_Uncached;
        int held = 0;
        for (int i = 0; i < count; i++)
        {
            if (check.Evaluate())
                held++;
        }
        return held;
    }
}

// Holders made inactive, each with one assertion (its own check object) or one empty behaviour,
// woken together when their parent is activated.
public static class StartupBench
{
    static GameObject s_Root;
    // Check objects are assets of their own: they go with the holders, so runs do not pile up.
    static readonly List<ValueCheck> s_Checks = new List<ValueCheck>();

    public static void Build(int count, bool assertions)
    {
        s_Root = new GameObject("Root");
        s_Root.SetActive(false);
        for (int i = 0; i < count; i++)
        {
            GameObject holder = new GameObject("Holder");
            holder.transform.parent = s_Root.transform;
            if (!assertions)
            {
                holder.AddComponent<EmptyBehaviour>();
                continue;
            }
            AssertionComponent assertion = holder.AddComponent<AssertionComponent>();
            ValueCheck check = ScriptableObject.CreateInstance<FloatCompareCheck>();
            s_Checks.Add(check);
            assertion.CheckObject = check;
        }
    }

    public static void Wake()
    {
        s_Root.SetActive(true);
    }

    public static void Clear()
    {
        Object.DestroyImmediate(s_Root);
        foreach (ValueCheck check in s_Checks)
            Object.DestroyImmediate(check);
        s_Checks.Clear();
    }
}
}
