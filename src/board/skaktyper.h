#pragma once

#include <cstdint>

// Side to move, piece colour and viewpoint share one type: hvid (White), sort
// (Black) and ingen (none: an empty square; never a side or a viewpoint).
enum TSynsvinkel : std::uint8_t { hvid = 0, sort = 1, ingen = 2 };
