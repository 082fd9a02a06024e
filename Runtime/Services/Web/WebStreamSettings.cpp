/*
 * Keeps one settings object for the whole process, made on the first call.
 */
#include "Runtime/Services/Web/WebStreamSettings.h"

WebStreamSettings& GetWebStreamSettings()
{
    static WebStreamSettings s_WebStreamSettings;
    return s_WebStreamSettings;
}
