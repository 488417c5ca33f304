# The native program as a distribution builds it: Debian's hardening flags,
# what `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives on
# bookworm for amd64, on every target of the native build (the program, its
# libraries, the tests and benchmarks that link them: what is tested and
# measured is what is packaged). lintian checks the packaged program for each.
#   - fortified string and printf functions, checked where the size is known;
#     glibc needs optimisation for it, so a Debug build goes without;
#   - a canary on every frame that holds an array or takes an address;
#   - format strings that are not literals refused;
#   - relocations read-only after start-up (relro), every symbol bound at
#     start-up (bind-now) so that the whole table can be;
#   - a position-independent executable, so it is loaded at a random place.
# ORVEXA_HARDENING=OFF builds without them, to measure what they cost.
option(ORVEXA_HARDENING "Build the native program with Debian's hardening flags" ON)
if(NOT ORVEXA_HARDENING OR WIN32 OR EMSCRIPTEN)
  return()
endif()

add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(-Wl,-z,relro -Wl,-z,now)

include(CheckPIESupported)
check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
