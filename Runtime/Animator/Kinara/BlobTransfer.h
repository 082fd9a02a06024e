#pragma once
// How kinara constants go through the engine's serializers. A constant is a field of its asset;
// the asset visits it with a BlobTransfer that carries the serializer and the blob allocator
// (usually the asset's ChainedAllocator), and each record lists its fields in TransferBlob:
//
//     struct Node
//     {
//         int32_t m_ParentId = -1;
//         int32_t m_AxesId = -1;
//         static const char* GetTypeString() { return "Node"; }
//         template <class Blob> void TransferBlob(Blob& blob)
//         {
//             blob.Transfer(m_ParentId, "m_ParentId");
//             blob.Transfer(m_AxesId, "m_AxesId");
//         }
//     };
//
//     kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
//     blob.Transfer(*m_MuscleClip, "m_MuscleClip");
//
// The rules, the same for every constant:
//   - an OffsetPtr is written as its target inline; type tree "OffsetPtr" with a child "data";
//     a null pointer met while writing or reading first gets a default record from the
//     allocator, so writing never emits an absent record;
//   - a blob array (a 32-bit count, then an OffsetPtr to the elements) is a signed count and the
//     elements; type tree "vector" > "Array" > "data", the count no node of its own; reading
//     takes count x size bytes from the allocator, aligned for the element, or nothing for 0;
//   - a staticvector (fixed capacity, inline) is written with its capacity as the count; reading
//     keeps at most the capacity and skips the stream's elements beyond it;
//   - bool arrays, and records that end in bools, are followed by alignment to 4 bytes;
//   - constants hold no object references: the reference-remapping pass visits nothing.
//
// A count read from the stream is checked against the bytes left before anything is allocated;
// one that does not fit stops the stream (its message, zeros from then on), so the caller tests
// the stream once after the constant. A record that reads fields which cannot belong together
// (two arrays of one count with different counts) refuses the constant with a reason.

