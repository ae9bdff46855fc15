# Cross build of the Linux program for 32-bit x86 with Debian's
# g++-i686-linux-gnu: the code of the 32-bit Windows program, built for SSE2
# as it is, tested on a processor without SSE2 too, and
# timed natively by the benchmark.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(triple i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
