public delegate void FingerEventCallback<T>(T eventData)
    where T : FingerEvent;
