/*
 * Maps each member screen's TAG to a factory, registers those factories and the member views'
 * interface files with the platform, and builds a member screen by TAG. registerVipScreens first
 * runs registerXibs, whose function-local static makes the BaseView registrations happen on the
 * first call only, then adds every table entry to platform::ScreenRegistry. create asks the
 * registry first, so a factory registered under the same TAG elsewhere wins, and falls back to the
 * local table when the registry yields nothing.
 */
#include "VipLogin/VipScreens.h"

#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/MyCardListController.h"
#include "VipLogin/VipContentViewController.h"
#include "VipLogin/VipInfoViewController.h"
#include "VipLogin/VipLoginViewController.h"
#include "VipLogin/View/ConsumeCells.h"
#include "VipLogin/View/VipCardCell.h"
#include "VipLogin/View/VipCardCountHeaderView.h"
#include "VipLogin/View/VipChitCell.h"
#include "VipLogin/View/VipHeaderView.h"
#include "VipLogin/View/VipInfoCell.h"
#include "foundation/BaseView.h"
#include "platform/Screen.h"

#include <functional>

namespace VipScreens {

namespace {

// One member screen: its TAG and a factory; each call of make returns a new screen.
struct Entry
{
    const char *tag;
    std::function<platform::Screen *()> make;
};

const QList<Entry> &entries()
{
    // Built once, on the first call, and shared by registration and create, so both always see the
    // same five tags.
    static const QList<Entry> list{
        {VipLoginViewController::TAG, [] { return new VipLoginViewController; }},
        {VipContentViewController::TAG, [] { return new VipContentViewController; }},
        {VipInfoViewController::TAG, [] { return new VipInfoViewController; }},
        {MyCardListController::TAG, [] { return new MyCardListController; }},
        {CostHistoryViewController::TAG, [] { return new CostHistoryViewController; }},
    };
    return list;
}

} // namespace

void registerXibs()
{
    // The lambda runs on the first call only; later calls just read the flag, which Q_UNUSED keeps
    // from raising an unused-variable warning.
    static const bool registered = [] {
        BaseView::registerXib<VipHeaderView>();
        BaseView::registerXib<VipCardCountHeaderView>();
        BaseView::registerXib<VipCardCell>();
        BaseView::registerXib<BottomVipCardCell>();
        BaseView::registerXib<VipChitCell>();
        BaseView::registerXib<VipInfoCell>();
        BaseView::registerXib<VipChitContentCell>();
        BaseView::registerXib<LeftConsumeCell>();
        BaseView::registerXib<RightConsumeItemCell>();
        BaseView::registerXib<RightConsemuseHeaderView>();
        return true;
    }();
    Q_UNUSED(registered);
}

void registerVipScreens()
{
    registerXibs();
    // The interface files are in place before any factory is added.
    for (const Entry &entry : entries())
        platform::ScreenRegistry::add(QLatin1String(entry.tag), entry.make);
}

platform::Screen *create(const QString &tag)
{
    // A registered screen takes precedence over the local table.
    if (platform::Screen *screen = platform::ScreenRegistry::create(tag))
        return screen;
    // Linear search; a tag that matches no entry falls through to nullptr.
    for (const Entry &entry : entries()) {
        if (tag == QLatin1String(entry.tag))
            return entry.make();
    }
    return nullptr;
}

} // namespace VipScreens
