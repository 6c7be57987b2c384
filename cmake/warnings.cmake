# The warnings every build of the game's code compiles with, the terminal's and the page's alike;
# VALDO_WERROR makes them errors (CI turns it on).
set(VALDO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang's -Wconversion takes in the sign conversions as well, which GCC keeps apart; the
  # game indexes its tables with int on purpose, so both compilers warn about the same things.
  list(APPEND VALDO_WARNINGS -Wno-sign-conversion)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 warns falsely about assigning a string literal to a std::string at -O2
  # (GCC bug 105329); the warning is right on no code of ours.
  list(APPEND VALDO_WARNINGS -Wno-restrict)
endif()
if(VALDO_WERROR)
  list(APPEND VALDO_WARNINGS -Werror)
endif()
