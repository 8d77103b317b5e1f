#pragma once
// Shared set-up of the libFuzzer targets: one offscreen QApplication, the
// application folders in a temporary folder, the sample restaurant's menu.
#include <QByteArray>
#include <QString>

class MenuData;

namespace fuzzsupport {

// Makes the application (offscreen) and points every application folder at
// a temporary folder of this process. Call from LLVMFuzzerInitialize.
void start(int *argc, char ***argv);

// Reads the sample restaurant's base data into menuData (emptied first).
void loadSampleRestaurant(MenuData &menuData);

// Replaces the file at path with bytes (plain write: the targets write one
// input after another and nothing reads a half-written file).
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

// Closes alerts and runs deferred deletions between inputs.
void settle();

// Stops the run with a finding: what failed and the two sides compared.
[[noreturn]] void fail(const char *what, const QByteArray &left = {}, const QByteArray &right = {});

} // namespace fuzzsupport
