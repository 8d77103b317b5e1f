// A member's road from the page-mode menu of the sample restaurant: the
// member area opens the login, the member centre follows once the login has
// closed, the centre opens the history, and the quit logs the member out.
// Along the road the member centre and the history are grabbed to PNG
// (<build>/screenshots, or docs/ with APP_MENU_UPDATE_DOCS=1).
#include "VipTestEnv.h"

#include "VipLogin/CostHistoryViewController.h"
#include "VipLogin/VipContentViewController.h"
#include "VipLogin/VipLoginViewController.h"
#include "VipLogin/View/VipHeaderView.h"
#include "foundation/Constance.h"
#include "foundation/Preference.h"
#include "menu_mode/MMMainViewCtl.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "support/SampleRestaurant.h"
#include "support/ScreenshotDir.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace viptest;

namespace {

class MemberRoadTest : public VipTest
{
protected:
    void SetUp() override
    {
        VipTest::SetUp();
        Constance::setMENU_MODE(true);
        Constance::setNOW_Controller(0);
        testsupport::loadSampleRestaurant(MenuData::sharedInstance(), QStringLiteral(POSSIM_SAMPLE_DIR));
    }
    MMMainViewCtl *openMenu()
    {
        auto *menu = qobject_cast<MMMainViewCtl *>(platform::ScreenRegistry::create(QLatin1String(MMMainViewCtl::TAG)));
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        root()->present(menu, false);
        const QPointer<MMMainViewCtl> guard(menu);
        waitFor([guard] { return guard && guard->isOnScreen(); });
        spin(20);
        return menu;
    }
    static void save(const QString &name)
    {
        spin(40);
        const QImage shot = platform::ScreenHost::window()->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(1024, 768));
        EXPECT_TRUE(shot.save(testsupport::screenshotDir() + QLatin1Char('/') + name)) << qPrintable(name);
    }
};

} // namespace

TEST_F(MemberRoadTest, LoginCentreHistoryAndQuitFromThePageModeMenu)
{
    Preference::commitInfo(QStringLiteral("Some_Mode"), true);
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->userPhone->text(), QStringLiteral("会员登录"));

    tap(menu->vipArea);
    auto *login = topAs<VipLoginViewController>();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isLoginFromMenuModel);
    EXPECT_TRUE(menu->isVisible()) << "the menu stays on display behind the login";
    const QPointer<VipLoginViewController> loginGuard(login);
    login->loginTextField->setText(QStringLiteral("13900000002"));
    tap(login->loginButton);

    // The centre comes up over the menu once the login has gone.
    ASSERT_TRUE(waitFor([] { return topAs<VipContentViewController>() != nullptr; }));
    auto *centre = topAs<VipContentViewController>();
    EXPECT_EQ(centre->presentingScreen(), menu);
    EXPECT_TRUE(!loginGuard || !loginGuard->isOnScreen());
    spin(30);
    EXPECT_EQ(top(), centre) << "nothing took the centre down";
    EXPECT_EQ(UserInfoModel::shareInstance()->card_no, QStringLiteral("8800002"));
    EXPECT_TRUE(UserInfoModel::shareInstance()->isLoginFromMenuModel);
    save(QStringLiteral("member-centre.png"));

    tap(centre->costHistoryButton);
    ASSERT_TRUE(waitFor([] { return topAs<CostHistoryViewController>() != nullptr; }));
    auto *history = topAs<CostHistoryViewController>();
    ASSERT_TRUE(waitFor([history] { return history->rightTableView->numberOfRowsInSection(0) == 4; }));
    save(QStringLiteral("member-history.png"));
    tap(history->closeBtn);
    ASSERT_TRUE(waitFor([centre] { return top() == centre; }));

    // Closing keeps the member: the label shows the phone.
    tap(centre->closeBtn);
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    EXPECT_EQ(menu->userPhone->text(), QStringLiteral("13900000002"));

    // The member area now opens the centre; its quit logs the member out.
    tap(menu->vipArea);
    centre = topAs<VipContentViewController>();
    ASSERT_NE(centre, nullptr);
    tap(qobject_cast<VipHeaderView *>(centre->tableView->tableHeaderView())->quitButton);
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    EXPECT_EQ(menu->userPhone->text(), QStringLiteral("会员登录"));
    EXPECT_TRUE(UserInfoModel::shareInstance()->card_no.isEmpty());
    EXPECT_EQ(requestCount(QStringLiteral("HYCX")), 1);
    EXPECT_EQ(requestCount(QStringLiteral("LSXF")), 1);
    EXPECT_TRUE(alertMessages().isEmpty());
}

TEST_F(MemberRoadTest, ClosingTheLoginLeavesTheLabel)
{
    MMMainViewCtl *menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tap(menu->vipArea);
    auto *login = topAs<VipLoginViewController>();
    ASSERT_NE(login, nullptr);
    tap(login->closeBtn);
    ASSERT_TRUE(waitFor([menu] { return top() == menu; }));
    spin(20);
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(menu->userPhone->text(), QStringLiteral("会员登录"));
    EXPECT_EQ(sim().requestCount(), 0);
}
