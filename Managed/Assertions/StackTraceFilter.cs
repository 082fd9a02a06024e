using System;
using System.IO;
using System.Text;

namespace VornaTest
{
// Removes the frames of the test machinery from stack traces: a line naming one of its source
// files after its start is dropped.
public static class StackTraceFilter
{
    static readonly string[] MachineryPatterns = {
        "Assertions/AssertionComponent.cs",   "Assertions/AssertionChecks.cs",
        "Assertions/ValueCheck.cs",           "Assertions/ComparisonCheck.cs",
        "Assertions/TypedComparisonCheck.cs", "Assertions/IntegrationTestApi.cs",
        "Assertions/TestRunner.cs",           "Assertions/CallTestingExample.cs",
    };

    public static string Filter(string stackTrace)
    {
        if (stackTrace == null)
            return null;
        try
        {
            StringBuilder kept = new StringBuilder();
            using (StringReader reader = new StringReader(stackTrace))
            {
                for (string line = reader.ReadLine(); line != null; line = reader.ReadLine())
                {
                    if (!IsExcluded(line))
                        kept.Append(line.Trim()).Append('\n');
                }
            }
            return kept.ToString();
        }
        catch (Exception)
        {
            return stackTrace;
        }
    }

    public static bool IsExcluded(string line)
    {
        foreach (string pattern in MachineryPatterns)
        {
            if (line.IndexOf(pattern, StringComparison.Ordinal) > 0)
                return true;
        }
        return false;
    }
}
}
