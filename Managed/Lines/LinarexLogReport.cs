using VornaEngine;

namespace Linarex
{
// Line reports go to the engine's log; construction errors also stop every later draw.
sealed class LinarexLogReport : ILinarexReport
{
    public void ConstructionError(string message)
    {
        LinarexLine.ReportLineError(message);
    }

    public void Error(string message)
    {
        LinarexLine.LogLineError(message);
    }

    public void Warning(string message)
    {
        Debug.LogWarning(message);
    }
}
}
