#pragma once
#include "model/FoodItem.h"
#include "model/SecondKind.h"
#include "support/TestEnv.h"

#include <QDateTime>
#include <QString>

class ShopCartOper;

namespace testsupport {

// The sample restaurant of the catalogue fixture in a fresh data holder, no
// member logged in, the device clock reading `clock` (2024-03-05
// 14:07:09.042 unless a test moves it) and a counting random source for
// line ids. Everything is put back after the test.
class SampleMenuTest : public FreshRootsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The shared waiter cart.
    static ShopCartOper &cart();
    // The first dish of the catalogue with that code under that kind.
    static FoodItemPtr dish(const QString &code, const QString &kindCode);
    // The first kind of the second level with that code.
    static SecondKindPtr kind(const QString &code);

    QDateTime clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 42));
    quint32 random = 0;
};

} // namespace testsupport
