/*
 * Implements the method factory interface on Mono's metadata calls; it holds no state between
 * calls.
 */
#pragma once
#include "Runtime/Mono/IScriptingMethodFactory.h"

class ScriptingMethodFactory_Mono : public IScriptingMethodFactory
{
  public:
    ScriptingMethodRecord* FindMethod(ScriptingClassPtr klass, const char* name, int flags) override;
    ScriptingMethodRecord* Produce(ScriptingMethodPtr method) override;
    void Release(ScriptingMethodRecord* record) override;
};
