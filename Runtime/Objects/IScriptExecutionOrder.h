#pragma once
// What loading asks of the scripting host, which sits above the objects: a script component's
// execution order, by which loaded components are ordered. The null form answers 0; the
// scripting module's record installs the scripts' order.

class Object;

class IScriptExecutionOrder
{
  public:
    virtual ~IScriptExecutionOrder() = default;
    virtual int GetExecutionOrder(Object& /*scriptComponent*/) { return 0; }
};

IScriptExecutionOrder& GetScriptExecutionOrder();
// Null puts the null form back; returns the previous one.
IScriptExecutionOrder* SetScriptExecutionOrder(IScriptExecutionOrder* order);
