#pragma once
// The wage reports are laid out in points, as their designs give them; the
// report engine measures in inches.

namespace W2Reports {

constexpr double P(double points) { return points / 72.0; }

}  // namespace W2Reports
