# 32-bit Windows (x86): the main build, which loads 32-bit plug-ins.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VARNO_ARCH x86)
set(VARNO_TRIPLE i686-w64-mingw32)
set(VARNO_OTHER_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
