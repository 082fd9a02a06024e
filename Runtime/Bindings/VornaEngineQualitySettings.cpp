// Native side of VornaEngine.QualitySettings.
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Player/QualitySettings.h"

namespace
{
// Without quality settings (no player) there is no level to switch.
void QualitySettings_SetQualityLevel(int index, bool applyExpensiveChanges)
{
    if (QualitySettings* settings = GetQualitySettingsPtr())
        settings->SetQualityLevel(index, applyExpensiveChanges);
}

const InternalCallBindingUnit
    s_QualitySettingsBindings("QualitySettings", {
                                                     {"VornaEngine.QualitySettings::SetQualityLevel",
                                                      BindInternalCall<&QualitySettings_SetQualityLevel>()},
                                                 });
} // namespace
