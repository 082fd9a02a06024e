using System.Runtime.CompilerServices;

namespace VornaEngine
{
// A shader with its property values. Properties are addressed by the IDs of Shader.PropertyToID;
// each by-name member converts the name once per call.
public class Material : Object
{
    const string kMainColor = "_Color";
    const string kMainTexture = "_MainTex";

    public Material(string contents)
    {
        Internal_CreateWithString(this, contents);
    }

    public Material(Shader shader)
    {
        Internal_CreateWithShader(this, shader);
    }

    public Material(Material source)
    {
        Internal_CreateWithMaterial(this, source);
    }

    public Color color
    {
        get {
            return GetMainColor();
        }
        set {
            SetMainColor(value);
        }
    }

    public Texture mainTexture
    {
        get {
            return GetMainTexture();
        }
        set {
            SetMainTexture(value);
        }
    }

    public Color GetMainColor()
    {
        return GetColor(kMainColor);
    }

    public void SetMainColor(Color value)
    {
        SetColor(kMainColor, value);
    }

    public Texture GetMainTexture()
    {
        return GetTexture(kMainTexture);
    }

    public void SetMainTexture(Texture value)
    {
        SetTexture(kMainTexture, value);
    }

    public void SetColor(string propertyName, Color color)
    {
        SetColor(Shader.PropertyToID(propertyName), color);
    }

    public void SetColor(int nameID, Color color)
    {
        INTERNAL_CALL_SetColor(this, nameID, ref color);
    }

    public Color GetColor(string propertyName)
    {
        return GetColor(Shader.PropertyToID(propertyName));
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Color GetColor(int nameID);

    public void SetVector(string propertyName, Vector4 vector)
    {
        SetColor(propertyName, new Color(vector.x, vector.y, vector.z, vector.w));
    }

    public Vector4 GetVector(string propertyName)
    {
        Color color = GetColor(propertyName);
        return new Vector4(color.r, color.g, color.b, color.a);
    }

    public void SetTexture(string propertyName, Texture texture)
    {
        SetTexture(Shader.PropertyToID(propertyName), texture);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetTexture(int nameID, Texture texture);

    public Texture GetTexture(string propertyName)
    {
        return GetTexture(Shader.PropertyToID(propertyName));
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Texture GetTexture(int nameID);

    public void SetTextureOffset(string propertyName, Vector2 offset)
    {
        INTERNAL_CALL_SetTextureOffset(this, propertyName, ref offset);
    }

    public void SetTextureScale(string propertyName, Vector2 scale)
    {
        INTERNAL_CALL_SetTextureScale(this, propertyName, ref scale);
    }

    public void SetFloat(string propertyName, float value)
    {
        SetFloat(Shader.PropertyToID(propertyName), value);
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetFloat(int nameID, float value);

    public float GetFloat(string propertyName)
    {
        return GetFloat(Shader.PropertyToID(propertyName));
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern float GetFloat(int nameID);

    public bool HasProperty(string propertyName)
    {
        return HasProperty(Shader.PropertyToID(propertyName));
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool HasProperty(int nameID);

    public extern int renderQueue
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SetColor(Material self, int nameID, ref Color color);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SetTextureOffset(Material self, string propertyName, ref Vector2 offset);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_SetTextureScale(Material self, string propertyName, ref Vector2 scale);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateWithString(Material self, string contents);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateWithShader(Material self, Shader shader);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void Internal_CreateWithMaterial(Material self, Material source);
}
}
