#pragma once

// A component a tree prefab may carry: just before its mesh renderer draws, it hands the wind at
// the renderer's bounds, in the tree's own axes, to the renderer as "_Wind".

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

struct MessageData;

class Tree : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Tree, Component, 193)
  public:
    Tree(MemoryLabel label, ObjectCreationMode mode);

    static void InitializeClass();
    static void OnWillRenderObjectMessage(Object* receiver, int messageID, MessageData& data);
    uint32_t GetHandledMessageMask() const override { return kWillRenderObjectMessageMask; }
    void OnWillRenderObject();

    VORNA_DECLARE_SERIALIZE(Tree)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~Tree() override;
};
VORNA_DECLARE_CLASS_REGISTRAR(Tree)
