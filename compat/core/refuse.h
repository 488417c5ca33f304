// Why a call refuses. Every Windows call here that fails says why on standard
// error, as "compat: <call>: <reason>", before it gives its failure result:
// a person running the program sees what Windows would have kept for
// GetLastError, and SDL's own reason where SDL refused.
#pragma once

namespace compat {

#if defined(__GNUC__)
#define ORVEXA_PRINTF(reasonAt, valuesAt) __attribute__((format(printf, reasonAt, valuesAt)))
#else
#define ORVEXA_PRINTF(reasonAt, valuesAt)
#endif

// The reason is a printf format; pass SDL_GetError() in where SDL refused.
void Refuse(const char* call, const char* reason, ...) ORVEXA_PRINTF(2, 3);

} // namespace compat
