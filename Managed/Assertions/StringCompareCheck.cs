using System;

namespace VornaTest
{
// Compares two strings under a string-comparison mode (ordinal by default), optionally after
// lowering both in the current culture.
public class StringCompareCheck : SameTypeComparisonCheck<string>
{
    public StringRelation relation;
    public StringComparison comparisonMode = StringComparison.Ordinal;
    public bool ignoreCase;

    public override bool CompareTyped(string a, string b)
    {
        if (ignoreCase)
        {
            a = a != null ? a.ToLower() : null;
            b = b != null ? b.ToLower() : null;
        }
        int order = string.Compare(a, b, comparisonMode);
        switch (relation)
        {
        case StringRelation.Equal:
            return order == 0;
        case StringRelation.NotEqual:
            return order != 0;
        case StringRelation.SortsBefore:
            return order < 0;
        case StringRelation.SortsAfter:
            return order > 0;
        default:
            throw UnknownRelation.Error(relation);
        }
    }
}
}
