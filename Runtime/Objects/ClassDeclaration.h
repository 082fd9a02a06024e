#pragma once

// How a native class joins the class registry. In the header, first thing in the class body:
//
//     class Thing : public NamedObject
//     {
//         VORNA_DECLARE_OBJECT_CLASS(Thing, NamedObject, 231)
//     public:
//         Thing(MemoryLabel label, ObjectCreationMode mode);
//         ...
//     };
//     VORNA_DECLARE_CLASS_REGISTRAR(Thing) // optional: lets start-up call RegisterClass_Thing
//
// and in its .cpp (kConcreteClass or kAbstractClass):
//
//     VORNA_IMPLEMENT_OBJECT_CLASS(Thing, kConcreteClass)
//     // or, with class-level callbacks (each a function without arguments, or nullptr):
//     VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Thing, kConcreteClass, &Thing::InitializeClass,
//                                                 nullptr, &Thing::CleanupClass)
//
// The implementation defines the registration callback Thing::DeclareClass (which registers
// the base class first when it is missing), a factory for concrete classes (storage under the
// requested label, 16-byte aligned, then the (label, mode) constructor), the registrar
// RegisterClass_Thing, and adds the registrar to the native registrar list from a static
// constructor. A static library drops object files nothing refers to, so the player's start-up
// list calls RegisterClass_X of every class it must know (adding one twice is harmless).
//
// VORNA_DECLARE_OBJECT_CLASS_NAMED gives a registered name that differs from the C++ name
// (placeholders: VORNA_IMPLEMENT_PLACEHOLDER_CLASS marks the registrar as one that a real
// class with the same ID replaces).

#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Object.h"

#include <new>

enum ObjectClassKind : int
{
    kConcreteClass = 0,
    kAbstractClass = 1,
};

template <class T> Object* ProduceObjectOfClass(MemoryLabel label, ObjectCreationMode mode)
{
    void* memory = AllocateObjectStorage<T>(label);
    if (!memory)
        return nullptr;
    return new (memory) T(label, mode);
}

template <class T, ObjectClassKind Kind> constexpr ObjectFactory GetObjectFactory()
{
    if constexpr (Kind == kAbstractClass)
        return nullptr;
    else
        return &ProduceObjectOfClass<T>;
}

#define VORNA_DECLARE_OBJECT_CLASS_NAMED(TYPE, NAME, BASE, CLASS_ID)                                         \
  public:                                                                                                    \
    typedef BASE Super;                                                                                      \
    static constexpr int kClassID = CLASS_ID;                                                                \
    static const char* GetClassStringStatic()                                                                \
    {                                                                                                        \
        return NAME;                                                                                         \
    }                                                                                                        \
    int GetClassIDVirtual() const override                                                                   \
    {                                                                                                        \
        return CLASS_ID;                                                                                     \
    }                                                                                                        \
    static void DeclareClass();

#define VORNA_DECLARE_OBJECT_CLASS(TYPE, BASE, CLASS_ID)                                                     \
    VORNA_DECLARE_OBJECT_CLASS_NAMED(TYPE, #TYPE, BASE, CLASS_ID)

#define VORNA_DECLARE_CLASS_REGISTRAR(TYPE) void RegisterClass_##TYPE();

#define VORNA_IMPLEMENT_OBJECT_CLASS_DETAIL(TYPE, KIND, INIT, POSTINIT, CLEANUP, PLACEHOLDER)                \
    void TYPE::DeclareClass()                                                                                \
    {                                                                                                        \
        if (!FindClassRecord(Super::kClassID))                                                               \
            Super::DeclareClass();                                                                           \
        AddClassToRegistry(kClassID, Super::kClassID, GetClassStringStatic(), (int)sizeof(TYPE),             \
                           GetObjectFactory<TYPE, KIND>(), KIND == kAbstractClass);                          \
    }                                                                                                        \
    void RegisterClass_##TYPE()                                                                              \
    {                                                                                                        \
        RegisterClassCallbacks(TYPE::kClassID, &TYPE::DeclareClass, INIT, POSTINIT, CLEANUP);                \
    }                                                                                                        \
    [[maybe_unused]] static const bool s_NativeClassRegistrarAdded_##TYPE =                                  \
        AddNativeClassRegistrar(TYPE::kClassID, &RegisterClass_##TYPE, PLACEHOLDER);

#define VORNA_IMPLEMENT_OBJECT_CLASS(TYPE, KIND)                                                             \
    VORNA_IMPLEMENT_OBJECT_CLASS_DETAIL(TYPE, KIND, nullptr, nullptr, nullptr, false)
#define VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TYPE, KIND, INIT, POSTINIT, CLEANUP)                     \
    VORNA_IMPLEMENT_OBJECT_CLASS_DETAIL(TYPE, KIND, INIT, POSTINIT, CLEANUP, false)
#define VORNA_IMPLEMENT_PLACEHOLDER_CLASS(TYPE, KIND)                                                        \
    VORNA_IMPLEMENT_OBJECT_CLASS_DETAIL(TYPE, KIND, nullptr, nullptr, nullptr, true)
