namespace VornaEngine
{
// The kinds of immediate-mode GUI event. DragHover, DragDrop, CommandCheck and CommandRun are not
// produced here; the filters treat the first two like MouseDown and MouseUp.
public enum EventType
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragHover = 9,
    DragDrop = 10,
    Ignore = 11,
    Used = 12,
    CommandCheck = 13,
    CommandRun = 14,
}
}
