using System;
using System.IO;
using System.Xml;
using NUnit.Framework;

namespace VornaTest.Tests
{
[TestFixture]
public class ReportTests
{
    class Result : ITestResult
    {
        public ReportState ResultState { get; set; }
        public string Message { get; set; }
        public bool Executed { get; set; }
        public string Name { get; set; }
        public string FullName
        {
            get {
                return Name;
            }
        }
        public bool IsSuccess
        {
            get {
                return ResultState == ReportState.Success;
            }
        }
        public double Duration { get; set; }
        public string StackTrace { get; set; }
    }

    static Result Make(ReportState state, string name = "Test", double seconds = 0.25)
    {
        return new Result {
            ResultState = state,
            Name = name,
            Executed = state != ReportState.Skipped,
            Duration = seconds,
            Message = "said " + name,
            StackTrace = null,
        };
    }

    [Test]
    public void ATimedOutRunIsAnErrorButStillASuccess()
    {
        ResultSummary summary = new ResultSummary(new ITestResult[] { Make(ReportState.TimedOut) });
        Assert.AreEqual(1, summary.Errors);
        Assert.AreEqual(0, summary.Failures);
        Assert.AreEqual(1, summary.TestsRun);
        Assert.IsTrue(summary.Success);
    }

    [Test]
    public void EveryStateIsCountedWhereItBelongs()
    {
        ITestResult[] results = {
            Make(ReportState.Undetermined), Make(ReportState.Unrunnable), Make(ReportState.Skipped),
            Make(ReportState.Ignored),      Make(ReportState.Success),    Make(ReportState.Failure),
            Make(ReportState.Error),        Make(ReportState.TimedOut),   Make((ReportState)12),
        };
        ResultSummary summary = new ResultSummary(results);
        Assert.AreEqual(9, summary.ResultCount);
        Assert.AreEqual(1, summary.UndeterminedCount);
        Assert.AreEqual(1, summary.UnrunnableCount);
        Assert.AreEqual(2, summary.SkippedCount, "a state above TimedOut counts as skipped");
        Assert.AreEqual(1, summary.IgnoredCount);
        Assert.AreEqual(1, summary.PassedCount);
        Assert.AreEqual(1, summary.Failures);
        Assert.AreEqual(2, summary.Errors);
        Assert.AreEqual(5, summary.TestsRun);
        Assert.AreEqual(4, summary.TestsNotRun);
        Assert.IsFalse(summary.Success);
    }

    [Test]
    public void DurationsAddUp()
    {
        ResultSummary summary = new ResultSummary(
            new ITestResult[] { Make(ReportState.Success, "a", 0.25), Make(ReportState.Success, "b", 0.5) });
        Assert.AreEqual(0.75, summary.Duration);
        Assert.AreEqual(TimeSpan.FromSeconds(0.75), summary.TotalTime);
    }

    [Test]
    public void MachineryLinesAreDroppedOnlyWhenTheyNameItAfterTheirStart()
    {
        string trace =
            "Game.Thrower.Start () (at Managed/Game/Thrower.cs:12)\n" +
            "  VornaTest.AssertionChecks.Check () (at Managed/Assertions/AssertionChecks.cs:40)\n" +
            "Assertions/TestRunner.cs is where it began\n" + "Game.Caller.Run ()";
        Assert.AreEqual("Game.Thrower.Start () (at Managed/Game/Thrower.cs:12)\n" +
                            "Assertions/TestRunner.cs is where it began\nGame.Caller.Run ()\n",
                        StackTraceFilter.Filter(trace));
        Assert.IsNull(StackTraceFilter.Filter(null));
        Assert.AreEqual("", StackTraceFilter.Filter(""));
        Assert.IsTrue(StackTraceFilter.IsExcluded("x Assertions/ValueCheck.cs"));
        Assert.IsFalse(StackTraceFilter.IsExcluded("Assertions/ValueCheck.cs"));
    }

    static XmlDocument Parse(string text)
    {
        XmlDocument document = new XmlDocument();
        document.LoadXml(text);
        return document;
    }

