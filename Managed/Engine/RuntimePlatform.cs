namespace VornaEngine
{
// The platform the player reports.
public enum RuntimePlatform
{
    IPhonePlayer = 8,
}
}
