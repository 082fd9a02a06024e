using System;
using VornaEngine;

// The settings of one text: font, text, colours, layout and the slot capacity of its mesh.
[Serializable]
public class plkTextMeshData
{
    public plkFontData font;
    public string text = "";
    // 1 once the legacy fields of the text mesh have been copied in.
    public int dataVersion;
    public Color color = Color.White;
    public Color color2 = Color.White;
    public bool twoColorGradient;
    public int gradientIndex;
    public int pivot = (int)plkTextPivot.LowerLeft;
    public int sortLayer;
    public Vector3 scale = Vector3.One;
    public bool applyKerning;
    public int capacity = 16;
    public bool parseCommands;
    public bool wrapEnabled;
    // In font texels.
    public int wrapWidth;
    public float charSpacing;
    public float lineGap;
}
