namespace Orvo
{
// Makes more objects for a pool whose free list has run empty.
public delegate void OrvoPoolFill();
}
