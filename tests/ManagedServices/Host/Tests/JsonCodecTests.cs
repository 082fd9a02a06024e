using System;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using Tavrix;

namespace VornaServices.Tests
{
[TestFixture]
public class JsonCodecTests
{
    static object Decoded(string json)
    {
        object value;
        Assert.IsTrue(JsonCodec.TryDecode(json, out value), "decode of " + json);
        return value;
    }

    static void ExpectFailure(string json)
    {
        object value;
        Assert.IsFalse(JsonCodec.TryDecode(json, out value), "decode of " + json);
        Assert.IsNull(value, json);
    }

    [Test]
    public void NullTextIsNoValueAndNoFailure()
    {
        Assert.IsNull(Decoded(null));
        Assert.IsNull(JsonCodec.Decode(null));
    }

    // Each token kind as the first thing in a text; the ones that start no value fail it.
    [TestCase("{}", typeof(JsonDictionary))]
    [TestCase("[]", typeof(JsonList))]
    [TestCase("\"word\"", typeof(string))]
    [TestCase("-1", typeof(long))]
    [TestCase("7", typeof(long))]
    [TestCase("true", typeof(bool))]
    [TestCase("false", typeof(bool))]
    [TestCase("  \t\r\n\f\uFEFF 3", typeof(long))]
    public void EveryValueTokenStartsItsKind(string json, Type kind)
    {
        Assert.IsInstanceOf(kind, Decoded(json));
    }

    [TestCase("")]
    [TestCase("   ")]
    [TestCase("}")]
    [TestCase("]")]
    [TestCase(":")]
    [TestCase(",")]
    [TestCase("+5")]
    [TestCase("True")]
    [TestCase("nul")]
    [TestCase("'single'")]
    [TestCase("[1,2")]
    [TestCase("{\"a\" 1}")]
    [TestCase("{\"a\":}")]
    [TestCase("{\"a\":1")]
    [TestCase("\"unterminated")]
    [TestCase("\"ends in a backslash\\")]
    [TestCase("[\"\\u12\"]")]
    [TestCase("[\"\\uZZZZ\"]")]
    [TestCase("9223372036854775808")]
    [TestCase("-9223372036854775809")]
    [TestCase("[1, {\"a\": [2, +3]}]")]
    public void MalformedTextFailsTheWholeDecode(string json)
    {
        ExpectFailure(json);
    }

    [Test]
    public void NullDecodesAsNullValue()
    {
        Assert.IsNull(Decoded("null"));
        Assert.IsNull(((JsonList)Decoded("[null]"))[0]);
    }

    [Test]
    public void CommasAreOptionalSeparators()
    {
        CollectionAssert.AreEqual(new object[] { 1L, 2L }, (JsonList)Decoded("[1,,2,]"));
        CollectionAssert.AreEqual(new object[] { 1L, 2L }, (JsonList)Decoded("[1 2]"));
        JsonDictionary table = (JsonDictionary)Decoded("{,\"a\":1,}");
        Assert.AreEqual(1, table.Count);
        Assert.AreEqual(1L, table["a"]);
    }

    [Test]
    public void TextAfterTheFirstValueIsIgnored()
    {
        Assert.AreEqual(123L, Decoded("123abc"));
        Assert.AreEqual("word", Decoded("\"word\" trailing"));
        Assert.AreEqual(true, Decoded("truex"));
    }

    // A number with a decimal point or an exponent letter is a double, any other an int64.
    [TestCase("1.0", 1.0)]
    [TestCase("1e2", 100.0)]
    [TestCase("1E2", 100.0)]
    [TestCase("-2.5e-1", -0.25)]
    [TestCase("0.1", 0.1)]
    public void NumbersWithAPointOrExponentAreDoubles(string json, double expected)
    {
        object value = Decoded(json);
        Assert.IsInstanceOf<double>(value);
        Assert.AreEqual(expected, (double)value);
    }

    [TestCase("1", 1L)]
    [TestCase("-0", 0L)]
    [TestCase("9223372036854775807", long.MaxValue)]
    [TestCase("-9223372036854775808", long.MinValue)]
    [TestCase("123456789012345678", 123456789012345678L)]
    public void NumbersWithoutAreInt64(string json, long expected)
    {
        object value = Decoded(json);
        Assert.IsInstanceOf<long>(value);
        Assert.AreEqual(expected, (long)value);
    }

    [TestCase("\"\\\"\"", "\"")]
    [TestCase("\"\\\\\"", "\\")]
    [TestCase("\"\\/\"", "/")]
    [TestCase("\"\\b\"", "\b")]
    [TestCase("\"\\f\"", "\f")]
    [TestCase("\"\\n\"", "\n")]
    [TestCase("\"\\r\"", "\r")]
    [TestCase("\"\\t\"", "\t")]
    [TestCase("\"a\\qb\"", "ab")]
    [TestCase("\"\\u0041\\u00e9\"", "A\u00e9")]
    [TestCase("\"\\u 41 \"", "A")]
    [TestCase("\"raw\nline\"", "raw\nline")]
    [TestCase("\"\\uD83D\\uDE00\"", "\uD83D\uDE00")]
    public void EscapesDecodeByTheTable(string json, string expected)
    {
        Assert.AreEqual(expected, Decoded(json));
    }

