#pragma once
// The command line parsed from a list of arguments, as the program would see it.
#include <string>
#include <vector>

#include "app/command_line.h"

namespace valdo::test {

inline CommandLine parseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "valdo");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return parseCommandLine(static_cast<int>(args.size()), argv.data());
}

}  // namespace valdo::test
