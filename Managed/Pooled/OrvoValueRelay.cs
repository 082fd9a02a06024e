using System;
using System.Collections.Generic;
using System.Reflection;
using VornaEngine;

namespace Orvo
{
// Copies one reference into a list of framework objects of one subclass: into the first field
// that the subclass adds to OrvoGameObject (the impostor's lookTarget, the scatter field's
// prefabA). The scene decides which messages drive SetValue and Propagate.
public class OrvoValueRelay : OrvoGameObject
{
    public OrvoGameObject[] targets;
    public VornaEngine.Object value;

    static readonly Dictionary<Type, FieldInfo> s_ReceivingFields = new Dictionary<Type, FieldInfo>();

    public virtual void SetValue(VornaEngine.Object v)
    {
        value = v;
    }

    // Targets that are missing, or whose receiving field cannot hold the value, are left out.
    public virtual void Propagate()
    {
        if (targets == null)
            return;
        for (int i = 0; i < targets.Length; ++i)
        {
            OrvoGameObject t = targets[i];
            if (ReferenceEquals(t, null))
                continue;
            FieldInfo field = ReceivingField(t.GetType());
            if (field == null)
                continue;
            if (ReferenceEquals(value, null))
                field.SetValue(t, null);
            else if (field.FieldType.IsInstanceOfType(value))
                field.SetValue(t, value);
        }
    }

    // The first instance field, in declaration order, of the class right below OrvoGameObject.
    public static FieldInfo ReceivingField(Type type)
    {
        FieldInfo found;
        if (s_ReceivingFields.TryGetValue(type, out found))
            return found;
        Type first = type;
        while (first != null && first.BaseType != typeof(OrvoGameObject))
            first = first.BaseType;
        if (first != null)
        {
            FieldInfo[] fields = first.GetFields(BindingFlags.Instance | BindingFlags.Public |
                                                 BindingFlags.NonPublic | BindingFlags.DeclaredOnly);
            for (int i = 0; i < fields.Length; ++i)
                if (found == null || fields[i].MetadataToken < found.MetadataToken)
                    found = fields[i];
        }
        s_ReceivingFields[type] = found;
        return found;
    }
}
}
