#pragma once

#include <cstdint>

// Options of one serialization pass: the flags word a serializer is built with. A class's
// SerializeFields may test them through transfer.GetFlags().
constexpr uint32_t kNoTransferOptions = 0;
// A read turns (file ID, path ID) into an instance ID, a write the other way round, both
// through the persistent manager. Without it a reference travels as (instance ID, 0).
constexpr uint32_t kTransferConvertReferences = 0x1;
// The data comes from a serialized file.
constexpr uint32_t kTransferFromSerializedFile = 0x100;
// The file's metadata is big-endian.
constexpr uint32_t kTransferBigEndianMetadata = 0x200;
// Copying between live objects: ownership and hierarchy fields (a component's game
// object, a transform's children and father) are left out. Type trees use it too.
constexpr uint32_t kTransferCopyInMemory = 0x4000;
// The read runs on the loading thread; main-thread work waits for FinishLoading.
constexpr uint32_t kTransferOnLoadingThread = 0x800000;
// The data comes from a built-in resource file.
constexpr uint32_t kTransferBuiltinResourceFile = 0x1000000;

// Meta flags a class attaches to one field (the last argument of Transfer). The bits named
// here mean something to the serializers; any other bit is kept in the type tree as given.
constexpr uint32_t kNoTransferMetaFlags = 0;
// Unused-asset collection follows only references that carry it.
constexpr uint32_t kStrongReferenceMetaFlag = 0x40;
// With generator option kTypeTreeSkipIndexOption the node gets no index.
constexpr uint32_t kNoIndexMetaFlag = 0x1000;
// The stream is aligned to 4 bytes after this field.
constexpr uint32_t kAlignBytesMetaFlag = 0x4000;
// Some descendant of this node carries kAlignBytesMetaFlag.
constexpr uint32_t kAnyChildAlignsMetaFlag = 0x8000;

// Generator option: nodes flagged kNoIndexMetaFlag get index -1.
constexpr uint32_t kTypeTreeSkipIndexOption = 0x20;

// The target-platform code of a write that names no target.
constexpr int32_t kNoBuildTarget = -2;
