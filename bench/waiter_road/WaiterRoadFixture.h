#pragma once
// What the parts of the waiter's road share: one work folder and the large
// generated menu, loaded once for the whole run whichever part asks first.
#include "../LargeMenuBench.h"

#include <QTemporaryDir>

namespace waiterroad {

// The run's folder: the application's folders and the menu's files.
inline QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The large menu in MenuData, loaded at the first call; false when it could
// not be loaded.
inline bool largeMenuLoaded()
{
    static const bool loaded = benchsupport::loadLargeMenu(workDir().path());
    return loaded;
}

} // namespace waiterroad
