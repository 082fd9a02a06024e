// How a sprite's image lies in its atlas. Both turned values lie a quarter turn round, and the
// definition's texture coordinates already carry the turn.
public enum plkAtlasTurn
{
    Upright = 0,
    TurnedA = 1,
    TurnedB = 2,
}
