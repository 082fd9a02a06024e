namespace VornaEngine
{
// A script class (not a structure) implementing this hears about the field serializer:
// OnBeforeSerialize before its fields are written or their references remapped,
// OnAfterDeserialize after they are read (or remapped with the results written back).
public interface ISerializationCallbackReceiver
{
    void OnBeforeSerialize();
    void OnAfterDeserialize();
}
}
