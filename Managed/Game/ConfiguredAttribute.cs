using System;

// Marks a field that the level or prefab sets, not the code: the level's builder refuses a level
// that leaves one empty, unless its list of fields empty on purpose names it.
[AttributeUsage(AttributeTargets.Field)]
public sealed class ConfiguredAttribute : Attribute
{
}
