// The GL driver that Mesa loads for the display is unloaded when SDL closes
// the display at exit, taking with it the only pointers to what it keeps for
// the whole process; kept loaded, LeakSanitizer sees those pointers. For the
// compat tests that make windows on a display, at the end of their run.
#pragma once

#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace gldriver {

inline int KeepLoaded(dl_phdr_info* info, size_t, void*) {
    if (std::strstr(info->dlpi_name, "_dri.so") != nullptr) {
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

inline void KeepGlDriverLoaded() {
    dl_iterate_phdr(KeepLoaded, nullptr);
}

} // namespace gldriver
