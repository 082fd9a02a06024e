namespace Gestures.Demos
{
// A demo of the frame alone: no help text.
public class BlankDemo : DemoBase
{
}
}
