using System;
using VornaEngine;

namespace VornaTest
{
// A check that compares the observed value with a second one: read from another game object's
// member path, a constant, or null.
public abstract class ComparisonCheck : ValueCheck
{
    const string FailedOn = " failed: ";
    const string TargetCloser = ".";
    const string OtherValueOpener = " Other value: ";
    const string ObservedValueOpener = ", observed value: ";

    public GameObject otherGameObject;
    public object otherValue;
    public string otherMemberPath;
    // Built at the first read from otherGameObject and kept for the check's life.
    MemberPathReader otherPathReader;
    object constantHolder;
    public ComparisonTarget compareTarget;

    protected ComparisonCheck()
    {
        otherMemberPath = "";
    }

    public override bool Compare(object value)
    {
        object other = null;
        switch (compareTarget)
        {
        case ComparisonTarget.ConstantValue:
            other = GetConstantValue();
            break;
        case ComparisonTarget.NullValue:
            break;
        default:
            if (otherGameObject == null)
                break;
            if (otherPathReader == null)
                otherPathReader = new MemberPathReader(otherGameObject, otherMemberPath);
            other = otherPathReader.GetValue(UseCachedPath());
            break;
        }
        otherValue = other;
        return CompareValues(value, otherValue);
    }

    public override string GetFailureMessage()
    {
        string text = GetType().Name + FailedOn + NameOf(gameObject) + AssertionTexts.MemberSeparator +
                      memberPath + AssertionTexts.ValueSeparator + compareTarget;
        switch (compareTarget)
        {
        case ComparisonTarget.OtherObject:
            text += AssertionTexts.NameOpener + TextOf(otherGameObject) + AssertionTexts.PathOpener +
                    otherMemberPath + TargetCloser;
            break;
        case ComparisonTarget.ConstantValue:
            text += AssertionTexts.ValueSeparator + TextOf(GetConstantValue()) + TargetCloser;
            break;
        default:
            text += TargetCloser;
            break;
        }
        return text + OtherValueOpener + TextOf(otherValue) + ObservedValueOpener + TextOf(lastValue);
    }

    static string NameOf(GameObject gameObject)
    {
        return gameObject != null ? gameObject.name : TextOf(null);
    }

    public virtual Type[] GetOtherValueTypes()
    {
        throw new NotImplementedException();
    }

    public virtual void SetConstantValue(object value)
    {
        constantHolder = value;
    }

    public virtual object GetConstantValue()
    {
        return constantHolder;
    }

    public virtual bool GetOtherToolOption()
    {
        return false;
    }

    public abstract bool CompareValues(object a, object b);
}
}
