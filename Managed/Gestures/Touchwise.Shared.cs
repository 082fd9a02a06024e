using System;
using System.Collections.Generic;

namespace Gestures
{
public partial class Touchwise
{
    static readonly List<GestureRecognizer> s_Recognizers = new List<GestureRecognizer>();
    static readonly CallbackList<FingerEventCallback<FingerEvent>> s_FingerEventCalls =
        new CallbackList<FingerEventCallback<FingerEvent>>();
    static readonly CallbackList<GestureHandler> s_GestureEventCalls = new CallbackList<GestureHandler>();

    // The enabled recognizers, each at most once.
    public static List<GestureRecognizer> RegisteredRecognizers
    {
        get {
            return s_Recognizers;
        }
    }

    public static void Register(GestureRecognizer recognizer)
    {
        if (!s_Recognizers.Contains(recognizer))
            s_Recognizers.Add(recognizer);
    }

    public static void Unregister(GestureRecognizer recognizer)
    {
        s_Recognizers.Remove(recognizer);
    }

    // Every finger event of the library; a subscriber that is a destroyed behaviour is dropped.
    public static event FingerEventCallback<FingerEvent> OnFingerEvent
    {
        add
        {
            s_FingerEventCalls.Add(value);
        }
        remove
        {
            s_FingerEventCalls.Remove(value);
        }
    }

    // Every gesture event of the library, likewise.
    public static event GestureHandler OnGestureEvent
    {
        add
        {
            s_GestureEventCalls.Add(value);
        }
        remove
        {
            s_GestureEventCalls.Remove(value);
        }
    }

    public static void FireFingerEvent(FingerEvent eventData)
    {
        Delegate[] calls = s_FingerEventCalls.Snapshot();
        for (int i = 0; i < calls.Length; i++)
        {
            if (!s_FingerEventCalls.DropIfGone(calls[i]))
                ((FingerEventCallback<FingerEvent>)calls[i])(eventData);
        }
    }

    public static void FireGestureEvent(Gesture gesture)
    {
        Delegate[] calls = s_GestureEventCalls.Snapshot();
        for (int i = 0; i < calls.Length; i++)
        {
            if (!s_GestureEventCalls.DropIfGone(calls[i]))
                ((GestureHandler)calls[i])(gesture);
        }
    }
}
}
