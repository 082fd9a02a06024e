#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/BinaryReadSerializer.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <functional>
#include <string>
#include <vector>

// Classes of this test binary (IDs no engine class uses; 221 to 224 and 229 to 235 are taken):
//   220 SerializeTestAsset: a name, numbers, a strong and a weak reference, an array of floats
//   218 SerializeTestShortRead: writes two ints and reads back one
//   219 SerializeTestImageUser: bytes read from the file's "res" image (written as count, offset)

class SerializeTestAsset : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(SerializeTestAsset, EditorExtension, 220)
  public:
    SerializeTestAsset(MemoryLabel label, ObjectCreationMode mode);
    VORNA_DECLARE_SERIALIZE(SerializeTestAsset)

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Name, "m_Name", 1);
        transfer.Transfer(m_Value, "m_Value");
        transfer.Transfer(m_Flag, "m_Flag");
        transfer.Align();
        transfer.Transfer(m_Target, "m_Target", kStrongReferenceMetaFlag);
        if constexpr (TransferFunction::kIsReading)
            if (s_FollowTargetWhileReading)
                m_TargetWhileReading = m_Target.DereferenceThreadSafe();
        transfer.Transfer(m_Weak, "m_Weak");
        transfer.Transfer(m_Samples, "m_Samples");
    }

    void FinishLoading(int mode) override;
    void ThreadAwake() override;

    std::string m_Name;
    int32_t m_Value = 0;
    bool m_Flag = false;
    PPtr<EditorExtension> m_Target;
    PPtr<EditorExtension> m_Weak;
    dynamic_array<float> m_Samples{MemoryLabel::BaseObject};
    std::vector<int> m_FinishModes;
    int m_ThreadAwakeCalls = 0;
    // With s_FollowTargetInThreadAwake set, ThreadAwake resolves m_Target as loading-thread code
    // does (reading it there when it is not loaded yet) and keeps what it found.
    static bool s_FollowTargetInThreadAwake;
    EditorExtension* m_TargetInThreadAwake = nullptr;
    // The same in the middle of reading the fields (before those after m_Target).
    static bool s_FollowTargetWhileReading;
    EditorExtension* m_TargetWhileReading = nullptr;
    // ThreadAwake calls of all assets so far; m_ThreadAwakeOrder is the count at this one's.
    static int s_ThreadAwakeCount;
    int m_ThreadAwakeOrder = 0;
    // Called by every ThreadAwake, when set.
    static std::function<void(SerializeTestAsset&)> s_OnThreadAwake;
    // When set, the next FinishLoading of any asset unloads this object first.
    static Object* s_UnloadOnFinishLoading;

  protected:
    ~SerializeTestAsset() override;
};

class SerializeTestShortRead : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(SerializeTestShortRead, EditorExtension, 218)
  public:
    SerializeTestShortRead(MemoryLabel label, ObjectCreationMode mode);
    VORNA_DECLARE_SERIALIZE(SerializeTestShortRead)

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        transfer.Transfer(m_Value, "m_Value");
        if constexpr (!TransferFunction::kIsReading)
            transfer.Transfer(m_Extra, "m_Extra");
    }
    int32_t m_Value = 0;
    int32_t m_Extra = 0;

  protected:
    ~SerializeTestShortRead() override;
};

class SerializeTestImageUser : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(SerializeTestImageUser, EditorExtension, 219)
  public:
    SerializeTestImageUser(MemoryLabel label, ObjectCreationMode mode);
    VORNA_DECLARE_SERIALIZE(SerializeTestImageUser)

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
        if constexpr (TransferFunction::kIsReading)
        {
            transfer.SetPendingResourceImage(kResourceImageMain);
            transfer.Transfer(m_Bytes, "m_Bytes");
        }
        else
        {
            transfer.Transfer(m_Count, "m_Count");
            transfer.Transfer(m_Offset, "m_Offset");
        }
    }
    dynamic_array<uint8_t> m_Bytes{MemoryLabel::BaseObject};
    int32_t m_Count = 0;
    int32_t m_Offset = 0;

  protected:
    ~SerializeTestImageUser() override;
};
