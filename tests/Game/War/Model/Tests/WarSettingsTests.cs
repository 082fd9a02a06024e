using NUnit.Framework;

namespace Game.WarTests
{
// The war's settings from the scene and the player's arguments: every value that would make a
// war run forever, crawl or read as something else is refused, naming the argument or field.
[TestFixture]
public class WarSettingsTests
{
    static WarSettings SceneSettings()
    {
        return new WarSettings { Seed = 42, Nations = 24, Alliances = 4 };
    }

    // Rows: argument, the start of the problem ("" when accepted).
    [TestCase("timescale=0", "argument timescale=0: the time scale is 1 to 100")]
    [TestCase("timescale=-4", "argument timescale=-4: the time scale is 1 to 100")]
    [TestCase("timescale=1e-45", "argument timescale=1e-45: the time scale is 1 to 100")]
    [TestCase("timescale=0.01", "argument timescale=0.01: the time scale is 1 to 100")]
    [TestCase("timescale=1e30", "argument timescale=1e30: the time scale is 1 to 100")]
    [TestCase("timescale=Infinity", "argument timescale=Infinity: the time scale is 1 to 100")]
    [TestCase("timescale=NaN", "argument timescale=NaN: the time scale is 1 to 100")]
    [TestCase("timescale=fast", "argument timescale=fast: the time scale is 1 to 100")]
    [TestCase("timescale=", "argument timescale=: the time scale is 1 to 100")]
    [TestCase("timescale=1", "")]
    [TestCase("timescale=100", "")]
    [TestCase("minutes=0", "argument minutes=0: the time cap is above 0")]
    [TestCase("minutes=-1", "argument minutes=-1: the time cap is above 0")]
    [TestCase("minutes=1e-45", "")]
    [TestCase("minutes=1441", "argument minutes=1441: the time cap is above 0")]
    [TestCase("minutes=-Infinity", "argument minutes=-Infinity: the time cap is above 0")]
    [TestCase("minutes=NaN", "argument minutes=NaN: the time cap is above 0")]
    [TestCase("minutes=soon", "argument minutes=soon: the time cap is above 0")]
    [TestCase("nations=0", "nations must be 2 to 4096, not 0")]
    [TestCase("nations=99999999999", "argument nations=99999999999: the nation count is a whole number")]
    [TestCase("nations=1e3", "argument nations=1e3: the nation count is a whole number")]
    [TestCase("seed=4294967296", "argument seed=4294967296: the seed is a whole number")]
    [TestCase("=5", "argument =5: a setting is key=value, and this one has no key")]
    [TestCase("=", "argument =: a setting is key=value, and this one has no key")]
    [TestCase("-batchmode", "")]
    [TestCase("--null-gfx", "")]
    public void ArgumentsOutsideTheirRangeAreRefusedByName(string argument, string problem)
    {
        WarSettings settings = SceneSettings();
        string found = settings.Apply(new[] { "player", argument });
        if (problem.Length == 0)
            Assert.IsNull(found);
        else
            StringAssert.StartsWith(problem, found);
    }

    // Rows: the scene's time scale, its time cap, the start of the problem ("" when accepted).
    [TestCase(0f, 20f, "the scene's timeScale 0: the time scale is 1 to 100")]
    [TestCase(-1f, 20f, "the scene's timeScale -1: the time scale is 1 to 100")]
    [TestCase(1e-45f, 20f, "the scene's timeScale 1.401298E-45: the time scale is 1 to 100")]
    [TestCase(float.PositiveInfinity, 20f, "the scene's timeScale Infinity: the time scale is 1 to 100")]
    [TestCase(float.NaN, 20f, "the scene's timeScale NaN: the time scale is 1 to 100")]
    [TestCase(16f, 0f, "the scene's minutes 0: the time cap is above 0")]
    [TestCase(16f, float.NaN, "the scene's minutes NaN: the time cap is above 0")]
    [TestCase(16f, 1e30f, "the scene's minutes 1E+30: the time cap is above 0")]
    [TestCase(16f, 20f, "")]
    public void TheScenesOwnValuesAreCheckedToo(float timeScale, float minutes, string problem)
    {
        WarSettings settings = SceneSettings();
        settings.TimeScale = timeScale;
        settings.Minutes = minutes;
        string found = settings.Apply(new[] { "player" });
        if (problem.Length == 0)
            Assert.IsNull(found);
        else
            StringAssert.StartsWith(problem, found);
    }

    // Rows: the scene's script and player's alliance, the start of the problem ("" when
    // accepted). The scene's values are refused as the same values as arguments are.
    [TestCase("NoSuchScript", 1,
              "the scene's script \"NoSuchScript\": the script is \"passive\" or \"escalate\"")]
    [TestCase("", 1, "the scene's script \"\": the script is")]
    [TestCase(null, 1, "the scene's script \"\": the script is")]
    [TestCase("passive", 99,
              "the scene's playerAlliance 99: the player's alliance is one of the war's, 1 to 4")]
    [TestCase("escalate", -1,
              "the scene's playerAlliance -1: the player's alliance is one of the war's, 1 to 4")]
    [TestCase("escalate", 0,
              "the scene's playerAlliance 0: the player's alliance is one of the war's, 1 to 4")]
    [TestCase("escalate", 5,
              "the scene's playerAlliance 5: the player's alliance is one of the war's, 1 to 4")]
    [TestCase("escalate", 4, "")]
    [TestCase("passive", 1, "")]
    public void TheScenesScriptAndPlayerAllianceAreChecked(string script, int playerAlliance, string problem)
    {
        WarSettings settings = SceneSettings();
        settings.Script = script;
        settings.PlayerAlliance = playerAlliance;
        string found = settings.Apply(new[] { "player" });
        if (problem.Length == 0)
            Assert.IsNull(found);
        else
            StringAssert.StartsWith(problem, found);
    }

    [Test]
    public void AnArgumentOverridesABadSceneValue()
    {
        WarSettings settings = SceneSettings();
        settings.TimeScale = 0f;
        Assert.IsNull(settings.Apply(new[] { "player", "timescale=16" }));
        Assert.AreEqual(16f, settings.TimeScale);
        settings.Script = "NoSuchScript";
        Assert.IsNull(settings.Apply(new[] { "player", "script=passive" }));
        Assert.AreEqual("passive", settings.Script);
    }
}
}
