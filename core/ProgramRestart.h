#pragma once

namespace tarvik {

// Restart request: the event loop's result that makes the program start itself again.
constexpr int RestartResult = 799;

} // namespace tarvik
