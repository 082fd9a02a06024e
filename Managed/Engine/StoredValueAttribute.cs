using System;

namespace VornaEngine
{
// Carries one value; equal to another of exactly this class holding an equal value.
public class StoredValueAttribute : Attribute
{
    readonly object m_Value;

    public StoredValueAttribute(object value)
    {
        m_Value = value;
    }

    public object Value
    {
        get {
            return m_Value;
        }
    }

    public override bool Equals(object obj)
    {
        StoredValueAttribute other = obj as StoredValueAttribute;
        if (other == null || other.GetType() != GetType())
            return false;
        if (m_Value == null)
            return other.m_Value == null;
        return m_Value.Equals(other.m_Value);
    }

    public override int GetHashCode()
    {
        return m_Value == null ? System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(this)
                               : m_Value.GetHashCode();
    }
}
}
