using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Shortcuts to the first component of a kind on the game object, or null.
public partial class GameObject
{
    public extern Rigidbody rigidbody
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Camera camera
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Light light
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Animation animation
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern ConstantForce constantForce
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Renderer renderer
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern AudioSource audio
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Collider collider
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Rigidbody2D rigidbody2D
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern Collider2D collider2D
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern ParticleSystem particleSystem
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern ParticleEmitter particleEmitter
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern HingeJoint hingeJoint
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern NetworkView networkView
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern GUIText guiText
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern GUIElement guiElement
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern GUITexture guiTexture
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }
}
}
