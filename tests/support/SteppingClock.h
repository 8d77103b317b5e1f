#pragma once

namespace testsupport {

// A device clock that moves a millisecond per reading from 2024-01-05
// 12:30:45, and cart line ids with the fixed random part 4242: the screens'
// request bytes and file names come out the same on every run.
void useSteppingClock();
// The real clock and random line ids again.
void resetSteppingClock();

} // namespace testsupport
