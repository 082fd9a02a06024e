namespace VornaEngine
{
// What a slider keeps between events under its control ID: where its thumb drag began.
internal class SliderDragState
{
    public float dragStartPos;
    public float dragStartValue;
    public bool isDragging;
}
}
