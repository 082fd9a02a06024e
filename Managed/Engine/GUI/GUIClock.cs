using System;

namespace VornaEngine
{
// The local time the repeating controls (scrollbar arrows, trough paging) step by; tests put their
// own clock in its place.
internal static class GUIClock
{
    static Func<DateTime> s_Now;

    internal static DateTime now
    {
        get {
            return s_Now != null ? s_Now() : SliderHandlerHelper.QueryRecord();
        }
    }

    // Null restores the wall clock.
    internal static void SetClock(Func<DateTime> clock)
    {
        s_Now = clock;
    }
}
}
