using System;
using NUnit.Framework;
using Tavrix;

namespace VornaServices.Tests
{
[TestFixture]
public class JsonPrettyPrinterTests
{
    static readonly string N = Environment.NewLine;

    [Test]
    public void ObjectMembersGoOnIndentedLines()
    {
        Assert.AreEqual("{" + N + "\t\"a\": 1, \t" + N + "\t\"b\": 2" + N + "}",
                        JsonPrettyPrinter.PrettyPrint("{\"a\":1,\"b\":2}"));
    }

    [Test]
    public void ArraysStayOnOneLine()
    {
        Assert.AreEqual("[1, 2, 3]", JsonPrettyPrinter.PrettyPrint("[1,2,3]"));
        Assert.AreEqual("[1, 2]", JsonPrettyPrinter.PrettyPrint("[ 1 , 2 ]"));
    }

    [Test]
    public void ANestedObjectValueStartsOnANewLine()
    {
        Assert.AreEqual("{" + N + "\t\"a\": " + N + "\t{" + N + "\t\t\"b\": 1" + N + "\t}" + N + "}",
                        JsonPrettyPrinter.PrettyPrint("{\"a\":{\"b\":1}}"));
        Assert.AreEqual("[{" + N + "\t\t\"b\": 1" + N + "\t}]", JsonPrettyPrinter.PrettyPrint("[{\"b\":1}]"));
    }

    [TestCase("\"a, b: {c} [d]\"")]
    [TestCase("'it, is: {x}'")]
    [TestCase("\"say \\\"hi, there\\\"\"")]
    [TestCase("\"tab\tand\nline\"")]
    public void TextIsCopiedUnchanged(string json)
    {
        Assert.AreEqual(json, JsonPrettyPrinter.PrettyPrint(json));
    }

    [Test]
    public void TextInsideAMemberKeepsItsSpaces()
    {
        Assert.AreEqual("{" + N + "\t\"k\": \"a, b: {c}\"" + N + "}",
                        JsonPrettyPrinter.PrettyPrint("{\"k\":\"a, b: {c}\"}"));
    }

    [TestCase(null)]
    [TestCase("1,2")]
    [TestCase("[1]]")]
    [TestCase("{}}")]
    public void UnbalancedTextYieldsNothing(string json)
    {
        Assert.IsNull(JsonPrettyPrinter.PrettyPrint(json));
    }

    [Test]
    public void AnUnclosedQuoteStaysTextToTheEnd()
    {
        Assert.AreEqual("[\"a, b]", JsonPrettyPrinter.PrettyPrint("[\"a, b]"));
    }
}
}
