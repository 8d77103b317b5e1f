// The waiter base screen's one overlay and the call-up records read from a reply.
#include "support/TestEnv.h"

#include "platform/ProgressOverlay.h"
#include "waiter/QCModel.h"
#include "waiter/VornWaiterVIewController.h"

#include <QJsonArray>
#include <QJsonObject>

TEST(VornWaiterBaseScreen, HoldsOneOverlayAtATime)
{
    VornWaiterVIewController screen;
    screen.resize(400, 300);
    screen.show();
    // Hiding before any overlay was shown must do nothing and leave hud empty.
    screen.hideProgressDialog(); // nothing to close
    EXPECT_FALSE(screen.hud);
    screen.showProgressDialog(QStringLiteral("第一"));
    // A second show replaces the first overlay instead of stacking another, so only the later text
    // stays on screen.
    screen.showProgressDialog(QStringLiteral("第二"));
    const auto overlays = platform::ProgressOverlay::visibleOverlays();
    ASSERT_EQ(overlays.size(), 1);
    EXPECT_EQ(overlays.first()->text(), QStringLiteral("第二"));
    // The screen's hud must point at the overlay actually shown, since hiding goes through it.
    EXPECT_EQ(screen.hud, overlays.first());
    screen.hideProgressDialog();
    EXPECT_FALSE(screen.hud);
    // Hiding both clears hud and takes the overlay off the visible list.
    EXPECT_TRUE(platform::ProgressOverlay::visibleOverlays().isEmpty());
}

TEST(CallUpRecords, DefaultsAndReadingByFieldName)
{
    const QCItemListModel empty;
    EXPECT_TRUE(empty.desk_id.isEmpty());
    EXPECT_TRUE(empty.request_list.empty());
    const QCModel item;
    EXPECT_TRUE(item.cGUID.isEmpty() && item.cItemName.isEmpty() && item.dtRise.isEmpty());
    EXPECT_EQ(item.mCQty + item.mRisedQty + item.iRiseFlg + item.mCurrRiseQty, 0);
    // QCModel is named as the element class of request_list.
    EXPECT_EQ(QCItemListModel::elementClasses(), (QMap<QString, QString>{{"request_list", "QCModel"}}));

    // The bare number 3 in request_list is not an object, so only one record should be read from
    // this reply.
    const auto list = QCItemListModel::fromJson(QJsonObject{
        {"desk_id", "DA01"},
        {"request_list", QJsonArray{QJsonObject{{"cGUID", "g1"}, {"cItemName", QStringLiteral("宫保鸡丁")},
                                                {"mCQty", 2}, {"mRisedQty", "1"}, {"iRiseFlg", "x"}},
                                    QJsonValue(3)}},
    });
    EXPECT_EQ(list->desk_id, QStringLiteral("DA01"));
    ASSERT_EQ(list->request_list.size(), 1u);
    EXPECT_EQ(list->request_list[0]->cItemName, QStringLiteral("宫保鸡丁"));
    EXPECT_EQ(list->request_list[0]->mCQty, 2);
    // mRisedQty arrives as the string "1" and is still read as the number 1.
    EXPECT_EQ(list->request_list[0]->mRisedQty, 1);
    // The non-numeric string "x" falls back to 0.
    EXPECT_EQ(list->request_list[0]->iRiseFlg, 0);
}
