#pragma once
#include <functional>

// The start-up shows the cover screen before it reads the stored menu, which
// may be large: the menu is read right after the cover's first frame. Work
// that needs the catalogue and could start in between (the cover's sold-out
// refresh, its offer to restore a saved cart) waits here for the read, and
// learns whether the menu could be read.
namespace MenuLoadGate {

// The stored menu is about to be read after the cover screen is shown.
void begin();
// The read has ended; read: whether the catalogue now holds the stored menu.
// The waiting work runs, in order.
void end(bool read);
// Whether a read is announced and not ended.
bool pending();
// Runs work now (read true: no read is pending), or when the pending read
// ends, with its outcome.
void whenLoaded(std::function<void(bool read)> work);
// How many pieces of work wait for the read.
int waiting();

} // namespace MenuLoadGate
