// The send checks of the page-mode cart and the step after the waiter login.
#include "menu_mode/MMSendRoad.h"

#include <gtest/gtest.h>

namespace {
// Each seat built here has a state object, and only its code and state name are set.
SeatInfoPtr table(const char *code, const char *stateName)
{
    auto seat = std::make_shared<SeatInfo>();
    seat->code = QLatin1String(code);
    seat->stateInfo = std::make_shared<SeatState>();
    seat->stateInfo->stateName = QString::fromUtf8(stateName);
    return seat;
}
} // namespace

// Missing lines are reported before a missing table, and a missing table before the head-count; an
// empty refusal means the order may be sent.
TEST(SendRoad, ChecksInOrder)
{
    struct Case
    {
        const char *name;
        float lines;
        SeatInfoPtr seat;
        QString headCount;
        QString refusal;
    };
    // Only the free state "空闲" asks for a head-count, which must be non-empty ASCII digits; every
    // other state skips the check, even for "x".
    const Case cases[] = {
        {"no lines before no table", 0, table("", ""), "", "请选择菜品"},
        {"no table whatever the head-count", 2, table("", "空闲"), "4", "请选择餐台"},
        {"no table object", 1, nullptr, "4", "请选择餐台"},
        {"free table without head-count", 1, table("A01", "空闲"), "", "请输入人数"},
        {"free table, blanks", 1, table("A01", "空闲"), "  ", "人数只能输入数字"},
        {"free table, letters", 1, table("A01", "空闲"), "4a", "人数只能输入数字"},
        {"free table, full-width digit", 1, table("A01", "空闲"), QStringLiteral("４"), "人数只能输入数字"},
        {"free table, decimal", 1, table("A01", "空闲"), "2.5", "人数只能输入数字"},
        {"free table with head-count", 1, table("A01", "空闲"), "12", ""},
        {"occupied table needs none", 1, table("A01", "占用"), "", ""},
        {"prepaid table ignores a bad one", 1, table("A01", "预付"), "x", ""},
        {"reserved table", 1, table("A01", "预订"), "", ""},
        {"state never reported", 1, table("A01", "全部"), "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MMSendRoad::sendCheck(c.lines, c.seat.get(), c.headCount), c.refusal) << c.name;
}

TEST(SendRoad, AfterLoginByStateName)
{
    using A = MMSendRoad::AfterLogin;
    // Only "空闲" leads to opening the table; "占用", "预付" and "预订" send at once, and any other name,
    // empty included, is an unknown state.
    const std::pair<const char *, A> cases[] = {
        {"空闲", A::OpenTable},    {"占用", A::SendOrder},    {"预付", A::SendOrder}, {"预订", A::SendOrder},
        {"预结", A::UnknownState}, {"全部", A::UnknownState}, {"", A::UnknownState},
    };
    for (const auto &[name, next] : cases)
        EXPECT_EQ(MMSendRoad::afterLogin(QString::fromUtf8(name)), next) << name;
    EXPECT_EQ(MMSendRoad::unknownStateText(), QStringLiteral("请重新选择餐台"));
}

TEST(SendRoad, HeadCountIsAsciiDigits)
{
    // A leading zero is accepted, while signs, spaces and the empty text are not.
    EXPECT_TRUE(MMSendRoad::isHeadCount(QStringLiteral("0")));
    EXPECT_TRUE(MMSendRoad::isHeadCount(QStringLiteral("012")));
    EXPECT_FALSE(MMSendRoad::isHeadCount(QString()));
    EXPECT_FALSE(MMSendRoad::isHeadCount(QStringLiteral("-1")));
    EXPECT_FALSE(MMSendRoad::isHeadCount(QStringLiteral("3 ")));
    EXPECT_FALSE(MMSendRoad::isHeadCount(QStringLiteral("٣"))); // an Arabic-Indic digit
}
