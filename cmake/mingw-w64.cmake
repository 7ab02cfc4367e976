# Cross-building for Windows x86_64 with Debian's mingw-w64 (posix thread model).
# The Windows libraries (Qt, QCoro, libzip) come from the prefix named by TINKORA_MINGW_PREFIX,
# as scripts/windows-prefix makes it; Qt's host tools (moc, rcc) are the host's own Qt 6.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT TINKORA_MINGW_PREFIX)
  set(TINKORA_MINGW_PREFIX "$ENV{TINKORA_MINGW_PREFIX}")
endif()
if(NOT IS_DIRECTORY "${TINKORA_MINGW_PREFIX}/lib/cmake/Qt6")
  message(FATAL_ERROR "TINKORA_MINGW_PREFIX must name a Windows prefix with Qt 6 (scripts/windows-prefix makes one); it is \"${TINKORA_MINGW_PREFIX}\".")
endif()
# Try-compiles run in their own projects; they need to see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TINKORA_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${TINKORA_MINGW_PREFIX}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees only the Windows prefix, never the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "${TINKORA_MINGW_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
