namespace VornaEngine
{
// Sends the class library's console output to the engine log.
public static class LogWriterInstaller
{
    public static void Install()
    {
        VornaLogWriter.Install();
    }
}
}