    [Test]
    public void TheDocumentCountsAndDescribesEachResult()
    {
        Result timedOut = Make(ReportState.TimedOut, "Slow", 5);
        timedOut.StackTrace = "one\n  x Assertions/TestRunner.cs:3\ntwo";
        ITestResult[] results = { Make(ReportState.Success, "Quick"), timedOut,
                                  Make(ReportState.Skipped, "Later") };
        XmlDocument document = Parse(new XmlResultWriter("Suite", results).GetDocument());
        XmlElement root = document.DocumentElement;
        Assert.AreEqual("test-results", root.Name);
        Assert.AreEqual("2", root.GetAttribute("total"));
        Assert.AreEqual("1", root.GetAttribute("errors"));
        Assert.AreEqual("0", root.GetAttribute("failures"));
        Assert.AreEqual("1", root.GetAttribute("not-run"));
        XmlElement suite = (XmlElement)root.SelectSingleNode("test-suite");
        Assert.AreEqual("Suite", suite.GetAttribute("name"));
        Assert.AreEqual("Success", suite.GetAttribute("result"));
        Assert.AreEqual("5.500", suite.GetAttribute("time"));

        XmlNodeList cases = suite.SelectNodes("results/test-case");
        Assert.AreEqual(3, cases.Count);
        XmlElement slow = (XmlElement)cases[1];
        Assert.AreEqual("Failure", slow.GetAttribute("result"), "timed out is written as a failure");
        Assert.AreEqual("False", slow.GetAttribute("success"));
        Assert.AreEqual("5.000", slow.GetAttribute("time"));
        Assert.AreEqual("said Slow", slow.SelectSingleNode("failure/message").InnerText.Trim());
        Assert.AreEqual("one\ntwo", slow.SelectSingleNode("failure/stack-trace").InnerText.Trim());
        XmlElement later = (XmlElement)cases[2];
        Assert.AreEqual("False", later.GetAttribute("executed"));
        Assert.IsFalse(later.HasAttribute("success"));
        Assert.IsFalse(later.HasAttribute("time"));
        Assert.AreEqual("said Later", later.SelectSingleNode("reason/message").InnerText.Trim());
    }

    [Test]
    public void MachineFactsAreWrittenOnlyWhenAskedFor()
    {
        ITestResult[] results = { Make(ReportState.Success) };
        XmlElement plain = (XmlElement)Parse(new XmlResultWriter("S", results).GetDocument())
                               .DocumentElement.SelectSingleNode("environment");
        Assert.IsTrue(plain.HasAttribute("clr-version"));
        Assert.IsFalse(plain.HasAttribute("user"));
        Assert.IsFalse(plain.HasAttribute("machine-name"));
        Assert.IsFalse(plain.HasAttribute("cwd"));
        XmlElement full = (XmlElement)Parse(new XmlResultWriter("S", results, true).GetDocument())
                              .DocumentElement.SelectSingleNode("environment");
        Assert.AreEqual(Environment.UserName, full.GetAttribute("user"));
        Assert.AreEqual(Environment.MachineName, full.GetAttribute("machine-name"));
    }

    [Test]
    public void NamesAndMessagesCannotBreakTheDocument()
    {
        Result odd = Make(ReportState.Failure, "say \"<&>\" 'now'");
        odd.Message = "before ]]> after ]]]]> \u0001 end";
        odd.StackTrace = "at ]]>";
        XmlDocument document =
            Parse(new XmlResultWriter("a<b & \"c\"", new ITestResult[] { odd }).GetDocument());
        XmlElement testCase = (XmlElement)document.SelectSingleNode("//test-case");
        Assert.AreEqual("say \"<&>\" 'now'", testCase.GetAttribute("name"));
        Assert.AreEqual("a<b & \"c\"",
                        ((XmlElement)document.SelectSingleNode("//test-suite")).GetAttribute("name"));
        Assert.AreEqual("before ]]> after ]]]]> \uFFFD end",
                        testCase.SelectSingleNode("failure/message").InnerText.Trim());
        Assert.AreEqual("at ]]>", testCase.SelectSingleNode("failure/stack-trace").InnerText.Trim());
    }

    [Test]
    public void AShorterReportReplacesALongerFileWhole()
    {
        string folder = Path.Combine(Path.GetTempPath(), "vorna-report-" + Guid.NewGuid().ToString("N"));
        Directory.CreateDirectory(folder);
        try
        {
            string path = Path.Combine(folder, "TestResults.xml");
            File.WriteAllText(path, new string('x', 100000));
            XmlResultWriter writer =
                new XmlResultWriter("S", new ITestResult[] { Make(ReportState.Success) });
            writer.WriteToFile(folder, "TestResults.xml");
            string written = File.ReadAllText(path);
            Assert.IsFalse(written.Contains("xxx"));
            Parse(written);

            using (LogRecorder log = new LogRecorder())
            {
                writer.WriteToFile(Path.Combine(folder, "missing"), "TestResults.xml");
                Assert.AreEqual(1, log.Count(0, "The test report could not be written"));
                Assert.AreEqual(1, log.Count(LogRecorder.ExceptionType, "DirectoryNotFoundException"));
            }
        }
        finally
        {
            Directory.Delete(folder, true);
        }
    }
}
}
