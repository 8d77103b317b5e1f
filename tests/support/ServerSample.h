#pragma once
#include <QString>

namespace testsupport {

// The settings pointed at a POS server (host, port) as device devNo with the
// device tag devTag, over the first-use defaults.
void pointSettingsAtServer(const QString &host, int port, const QString &devNo, const QString &devTag);

// The settings pointed at a POS server (host, port) as device devNo with the
// device tag devTag; the base data in sourceFile (the simulator's sample
// restaurant, UTF-8 JSON) stored as a sync leaves it and loaded into the
// data holder. Fails the test (fatally) when it does not load.
void useServerAndSampleBaseData(const QString &host, int port, const QString &devNo, const QString &devTag,
                                const QString &sourceFile);

// The base data text (UTF-8 JSON) stored as a sync leaves it and loaded
// into the data holder. Fails the test (fatally) when it does not load.
void storeAndLoadBaseData(const QString &text);

} // namespace testsupport
