using VornaEngine;

namespace Orvo
{
// A view-dependent sprite: the mesh shows one cell of a grid of pre-rendered views, chosen by
// where the viewer stands in front of it, and blends across the grid when the view changes.
// Behind the object it blends back to the centre view.
public class OrvoImpostor : OrvoGameObject
{
    const float kRadToDeg = 57.29578f;

    public Transform lookTarget;
    public int gridSize;
    public float gridMargin;
    public float blendTime;
    public int column;
    public int row;
    public int fromColumn;
    public int fromRow;
    public int toColumn;
    public int toRow;
    public float minYaw;
    public float maxYaw;
    public float minPitch;
    public float maxPitch;
    public float blend;
    public float blendElapsed;
    public float blendDuration;
    public bool looking;
    public bool blending;
    public Vector3 lastLookPoint;

    public OrvoImpostor()
    {
        gridSize = 33;
        gridMargin = 0.1f;
        blendTime = 1f;
    }

    public virtual void Start()
    {
        looking = false;
        blending = false;
        int centre = gridSize / 2;
        column = row = fromColumn = fromRow = toColumn = toRow = centre;
        gridMargin = Mathf.Clamp(gridMargin, 0f, 0.3f);
        AddUVGrid(gridSize, gridSize, gridMargin);

        Vector3 min = new Vector3(9999f, 9999f, 9999f);
        Vector3 max = new Vector3(-9999f, -9999f, -9999f);
        if (mesh != null)
        {
            Vector3[] vertices = mesh.vertices;
            int n = Mathf.Min(vertexCount, vertices.Length);
            for (int i = 0; i < n; ++i)
            {
                min = Vector3.Min(min, vertices[i]);
                max = Vector3.Max(max, vertices[i]);
            }
        }
        float depth = (min.z + max.z) * 0.5f;
        minYaw = Mathf.Atan2(min.x, depth) * kRadToDeg;
        maxYaw = Mathf.Atan2(max.x, depth) * kRadToDeg;
        minPitch = Mathf.Atan2(min.y, depth) * kRadToDeg;
        maxPitch = Mathf.Atan2(max.y, depth) * kRadToDeg;
    }

    public virtual void SetLookTarget(Transform t)
    {
        lookTarget = t;
    }

    public virtual void LookAt(Vector3 point)
    {
        if (point == lastLookPoint)
            return;
        lastLookPoint = point;
        Vector3 local = cachedTransform != null ? cachedTransform.InverseTransformPoint(point)
                                                : transform.InverseTransformPoint(point);
        if (local.z <= 0f)
        {
            if (looking)
            {
                looking = false;
                blending = true;
                blendDuration = blendTime;
                blendElapsed = 0f;
                fromColumn = column;
                fromRow = row;
                toColumn = toRow = gridSize / 2;
            }
            return;
        }
        blending = looking = true;
        float yaw = Mathf.Clamp(Mathf.Atan2(local.x, local.z) * kRadToDeg, minYaw, maxYaw);
        float pitch = Mathf.Clamp(Mathf.Atan2(local.y, local.z) * kRadToDeg, minPitch, maxPitch);
        toColumn = (int)((gridSize - 1) * Mathf.Clamp01(Mathf.LerpFactor(minYaw, maxYaw, yaw)));
        toRow = (int)((gridSize - 1) * Mathf.Clamp01(Mathf.LerpFactor(minPitch, maxPitch, pitch)));
        fromColumn = column;
        fromRow = row;
        blendDuration = blendTime;
        // A head start, so the first frame of a change already moves the view.
        blendElapsed = blendTime * 0.1f;
    }

    public virtual void Update()
    {
        if (lookTarget == null)
            return;
        LookAt(lookTarget.position);
        if (!blending)
            return;
        blendElapsed += Time.deltaTime;
        blend = blendElapsed / blendDuration;
        column = (int)Mathf.Lerp(fromColumn, toColumn, blend);
        row = (int)Mathf.Lerp(fromRow, toRow, blend);
        SetUVSet(column + row * gridSize);
        if (blend >= 1f)
            blending = false;
    }
}
}
