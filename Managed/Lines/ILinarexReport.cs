namespace Linarex
{
// Where the line kernel reports what it refuses. A construction error leaves a line that cannot
// be drawn; the other errors refuse one operation.
public interface ILinarexReport
{
    void ConstructionError(string message);
    void Error(string message);
    void Warning(string message);
}
}
