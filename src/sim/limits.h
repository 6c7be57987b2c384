#pragma once
// What a simulated run accepts, for the command line to check before anything runs.
#include <string>

#include "core/option_numbers.h"

namespace valdo::sim {

constexpr int kMinSeats = 2;
constexpr int kMaxSeats = 5;

// Why an option text cannot be given, or "" when the options screen takes it as it is: the
// screen never leaves a field empty and refuses commas, control characters and a leading
// double quote (each would break the saved game). Only printable ASCII is taken.
std::string optionTextProblem(const std::string& text);

}  // namespace valdo::sim
