using System;

namespace VornaTest
{
// A member path that is malformed or names no public field or property on its way.
public class BadMemberPathError : Exception
{
    const string MessagePrefix = "Bad member path: ";

    public BadMemberPathError(string pathOrMember) : base(MessagePrefix + pathOrMember)
    {
    }
}
}
