namespace VornaEngine
{
// What a curve or clip does outside its key range. Curves know Loop, PingPong and
// ClampForever; they store any other value as ClampForever.
public enum WrapMode
{
    Default = 0,
    Once = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
}
}
