namespace VornaEngine
{
public partial class GUI
{
    // What a scroll view keeps between events under its control ID. A scroll position computed
    // outside the begin call (the wheel, ScrollTo) waits in it, with apply set, to replace the
    // caller's value at the next begin.
    internal class ScrollViewRecord
    {
        internal Rect position;
        internal Rect visibleRect;
        internal Rect viewRect;
        internal Vector2 scrollPosition;
        internal bool apply;

        internal bool ScrollTowards(Rect position, float maxDelta)
        {
            Vector2 needed = ComputeScrollNeeded(position);
            if (needed.sqrMagnitude < 0.0001f)
                return false;
            if (maxDelta == 0f)
                return true;
            if (needed.magnitude > maxDelta)
                needed = needed.normalized * maxDelta;
            scrollPosition += needed;
            apply = true;
            return true;
        }

        internal Vector2 ComputeScrollNeeded(Rect position)
        {
            Rect visible = visibleRect;
            visible.x += scrollPosition.x;
            visible.y += scrollPosition.y;
            // What does not fit is shown around its centre.
            float excessWidth = position.width - visibleRect.width;
            if (excessWidth > 0f)
            {
                position.width -= excessWidth;
                position.x += excessWidth * 0.5f;
            }
            float excessHeight = position.height - visibleRect.height;
            if (excessHeight > 0f)
            {
                position.height -= excessHeight;
                position.y += excessHeight * 0.5f;
            }
            Vector2 needed = Vector2.Zero;
            if (position.xMax > visible.xMax)
                needed.x += position.xMax - visible.xMax;
            else if (position.x < visible.x)
                needed.x -= visible.x - position.x;
            if (position.yMax > visible.yMax)
                needed.y += position.yMax - visible.yMax;
            else if (position.y < visible.y)
                needed.y -= visible.y - position.y;
            Rect content = viewRect;
            content.width = Mathf.Max(content.width, visibleRect.width);
            content.height = Mathf.Max(content.height, visibleRect.height);
            needed.x = Mathf.Clamp(needed.x, content.x - scrollPosition.x,
                                   content.xMax - visibleRect.width - scrollPosition.x);
            needed.y = Mathf.Clamp(needed.y, content.y - scrollPosition.y,
                                   content.yMax - visibleRect.height - scrollPosition.y);
            return needed;
        }
    }
}
}
