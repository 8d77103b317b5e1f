#pragma once
#include <QString>

// The member login by number, as the member login screen and the waiter's
// open-table screen make it: the check of the typed number and the binding
// of the member that the member query ("HYCX", HttpWorkTool::loginWithNumber)
// has just made the shared member record.
namespace MemberLogin {

enum class NumberCheck {
    Ok,
    Empty,             // nothing typed
    NotLettersOrDigits // a blank, a dot, a dash, any character but A-Z, a-z, 0-9
};

// Whether the number may be sent: at least one character, and ASCII letters
// and digits only.
NumberCheck checkNumber(const QString &number);
// The notice for a refused number ("请输入号码", "只能输入字母或数字"); the
// empty text for Ok.
QString checkText(NumberCheck check);
// True when every character is an ASCII letter or digit (the empty text too).
bool onlyLettersAndDigits(const QString &text);

// Binds the shared member record to the table selected in the waiter cart
// at this moment (the very table object, or none) and records whether the
// login was made from the page-mode menu.
void bindToWaiterTable(bool isLoginFromMenuModel);

} // namespace MemberLogin
