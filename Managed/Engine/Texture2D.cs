namespace VornaEngine
{
// A two-dimensional texture; a download's body becomes one (WWW.texture). Its members come with
// the engine API.
public class Texture2D : Texture
{
}
}
