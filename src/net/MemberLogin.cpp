/*
 * Checks a typed member number and binds the shared member record to a table: checkNumber refuses
 * empty text before testing characters, checkText turns each refusal into its notice, and
 * bindToWaiterTable writes into the shared record.
 */
#include "net/MemberLogin.h"

#include "cart/ShopCartOper.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"

namespace MemberLogin {

bool onlyLettersAndDigits(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only the ASCII ranges count, so a full-width digit or an accented letter is refused.
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool digit = u >= u'0' && u <= u'9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

NumberCheck checkNumber(const QString &number)
{
    if (number.isEmpty())
        return NumberCheck::Empty;
    if (!onlyLettersAndDigits(number))
        return NumberCheck::NotLettersOrDigits;
    return NumberCheck::Ok;
}

QString checkText(NumberCheck check)
{
    switch (check) {
    case NumberCheck::Empty:
        return QStringLiteral("请输入号码");
    case NumberCheck::NotLettersOrDigits:
        return QStringLiteral("只能输入字母或数字");
    case NumberCheck::Ok:
        break;
    }
    // Reached for Ok, whose notice is the empty text.
    return QString();
}

void bindToWaiterTable(bool isLoginFromMenuModel)
{
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    member->isLoginFromMenuModel = isLoginFromMenuModel;
    // Takes whatever the waiter cart has selected when this runs, so the table must be chosen
    // first.
    member->seatInfo = MenuData::sharedInstance().shopCartOper->seatInfoSelected;
}

} // namespace MemberLogin
