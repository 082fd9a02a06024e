using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;

// The game's script classes as the built assemblies hold them, read by reflection (nothing of
// theirs runs): which assembly and namespace a class lives in, what type a serialized field has,
// and which public operations the game controller offers its buttons.
public sealed class ScriptTypes
{
    readonly List<Assembly> m_Assemblies = new List<Assembly>();
    readonly Assembly m_Engine;
    readonly string m_Folder;

    public ScriptTypes(string managedFolder)
    {
        m_Folder = managedFolder;
        AppDomain.CurrentDomain.AssemblyResolve += Resolve;
        m_Engine = Load("VornaEngine.dll");
        foreach (string name in new[] { "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll" })
            m_Assemblies.Add(Load(name));
    }

    Assembly Load(string file)
    {
        string path = Path.Combine(m_Folder, file);
        if (!File.Exists(path))
            throw new FormatException("--managed " + m_Folder + ": the folder has no " + file);
        try
        {
            return Assembly.LoadFrom(path);
        }
        catch (Exception failure) when (failure is BadImageFormatException || failure is FileLoadException)
        {
            throw new FormatException("--managed " + m_Folder + ": " + file +
                                      " is not an assembly the tool reads");
        }
    }

    Assembly Resolve(object sender, ResolveEventArgs request)
    {
        string path = Path.Combine(m_Folder, new AssemblyName(request.Name).Name + ".dll");
        return File.Exists(path) ? Assembly.LoadFrom(path) : null;
    }

    // A script class by its name (with its namespace when it has one).
    public Type Script(string name)
    {
        foreach (Assembly assembly in m_Assemblies)
        {
            Type type = assembly.GetType(name, false);
            if (type != null)
                return type;
        }
        throw new FormatException("no script class " + name + " in the game's assemblies");
    }

    // The engine's type of a native class, or null when the engine assembly has none by the name.
    public Type Native(string className)
    {
        return m_Engine.GetType("VornaEngine." + className, false);
    }

    public Type EngineType(string name)
    {
        Type type = m_Engine.GetType("VornaEngine." + name, false);
        if (type == null)
            throw new InvalidOperationException("the engine assembly has no " + name);
        return type;
    }

    // The declared type of a field of the class or of one of its bases; null when there is none.
    public static Type FieldType(Type owner, string field)
    {
        for (Type type = owner; type != null; type = type.BaseType)
        {
            FieldInfo info = type.GetField(field, BindingFlags.Instance | BindingFlags.Public |
                                                      BindingFlags.NonPublic | BindingFlags.DeclaredOnly);
            if (info != null)
                return info.FieldType;
        }
        return null;
    }

    // What one entry of an array or list field holds, or the type itself.
    public static Type ElementType(Type type)
    {
        if (type.IsArray)
            return type.GetElementType();
        if (type.IsGenericType && type.GetGenericTypeDefinition() == typeof(List<>))
            return type.GetGenericArguments()[0];
        return type;
    }

    public static string AssemblyFile(Type type)
    {
        return Path.GetFileName(type.Assembly.Location);
    }

    // Whether a button of this name reaches an operation of the class: the name less its last
    // character names a public void method that takes one integer when that character is a digit,
    // and nothing otherwise.
    public static bool IsOperation(Type controller, string buttonName)
    {
        if (string.IsNullOrEmpty(buttonName))
            return false;
        string operation = buttonName.Substring(0, buttonName.Length - 1);
        char last = buttonName[buttonName.Length - 1];
        Type[] parameters = last >= '0' && last <= '9' ? new[] { typeof(int) } : Type.EmptyTypes;
        MethodInfo method = controller.GetMethod(
            operation, BindingFlags.Public | BindingFlags.Instance | BindingFlags.DeclaredOnly, null,
            parameters, null);
        return method != null && method.ReturnType == typeof(void);
    }
}
