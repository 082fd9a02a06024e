/*
 * Turns a message or a failed condition into a ReportLogMessage call with the mode bit for its
 * severity and error number 0. These are macros so that __FILE__ and __LINE__ expand where they
 * are used, not here. Assert and AssertMsg go through AssertString, and a failure is only
 * reported: execution carries on after it.
 */
#pragma once

#include "Runtime/Core/Log/Log.h"

// Report helpers that carry the caller's source position. The message may be a C string
// or a std::string (for example from FormatString).
#define ErrorString(message) ReportLogMessage((message), 0, __FILE__, __LINE__, kLogModeError)
#define ErrorStringObject(message, instanceID)                                                               \
    ReportLogMessage((message), 0, __FILE__, __LINE__, kLogModeError, (instanceID))
#define WarningString(message) ReportLogMessage((message), 0, __FILE__, __LINE__, kLogModeWarning)
#define LogString(message) ReportLogMessage((message), 0, __FILE__, __LINE__, kLogModeLog)
#define AssertString(message) ReportLogMessage((message), 0, __FILE__, __LINE__, kLogModeAssert)

// Our own invariants: reported as assertions in Debug and Checked builds, compiled out in
// release builds (the expression is not evaluated there).
#if defined(VORNA_DEBUG) || defined(VORNA_CHECKED)
#define VORNA_ASSERTS_ENABLED 1
// #expression keeps the source text: Assert(count > 0) with count 0 reports "Assertion failed on
// expression: 'count > 0'". The do/while makes the macro one statement, so it can stand before an
// else without braces.
#define Assert(expression)                                                                                   \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expression))                                                                                   \
            AssertString("Assertion failed on expression: '" #expression "'");                               \
    } while (false)
// The message is evaluated only on failure, so building a string for it costs nothing while the
// expression holds.
#define AssertMsg(expression, message)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        if (!(expression))                                                                                   \
            AssertString(message);                                                                           \
    } while (false)
#else
// Defined as 0 rather than left undefined, so test it with #if; #ifdef would be true in both
// cases.
#define VORNA_ASSERTS_ENABLED 0
// Side effects in the expression vanish here, so work that must happen belongs outside the Assert.
#define Assert(expression)                                                                                   \
    do                                                                                                       \
    {                                                                                                        \
    } while (false)
#define AssertMsg(expression, message)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
    } while (false)
#endif
