using VornaEngine;

namespace Orvo
{
// Alternative UV sets of the framework object's mesh: copies of its UVs moved by offsets, shown
// one at a time (frame strips and grids of pre-rendered views).
public partial class OrvoGameObject
{
    public void CacheMesh()
    {
        if (mesh != null)
            return;
        meshFilter = GetComponent<MeshFilter>();
        if (meshFilter == null)
            return;
        mesh = meshFilter.mesh;
        vertexCount = mesh != null ? mesh.vertexCount : 0;
    }

    // A copy of the mesh's UVs with every entry moved to (u + du, v - dv).
    public void AddUVSet(float du, float dv)
    {
        CacheMesh();
        if (mesh == null)
            return;
        Vector2[] uv = mesh.uv;
        for (int i = 0; i < uv.Length; ++i)
            uv[i] = new Vector2(uv[i].x + du, uv[i].y - dv);
        uvSets.Add(uv);
        ++uvSetCount;
    }

    // columns x rows sets, row by row, spread over twice the mesh's smallest UV less margin.
    public void AddUVGrid(int columns, int rows, float margin)
    {
        CacheMesh();
        if (mesh == null || columns < 1 || rows < 1)
            return;
        float minU = 9999f;
        float minV = 9999f;
        foreach (Vector2 uv in mesh.uv)
        {
            minU = Mathf.Min(minU, uv.x);
            minV = Mathf.Min(minV, uv.y);
        }
        float edge = Mathf.Min(minU, minV) - margin;
        float size = 2f * edge;
        float stepU = size / columns;
        float stepV = size / rows;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                AddUVSet(c * stepU - edge, r * stepV - edge);
    }

    public void AddUVCells(float cellU, float cellV, int columns, int count)
    {
        if (columns < 1)
            return;
        for (int i = 0; i < count; ++i)
            AddUVSet((i % columns) * cellU, (i / columns) * cellV);
    }

    public void AddUVStripU(float span, int count)
    {
        for (int i = 0; i < count; ++i)
            AddUVSet(i * span / count, 0f);
    }

    public void AddUVStripV(float span, int count)
    {
        for (int i = 0; i < count; ++i)
            AddUVSet(0f, i * span / count);
    }

    // Sets outside those added leave the mesh as it is.
    public void SetUVSet(int index)
    {
        if (mesh != null && index >= 0 && index < uvSets.Count)
            mesh.uv = uvSets[index];
    }

    public static float Ratio(float a, float b)
    {
        return a / b;
    }

    public static float PixelsToU(float pixels, Material material)
    {
        return pixels / material.mainTexture.width;
    }

    public static float PixelsToV(float pixels, Material material)
    {
        return pixels / material.mainTexture.height;
    }
}
}
