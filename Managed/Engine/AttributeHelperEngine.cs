using System;
using System.Collections.Generic;

namespace VornaEngine
{
// What the engine asks of a script class's attributes.
public class AttributeHelperEngine
{
    // The class nearest MonoBehaviour, down to the script class, that allows only one instance.
    public static Type GetParentTypeDisallowingMultipleInclusion(Type type)
    {
        // Walking up, the last match is the one nearest MonoBehaviour.
        Type found = null;
        while (type != null && type != typeof(MonoBehaviour))
        {
            if (type.GetCustomAttributes(typeof(SingleInstanceComponent), false).Length != 0)
                found = type;
            type = type.BaseType;
        }
        return found;
    }

    // A script class directly below MonoBehaviour with one attribute answers its three fields as
    // they are (nulls included); the caller skips nulls.
    public static Type[] GetRequiredComponents(Type klass)
    {
        List<Type> result = null;
        while (klass != null && klass != typeof(MonoBehaviour))
        {
            object[] attributes = klass.GetCustomAttributes(typeof(RequireComponentTypes), false);
            foreach (RequireComponentTypes attribute in attributes)
            {
                if (result == null && attributes.Length == 1 && klass.BaseType == typeof(MonoBehaviour))
                    return new Type[] { attribute.m_Type0, attribute.m_Type1, attribute.m_Type2 };
                if (result == null)
                    result = new List<Type>();
                if (attribute.m_Type0 != null)
                    result.Add(attribute.m_Type0);
                if (attribute.m_Type1 != null)
                    result.Add(attribute.m_Type1);
                if (attribute.m_Type2 != null)
                    result.Add(attribute.m_Type2);
            }
            klass = klass.BaseType;
        }
        return result == null ? null : result.ToArray();
    }

    public static bool CheckIsEditorScript(Type klass)
    {
        while (klass != null && klass != typeof(MonoBehaviour))
        {
            if (klass.GetCustomAttributes(typeof(EditorScriptMarker), false).Length != 0)
                return true;
            klass = klass.BaseType;
        }
        return false;
    }
}
}
