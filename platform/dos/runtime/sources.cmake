# The DOS runtime's target-neutral sources, for every DOS build to compile
# with its own implementation of dos.h.  Sets DOS_RUNTIME_DIR and
# DOS_RUNTIME_SOURCES.
set(DOS_RUNTIME_DIR ${CMAKE_CURRENT_LIST_DIR})
set(DOS_RUNTIME_SOURCES
  ${DOS_RUNTIME_DIR}/format.cpp       # printf's formatting engine
  ${DOS_RUNTIME_DIR}/stdout.cpp       # buffered text-mode standard output
  ${DOS_RUNTIME_DIR}/printf.cpp
  ${DOS_RUNTIME_DIR}/exit.cpp         # flush, then dos_exit
  ${DOS_RUNTIME_DIR}/clock.cpp        # time() from the DOS date and time
  ${DOS_RUNTIME_DIR}/dos_date_time.cpp  # INT 21h 2Ah and 2Ch through the gateway
  ${DOS_RUNTIME_DIR}/calendar.cpp
  ${DOS_RUNTIME_DIR}/memory.cpp       # memset, memcpy, memmove
  ${DOS_RUNTIME_DIR}/soft_float.cpp)  # __floatsidf for -msoft-float
