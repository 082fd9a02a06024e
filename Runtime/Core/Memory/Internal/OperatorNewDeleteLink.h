#pragma once

// Defined beside the global operator new and delete and called once by the manager, so the
// replacements are linked into every program that uses the manager, whatever the link order
// (a sanitizer runtime linked first would otherwise satisfy operator new itself).
void LinkGlobalOperatorNewDelete();
