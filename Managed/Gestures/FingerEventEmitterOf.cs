using System;
using System.Collections.Generic;

namespace Gestures
{
// An emitter whose events are of type T, one per finger, made at Start and reused.
public abstract class FingerEventEmitter<T> : FingerEventEmitter
    where T : FingerEvent, new()
{
    List<T> m_Events;

    public override void Start()
    {
        base.Start();
        InitEvents(Touchwise.FingerCount);
    }

    // Events again when the driver installed another input source since.
    protected override void ProcessFingers()
    {
        if (m_Events == null || m_Events.Count != Touchwise.FingerCount)
            InitEvents(Touchwise.FingerCount);
        base.ProcessFingers();
    }

    public override Type GetEventType()
    {
        return typeof(T);
    }

    public virtual T GetEvent(int fingerIndex)
    {
        return m_Events[fingerIndex];
    }

    public T GetEvent(Touchwise.Finger finger)
    {
        return GetEvent(finger.Index);
    }

    protected virtual void InitEvents(int count)
    {
        m_Events = new List<T>(count);
        for (int i = 0; i < count; i++)
        {
            T eventData = CreateEvent();
            eventData.Detector = this;
            eventData.Finger = Touchwise.GetFinger(i);
            m_Events.Add(eventData);
        }
    }

    protected virtual T CreateEvent()
    {
        return new T();
    }
}
}
