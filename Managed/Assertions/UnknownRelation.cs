using System;

namespace VornaTest
{
// The general error of a check whose relation field holds no relation it knows.
internal static class UnknownRelation
{
    const string Message = "Unknown relation: ";

    public static Exception Error(object relation)
    {
        return new Exception(Message + relation);
    }
}
}
