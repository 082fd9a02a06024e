namespace VornaEngine
{
// Device capabilities a script asks the user for; flags.
public enum UserAuthorization
{
    WebCam = 1,
    Microphone = 2,
}
}
