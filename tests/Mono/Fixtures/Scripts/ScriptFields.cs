using System;
using System.Collections.Generic;
using VornaEngine;
using Object = VornaEngine.Object;

// Script classes whose fields the field serializer writes, reads, remaps and describes.
namespace ScriptFields
{
public enum ByteMood : byte
{
    Calm = 1,
    Angry = 7,
}

public enum Size
{
    Small = 3,
    Large = 40000,
}

public enum WideKind : long
{
    One = 1,
}

[Serializable]
public struct Span
{
    public float from;
    public float to;
}

[Serializable]
public class Label
{
    public string text = "label";
    public int weight = 2;
    public Object target;
}

// Not [Serializable]: never nested.
public class Plain
{
    public int value = 5;
}

// Every kind of field, each with a value of its own.
public class AllKinds : MonoBehaviour
{
    public bool flag = true;
    public int count = 7;
    public byte small = 200;
    public float ratio = 0.5f;
    public double precise = 1.25;
    public string title = "h\u00e9llo";
    public string missing;
    public ByteMood mood = ByteMood.Angry;
    public Size size = Size.Large;
    public Vector2 v2 = new Vector2(1, 2);
    public Vector3 v3 = new Vector3(3, 4, 5);
    public Vector4 v4 = new Vector4(6, 7, 8, 9);
    public Rect rect = new Rect(10, 11, 12, 13);
    public Quaternion rotation = new Quaternion(0.5f, 0.5f, 0.5f, 0.5f);
    public Matrix4x4 matrix = Numbered();
    public Bounds bounds = new Bounds(new Vector3(1, 2, 3), new Vector3(8, 10, 12));
    public Color color = new Color(0.25f, 0.5f, 0.75f, 1f);
    public Color32 color32 = new Color32(1, 2, 3, 4);
    public LayerMask layers = 1 << 8;
    public AnimationCurve curve = AnimationCurve.Linear(0, 0, 2, 4);
    public Gradient gradient = RedToBlue();
    public Object reference;
    public Span span = new Span { from = 1, to = 2 };
    public Label label = new Label();
    public int[] numbers = { 1, 2, 3 };
    public bool[] switches = { true, false, true };
    public float[] floats = {};
    public Vector3[] points = { new Vector3(1, 1, 1), new Vector3(2, 2, 2) };
    public Matrix4x4[] matrices = { Numbered() };
    public string[] names = { "a", null, "ccc" };
    public ByteMood[] moods = { ByteMood.Calm };
    public List<int> list = new List<int> { 5, 6 };
    public List<string> stringList = new List<string> { "x" };
    public Label[] labels = { new Label(), null };
    public Span[] spans = { new Span { from = 3, to = 4 } };
    public AnimationCurve[] curves = { AnimationCurve.EaseInOut(0, 1, 1, 0) };
    public Object[] references = { null };
    [SerializeField]
    int hidden = 11;

    // Never serialized.
    public long wide = 9;
    public short shortValue = 1;
    public char letter = 'c';
    public uint unsignedValue = 2;
    public long[] wideArray = { 1 };
    public WideKind wideEnum = WideKind.One;
    public Plain plain = new Plain();
    public List<List<int>> nestedLists;
    public int[][] jagged;
    public static int shared = 3;
    public readonly int fixedValue = 4;
    [NonSerialized]
    public int notSerialized = 5;
    int privateValue = 12;
    public Action action;
    public event Action Changed;

    public int Hidden
    {
        get {
            return hidden + privateValue;
        }
    }

    public void RaiseChanged()
    {
        if (Changed != null)
            Changed();
    }

    static Matrix4x4 Numbered()
    {
        Matrix4x4 m = new Matrix4x4();
        for (int i = 0; i < 16; ++i)
            m[i] = i + 1;
        return m;
    }

