using System;
using System.Collections.Generic;
using System.Reflection;
using System.Text.RegularExpressions;
using VornaEngine;

namespace VornaTest
{
// Reads the value at the end of a dotted member path on a game object by reflection: an optional
// component type name first, then public fields and property getters. A path that names no
// component of the game object is read on the game object itself. Main thread only.
public class MemberPathReader
{
    const string ForbiddenSequence = "..";
    // Anything but letters, digits, '_' and the separator.
    static readonly Regex ForbiddenContent = new Regex(@"[^\w.]");

    const BindingFlags MemberLookup = BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static;

    // The last reference-type object met on the chain at the last full resolution, and the
    // members that follow it; a cached read starts there.
    object cachedObject;
    MemberInfo[] cachedMembers;
    GameObject gameObject;
    string path;

    // Raises BadMemberPathError for a malformed path; the empty path reads the game object.
    public MemberPathReader(GameObject gameObject, string path)
    {
        string trimmed = (path ?? "").Trim();
        ValidatePath(trimmed);
        this.gameObject = gameObject;
        this.path = trimmed;
    }

    public static bool TryGetMemberType(GameObject gameObject, string path, out Type type)
    {
        try
        {
            type = new MemberPathReader(gameObject, path).GetMemberType();
            return true;
        }
        catch (Exception error) when (IsPathError(error))
        {
            type = null;
            return false;
        }
    }

    public static bool TryGetValue(GameObject gameObject, string path, out object value)
    {
        try
        {
            value = new MemberPathReader(gameObject, path).GetValue(false);
            return true;
        }
        catch (Exception error) when (IsPathError(error))
        {
            value = null;
            return false;
        }
    }

    // A getter that throws reaches the caller wrapped; the Try forms treat it as unreadable too.
    static bool IsPathError(Exception error)
    {
        return error is BadMemberPathError || error is TargetInvocationException ||
               error is AmbiguousMatchException;
    }

    // The value at the end of the path, or null when an object on the way is null. With useCache,
    // a path resolved before is read again from the last reference-type object it met.
    public object GetValue(bool useCache)
    {
        if (useCache && cachedObject != null)
        {
            object value = cachedObject;
            for (int i = 0; i < cachedMembers.Length; i++)
                value = GetValueFromMember(value, cachedMembers[i]);
            return value;
        }
        object current = GetBaseObject();
        MemberInfo[] chain = GetMembers();
        cachedObject = current;
        List<MemberInfo> sinceReference = new List<MemberInfo>();
        for (int i = 0; i < chain.Length; i++)
        {
            current = GetValueFromMember(current, chain[i]);
            sinceReference.Add(chain[i]);
            if (current == null)
                return null;
            if (!IsValueType(current.GetType()))
            {
                sinceReference.Clear();
                cachedObject = current;
            }
        }
        cachedMembers = sinceReference.ToArray();
        return current;
    }

    public Type GetMemberType()
    {
        MemberInfo[] chain = GetMembers();
        if (chain.Length == 0)
            return GetBaseObject().GetType();
        MemberInfo last = chain[chain.Length - 1];
        FieldInfo field = last as FieldInfo;
        if (field != null)
            return field.FieldType;
        MethodInfo getter = last as MethodInfo;
        return getter != null ? getter.ReturnType : null;
    }

    // The component named by the path's first part, or the game object.
    public object GetBaseObject()
    {
        if (string.IsNullOrEmpty(path))
            return gameObject;
        string first = path.Split('.')[0];
        Component component = gameObject.GetComponent(first);
        if (component != null)
            return component;
        return gameObject;
    }

    public MemberInfo[] GetMembers()
    {
        List<MemberInfo> chain = new List<MemberInfo>();
        if (path == "")
            return chain.ToArray();
        Queue<string> parts = new Queue<string>(path.Split('.'));
        Type type = GetBaseObject().GetType();
        if (type != typeof(GameObject))
            parts.Dequeue();
        while (parts.Count > 0)
        {
            string part = parts.Dequeue();
            FieldInfo field = GetField(type, part);
            if (field != null)
            {
                chain.Add(field);
                type = field.FieldType;
                continue;
            }
            PropertyInfo property = GetProperty(type, part);
            MethodInfo getter = property != null ? GetGetter(property) : null;
            if (getter == null)
                throw new BadMemberPathError(part);
            chain.Add(getter);
            type = property.PropertyType;
        }
        return chain.ToArray();
    }

    public static object GetValueFromMember(object obj, MemberInfo member)
    {
        FieldInfo field = member as FieldInfo;
        if (field != null)
            return field.GetValue(obj);
        MethodInfo getter = member as MethodInfo;
        if (getter != null)
            return getter.Invoke(obj, null);
        throw new BadMemberPathError(member != null ? member.Name : "null");
    }

    public static Type GetTypeOfMember(MemberInfo member)
    {
        FieldInfo field = member as FieldInfo;
        if (field != null)
            return field.FieldType;
        MethodInfo getter = member as MethodInfo;
        if (getter != null)
            return getter.ReturnType;
        throw new BadMemberPathError(member != null ? member.Name : "null");
    }

    public static void ValidatePath(string path)
    {
        if (path.StartsWith(AssertionTexts.MemberSeparator, StringComparison.Ordinal) ||
            path.EndsWith(AssertionTexts.MemberSeparator, StringComparison.Ordinal) ||
            path.IndexOf(ForbiddenSequence, StringComparison.Ordinal) >= 0 || ForbiddenContent.IsMatch(path))
            throw new BadMemberPathError(path);
    }

    public static bool IsValueType(Type type)
    {
        return type.IsValueType;
    }

    public static FieldInfo GetField(Type type, string name)
    {
        return type.GetField(name, MemberLookup);
    }

    public static PropertyInfo GetProperty(Type type, string name)
    {
        return type.GetProperty(name, MemberLookup);
    }

    public static MethodInfo GetGetter(PropertyInfo property)
    {
        return property.GetGetMethod();
    }
}
}
