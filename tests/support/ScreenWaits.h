#pragma once
#include "platform/Alert.h"
#include "platform/Screen.h"

#include <QString>
#include <QStringList>

namespace testsupport {

// Waits for an open alert with the message; nullptr when none came in time.
platform::AlertView *waitForAlert(const QString &message, int timeoutMs = 5000);
// Taps the button of the open alert with the message; false when there was
// no such alert or button.
bool answerAlert(const QString &message, const QString &button);
// The messages of the alerts shown since the history was last cleared, in
// order (the history must be recorded).
QStringList alertMessages();

// The alerts' messages and the progress overlay's texts recorded afresh
// from now on (what alertMessages() and ProgressOverlay::textHistory() read);
// stopRecordingNotices() ends both records.
void recordNotices();
void stopRecordingNotices();

// Makes the application's window the active one, as the tablet's only
// window is: only there does a finger's tap give the keyboard focus. False
// when the platform did not activate it in time.
bool activateWindow(int timeoutMs = 5000);

// A blank screen named "testRoot" made the window's root, for the screens
// under test to be presented over.
platform::Screen *makeTestRoot();

} // namespace testsupport
