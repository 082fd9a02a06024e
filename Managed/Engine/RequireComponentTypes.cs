using System;

namespace VornaEngine
{
// Names up to three component types a script needs on its game object.
[AttributeUsage(AttributeTargets.Class, AllowMultiple = true)]
public sealed class RequireComponentTypes : Attribute
{
    public Type m_Type0;
    public Type m_Type1;
    public Type m_Type2;

    public RequireComponentTypes(Type requiredComponent)
    {
        m_Type0 = requiredComponent;
    }

    public RequireComponentTypes(Type requiredComponent, Type requiredComponent2)
    {
        m_Type0 = requiredComponent;
        m_Type1 = requiredComponent2;
    }

    public RequireComponentTypes(Type requiredComponent, Type requiredComponent2, Type requiredComponent3)
    {
        m_Type0 = requiredComponent;
        m_Type1 = requiredComponent2;
        m_Type2 = requiredComponent3;
    }
}
}
