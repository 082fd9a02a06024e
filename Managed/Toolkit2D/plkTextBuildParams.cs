// What one build of a text reads: its settings, the font it draws with and its wrapped text.
public class plkTextBuildParams
{
    public plkTextMeshData textSettings;
    public plkFontData activeFont;
    public string wrappedText = "";
}
