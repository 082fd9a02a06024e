using System.Collections;
using System.Runtime.CompilerServices;

namespace VornaEngine
{
// Position, rotation and scale of a game object, its parent and its children. Every value lives
// in the engine's transform; nothing is cached here, so each read sees the current value.
public class Transform : Component, IEnumerable
{
    // pi/180 in single precision; the product is formed in double precision.
    const float kDegToRad = 0.0174532924f;

    static float DegreesToRadians(float degrees)
    {
        return (float)((double)degrees * (double)kDegToRad);
    }

    public Vector3 position
    {
        get {
            Vector3 value;
            INTERNAL_get_position(out value);
            return value;
        }
        set {
            INTERNAL_set_position(ref value);
        }
    }

    public Vector3 localPosition
    {
        get {
            Vector3 value;
            INTERNAL_get_localPosition(out value);
            return value;
        }
        set {
            INTERNAL_set_localPosition(ref value);
        }
    }

    public Vector3 localEulerAngles
    {
        get {
            Vector3 value;
            INTERNAL_get_localEulerAngles(out value);
            return value;
        }
        set {
            INTERNAL_set_localEulerAngles(ref value);
        }
    }

    public Quaternion rotation
    {
        get {
            Quaternion value;
            INTERNAL_get_rotation(out value);
            return value;
        }
        set {
            INTERNAL_set_rotation(ref value);
        }
    }

    public Quaternion localRotation
    {
        get {
            Quaternion value;
            INTERNAL_get_localRotation(out value);
            return value;
        }
        set {
            INTERNAL_set_localRotation(ref value);
        }
    }

    public Vector3 localScale
    {
        get {
            Vector3 value;
            INTERNAL_get_localScale(out value);
            return value;
        }
        set {
            INTERNAL_set_localScale(ref value);
        }
    }

    public Vector3 lossyScale
    {
        get {
            Vector3 value;
            INTERNAL_get_lossyScale(out value);
            return value;
        }
    }

    public Matrix4x4 worldToLocalMatrix
    {
        get {
            Matrix4x4 value;
            INTERNAL_get_worldToLocalMatrix(out value);
            return value;
        }
    }

    public Matrix4x4 localToWorldMatrix
    {
        get {
            Matrix4x4 value;
            INTERNAL_get_localToWorldMatrix(out value);
            return value;
        }
    }

    public Vector3 eulerAngles
    {
        get {
            return rotation.eulerAngles;
        }
        set {
            rotation = Quaternion.Euler(value);
        }
    }

    public Vector3 right
    {
        get {
            return Quaternion.MultiplyVector(rotation, Vector3.Right);
        }
        set {
            rotation = Quaternion.FromToRotation(Vector3.Right, value);
        }
    }

    public Vector3 up
    {
        get {
            return Quaternion.MultiplyVector(rotation, Vector3.Up);
        }
        set {
            rotation = Quaternion.FromToRotation(Vector3.Up, value);
        }
    }

    public Vector3 forward
    {
        get {
            return Quaternion.MultiplyVector(rotation, Vector3.Forward);
        }
        set {
            rotation = Quaternion.LookRotation(value);
        }
    }

    // Setting keeps the world placement; null makes this transform a root.
    public extern Transform parent
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    public extern Transform root
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern int childCount
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
    }

    public extern bool hasChanged
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        get;
        [MethodImpl(MethodImplOptions.InternalCall)]
        set;
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void DetachChildren();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetAsFirstSibling();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetAsLastSibling();

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern void SetSiblingIndex(int index);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int GetSiblingIndex();

    // "A/B" below this transform, ".." for the parent, a leading "/" from the roots.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Transform Find(string name);

    public Transform FindChildAlias(string name)
    {
        return Find(name);
    }

    // True for this transform itself and for each of its ancestors.
    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern bool IsChildOf(Transform parent);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern Transform GetChild(int index);

    [MethodImpl(MethodImplOptions.InternalCall)]
    public extern int GetChildCount();

    public Vector3 TransformDirection(Vector3 direction)
    {
        return INTERNAL_CALL_TransformDirection(this, ref direction);
    }

    public Vector3 TransformDirection(float x, float y, float z)
    {
        return TransformDirection(new Vector3(x, y, z));
    }

    public Vector3 InverseTransformDirection(Vector3 direction)
    {
        return INTERNAL_CALL_InverseTransformDirection(this, ref direction);
    }

    public Vector3 InverseTransformDirection(float x, float y, float z)
    {
        return InverseTransformDirection(new Vector3(x, y, z));
    }

    public Vector3 TransformPoint(Vector3 position)
    {
        return INTERNAL_CALL_TransformPoint(this, ref position);
    }

    public Vector3 TransformPoint(float x, float y, float z)
    {
        return TransformPoint(new Vector3(x, y, z));
    }

    public Vector3 InverseTransformPoint(Vector3 position)
    {
        return INTERNAL_CALL_InverseTransformPoint(this, ref position);
    }

    public Vector3 InverseTransformPoint(float x, float y, float z)
    {
        return InverseTransformPoint(new Vector3(x, y, z));
    }

    public void LookAt(Vector3 worldPosition, Vector3 worldUp)
    {
        INTERNAL_CALL_LookAt(this, ref worldPosition, ref worldUp);
    }

    public void LookAt(Vector3 worldPosition)
    {
        Vector3 worldUp = Vector3.Up;
        INTERNAL_CALL_LookAt(this, ref worldPosition, ref worldUp);
    }

