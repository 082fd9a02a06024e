using System;

namespace Tavrix.Reflection
{
// Fills the member map of a type (name to member description).
public delegate void MemberMapBuilder(Type type, SafeDictionary<string, CacheResolver.MemberMap> memberMap);
}
