#pragma once

// The mark-and-sweep collector over engine objects: marks what is reachable from scene
// components, objects flagged to stay (hide flag 4), the managers and, when asked, managed
// memory; destroys every other loaded object and closes the serialized files read from disk.
// Objects of files stay loadable: a later reference reads them again. Main thread; must not
// race with loading.

#include <cstddef>
#include <cstdint>

// Runs the collection and reports it on the console.
void CollectUnusedAssets(bool includeManagedReferences);

// Releases the IDs and frees the objects that still exist, under the object-creation lock.
void DestroyObjectsByInstanceID(const int32_t* instanceIDs, size_t count);
