using NUnit.Framework;
using Toolkit2DTests;
using VornaEngine;

namespace Game.FlowTests
{
// The session writers' report: which frames the command line names, and that a malformed list
// is refused with an error rather than read in part.
[TestFixture]
public class NationsReportTests
{
    static readonly object[] s_Cases = {
        new object[] { new string[0], new int[0], 0 },
        new object[] { new[] { "--null-gfx", "seed=81" }, new int[0], 0 },
        new object[] { new[] { "nations-report=415" }, new[] { 415 }, 0 },
        new object[] { new[] { "seed=81", "nations-report=12,400,1000" }, new[] { 12, 400, 1000 }, 0 },
        new object[] { new[] { "nations-report=12,x" }, new int[0], 1 },
        new object[] { new[] { "nations-report=" }, new int[0], 1 },
        new object[] { new[] { "nations-report=-5" }, new int[0], 1 },
    };

    [TestCaseSource("s_Cases")]
    public void TheFramesAreTheListedNumbers(string[] arguments, int[] frames, int errors)
    {
        using (var log = new LogRecorder())
        {
            CollectionAssert.AreEqual(frames, NationsReport.FramesFrom(arguments));
            Assert.AreEqual(errors, log.Count(LogRecorder.ErrorType, "nations-report takes frame numbers"),
                            log.All);
        }
    }

    [Test]
    public void WithoutTheSettingNothingJoinsTheScene()
    {
        using (var rig = new FlowRig())
        {
            GameObject holder = rig.Make("Holder");
            NationsReport.AttachFromCommandLine(holder);
            Assert.IsNull(holder.GetComponent<NationsReport>());
        }
    }
}
}
