# Debian's hardening, the flags `dpkg-buildflags` gives with hardening=+all (dpkg 1.21, amd64):
# fortified libc calls, a strong stack protector, format checks, full RELRO with immediate
# binding, and a position-independent program. Everything built here gets them, so the
# package (cmake/DebianPackage.cmake), made from this build, holds the program as Debian
# builds its own; tests/install/test_package.sh checks the result.

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
add_link_options(LINKER:-z,relro LINKER:-z,now)

# Fortify needs the optimizer, which a Debug build leaves off. Under the sanitizers it stays
# out: glibc's checked copy of a call (__strcpy_chk) then stops an overflow before
# AddressSanitizer sees it, with no report of where.
if(NOT PKR_SANITIZE)
    add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()
