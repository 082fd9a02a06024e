#pragma once
// A custom animation binding: how clips read and write a property of an engine object that is
// no plain serialized float (an enabled flag, a material property, ...). Bindings are stateless
// singletons registered per custom binding type (CustomBindingRegistry.h).
#include "Runtime/Animator/GenericBinding.h"

#include <cstdint>
#include <string>
#include <string_view>

class IAnimationBinding;
class Object;

// A curve bound to its target object.
struct BoundProperty
{
    Object* targetObject = nullptr;
    IAnimationBinding* customBinding = nullptr;
    // What the binding keeps for the curve (a material slot, a property, a channel index).
    uint32_t customWord = 0;
    // What the curve writes (BoundPropertyKind in PropertyBinding.h); 0 skips every read and write.
    int32_t kind = 0;
    // The field for kinds 5 and 6.
    void* field = nullptr;
};

class IAnimationBinding
{
  public:
    virtual float ReadFloat(const BoundProperty& bound) const = 0;
    virtual void WriteFloat(const BoundProperty& bound, float value) const = 0;
    virtual void WriteReference(const BoundProperty& bound, int32_t referenceInstanceID) const = 0;
    virtual int32_t ReadReference(const BoundProperty& bound) const = 0;
    // Whether the binding handles the attribute; it may fill in the binding record.
    virtual bool ParseAttribute(std::string_view attribute, bool isReferenceCurve,
                                GenericBinding& binding) const = 0;
    // Binds the target for the record and answers the class ID of the animated value.
    virtual int Bind(Object* target, const GenericBinding& binding, BoundProperty& bound) const = 0;
    virtual std::string PropertyPathToAttribute(Object*, const GenericBinding&) const
    {
        return std::string();
    }
    virtual std::string AttributeToPropertyPath(const GenericBinding&) const { return std::string(); }

  protected:
    ~IAnimationBinding() = default;
};
