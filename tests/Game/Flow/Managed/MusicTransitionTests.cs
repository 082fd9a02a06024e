using NUnit.Framework;

namespace Game.FlowTests
{
[TestFixture]
public class MusicTransitionTests
{
    // Rows: current state 0..7; columns: requested state 0..7; "-" does nothing.
    static readonly string[] Expected = {
        "- intro - - - - - -",
        "- - main - - - finale -",
        "start - - alert - - finale -",
        "start - - - battle aftermath finale -",
        "start - - - - aftermath finale -",
        "start - main alert - - finale -",
        "start - - - - - - ending",
        "start - - - - - - -",
    };

    static string Name(MusicAction action)
    {
        switch (action)
        {
        case MusicAction.IntroSequence:
            return "intro";
        case MusicAction.FadeInMainMusic:
            return "main";
        case MusicAction.AlertSequence:
            return "alert";
        case MusicAction.BattleSequence:
            return "battle";
        case MusicAction.AftermathSequence:
            return "aftermath";
        case MusicAction.FinaleSequence:
            return "finale";
        case MusicAction.PlayEnding:
            return "ending";
        case MusicAction.ReturnToStartMusic:
            return "start";
        default:
            return "-";
        }
    }

    [Test]
    public void EveryCellOfTheTable()
    {
        for (int current = 0; current < 8; current++)
        {
            string[] row = new string[8];
            for (int requested = 0; requested < 8; requested++)
                row[requested] = Name(GameSoundManager.TransitionFor(current, requested));
            Assert.AreEqual(Expected[current], string.Join(" ", row), "from state " + current);
        }
    }

    [TestCase(-1, 0)]
    [TestCase(0, -1)]
    [TestCase(8, 0)]
    [TestCase(2, 8)]
    public void StatesOutsideTheTableDoNothing(int current, int requested)
    {
        Assert.AreEqual(MusicAction.None, GameSoundManager.TransitionFor(current, requested));
    }
}
}
