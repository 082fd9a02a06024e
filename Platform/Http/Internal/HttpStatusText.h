#pragma once
// The reason phrase of an HTTP status code, as the error text of a failed response shows it.
const char* GetHttpStatusText(int status);
