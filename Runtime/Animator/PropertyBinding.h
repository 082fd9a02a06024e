#pragma once
// Binds one curve's GenericBinding on the transform its path resolved to: a float, bool or flag
// byte field of a component or script (found through its type tree), a game object's active
// state, or a property of a custom binding plug-in; and reads and writes the bound value. An
// unresolved binding leaves a record of kind 0, which every read and write skips. Main thread.
#include "Runtime/Animator/IAnimationBinding.h"

#include <cstddef>
#include <cstdint>

class CustomBindingRegistry;
class Transform;

enum BoundPropertyKind : int32_t
{
    kBoundPropertyNone = 0,
    kBoundPropertyFloat = 5,
    kBoundPropertyBool = 6,
    kBoundPropertyGameObjectActive = 7,
    // Kinds 20 and up are the custom binding type itself.
};

// What a bound curve animates: the engine's parameter pseudo class IDs, or for reference curves
// the referenced class; -1 when nothing was bound.
constexpr int kBoundValueNone = -1;
constexpr int kBoundValueBool = 100001;
constexpr int kBoundValueFloat = 100002;

// Values whose absolute value is above this write true.
constexpr float kBoundBoolThreshold = 0.001f;

// Curves of the Animator class answer float without a record: they drive the controller.
int BindProperty(CustomBindingRegistry& registry, const GenericBinding& binding, Transform& transform,
                 BoundProperty& bound);
// Object-reference curves bind only through a custom binding type.
int BindCustomReference(CustomBindingRegistry& registry, const GenericBinding& binding, Transform& transform,
                        BoundProperty& bound);

float ReadBoundFloat(const BoundProperty& bound);
void WriteBoundFloat(const BoundProperty& bound, float value);
int32_t ReadBoundReference(const BoundProperty& bound);
void WriteBoundReference(const BoundProperty& bound, int32_t instanceID);

// After field writes (kinds 5 and 6): tells each target once per run of consecutive records
// with the same target that its fields changed.
void NotifyBoundFieldWrites(const BoundProperty* bound, size_t count);
