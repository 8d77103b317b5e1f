#pragma once
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// A small modal screen for typing one number: ten digit keys, a point key
// and a delete key under fixed rules, a confirm key that hands the number to
// closeView and a close key that leaves without a result. It is presented
// over the screen that needs the number in the custom style (a dimmed
// dialog that leaves the presenter on display), without animation: showOver
// does exactly that.
//
// The keys keep the text at most 5 characters long, with at most one "."
// and, after each digit, matching Constance::RULE_PATTERN_NUM (digits, then
// optionally a point and one digit 1 to 9). The first digit after the screen
// is shown replaces the whole text.
class InputNumViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "InputNumViewCtl";

    explicit InputNumViewCtl(QWidget *parent = nullptr);
    ~InputNumViewCtl() override;

    // The number being typed; the presenter sets the start text before
    // presenting (an absent text counts as empty).
    std::optional<QString> perNumStr;
    // Receives the typed number when the user confirms.
    std::function<void(float)> closeView;
    // Shows perNumStr.
    platform::FittingLabel *txtPreNum = nullptr;
    // While true, the next digit key first empties the text.
    bool isFirstShow = true;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The key actions.
    void onBtnInputNum1();
    void onBtnInputNum2();
    void onBtnInputNum3();
    void onBtnInputNum4();
    void onBtnInputNum5();
    void onBtnInputNum6();
    void onBtnInputNum7();
    void onBtnInputNum8();
    void onBtnInputNum9();
    void onBtnInputNum0();
    void onBtnInputNumDel();
    void onBtnInputNumDot();
    void onBtnCloseClick();
    void onBtnSureClick();

    // The keys by name: "1" to "9", "0", "del", "dot", "close", "sure".
    QPushButton *key(const QString &name) const;

    // What every presenter does: a new keypad from the screen registry,
    // startText as perNumStr, the callback, presented over presenter
    // without animation in the custom style. Returns the keypad.
    static InputNumViewCtl *showOver(platform::Screen *presenter, const QString &startText,
                                     std::function<void(float)> closeView);

    // Registers the screen under TAG (done at start-up; idempotent).
    static void registerScreen();

    // perNumStr read as a C-locale decimal number the way strtof reads it,
    // but refused unless the whole text is used, it is not empty and holds
    // only ASCII characters and no white space.
    static std::optional<float> readNumber(const QString &text);

private:
    void inputDigit(char digit);
    void showText();
    QString text() const { return perNumStr.value_or(QString()); }

    bool m_answered = false;
};
