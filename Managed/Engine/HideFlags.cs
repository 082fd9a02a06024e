using System;

namespace VornaEngine
{
// How an object is shown and whether it is saved; the native object keeps the four bits as given.
[Flags]
public enum HideFlags
{
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSave = 4,
    NotEditable = 8,
    HideAndDontSave = 13,
}
}
