using System;
using System.Collections;
using System.Collections.Generic;

namespace Linarex
{
// The coroutine of LinarexShowWhenSeenFixed: draws its line, and on the next frame hides it when
// the component's object is not visible.
sealed class LinarexFirstFrameCheck : IEnumerator<object>
{
    readonly LinarexShowWhenSeenFixed owner;
    int state;

    public LinarexFirstFrameCheck(LinarexShowWhenSeenFixed owner)
    {
        this.owner = owner;
    }

    public object Current
    {
        get {
            return null;
        }
    }

    object IEnumerator.Current
    {
        get {
            return null;
        }
    }

    public bool MoveNext()
    {
        switch (state)
        {
        case 0:
            owner.DrawNow();
            state = 1;
            return true;
        case 1:
            owner.CheckSeen();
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
