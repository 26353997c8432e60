# 64-bit Windows (x64): the same sources, loading 64-bit plug-ins.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VARNO_ARCH x64)
set(VARNO_TRIPLE x86_64-w64-mingw32)
set(VARNO_OTHER_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
