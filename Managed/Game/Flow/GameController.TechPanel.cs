using AI;
using VornaEngine;

// The technology and super-weapon panel of game state 7, as far as the states reach it: its
// selection and redraw are the tech panel's own work and still to come (the README's Not yet).
public partial class GameController
{
    public void SelectTech(int branch, int level)
    {
        if (buyMarker != null)
            buyMarker.SetActive(false);
    }

    public void RefreshTechTree()
    {
    }

    // The first letter of the branch's name, lower case by the invariant culture: it builds
    // sprite names, which must not change with the player's language (a Turkish "I" would
    // otherwise become a dotless "ı").
    public static string BranchLetter(int branch)
    {
        return ((TechTree.Branches)branch).ToString().ToLowerInvariant().Substring(0, 1);
    }
}
