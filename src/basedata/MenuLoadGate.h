#pragma once
#include <functional>

// The start-up shows the cover screen before it reads the stored menu, which
// may be large: the menu is read right after the cover's first frame. Work
// that needs the catalogue and could start in between (the cover's sold-out
// refresh) waits here for the read.
namespace MenuLoadGate {

// The stored menu is about to be read after the cover screen is shown.
void begin();
// The read has ended (read or failed): the waiting work runs, in order.
void end();
// Whether a read is announced and not ended.
bool pending();
// Runs work now, or when the pending read ends.
void whenLoaded(std::function<void()> work);
// How many pieces of work wait for the read.
int waiting();

} // namespace MenuLoadGate
