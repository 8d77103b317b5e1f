// The totals bar and the memo chip cell.
#include "cart/CustSendPaperTabNoCollCell.h"
#include "cart/TotalShopCarView.h"
#include "support/TestEnv.h"

#include <QLabel>

// Only the interface-file loader creates the count and money labels and parents them to the view.
// A view built with the plain constructor leaves both pointers null, so code that uses a
// constructed view must check them first.
TEST(TotalShopCarView, LabelsComeWithTheInterfaceFileOnly)
{
    std::unique_ptr<TotalShopCarView> loaded(TotalShopCarView::viewFromXib());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->allCountLable && loaded->totalMoney);
    EXPECT_EQ(loaded->allCountLable->parentWidget(), loaded.get());
    TotalShopCarView made;
    EXPECT_FALSE(made.allCountLable);
    EXPECT_FALSE(made.totalMoney);
}

// Each showMemo call sets the text and both colours. Selected gives white text on the chip colour;
// unselected gives chip-coloured text on white. A reused cell therefore carries nothing over from
// its previous memo.
TEST(CustSendPaperTabNoCollCell, EveryUseSetsTextAndBothColours)
{
    CustSendPaperTabNoCollCell chip;
    EXPECT_EQ(QString::fromLatin1(CustSendPaperTabNoCollCell::TAG), QStringLiteral("CustSendPaperTabNoCollCell"));
    const QColor red(0x53, 0x01, 0x01);
    EXPECT_EQ(CustSendPaperTabNoCollCell::chipColor(), red);
    chip.showMemo(QStringLiteral("打包"), true);
    EXPECT_EQ(chip.txtTabMemoName->text(), QStringLiteral("打包"));
    EXPECT_EQ(chip.textColor(), QColor(Qt::white));
    EXPECT_EQ(chip.backgroundColor(), red);
    chip.showMemo(QStringLiteral("加急"), false); // the same cell reused
    EXPECT_EQ(chip.txtTabMemoName->text(), QStringLiteral("加急"));
    EXPECT_EQ(chip.textColor(), red);
    EXPECT_EQ(chip.backgroundColor(), QColor(Qt::white));
}
