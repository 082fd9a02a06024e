using System.Runtime.CompilerServices;

namespace VornaEngine.BindingTests
{
// GUI elements on game objects of their own in a 320 x 480 window, made natively.
static class GUINative
{
    // A camera over the viewport rectangle with a GUI layer.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GUILayer MakeLayer(float x, float y, float width, float height);
    // A GUI texture of scale 0 whose pixel inset is the rectangle, at depth z.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GUITexture MakeTexture(float x, float y, float width, float height, float z);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern GUIText MakeText(string text);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern string TextOf(GUIText text);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern int FontSizeOf(GUIText text);
    // The layer's render: the queued element changes are taken in.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void Render(GUILayer layer);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyElement(GUIElement element);
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern Material MaterialWrapperOfATexture();
    [MethodImpl(MethodImplOptions.InternalCall)]
    public static extern void DestroyAll();
}
}
