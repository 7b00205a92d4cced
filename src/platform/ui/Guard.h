#pragma once
// No exception may cross the Qt event loop. Every slot that can fail runs
// through Guard: the silent abort ends it quietly, any other exception is
// shown in an error box.
#include <functional>

namespace ui {

// Runs the handler; returns false when it ended by an exception.
bool Guard(const std::function<void()>& handler);

// Wraps a handler for connect(): [=]{ ... } becomes a guarded slot.
template <typename F>
auto Guarded(F f)
{
    return [f = std::move(f)](auto&&... args) { Guard([&] { f(args...); }); };
}

}  // namespace ui
