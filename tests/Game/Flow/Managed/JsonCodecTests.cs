using System.Collections.Generic;
using NUnit.Framework;

namespace Game.FlowTests
{
[TestFixture]
public class JsonCodecTests
{
    [TestCase("12", 12L)]
    [TestCase("-0.5", -0.5)]
    [TestCase("1e5", 100000.0)]
    [TestCase("1.5e3", 1500.0)]
    [TestCase("-9223372036854775808", long.MinValue)]
    [TestCase("9223372036854775808", 9223372036854775808.0)]
    [TestCase("99999999999999999999", 1e20)]
    [TestCase("1e-400", 0.0)]
    [TestCase("true", true)]
    [TestCase("false", false)]
    [TestCase("\"a\\u00e9\\n\"", "a\u00e9\n")]
    public void ScalarsDecodeToTheirKinds(string text, object expected)
    {
        object value = JsonCodec.Decode(text);
        Assert.AreEqual(expected, value);
        Assert.AreEqual(expected.GetType(), value.GetType());
    }

    [Test]
    public void ObjectsKeepMemberOrderAndTheLastOfARepeatedName()
    {
        Dictionary<string, object> table = (Dictionary<string, object>)JsonCodec.Decode(
            " { \"b\" : [1, 2.5, \"x\"], \"a\":null, \"c\": \"\u00e9\", \"a\": 3 } trailing");
        CollectionAssert.AreEqual(new[] { "b", "a", "c" }, table.Keys);
        CollectionAssert.AreEqual(new object[] { 1L, 2.5, "x" }, (List<object>)table["b"]);
        Assert.AreEqual(3L, table["a"]);
        Assert.AreEqual("{\"b\":[1,2.5,\"x\"],\"a\":3,\"c\":\"\\u00e9\"}", JsonCodec.Encode(table));
    }

    [TestCase("[1,,2]")]
    [TestCase("[1 2]")]
    public void ArraysTakeMissingAndRepeatedCommas(string text)
    {
        CollectionAssert.AreEqual(new object[] { 1L, 2L }, (List<object>)JsonCodec.Decode(text));
    }

    // Malformed, cut or hostile texts read as null; none throws, loops or overflows.
    [TestCase("")]
    [TestCase("   ")]
    [TestCase("[1, 2")]
    [TestCase("[1, 2 ")]
    [TestCase("{\"a\" 1}")]
    [TestCase("{\"a\":1")]
    [TestCase("[1, : 2]")]
    [TestCase("[1, nope]")]
    [TestCase("{\"a\":\"\\uZZ")]
    public void BrokenTextsReadAsNull(string text)
    {
        Assert.IsNull(JsonCodec.Decode(text));
    }

    // A number no double holds is no silent 0: it reads as null, and so do the words a double
    // parser would take for one.
    [TestCase("1e400")]
    [TestCase("-1e400")]
    [TestCase("-Infinity")]
    [TestCase("-NaN")]
    [TestCase("1e")]
    [TestCase("--1")]
    public void NumbersNoDoubleHoldsReadAsNull(string text)
    {
        Assert.IsNull(JsonCodec.Decode(text));
        CollectionAssert.AreEqual(new object[] { 1L, null, 2L },
                                  (List<object>)JsonCodec.Decode("[1, " + text + ", 2]"));
    }

    [Test]
    public void NestingPastTheLimitReadsAsNullAndWithinItDecodes()
    {
        Assert.IsNull(JsonCodec.Decode(new string('[', 100000) + new string(']', 100000)));
        int depth = JsonParser.MaxDepth;
        object value = JsonCodec.Decode(new string('[', depth) + new string(']', depth));
        for (int i = 1; i < depth; i++)
            value = ((List<object>)value)[0];
        Assert.AreEqual(0, ((List<object>)value).Count);
    }

    [Test]
    public void WriterEscapesControlAndNonAsciiCodeUnitsOnly()
    {
        Assert.AreEqual("\"a/b\\t\\u0001\\\"\\\\\\u00e9\"", JsonCodec.Encode("a/b\t\u0001\"\\\u00e9"));
        Assert.AreEqual("true", JsonCodec.Encode(true));
        Assert.AreEqual("1.5", JsonCodec.Encode(1.5f));
        Assert.AreEqual("\"x\"", JsonCodec.Encode('x'));
        Assert.AreEqual("null", JsonCodec.Encode(null));
        Assert.AreEqual("\"System.Object\"", JsonCodec.Encode(new object()));
    }

    [Test]
    public void EncodedValuesDecodeToThemselves()
    {
        Dictionary<string, object> table =
            new Dictionary<string, object> { { "list",
                                               new List<object> { 1L, -2.25, "t\u2603", false, null } },
                                             { "nested", new Dictionary<string, object> { { "k", "v" } } } };
        Assert.AreEqual(JsonCodec.Encode(table), JsonCodec.Encode(JsonCodec.Decode(JsonCodec.Encode(table))));
    }
}
}
