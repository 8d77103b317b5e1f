#pragma once
// What the benchmarks of the menus share: the large generated menu loaded
// as the application loads a synced menu, and the event loop's work after
// a layout.
#include "LargeMenu.h"
#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "model/MenuData.h"
#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>

#include <cstdio>
#include <memory>

namespace benchsupport {

// The application's folders under workPath + "/root" and the large menu
// written to workPath + "/menu" and loaded into MenuData.
inline bool loadLargeMenu(const QString &workPath)
{
    platform::AppFolders::useBase(workPath + QStringLiteral("/root"));
    const QString menuDir = workPath + QStringLiteral("/menu");
    QString error;
    if (!possimgen::writeLargeMenu(menuDir, possimgen::LargeMenuShape{}, &error)) {
        std::fprintf(stderr, "cannot write the large menu: %s\n", qPrintable(error));
        return false;
    }
    auto loader = std::make_shared<T12BaseData>(MenuData::sharedInstance());
    loader->setBaseDataDir(menuDir);
    bool loaded = false;
    loader->loadBaseData([&](int code, const QString &) { loaded = code == Constance::RESULT_CODE_YES; });
    return loaded;
}

// What the event loop does after a layout: the events the new views posted
// (polish, layout) and the deletion of the views laid out before.
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace benchsupport
