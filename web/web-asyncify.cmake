# ASYNCIFY lets the game's blocking calls (a key, a pause, a tone) hand the browser its turn: it
# rewrites every function that can be on the stack while the page waits, so that the stack can
# be put away and brought back. Left to itself it must assume that every call through a pointer
# (the game's exceptions go through such calls) can wait, and rewrites the C and C++ libraries
# as well. Only the game's own code can reach a wait: its functions, the lambdas and templates
# made of its types (their names hold "valdo::"), the std::function calls between them, and
# main(). A function outside these that came to read a key would break the page at that
# point; the browser tests play whole games and a monkey run through the page. Of the C
# library, fsync: the page's storage makes it wait until the browser has stored the file
# (src/platform/web/web_storage.js).
set(VALDO_ASYNCIFY_ONLY "*valdo::*" "main" "std::__2::function*" "std::__2::__function::*" "fsync")
list(JOIN VALDO_ASYNCIFY_ONLY "\",\"" _only)
file(WRITE ${CMAKE_BINARY_DIR}/asyncify-only.json "[\"${_only}\"]\n")
set(VALDO_ASYNCIFY_FLAGS -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
                         -sASYNCIFY_ONLY=@${CMAKE_BINARY_DIR}/asyncify-only.json)
