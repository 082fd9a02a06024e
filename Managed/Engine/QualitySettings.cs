using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Switches the player's quality level; the choice is kept in the preferences.
public sealed class QualitySettings
{
    // Levels outside the list are clamped to its first or last.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void SetQualityLevel(int index, bool applyExpensiveChanges);

    public static void SetQualityLevel(int index)
    {
        SetQualityLevel(index, true);
    }
}
}