#include "Runtime/Animator/Kinara/Allocator.h"
#include "Runtime/Animator/Kinara/OffsetPtr.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/BinaryWriteSerializer.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kinara
{
template <class T>
concept BlobNumber = std::is_arithmetic_v<T>;

// The fewest stream bytes one element can take: exact for numbers; a record never takes less
// than a quarter of its memory (an OffsetPtr of 8 bytes streams a record of at least 4).
template <class T> constexpr size_t BlobMinimumStreamBytes()
{
    if constexpr (BlobNumber<T>)
        return sizeof(T);
    else
        return sizeof(T) / 4 > 0 ? sizeof(T) / 4 : 1;
}

template <class TransferFunction> class BlobTransfer
{
  public:
    static constexpr bool kIsReading = TransferFunction::kIsReading;
    static constexpr bool kIsWriting = TransferFunction::kIsWriting;
    static constexpr bool kIsTypeTree = TransferFunction::kIsTypeTree;
    static constexpr bool kIsRemapping = TransferFunction::kIsRemapping;

    BlobTransfer(TransferFunction& transfer, memory::Allocator& allocator)
        : m_Transfer(transfer), m_Allocator(allocator)
    {
    }

    TransferFunction& GetTransfer() { return m_Transfer; }
    memory::Allocator& GetAllocator() { return m_Allocator; }

    // A number, a bool or a record (TransferBlob and GetTypeString).
    template <class T> void Transfer(T& value, const char* name, uint32_t metaFlags = kNoTransferMetaFlags)
    {
        if constexpr (kIsRemapping)
            return;
        else if constexpr (BlobNumber<T>)
            m_Transfer.Transfer(value, name, metaFlags);
        else if constexpr (kIsTypeTree)
        {
            m_Transfer.BeginNode(name, T::GetTypeString(), nullptr, metaFlags);
            value.TransferBlob(*this);
            m_Transfer.EndNode();
        }
        else
            value.TransferBlob(*this);
    }

    template <class T> void TransferPtr(OffsetPtr<T>& pointer, const char* name)
    {
        if constexpr (kIsRemapping)
            return;
        else if constexpr (kIsTypeTree)
        {
            m_Transfer.BeginNode(name, "OffsetPtr", nullptr, kNoTransferMetaFlags);
            T element{};
            Transfer(element, "data");
            m_Transfer.EndNode();
        }
        else
        {
            if (pointer.IsNull())
                pointer.Set(memory::Construct<T>(m_Allocator));
            if (T* target = pointer.Get())
                Transfer(*target, "data");
        }
    }

    template <class T> void TransferArray(uint32_t& count, OffsetPtr<T>& data, const char* name)
    {
        if constexpr (kIsRemapping)
            return;
        else if constexpr (kIsTypeTree)
        {
            m_Transfer.BeginNode(name, "vector", nullptr, kNoTransferMetaFlags);
            m_Transfer.BeginArray("Array", "Array", nullptr, kNoTransferMetaFlags);
            T element{};
            Transfer(element, "data");
            m_Transfer.EndArray();
            m_Transfer.EndNode();
        }
        else if constexpr (kIsWriting)
        {
            T* elements = data.Get();
            int32_t written = elements != nullptr ? static_cast<int32_t>(count) : 0;
            m_Transfer.Transfer(written, "size");
            if constexpr (BlobNumber<T> && !std::is_same_v<T, bool>)
                m_Transfer.WriteBytes(elements, static_cast<size_t>(written) * sizeof(T));
            else
                for (int32_t i = 0; i < written; ++i)
                    Transfer(elements[i], "data");
        }
        else
        {
            const int32_t stored = ReadCount<T>();
            count = 0;
            data.Reset();
            if (stored <= 0)
                return;
            T* elements =
                static_cast<T*>(m_Allocator.Allocate(static_cast<size_t>(stored) * sizeof(T), alignof(T)));
            if (elements == nullptr)
            {
                SkipElements<T>(stored);
                return;
            }
            for (int32_t i = 0; i < stored; ++i)
                new (elements + i) T();
            data.Set(elements);
            count = static_cast<uint32_t>(stored);
            if constexpr (BlobNumber<T> && !std::is_same_v<T, bool>)
                m_Transfer.ReadBytes(elements, static_cast<size_t>(stored) * sizeof(T));
            else
                for (int32_t i = 0; i < stored; ++i)
                    Transfer(elements[i], "data");
        }
        if constexpr (std::is_same_v<T, bool>)
            Align();
    }

    // An array of records: a count, then an OffsetPtr per element to a record of its own. Written
    // and read as the count and the records inline; a null element gets a default record first.
    template <class T>
    void TransferRecordArray(uint32_t& count, OffsetPtr<OffsetPtr<T>>& data, const char* name)
    {
        if constexpr (kIsRemapping)
            return;
        else if constexpr (kIsTypeTree)
        {
            m_Transfer.BeginNode(name, "vector", nullptr, kNoTransferMetaFlags);
            m_Transfer.BeginArray("Array", "Array", nullptr, kNoTransferMetaFlags);
            OffsetPtr<T> element;
            TransferPtr(element, "data");
            m_Transfer.EndArray();
            m_Transfer.EndNode();
        }
        else if constexpr (kIsWriting)
        {
            OffsetPtr<T>* elements = data.Get();
            int32_t written = elements != nullptr ? static_cast<int32_t>(count) : 0;
            m_Transfer.Transfer(written, "size");
            for (int32_t i = 0; i < written; ++i)
                TransferPtr(elements[i], "data");
        }
        else
        {
            const int32_t stored = ReadCount<T>();
            count = 0;
            data.Reset();
            if (stored <= 0)
                return;
            OffsetPtr<T>* elements = static_cast<OffsetPtr<T>*>(m_Allocator.Allocate(
                static_cast<size_t>(stored) * sizeof(OffsetPtr<T>), alignof(OffsetPtr<T>)));
            if (elements == nullptr)
            {
                SkipElements<T>(stored);
                return;
            }
            for (int32_t i = 0; i < stored; ++i)
                new (elements + i) OffsetPtr<T>();
            data.Set(elements);
            count = static_cast<uint32_t>(stored);
            for (int32_t i = 0; i < stored && !m_Transfer.GetStream().IsOutOfRange(); ++i)
                TransferPtr(elements[i], "data");
        }
    }

    template <class T, size_t N> void TransferStaticVector(T (&data)[N], const char* name)
    {
        if constexpr (kIsRemapping)
            return;
        else if constexpr (kIsTypeTree)
        {
            m_Transfer.BeginNode(name, "staticvector", nullptr, kNoTransferMetaFlags);
            m_Transfer.BeginArray("Array", "Array", nullptr, kNoTransferMetaFlags);
            T element{};
            Transfer(element, "data");
            m_Transfer.EndArray();
            m_Transfer.EndNode();
        }
        else if constexpr (kIsWriting)
        {
            int32_t capacity = static_cast<int32_t>(N);
            m_Transfer.Transfer(capacity, "size");
            for (size_t i = 0; i < N; ++i)
                Transfer(data[i], "data");
        }
        else
        {
            const int32_t stored = ReadCount<T>();
            if (stored < 0)
                return;
            const size_t kept = static_cast<size_t>(stored) < N ? static_cast<size_t>(stored) : N;
            for (size_t i = 0; i < kept; ++i)
                Transfer(data[i], "data");
            SkipElements<T>(stored - static_cast<int32_t>(kept));
        }
    }

    void Align()
    {
        if constexpr (!kIsRemapping)
            m_Transfer.Align();
    }
    void SetVersion(int version)
    {
        if constexpr (!kIsRemapping)
            m_Transfer.SetVersion(version);
    }

    // Reading: the first reason a record gave for refusing what it read; null while none did.
    void Refuse(const char* reason)
    {
        if (m_Refusal == nullptr)
            m_Refusal = reason;
    }
    const char* GetRefusal() const { return m_Refusal; }

  private:
    // The stream's count, or -1 (the stream stopped, with its message) when it is negative or
    // more elements than the bytes left can hold.
    template <class T> int32_t ReadCount()
    {
        int32_t stored = 0;
        m_Transfer.Transfer(stored, "size");
        BlockStreamReader& stream = m_Transfer.GetStream();
        if (stream.IsOutOfRange() || !stream.CheckCountFits(stored, BlobMinimumStreamBytes<T>()))
            return -1;
        return stored;
    }
    template <class T> void SkipElements(int32_t count)
    {
        for (int32_t i = 0; i < count && !m_Transfer.GetStream().IsOutOfRange(); ++i)
        {
            T discarded{};
            Transfer(discarded, "data");
        }
    }

    TransferFunction& m_Transfer;
    memory::Allocator& m_Allocator;
    const char* m_Refusal = nullptr;
};
} // namespace kinara
