// Each alliance's start level in the four technology branches (arms, logistics, intelligence,
// defence): what the alliance selection shows as bars and what the alliance's computer player
// starts its tech tree from, so the world generator reads it too.
public static class AllianceStartTechnology
{
    public const int BranchCount = 4;

    // Index 0 is no alliance.
    static readonly int[][] s_Levels = {
        new[] { 0, 0, 0, 0 }, new[] { 2, 1, 2, 0 }, new[] { 0, 1, 0, 1 }, new[] { 0, 0, 0, 0 },
        new[] { 3, 2, 1, 0 }, new[] { 0, 0, 0, 3 }, new[] { 0, 0, 0, 0 }, new[] { 0, 0, 0, 0 },
        new[] { 0, 0, 0, 1 }, new[] { 0, 0, 0, 0 }, new[] { 0, 2, 0, 0 }, new[] { 0, 0, 0, 0 },
    };

    // 0 for an alliance outside 1..11 or a branch outside 0..3.
    public static int Level(int alliance, int branch)
    {
        if (alliance < 1 || alliance >= s_Levels.Length || branch < 0 || branch >= BranchCount)
            return 0;
        return s_Levels[alliance][branch];
    }
}
