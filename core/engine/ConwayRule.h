// SPDX-License-Identifier: GPL-3.0-or-later
// Conway's rule, B3/S23, as the engine holds a rule: bit n set when n
// neighbours are a member. The rule at start and after Default.
#pragma once

#include <cstdint>

namespace Life {

inline constexpr std::uint16_t ConwaySurvive = (1u << 2) | (1u << 3);
inline constexpr std::uint16_t ConwayBirth = 1u << 3;

} // namespace Life
