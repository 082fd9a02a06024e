#pragma once
// The typed argument list of a prepared managed call: values live inside the object, so a call
// allocates nothing for value arguments. At most ten arguments.
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

struct ScriptingMethodRecord;

class InvocationArguments
{
  public:
    enum Kind : int32_t
    {
        kBool = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kArray = 6,
    };
    static constexpr int kMaxArguments = 10;

    InvocationArguments() = default;
    InvocationArguments(const InvocationArguments&) = delete;
    InvocationArguments& operator=(const InvocationArguments&) = delete;

    // Each appends one argument and answers the new count; past ten the argument is dropped
    // (an error is logged) and the count stays.
    int AddBool(bool value);
    int AddInt(int32_t value);
    int AddFloat(float value);
    int AddString(const char* utf8);
    int AddObject(ScriptingObjectPtr object);
    int AddArray(ScriptingArrayPtr array);

    // Drops trailing arguments beyond the method's parameter count.
    void TrimToParameterCount(const ScriptingMethodRecord& method);
    // The count equals the parameter count and each non-null object argument is an instance of
    // (a subclass of) its parameter's class; interfaces are not considered.
    bool MatchesSignature(const ScriptingMethodRecord& method) const;

    int Count() const { return m_Count; }
    Kind KindAt(int index) const { return static_cast<Kind>(m_Kinds[index]); }
    void** Pointers() { return m_Pointers; }

  private:
    bool HasRoom();
    int AddReference(void* reference, Kind kind);

    union Value
    {
        int32_t intValue;
        float floatValue;
    };
    Value m_Values[kMaxArguments] = {};
    void* m_Pointers[kMaxArguments] = {};
    int32_t m_Kinds[kMaxArguments] = {};
    int32_t m_Count = 0;
};
