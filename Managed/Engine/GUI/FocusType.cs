namespace VornaEngine
{
// How a control takes part in keyboard focus when it asks for its control ID.
public enum FocusType
{
    // Takes a pending control name, never the keyboard focus.
    Nameable = 0,
    // Joins the Tab order and can become the keyboard control.
    Keyboard = 1,
    // Neither a control name nor the keyboard focus.
    Passive = 2,
}
}
