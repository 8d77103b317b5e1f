#pragma once

namespace testsupport {

// Watches every scroll area that any test of the process shows in the app's
// window: each must scroll under a finger drag, unless it is an editable text
// area (a drag selects) or keeps gestures of its own. An area that doesn't
// fails the test that showed it. Called once by the test main.
void installScrollSweep();

} // namespace testsupport
