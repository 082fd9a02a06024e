using System;
using System.Collections;
using System.Collections.Generic;
using VornaEngine;

namespace Linarex
{
// The coroutine of a timed removal: waits, then destroys the line (taking it out of the
// updater's automatic drawing first when asked).
sealed class LinarexTimedRemoval : IEnumerator<object>
{
    LinarexLine line;
    readonly float delay;
    readonly bool fromAutoList;
    readonly LinarexUpdater owner;
    int state;
    object current;

    public LinarexTimedRemoval(LinarexLine line, float delay, bool fromAutoList, LinarexUpdater owner)
    {
        this.line = line;
        this.delay = delay;
        this.fromAutoList = fromAutoList;
        this.owner = owner;
    }

    public object Current
    {
        get {
            return current;
        }
    }

    object IEnumerator.Current
    {
        get {
            return current;
        }
    }

    public bool MoveNext()
    {
        switch (state)
        {
        case 0:
            current = new WaitForSeconds(delay);
            state = 1;
            return true;
        case 1:
            if (fromAutoList)
                owner.RemoveAndDestroyAutoLine(line);
            else
                LinarexLine.Destroy(ref line);
            line = null;
            current = null;
            state = -1;
            return false;
        default:
            return false;
        }
    }

    public void Reset()
    {
        throw new NotSupportedException();
    }

    public void Dispose()
    {
        state = -1;
    }
}
}
