#pragma once
// The transport's worker thread (CurlWorker.cpp) and what the main thread asks of it.

#include "Platform/Http/Internal/CurlRequest.h"

#include <string>

// Queues a report (and the bytes of a Data report) for the request's client, and wakes a
// delivery that waits for it.
void QueueCurlReport(CurlRequest& request, CurlReport report, const uint8_t* bytes = nullptr);
// The request as the default request provider makes it: the method, the URL and every header.
// False with the reason when it cannot be made.
bool SetUpCurlRequest(CurlWWWCore& core, CurlRequest& request, const WWWHeaders& headers, std::string& error);
// The worker thread's loop over the core's requests, until the core quits.
int CurlWorkerEntry(void* userData);
