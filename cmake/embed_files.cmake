# Writes OUTPUT, a C++ file that holds the files of FILES (a ;-list of PATH) as string literals,
# reached through valdo::net::embeddedFile(NAME), NAME being the file's name without folders.
# Run with cmake -P at build time, so a change to a file builds the program again. The paths
# come separated by | (a ; would split the command line).
string(REPLACE "|" ";" FILES "${FILES}")
set(body "// Written by cmake/embed_files.cmake at build time; do not edit.\n#include <string_view>\n\nnamespace valdo::net {\n\nstd::string_view embeddedFile(std::string_view name) {\n")
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(READ ${path} content)
  string(FIND "${content}" ")valdo_embed\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${path} holds the delimiter of the embedding")
  endif()
  string(APPEND body "  if (name == \"${name}\") return R\"valdo_embed(${content})valdo_embed\";\n")
endforeach()
string(APPEND body "  return {};\n}\n\n}  // namespace valdo::net\n")
file(WRITE ${OUTPUT}.new "${body}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
