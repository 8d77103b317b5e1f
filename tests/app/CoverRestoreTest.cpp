// The cover screen's restore offer with a saved cart it cannot read: the
// file is checked at every start, so it must neither crash nor ask.
#include "app/CoverViewCtl.h"
#include "cart/MMShopCartManage.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "support/TestEnv.h"

#include <QFile>

namespace {

class CoverRestore : public testsupport::FreshRootsTest
{
};

} // namespace

TEST_F(CoverRestore, UnreadableSavedCartAsksNothingAndIsKeptAside)
{
    MenuData::sharedInstance().clear();
    const QByteArray nested = QByteArray("<plist version=\"1.0\">") + QByteArray("<array>").repeated(30000)
        + QByteArray("</array>").repeated(30000) + QByteArray("</plist>");
    for (const QByteArray &bytes : {nested, QByteArrayLiteral("<plist version=\"1.0\"><array><dict>")}) {
        QFile::remove(MMShopCartManage::badPlistPath());
        QFile file(MMShopCartManage::plistPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        CoverViewCtl cover;
        cover.hasYDPX();
        EXPECT_TRUE(platform::Alerts::history().isEmpty());
        EXPECT_TRUE(QFile::exists(MMShopCartManage::badPlistPath()));
        EXPECT_TRUE(MenuData::sharedInstance().mmShopCartManage->shopCartKindArray.empty());
    }
}
