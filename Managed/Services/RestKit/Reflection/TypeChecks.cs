using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

namespace Tavrix.Reflection
{
public static class TypeChecks
{
    // IList<T>, ICollection<T> or IEnumerable<T> itself.
    public static bool IsGenericCollectionInterface(Type type)
    {
        if (!type.IsInterface || !type.IsGenericType)
            return false;
        Type definition = type.GetGenericTypeDefinition();
        return definition == typeof(IList<>) || definition == typeof(ICollection<>) ||
               definition == typeof(IEnumerable<>);
    }

    public static bool IsDictionaryType(Type type)
    {
        if (typeof(IDictionary).IsAssignableFrom(type))
            return true;
        return type.IsGenericType && type.GetGenericTypeDefinition() == typeof(IDictionary<, >);
    }

    public static bool IsNullableType(Type type)
    {
        return type.IsGenericType && type.GetGenericTypeDefinition() == typeof(Nullable<>);
    }

    // The value as the nullable type's underlying type; null stays null.
    public static object ToNullable(object value, Type nullableType)
    {
        if (value == null)
            return null;
        return Convert.ChangeType(value, Nullable.GetUnderlyingType(nullableType),
                                  CultureInfo.InvariantCulture);
    }
}
}
