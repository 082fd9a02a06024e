using System;

namespace VornaEngine
{
// The clock the immediate-mode GUI's slider reads.
public class SliderHandlerHelper
{
    public static DateTime QueryRecord()
    {
        return DateTime.Now;
    }
}
}
