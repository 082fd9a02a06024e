using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using Tavrix.Reflection;

namespace Tavrix
{
// Writes an object as the dictionary of its public instance properties and fields (properties
// first), and fills new instances of a requested type from decoded values, member by member.
// Dates are ISO 8601 texts in universal time, GUIDs and URIs their texts, enumerations numbers.
// Only public members are read or written: decoded values come from outside, and an encoded
// object may be logged.
public class ReflectionSerializerStrategy : ISerializerStrategy
{
    // The first is written; all three are read.
    static readonly string[] DateTimeFormats = { "yyyy-MM-dd'T'HH:mm:ss.FFFFFFF'Z'",
                                                 "yyyy-MM-dd'T'HH:mm:ss'Z'", "yyyy-MM-dd'T'HH:mm:ssK" };
    static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);

    readonly CacheResolver cacheResolver;

    public ReflectionSerializerStrategy()
    {
        cacheResolver = new CacheResolver(FillMemberMap);
    }

    public virtual bool TryConvertForWriting(object value, out object replacement)
    {
        return TryConvertSpecialKinds(value, out replacement) ||
               TryConvertToMemberDictionary(value, out replacement);
    }

    public virtual object ConvertDecodedValue(object value, Type type)
    {
        // Any value is an object: a nested list or dictionary is kept, not dropped.
        if (type == typeof(object))
            return value;
        string text = value as string;
        if (text != null)
        {
            if (text.Length > 0 && (type == typeof(DateTime) || type == typeof(DateTime?)))
                return DateTime.ParseExact(text, DateTimeFormats, CultureInfo.InvariantCulture,
                                           DateTimeStyles.AssumeUniversal | DateTimeStyles.AdjustToUniversal);
            return ToNullableTarget(text, type);
        }
        if (value == null || value is bool)
            return ToNullableTarget(value, type);
        if ((value is long && type == typeof(long)) || (value is double && type == typeof(double)))
            return value;
        if (value is long || value is double)
            return ToNullableTarget(ConvertNumber(value, type), type);

        IDictionary<string, object> table = value as IDictionary<string, object>;
        if (table != null)
            return ConvertDictionary(table, type);
        IList<object> list = value as IList<object>;
        if (list != null)
            return ConvertList(list, type);
        return null;
    }

    protected virtual bool TryConvertToMemberDictionary(object value, out object replacement)
    {
        replacement = null;
        Type type = value.GetType();
        if (type.FullName == null)
            return false;
        JsonDictionary members = new JsonDictionary();
        SafeDictionary<string, CacheResolver.MemberMap> map = cacheResolver.GetMemberMap(type);
        if (map != null)
        {
            foreach (KeyValuePair<string, CacheResolver.MemberMap> entry in map)
                if (entry.Value.Getter != null)
                    members[entry.Key] = entry.Value.Getter(value);
        }
        replacement = members;
        return true;
    }

    protected virtual bool TryConvertSpecialKinds(object value, out object replacement)
    {
        replacement = null;
        if (value is DateTime)
            replacement = ((DateTime)value)
                              .ToUniversalTime()
                              .ToString(DateTimeFormats[0], CultureInfo.InvariantCulture);
        else if (value is Guid)
            replacement = ((Guid)value).ToString("D");
        else if (value is Uri)
            replacement = value.ToString();
        else if (value is Enum)
            replacement = EnumToNumber((Enum)value);
        return replacement != null;
    }

    protected virtual object EnumToNumber(Enum value)
    {
        return Convert.ToDouble(value, CultureInfo.InvariantCulture);
    }

    // Public instance properties (indexers aside) under their names, then public instance fields.
    protected virtual void FillMemberMap(Type type, SafeDictionary<string, CacheResolver.MemberMap> memberMap)
    {
        const BindingFlags members = BindingFlags.Instance | BindingFlags.Public;
        foreach (PropertyInfo property in type.GetProperties(members))
            if (property.GetIndexParameters().Length == 0)
                memberMap.Add(property.Name, new CacheResolver.MemberMap(property));
        foreach (FieldInfo field in type.GetFields(members))
            memberMap.Add(field.Name, new CacheResolver.MemberMap(field));
    }

    static object ConvertNumber(object value, Type type)
    {
        if (value is long && type == typeof(DateTime))
            return Epoch.AddSeconds((long)value);
        Type target = TypeChecks.IsNullableType(type) ? Nullable.GetUnderlyingType(type) : type;
        if (target.IsEnum)
            return Enum.ToObject(
                target, value is long ? (long)value : Convert.ToInt64(value, CultureInfo.InvariantCulture));
        if (typeof(IConvertible).IsAssignableFrom(type))
            return Convert.ChangeType(value, type, CultureInfo.InvariantCulture);
        return value;
    }

    static object ToNullableTarget(object value, Type type)
    {
        return TypeChecks.IsNullableType(type) ? TypeChecks.ToNullable(value, type) : value;
    }

    object ConvertDictionary(IDictionary<string, object> table, Type type)
    {
        if (TypeChecks.IsDictionaryType(type))
        {
            Type keyType = typeof(string);
            Type valueType = typeof(object);
            if (type.IsGenericType)
            {
                Type[] arguments = type.GetGenericArguments();
                keyType = arguments[0];
                valueType = arguments[1];
            }
            IDictionary converted = (IDictionary)CacheResolver.CreateInstance(
                typeof(Dictionary<, >).MakeGenericType(keyType, valueType));
            foreach (KeyValuePair<string, object> entry in table)
                converted.Add(entry.Key, ConvertDecodedValue(entry.Value, valueType));
            return converted;
        }
        object instance = CacheResolver.CreateInstance(type);
        SafeDictionary<string, CacheResolver.MemberMap> map = cacheResolver.GetMemberMap(type);
        if (map == null)
            return table;
        foreach (KeyValuePair<string, CacheResolver.MemberMap> entry in map)
        {
            object member;
            if (entry.Value.Setter != null && table.TryGetValue(entry.Key, out member))
                entry.Value.Setter(instance, ConvertDecodedValue(member, entry.Value.Type));
        }
        return instance;
    }

    object ConvertList(IList<object> list, Type type)
    {
        if (type.IsArray)
        {
            Type elementType = type.GetElementType();
            Array array = Array.CreateInstance(elementType, list.Count);
            for (int i = 0; i < list.Count; i++)
                array.SetValue(ConvertDecodedValue(list[i], elementType), i);
            return array;
        }
        if (TypeChecks.IsGenericCollectionInterface(type) || typeof(IList).IsAssignableFrom(type))
        {
            Type[] arguments = type.GetGenericArguments();
            Type elementType = arguments.Length > 0 ? arguments[0] : typeof(object);
            IList converted =
                (IList)CacheResolver.CreateInstance(typeof(List<>).MakeGenericType(elementType));
            foreach (object element in list)
                converted.Add(ConvertDecodedValue(element, elementType));
            return converted;
        }
        return null;
    }
}
}
