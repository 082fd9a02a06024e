using System;
using Object = VornaEngine.Object;
using System.Globalization;
using System.Reflection;
using VornaEngine;

namespace VornaTest
{
// What an assertion component verifies: the value at the end of a member path on a game object,
// read by reflection at each evaluation and judged by Compare. Stored with the scene as an
// object of its own; the owning assertion component sets gameObject.
public abstract class ValueCheck : ScriptableObject
{
    const string FailedOn = " failed on ";
    const string ValueOpener = "; value: ";
    const string NullText = "null";
    const string NumberFormat = "0.0#####";

    public GameObject gameObject;
    public object lastValue;
    // Built at the first evaluation and kept: a later change of memberPath does not reach it.
    MemberPathReader pathReader;
    public string memberPath;

    protected ValueCheck()
    {
        memberPath = "";
    }

    // Reads the value (lastValue) and judges it. A malformed path or a member that does not
    // exist raises BadMemberPathError to the caller.
    public bool Evaluate()
    {
        if (pathReader == null)
            pathReader = new MemberPathReader(gameObject, memberPath);
        lastValue = pathReader.GetValue(UseCachedPath());
        return Compare(lastValue);
    }

    public virtual string GetFailureMessage()
    {
        return GetType().Name + FailedOn + TextOf(gameObject) + AssertionTexts.PathOpener + memberPath +
               ValueOpener + TextOf(lastValue);
    }

    // Logged, not thrown: the game goes on.
    public virtual void Fail(AssertionComponent component)
    {
        Debug.LogException(new FailedAssertionError(component), component);
    }

    // The check's own serializable settings, each value followed by the separator.
    public virtual string GetSettingsText()
    {
        string text = "";
        FieldInfo[] fields =
            GetType().GetFields(BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly);
        foreach (FieldInfo field in fields)
        {
            if (!field.FieldType.IsSerializable)
                continue;
            object value = field.GetValue(this);
            if (value is double)
                value = ((double)value).ToString(NumberFormat, CultureInfo.InvariantCulture);
            else if (value is float)
                value = ((float)value).ToString(NumberFormat, CultureInfo.InvariantCulture);
            text += TextOf(value) + AssertionTexts.ValueSeparator;
        }
        return text;
    }

    public virtual Type GetValueType()
    {
        return typeof(object);
    }

    // Whether evaluations read through the path reader's cache.
    public virtual bool UseCachedPath()
    {
        return false;
    }

    public abstract bool Compare(object value);

    public virtual string[] GetHiddenFieldNames()
    {
        return new string[0];
    }

    public virtual int GetMemberDepth()
    {
        return 2;
    }

    public virtual bool GetToolOption()
    {
        return false;
    }

    public static FieldInfo[] GetFields(Type type)
    {
        return type.GetFields(BindingFlags.Public | BindingFlags.Instance);
    }

    // A new check of this class with every public field copied, references to the old owner
    // turned into references to the new one.
    public ValueCheck CreateCopy(GameObject oldOwner, GameObject newOwner)
    {
        ValueCheck copy = (ValueCheck)CreateInstance(GetType());
        foreach (FieldInfo field in GetFields(GetType()))
        {
            object value = field.GetValue(this);
            GameObject reference = value as GameObject;
            if (reference != null && reference == oldOwner)
                value = newOwner;
            field.SetValue(copy, value);
        }
        return copy;
    }

    internal static string TextOf(object value)
    {
        if (value == null)
            return NullText;
        Object engineObject = value as Object;
        if (ReferenceEquals(engineObject, null) || engineObject)
            return value.ToString();
        return NullText;
    }
}
}
