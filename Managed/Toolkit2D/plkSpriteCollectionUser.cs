// What uses a sprite collection and rebuilds when it changes: sprites, text meshes, batches.
public interface plkSpriteCollectionUser
{
    bool UsesSpriteCollection(plkSpriteCollectionData collection);
    void ForceBuild();
}
