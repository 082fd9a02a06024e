// What a music state change does; each but None leads to one state.
public enum MusicAction
{
    None,
    IntroSequence,
    FadeInMainMusic,
    AlertSequence,
    BattleSequence,
    AftermathSequence,
    FinaleSequence,
    PlayEnding,
    ReturnToStartMusic,
}
