#pragma once
// The join page, built into the program: the only files the host serves.
#include <string>
#include <string_view>

namespace valdo::net {

struct PageFile {
  std::string_view path;  // as requested, "/" for the page itself
  std::string_view contentType;
  std::string body;
};

// The file served at `path` (the part of the request's target before any '?'), or null.
const PageFile* findPageFile(std::string_view path);

}  // namespace valdo::net
