using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;
using VornaEngine;

namespace VornaTest
{
// Writes a run's results as one XML document in the layout of the common test-result format:
// counts, environment, culture, then one test case per result. Attribute values are escaped and
// character data split around "]]>", so names and log text cannot break the document. The user,
// machine and folder facts are written only when asked for (reports of test machines).
public class XmlResultWriter
{
    const string Header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    const string Comment = "<!--The results of a run of integration tests-->";
    const string RunName = "Vorna integration tests";
    const string FormatVersion = "2.6.0.0";
    const string DateFormat = "yyyy-MM-dd";
    const string TimeFormat = "HH:mm:ss";
    const string DurationFormat = "0.000";
    const string Indent = "  ";
    const string CharacterDataOpener = "<![CDATA[";
    const string CharacterDataCloser = "]]>";
    const string SplitCharacterDataCloser = "]]]]><![CDATA[>";
    const string SuccessText = "Success";
    const string FailureText = "Failure";
    const string TrueText = "True";
    const string FalseText = "False";
    const string WritingReport = "Writing the test report to ";
    const string ReportNotWritten = "The test report could not be written";

    readonly StringBuilder m_Text = new StringBuilder();
    readonly string m_SuiteName;
    readonly ITestResult[] m_Results;
    readonly bool m_WithMachineFacts;
    int m_IndentLevel;

    public XmlResultWriter(string suiteName, ITestResult[] results) : this(suiteName, results, false)
    {
    }

    public XmlResultWriter(string suiteName, ITestResult[] results, bool withMachineFacts)
    {
        m_SuiteName = suiteName;
        m_Results = results;
        m_WithMachineFacts = withMachineFacts;
    }

    public string GetDocument()
    {
        m_Text.Length = 0;
        m_IndentLevel = 0;
        ResultSummary summary = new ResultSummary(m_Results);
        m_Text.Append(Header).Append('\n');
        m_Text.Append(Comment).Append('\n');
        DateTime now = DateTime.Now;
        Open("test-results", false, "name", RunName, "total", Count(summary.TestsRun), "errors",
             Count(summary.Errors), "failures", Count(summary.Failures), "not-run",
             Count(summary.TestsNotRun), "inconclusive", Count(summary.UndeterminedCount), "ignored",
             Count(summary.IgnoredCount), "skipped", Count(summary.SkippedCount), "invalid",
             Count(summary.UnrunnableCount), "date", now.ToString(DateFormat, CultureInfo.InvariantCulture),
             "time", now.ToString(TimeFormat, CultureInfo.InvariantCulture));
        WriteEnvironment();
        Open("culture-info", true, "current-culture", CultureInfo.CurrentCulture.Name, "current-uiculture",
             CultureInfo.CurrentUICulture.Name);
        Open("test-suite", false, "name", m_SuiteName, "type", "Assembly", "executed", TrueText, "result",
             summary.Success ? SuccessText : FailureText, "success", summary.Success ? TrueText : FalseText,
             "time", Seconds(summary.Duration));
        Open("results", false);
        foreach (ITestResult result in m_Results)
            WriteTestCase(result);
        Close("results");
        Close("test-suite");
        Close("test-results");
        return m_Text.ToString();
    }

    void WriteEnvironment()
    {
        List<string> pairs = new List<string> {
            "nunit-version", FormatVersion,
            "clr-version",   Environment.Version.ToString(),
            "os-version",    Environment.OSVersion.VersionString,
            "platform",      Environment.OSVersion.Platform.ToString(),
        };
        if (m_WithMachineFacts)
        {
            pairs.AddRange(new[] {
                "cwd",
                Environment.CurrentDirectory,
                "machine-name",
                Environment.MachineName,
                "user",
                Environment.UserName,
                "user-domain",
                Environment.UserDomainName,
            });
        }
        Open("environment", true, pairs.ToArray());
    }

    void WriteTestCase(ITestResult result)
    {
        ReportState state = result.ResultState;
        string resultName = state == ReportState.TimedOut ? ReportState.Failure.ToString() : state.ToString();
        if (result.Executed)
            Open("test-case", false, "name", result.FullName, "executed", result.Executed.ToString(),
                 "result", resultName, "success", result.IsSuccess.ToString(), "time",
                 Seconds(result.Duration));
        else
            Open("test-case", false, "name", result.FullName, "executed", result.Executed.ToString(),
                 "result", resultName);
        switch (state)
        {
        case ReportState.Unrunnable:
        case ReportState.Skipped:
        case ReportState.Ignored:
            WriteReason(result.Message);
            break;
        case ReportState.Failure:
        case ReportState.Error:
        case ReportState.TimedOut:
            Open("failure", false);
            Open("message", false);
            WriteText(result.Message);
            Close("message");
            Open("stack-trace", false);
            if (result.StackTrace != null)
                WriteText(StackTraceFilter.Filter(result.StackTrace));
            Close("stack-trace");
            Close("failure");
            break;
        default:
            if (result.Message != null)
                WriteReason(result.Message);
            break;
        }
        Close("test-case");
    }