    [TestCase("\"\\uD83D\"")]
    [TestCase("\"\\uD83Dx\"")]
    [TestCase("\"\\uD83D\\u0041\"")]
    [TestCase("\"\\uDE00\"")]
    public void BrokenSurrogatePairsFail(string json)
    {
        ExpectFailure(json);
    }

    [Test]
    public void ARepeatedMemberKeepsItsPlaceAndTheLastValue()
    {
        JsonDictionary table = (JsonDictionary)Decoded("{\"a\":1,\"b\":2,\"a\":3}");
        CollectionAssert.AreEqual(new[] { "a", "b" }, table.Keys);
        Assert.AreEqual(3L, table["a"]);
    }

    [Test]
    public void StringsWithEscapesDoNotBleedIntoEachOther()
    {
        JsonList list = (JsonList)Decoded("[\"a\\nb\", \"c\", \"\\\"long escaped text\\\"\", \"d\\te\"]");
        CollectionAssert.AreEqual(new object[] { "a\nb", "c", "\"long escaped text\"", "d\te" }, list);
    }

    [Test]
    public void NestingPastTheDepthCapFailsInsteadOfOverflowingTheStack()
    {
        string within = new string('[', JsonCodec.MaxDepth) + new string(']', JsonCodec.MaxDepth);
        Assert.IsInstanceOf<JsonList>(Decoded(within));
        ExpectFailure(new string('[', JsonCodec.MaxDepth + 1) + new string(']', JsonCodec.MaxDepth + 1));
        StringBuilder objects = new StringBuilder();
        for (int i = 0; i <= JsonCodec.MaxDepth; i++)
            objects.Append("{\"a\":");
        ExpectFailure(objects.ToString());
        // Far past the cap: no stack is deep enough to recurse this far.
        ExpectFailure(new string('[', 1000000));
    }

    [Test]
    public void EncodingIsCompactAndEscapesOnlyTheTable()
    {
        Assert.AreEqual("{\"key\":42}", JsonCodec.Encode(new Dictionary<string, long> { { "key", 42L } }));
        Assert.AreEqual("\"q\\\" b\\\\ n\\n / \u00e9\"", JsonCodec.Encode("q\" b\\ n\n / \u00e9"));
        Assert.AreEqual("\"\\b\\f\\r\\t\u0001\"", JsonCodec.Encode("\b\f\r\t\u0001"));
        Assert.AreEqual("[1,2.5,true,false,null,\"x\"]",
                        JsonCodec.Encode(new object[] { 1, 2.5, true, false, null, "x" }));
        Assert.AreEqual("{}", JsonCodec.Encode(new JsonDictionary()));
    }

    [Test]
    public void EveryNumberKindIsWritten()
    {
        object[] numbers = { (sbyte)-1, (byte)2, (short)-3, (ushort)4, -5, 6u, -7L, 8UL, 0.5f, 0.1, 1.25m };
        Assert.AreEqual("[-1,2,-3,4,-5,6,-7,8,0.5,0.1,1.25]", JsonCodec.Encode(numbers));
        Assert.AreEqual("[1,2,3]", JsonCodec.Encode(new short[] { 1, 2, 3 }));
        Assert.AreEqual(0.1, Decoded(JsonCodec.Encode(0.1)));
        Assert.AreEqual(1e300, Decoded(JsonCodec.Encode(1e300)));
    }

    [Test]
    public void DecodedValuesEncodeBackToTheSameText()
    {
        const string json =
            "{\"id\":\"12\",\"friends\":[{\"name\":\"A\\\"da\",\"score\":-3},{\"name\":\"B\",\"score\":1.5}],\"ok\":true,\"none\":null}";
        Assert.AreEqual(json, JsonCodec.Encode(Decoded(json)));
    }

    [Test]
    public void ACycleFailsTheEncodeInsteadOfOverflowingTheStack()
    {
        List<object> cycle = new List<object>();
        cycle.Add(cycle);
        Assert.IsNull(JsonCodec.Encode(cycle));
        Assert.IsNull(JsonFacade.Encode(cycle));
    }

    [Test]
    public void TheExtensionsTestTheDecodedKind()
    {
        Assert.AreEqual(2, "[1,2]".ListFromJson().Count);
        Assert.IsNull("{}".ListFromJson());
        Assert.AreEqual(1L, "{\"a\":1}".DictionaryFromJson()["a"]);
        Assert.IsNull("[1]".DictionaryFromJson());
        Assert.IsNull("not json".DictionaryFromJson());
        Assert.AreEqual("[1,\"a\"]", new object[] { 1, "a" }.ToJson());
    }

    [Test]
    public void TheTextFormOfDecodedValuesIsTheirPrettyJson()
    {
        Assert.AreEqual("[1, 2]", Decoded("[1,2]").ToString());
        Assert.AreEqual(JsonPrettyPrinter.PrettyPrint("{\"a\":1}"), Decoded("{\"a\":1}").ToString());
    }
}
}