    static Gradient RedToBlue()
    {
        Gradient g = new Gradient();
        g.SetKeys(new[] { new GradientColorKey(new Color(1, 0, 0, 1), 0f),
                          new GradientColorKey(new Color(0, 0, 1, 1), 1f) },
                  new[] { new GradientAlphaKey(1f, 0f), new GradientAlphaKey(0.5f, 1f) });
        return g;
    }
}

public class BoolThenInt : MonoBehaviour
{
    public bool first = true;
    public int second = 0x01020304;
}

public class Bools : MonoBehaviour
{
    public bool[] three = { true, false, true };
    public bool[] none = {};
}

public class OneMatrix : MonoBehaviour
{
    public Matrix4x4 matrix;
}

public class Strings : MonoBehaviour
{
    public string text;
    public string[] texts;
}

// Base-class fields come first.
public class BaseFields : MonoBehaviour
{
    public int baseValue = 1;
}

public class DerivedFields : BaseFields
{
    public int derivedValue = 2;
}

[SerializePrivateVariables]
public class PrivateFields : MonoBehaviour
{
#pragma warning disable 414
    int first = 1;
    public int second = 2;
    static int third = 3;
#pragma warning restore 414
}

[Serializable]
public class Chain
{
    public int value = 1;
    public Chain next;
}

public class SelfReferences : MonoBehaviour
{
    public Chain chain = new Chain();
    public SelfReferences other;
}

[Serializable]
public class Level8
{
    public int value = 8;
    public Label tooDeep = new Label();
    public int[] tooDeepArray = { 1 };
    public Span stillHere;
}
[Serializable]
public class Level7
{
    public Level8 next = new Level8();
}
[Serializable]
public class Level6
{
    public Level7 next = new Level7();
}
[Serializable]
public class Level5
{
    public Level6 next = new Level6();
}
[Serializable]
public class Level4
{
    public Level5 next = new Level5();
}
[Serializable]
public class Level3
{
    public Level4 next = new Level4();
}
[Serializable]
public class Level2
{
    public Level3 next = new Level3();
}
[Serializable]
public class Level1
{
    public Level2 next = new Level2();
}

public class DeepNesting : MonoBehaviour
{
    public Level1 next = new Level1();
}

[Serializable]
public struct CountingValue : ISerializationCallbackReceiver
{
    public int calls;
    public void OnBeforeSerialize()
    {
        ++calls;
    }
    public void OnAfterDeserialize()
    {
        ++calls;
    }
}

public class Callbacks : MonoBehaviour, ISerializationCallbackReceiver
{
    public static readonly List<string> Log = new List<string>();
    public Object reference;
    public CountingValue value;
    public void OnBeforeSerialize()
    {
        Log.Add("before");
    }
    public void OnAfterDeserialize()
    {
        Log.Add("after");
    }
}

public class References : MonoBehaviour
{
    public Object single;
    public Transform typed;
    public Object[] many;
    public List<Object> list;
    public Label nested = new Label();
    public Label[] nestedArray = { null };
    public int notAReference = 3;
}

public class
    ATargetWhoseClassNameIsLongerThanTheHundredAndTwentyCharactersAFixedTypeNameBufferOfOneHundredAndTwentyEightBytesWouldHoldInItsPPtrName
    : MonoBehaviour
{
}

public class LongReferenceName : MonoBehaviour
{
    public ATargetWhoseClassNameIsLongerThanTheHundredAndTwentyCharactersAFixedTypeNameBufferOfOneHundredAndTwentyEightBytesWouldHoldInItsPPtrName
        target;
}

public class Wrappers : MonoBehaviour
{
    public AnimationCurve curve;
    public Gradient gradient;
    public AnimationCurve[] curves;
    public List<Gradient> gradients;
}

public class Lists : MonoBehaviour
{
    public List<int> numbers;
    public List<Vector3> points = new List<Vector3>();
}

public class FloatBlock : MonoBehaviour
{
    public float[] values;
    public Vector3[] points;
}

// Twenty fields of the common kinds.
public class TwentyFields : MonoBehaviour
{
    public int a1 = 1;
    public int a2 = 2;
    public float b1 = 1;
    public float b2 = 2;
    public bool c1 = true;
    public bool c2;
    public Vector3 d1 = new Vector3(1, 2, 3);
    public Vector3 d2 = new Vector3(4, 5, 6);
    public Quaternion e1 = Quaternion.Identity;
    public Color f1 = new Color(1, 0, 0, 1);
    public string g1 = "name";
    public string g2 = "another";
    public int[] h1 = { 1, 2, 3, 4 };
    public float[] h2 = { 1, 2 };
    public Vector2 i1 = new Vector2(1, 1);
    public Rect j1 = new Rect(0, 0, 1, 1);
    public Size k1 = Size.Small;
    public double l1 = 2;
    public Span m1 = new Span { from = 1, to = 2 };
    public LayerMask n1 = 5;
}

// The GUI's record wrappers: serialized in the form of their native records while a GUI is there.
public class GUIRecords : MonoBehaviour
{
    public GUIStyle style = new GUIStyle();
    public RectOffset offset;
    public GUIStyle[] styles;
    public GUISkin skin;
    public int after = 5;
}
}
