namespace VornaEngine
{
// One direction of the automatic layout, across or down: which of an entry's limits, stretch,
// margins and rectangle the group's passes read and write in it. The passes are generic over the
// two structs that implement it, so the JIT compiles every pass once per direction with these
// calls inlined. The fields come back by reference: an inlined call that returns a float goes
// through stack slots in this JIT, a reference does not.
internal interface ILayoutAxis
{
    ref float Min(LayoutEntry entry);
    ref float Max(LayoutEntry entry);
    ref int Stretch(LayoutEntry entry);
    // The margin before the entry (left or top) and after it (right or bottom).
    ref int MarginStart(LayoutEntry entry);
    ref int MarginEnd(LayoutEntry entry);
    // Whether the children's margins count in the room a group needs across itself: a column's
    // width holds them, a row's height does not.
    bool MarginsCountAcross { get; }

    // The entry's rectangle in this direction, which placing it sets without placing what it
    // holds. Passing the floats to an inlined setter would copy them through stack slots.
    ref float At(LayoutEntry entry);
    ref float Size(LayoutEntry entry);
    // Whether the group lays its children out one after another in this direction (a row across,
    // a column down), and what it knows in this direction.
    bool Along(LayoutGroupEntry group);
    ref LayoutGroupExtent Extent(LayoutGroupEntry group);
    // The entry's own measure and place in this direction: virtual calls, which the group skips
    // for a plain entry or group.
    void Measure(LayoutEntry entry);
    void Place(LayoutEntry entry, float at, float size);
}
}
