public delegate void GestureHandler(Gesture gesture);
