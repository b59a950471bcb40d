// Numbers and slot texts as the verdict shows them.
#pragma once

#include <chrono>
#include <string>

namespace velmo::conform {

// value with the given number of decimals.
std::string Decimal(double value, int decimals);
// A duration in whole milliseconds, "12 ms".
std::string Milliseconds(std::chrono::steady_clock::duration duration);
// A slot text in quotes, or "(empty)" and "(missing)".
std::string SlotText(const std::string& text);

}  // namespace velmo::conform