    void WriteReason(string message)
    {
        Open("reason", false);
        Open("message", false);
        WriteText(message);
        Close("message");
        Close("reason");
    }

    void Open(string name, bool closeAtOnce, params string[] attributes)
    {
        WriteIndent();
        m_IndentLevel++;
        m_Text.Append('<').Append(name);
        for (int i = 0; i + 1 < attributes.Length; i += 2)
            m_Text.Append(' ')
                .Append(attributes[i])
                .Append("=\"")
                .Append(EscapeAttribute(attributes[i + 1]))
                .Append('"');
        if (closeAtOnce)
        {
            m_Text.Append(" /");
            m_IndentLevel--;
        }
        m_Text.Append(">\n");
    }

    void Close(string name)
    {
        m_IndentLevel--;
        WriteIndent();
        m_Text.Append("</").Append(name).Append(">\n");
    }

    void WriteIndent()
    {
        for (int i = 0; i < m_IndentLevel; i++)
            m_Text.Append(Indent);
    }

    void WriteText(string text)
    {
        if (string.IsNullOrEmpty(text))
            return;
        m_Text.Append(CharacterDataOpener)
            .Append(WithoutInvalidCharacters(text).Replace(CharacterDataCloser, SplitCharacterDataCloser))
            .Append(CharacterDataCloser)
            .Append('\n');
    }

    public static string EscapeAttribute(string value)
    {
        if (value == null)
            return "";
        StringBuilder escaped = new StringBuilder(value.Length);
        foreach (char c in WithoutInvalidCharacters(value))
        {
            switch (c)
            {
            case '&':
                escaped.Append("&amp;");
                break;
            case '<':
                escaped.Append("&lt;");
                break;
            case '>':
                escaped.Append("&gt;");
                break;
            case '"':
                escaped.Append("&quot;");
                break;
            case '\'':
                escaped.Append("&apos;");
                break;
            case '\n':
                escaped.Append("&#10;");
                break;
            case '\r':
                escaped.Append("&#13;");
                break;
            case '\t':
                escaped.Append("&#9;");
                break;
            default:
                escaped.Append(c);
                break;
            }
        }
        return escaped.ToString();
    }

    // Characters XML cannot hold at all (control characters, lone surrogates) become U+FFFD.
    public static string WithoutInvalidCharacters(string text)
    {
        StringBuilder clean = null;
        for (int i = 0; i < text.Length; i++)
        {
            char c = text[i];
            bool valid;
            if (char.IsHighSurrogate(c))
            {
                valid = i + 1 < text.Length && char.IsLowSurrogate(text[i + 1]);
                if (valid)
                {
                    if (clean != null)
                        clean.Append(c).Append(text[i + 1]);
                    i++;
                    continue;
                }
            }
            else
                valid = c == '\t' || c == '\n' || c == '\r' ||
                        (c >= 0x20 && c < 0xFFFE && !char.IsLowSurrogate(c));
            if (!valid && clean == null)
                clean = new StringBuilder(text, 0, i, text.Length);
            if (clean != null)
                clean.Append(valid ? c : '\uFFFD');
        }
        return clean != null ? clean.ToString() : text;
    }

    static string Count(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    static string Seconds(double seconds)
    {
        return seconds.ToString(DurationFormat, CultureInfo.InvariantCulture);
    }

    // Errors are logged, not raised. An existing longer file is cut to the new document.
    public void WriteToFile(string folderPath, string fileName)
    {
        try
        {
            string path = Path.Combine(folderPath, fileName);
            Debug.Log(WritingReport + path);
            using (FileStream file = new FileStream(path, FileMode.Create, FileAccess.Write)) using (
                StreamWriter writer = new StreamWriter(file, new UTF8Encoding(false)))
                writer.Write(GetDocument());
        }
        catch (Exception error)
        {
            Debug.LogError(ReportNotWritten);
            Debug.LogException(error);
        }
    }
}
}
