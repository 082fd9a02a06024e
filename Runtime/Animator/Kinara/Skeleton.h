#pragma once
// A skeleton: nodes with their parent and muscle axes, node identifiers (path hashes), and the
// muscle frames (Axes) of the nodes that have them; and a pose, one xform per node. Records of
// a constant blob; the avatar asset reads them.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/Float4.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"

#include <cstdint>
#include <string>

namespace kinara
{
// Node 0 is the root (parent -1); every other node's parent comes before it, so one forward
// pass visits parents first.
struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static const char* GetTypeString() { return "Node"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_ParentId, "m_ParentId");
        blob.Transfer(m_AxesId, "m_AxesId");
    }
};

// Rotation limits in radians per axis (x twist, y, z); w unused. Muscle -1 is m_Min, +1 m_Max.
struct Limit
{
    float4 m_Min;
    float4 m_Max;

    static const char* GetTypeString() { return "Limit"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_Min, "m_Min");
        blob.Transfer(m_Max, "m_Max");
    }
};

// The muscle frame of one node; 88 bytes in a stream.
struct Axes
{
    float4 m_PreQ{0.0f, 0.0f, 0.0f, 1.0f};
    float4 m_PostQ{0.0f, 0.0f, 0.0f, 1.0f};
    // Per-axis sign; only each lane's sign bit counts.
    float4 m_Sgn{1.0f, 1.0f, 1.0f, 1.0f};
    Limit m_Limit{{1.0f, 1.0f, 1.0f, 1.0f}, {-1.0f, -1.0f, -1.0f, -1.0f}};
    float m_Length = 1.0f;
    // How twist and swing compose: 1, 2 or 3.
    uint32_t m_Type = 3;

    static const char* GetTypeString() { return "Axes"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.Transfer(m_PreQ, "m_PreQ");
        blob.Transfer(m_PostQ, "m_PostQ");
        blob.Transfer(m_Sgn, "m_Sgn");
        blob.Transfer(m_Limit, "m_Limit");
        blob.Transfer(m_Length, "m_Length");
        blob.Transfer(m_Type, "m_Type");
    }
};

struct Skeleton
{
    // Shared by m_Node and m_ID; a stream carries it before each.
    uint32_t m_Count = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template <class Blob> void TransferBlob(Blob& blob)
    {
        blob.TransferArray(m_Count, m_Node, "m_Node");
        if constexpr (Blob::kIsReading)
        {
            uint32_t idCount = 0;
            blob.TransferArray(idCount, m_ID, "m_ID");
            if (idCount != m_Count)
                blob.Refuse("a skeleton's node and identifier counts differ");
        }
        else
            blob.TransferArray(m_Count, m_ID, "m_ID");
        blob.TransferArray(m_AxesCount, m_AxesArray, "m_AxesArray");
    }
};

// One xform per node of the skeleton it belongs to; local or global by its use.
struct SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template <class Blob> void TransferBlob(Blob& blob) { blob.TransferArray(m_Count, m_X, "m_X"); }
};

// Whether the indices a skeleton read from a file are usable: node 0 without a parent, every
// other node's parent an earlier node (so no cycle), every axes index -1 or a stored Axes.
// False with the reason otherwise.
bool CheckSkeleton(const Skeleton& skeleton, std::string& reason);

// A pose of the skeleton's node count, every xform the default one.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
// The xforms, then the record; null does nothing.
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
} // namespace kinara
