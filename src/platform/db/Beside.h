#pragma once
// The rollback of a large change takes the engine a few hundred
// milliseconds of writing pages back; a program whose window must answer
// meanwhile says here how such work runs beside its window thread (the
// runner returns once the work has ended). While it runs, nothing else may
// use the connection: a statement of the window thread waits for its end.
#include <functional>

namespace db {

using BesideRunner = std::function<void(const std::function<void()>& work)>;
void RunLongWorkBy(BesideRunner runner);

}  // namespace db
