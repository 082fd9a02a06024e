public delegate void GestureCallback<T>(T gesture)
    where T : Gesture;