    public void LookAt(Transform target)
    {
        LookAt(target, Vector3.Up);
    }

    // A missing or destroyed target turns nothing.
    public void LookAt(Transform target, Vector3 worldUp)
    {
        if (Exists(target))
            LookAt(target.position, worldUp);
    }

    // The angles of these three are in radians.
    public void RotateAroundInternal(Vector3 axis, float angle)
    {
        INTERNAL_CALL_RotateAroundInternal(this, ref axis, angle);
    }

    public void RotateAround(Vector3 axis, float angle)
    {
        INTERNAL_CALL_RotateAround(this, ref axis, angle);
    }

    public void RotateAroundLocal(Vector3 axis, float angle)
    {
        INTERNAL_CALL_RotateAroundLocal(this, ref axis, angle);
    }

    public void Translate(Vector3 translation)
    {
        Translate(translation, Space.Local);
    }

    public void Translate(float x, float y, float z)
    {
        Translate(x, y, z, Space.Local);
    }

    public void Translate(float x, float y, float z, Space relativeTo)
    {
        Translate(new Vector3(x, y, z), relativeTo);
    }

    public void Translate(Vector3 translation, Space relativeTo)
    {
        if (relativeTo == Space.World)
            position = Vector3.Add(position, translation);
        else
            position = Vector3.Add(position, TransformDirection(translation));
    }

    // A missing or destroyed relativeTo moves in world space.
    public void Translate(Vector3 translation, Transform relativeTo)
    {
        if (Exists(relativeTo))
            position = Vector3.Add(position, relativeTo.TransformDirection(translation));
        else
            position = Vector3.Add(position, translation);
    }

    public void Translate(float x, float y, float z, Transform relativeTo)
    {
        Translate(new Vector3(x, y, z), relativeTo);
    }

    public void Rotate(Vector3 eulerAngles)
    {
        Rotate(eulerAngles, Space.Local);
    }

    public void Rotate(float xAngle, float yAngle, float zAngle)
    {
        Rotate(xAngle, yAngle, zAngle, Space.Local);
    }

    public void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo)
    {
        Rotate(new Vector3(xAngle, yAngle, zAngle), relativeTo);
    }

    public void Rotate(Vector3 eulerAngles, Space relativeTo)
    {
        Quaternion q = Quaternion.Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
        if (relativeTo == Space.Local)
        {
            localRotation = Quaternion.Multiply(localRotation, q);
            return;
        }
        // q x rotation, formed from three reads so the result keeps these exact products.
        Quaternion a = rotation;
        Quaternion inverseB = Quaternion.Inverse(rotation);
        Quaternion c = rotation;
        rotation = Quaternion.Multiply(a, Quaternion.Multiply(Quaternion.Multiply(inverseB, q), c));
    }

    public void Rotate(Vector3 axis, float angle)
    {
        Rotate(axis, angle, Space.Local);
    }

    public void Rotate(Vector3 axis, float angle, Space relativeTo)
    {
        if (relativeTo == Space.Local)
            axis = transform.TransformDirection(axis);
        RotateAroundInternal(axis, DegreesToRadians(angle));
    }

    // Orbits the point; the position is written before the orientation turns. Degrees.
    public void RotateAround(Vector3 point, Vector3 axis, float angle)
    {
        Vector3 p = position;
        Quaternion q = Quaternion.AngleAxis(angle, axis);
        Vector3 d = Vector3.Subtract(p, point);
        d = Quaternion.MultiplyVector(q, d);
        position = Vector3.Add(point, d);
        RotateAroundInternal(axis, DegreesToRadians(angle));
    }

    public IEnumerator GetEnumerator()
    {
        return new ChildEnumerator(this);
    }

    // Reads the live child list at each step, so it follows changes made while enumerating.
    sealed class ChildEnumerator : IEnumerator
    {
        Transform outer;
        int currentIndex;

        internal ChildEnumerator(Transform outer)
        {
            currentIndex = -1;
            this.outer = outer;
        }

        public object Current
        {
            get {
                return outer.GetChild(currentIndex);
            }
        }

        public bool MoveNext()
        {
            int count = outer.childCount;
            return ++currentIndex < count;
        }

        public void Reset()
        {
            currentIndex = -1;
        }
    }

    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_position(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_position(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localPosition(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localPosition(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localEulerAngles(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localEulerAngles(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_rotation(out Quaternion value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_rotation(ref Quaternion value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localRotation(out Quaternion value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localRotation(ref Quaternion value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localScale(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_set_localScale(ref Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_lossyScale(out Vector3 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_worldToLocalMatrix(out Matrix4x4 value);
    [MethodImpl(MethodImplOptions.InternalCall)]
    extern void INTERNAL_get_localToWorldMatrix(out Matrix4x4 value);

    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_TransformDirection(Transform self, ref Vector3 direction);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_InverseTransformDirection(Transform self, ref Vector3 direction);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_TransformPoint(Transform self, ref Vector3 position);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern Vector3 INTERNAL_CALL_InverseTransformPoint(Transform self, ref Vector3 position);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_LookAt(Transform self, ref Vector3 worldPosition, ref Vector3 worldUp);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_RotateAroundInternal(Transform self, ref Vector3 axis, float angle);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_RotateAround(Transform self, ref Vector3 axis, float angle);
    [MethodImpl(MethodImplOptions.InternalCall)]
    static extern void INTERNAL_CALL_RotateAroundLocal(Transform self, ref Vector3 axis, float angle);
}
}
