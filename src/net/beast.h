#pragma once
// Boost.Beast and Boost.Asio for the network game. Boost 1.74's Asio uses std::exchange without
// including <utility>, which GCC 12's other headers no longer bring in; it must come first.
// clang-format off
#include <utility>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
// clang-format on
