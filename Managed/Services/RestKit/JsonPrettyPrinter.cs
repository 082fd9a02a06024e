using System;
using System.Collections.Generic;
using System.Text;

namespace Tavrix
{
// Re-indents JSON text character by character, without parsing it: every object member on a line
// of its own, one tab per level, arrays on one line, a space after each colon and array comma.
// Text inside quotation marks or apostrophes is copied unchanged.
public sealed class JsonPrettyPrinter
{
    public enum ContextKind
    {
        Object = 0,
        Array = 1,
    }

    const char IndentUnit = '\t';
    const char Separator = ' ';

    readonly Stack<ContextKind> context = new Stack<ContextKind>();
    bool inDoubleQuotes;
    bool inSingleQuotes;
    bool inMemberValue;
    char previous;

    // Null for null, and for text that closes more brackets than it opens or has a comma
    // outside every bracket.
    public static string PrettyPrint(string json)
    {
        try
        {
            return new JsonPrettyPrinter().FormatText(json);
        }
        catch (Exception)
        {
            return null;
        }
    }

    public string FormatText(string json)
    {
        StringBuilder output = new StringBuilder(json.Length * 2);
        string lineBreak = Environment.NewLine;
        foreach (char c in json)
        {
            bool inText = inDoubleQuotes || inSingleQuotes;
            switch (c)
            {
            case ' ':
                if (inText)
                    output.Append(c);
                break;
            case '"':
                if (!inSingleQuotes && previous != '\\')
                    inDoubleQuotes = !inDoubleQuotes;
                output.Append(c);
                break;
            case '\'':
                if (!inDoubleQuotes && previous != '\\')
                    inSingleQuotes = !inSingleQuotes;
                output.Append(c);
                break;
            case ':':
                output.Append(c);
                if (!inText)
                {
                    inMemberValue = true;
                    output.Append(Separator);
                }
                break;
            case ',':
                output.Append(c);
                if (!inText)
                {
                    output.Append(Separator);
                    if (context.Peek() != ContextKind.Array)
                    {
                        Indent(output);
                        output.Append(lineBreak);
                        Indent(output);
                        inMemberValue = false;
                    }
                }
                break;
            case '{':
                if (!inText)
                {
                    if (inMemberValue || (context.Count > 0 && context.Peek() != ContextKind.Array))
                    {
                        output.Append(lineBreak);
                        Indent(output);
                    }
                    output.Append(c);
                    context.Push(ContextKind.Object);
                    output.Append(lineBreak);
                    Indent(output);
                }
                else
                    output.Append(c);
                break;
            case '}':
                if (!inText)
                {
                    output.Append(lineBreak);
                    context.Pop();
                    Indent(output);
                }
                output.Append(c);
                break;
            case '[':
                output.Append(c);
                if (!inText)
                    context.Push(ContextKind.Array);
                break;
            case ']':
                output.Append(c);
                if (!inText)
                    context.Pop();
                break;
            default:
                output.Append(c);
                break;
            }
            previous = c;
        }
        return output.ToString();
    }

    void Indent(StringBuilder output)
    {
        output.Append(IndentUnit, context.Count);
    }
}
}
