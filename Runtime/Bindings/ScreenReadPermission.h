#pragma once

// Whether scripts may read the screen back: true at start, false for good once a texture was
// made from a download whose cross-domain check failed (its pixels could then leak through the
// screen). Main thread.

bool IsScreenReadAllowed();
void DenyScreenReads();
// Back to the start state, for tests that deny reads.
void ResetScreenReadPermission();
