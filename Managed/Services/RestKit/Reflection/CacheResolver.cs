using System;
using System.Reflection;

namespace Tavrix.Reflection
{
// Member maps per type (built on first use by the builder given, then kept) and the process-wide
// cache of parameterless constructors. Any thread; see SafeDictionary.
public class CacheResolver
{
    static readonly SafeDictionary<Type, ConstructorFunc> ConstructorCache =
        new SafeDictionary<Type, ConstructorFunc>();

    readonly MemberMapBuilder memberMapBuilder;
    readonly SafeDictionary<Type, SafeDictionary<string, MemberMap>> memberMapCache =
        new SafeDictionary<Type, SafeDictionary<string, MemberMap>>();

    public CacheResolver(MemberMapBuilder memberMapBuilder)
    {
        this.memberMapBuilder = memberMapBuilder;
    }

    // Null for no type and for the root object type.
    public SafeDictionary<string, MemberMap> GetMemberMap(Type type)
    {
        if (type == null || type == typeof(object))
            return null;
        SafeDictionary<string, MemberMap> map;
        if (memberMapCache.TryGetValue(type, out map))
            return map;
        map = new SafeDictionary<string, MemberMap>();
        memberMapBuilder(type, map);
        memberMapCache.Add(type, map);
        // Two threads may have built it; both use the one kept.
        memberMapCache.TryGetValue(type, out map);
        return map;
    }

    // A new instance through the type's parameterless constructor (public or not); a value type
    // needs none. A type without one raises MissingMethodException.
    public static object CreateInstance(Type type)
    {
        ConstructorFunc create;
        if (!ConstructorCache.TryGetValue(type, out create))
        {
            create = CreateConstructor(type);
            ConstructorCache.Add(type, create);
        }
        return create();
    }

    static ConstructorFunc CreateConstructor(Type type)
    {
        if (type.IsValueType)
            return () => Activator.CreateInstance(type);
        ConstructorInfo constructor =
            type.GetConstructor(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic, null,
                                Type.EmptyTypes, null);
        if (constructor == null || type.IsAbstract)
            throw new MissingMethodException(type.FullName + " has no constructor without parameters.");
        return () => constructor.Invoke(null);
    }

    // Public accessors only: a member map never reads or writes what a type keeps to itself.
    public static GetterFunc CreateGetter(PropertyInfo property)
    {
        MethodInfo get = property.GetGetMethod();
        if (get == null)
            return null;
        return source => get.Invoke(source, null);
    }

    public static GetterFunc CreateGetter(FieldInfo field)
    {
        return source => field.GetValue(source);
    }

    public static SetterFunc CreateSetter(PropertyInfo property)
    {
        MethodInfo set = property.GetSetMethod();
        if (set == null)
            return null;
        return (target, value) => set.Invoke(target, new[] { value });
    }

    // None for a read-only or constant field.
    public static SetterFunc CreateSetter(FieldInfo field)
    {
        if (field.IsInitOnly || field.IsLiteral)
            return null;
        return (target, value) => field.SetValue(target, value);
    }

    // One property or field of a member map.
    public sealed class MemberMap
    {
        public readonly MemberInfo Member;
        public readonly Type Type;
        public readonly GetterFunc Getter;
        public readonly SetterFunc Setter;

        public MemberMap(PropertyInfo property)
        {
            Member = property;
            Type = property.PropertyType;
            Getter = CreateGetter(property);
            Setter = CreateSetter(property);
        }

        public MemberMap(FieldInfo field)
        {
            Member = field;
            Type = field.FieldType;
            Getter = CreateGetter(field);
            Setter = CreateSetter(field);
        }
    }
}
}
