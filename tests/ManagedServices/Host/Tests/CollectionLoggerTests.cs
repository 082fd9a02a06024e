using System.Collections;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using Services;

namespace VornaServices.Tests
{
// Nested untyped lists and tables as log text, and which values log what.
[TestFixture]
public class CollectionLoggerTests
{
    [Test]
    public void NestedTablesAndListsAppendTheirKeysAndLeaves()
    {
        Hashtable inner = new Hashtable { { "hp", 3 } };
        Hashtable table = new Hashtable { { "unit", inner } };
        StringBuilder text = new StringBuilder();
        CollectionLogger.AppendTable(text, table);
        Assert.AreEqual("unit:\nhp: 3\n", text.ToString());

        // A list's tables and lists are appended, other elements only get the separator.
        ArrayList list = new ArrayList { new Hashtable { { "a", 1 } }, 7,
                                         new ArrayList { new Hashtable { { "b", "x" } } } };
        text.Length = 0;
        CollectionLogger.AppendTable(text, new Hashtable { { "items", list } });
        Assert.AreEqual("items:\na: 1\n--\n--\nb: x\n--\n--\n", text.ToString());
    }

    [Test]
    public void AListLogsItsTablesThenTheNoTableLineAndOtherValuesOnlyThatLine()
    {
        Assert.AreEqual(
            new[] { "k: v\n--\n--\n", CollectionLogger.NotACollection },
            CollectionLogger.LinesOf(new ArrayList { new Hashtable { { "k", "v" } }, "not a table" })
                .ToArray());
        Assert.AreEqual(new[] { "only: True\n" },
                        CollectionLogger.LinesOf(new Hashtable { { "only", true } }).ToArray());
        // Only the untyped kinds count: a typed list is no list here.
        foreach (object other in new object[] { 42, null, new List<object>(),
                                                new Dictionary<string, object>() })
            Assert.AreEqual(new[] { CollectionLogger.NotACollection },
                            CollectionLogger.LinesOf(other).ToArray());
    }
}
}
