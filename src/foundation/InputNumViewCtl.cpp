/*
 * A pop-up numeric keypad screen: a display label sits above a grid of digit, dot, delete, close
 * and confirm keys, all sized from a 360 x 500 design. The editing keys change perNumStr and call
 * showText to refresh the label. showOver creates the keypad through the screen registry, seeds
 * the starting text and the closeView callback, and presents it. Confirm parses the text in the C
 * locale, passes the number to closeView once and dismisses the keypad.
 */
#include "foundation/InputNumViewCtl.h"

#include "foundation/BundleImages.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

// Five characters in all, the dot included; digits and the dot are refused once the text already
// has five.
constexpr int kMaxLength = 5;

// The panel on the 1024 x 768 design.
constexpr int kPanelWidth = 360;
constexpr int kPanelHeight = 500;

// Design values scaled by the MenuTools factors and rounded to whole pixels.
int scaledX(int value) { return qRound(value * MenuTools::scaleX()); }
int scaledY(int value) { return qRound(value * MenuTools::scaleY()); }

// The #txtPreNum and #btnSure selectors match the object names set below, so renaming either
// widget loses its style.
const char *const kPanelStyle =
    "InputNumViewCtl { background-color: #f4f4f4; border: 1px solid #c8c8c8; border-radius: 8px; }"
    "QLabel#txtPreNum { background-color: white; color: black; border: 1px solid #c8c8c8;"
    " border-radius: 4px; padding: 0 12px; }"
    "QPushButton { color: black; background-color: white; border: 2px solid #aaaaaa; border-radius: 4px; }"
    "QPushButton:pressed { background-color: #e2e2e2; }"
    "QPushButton#btnSure { color: white; background-color: #d1171a; border-color: #d1171a; }"
    "QPushButton#btnSure:pressed { background-color: #a51214; }";

// One C locale, made on first use and then kept, so strtof_l reads '.' as the decimal point
// whatever the process locale is.
locale_t cLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

InputNumViewCtl::InputNumViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    // Without this attribute a plain widget subclass does not paint its style-sheet background and
    // border.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QLatin1String(kPanelStyle));
    setFixedSize(scaledX(kPanelWidth), scaledY(kPanelHeight));

    auto *column = new QVBoxLayout(this);
    const int margin = scaledX(16);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(scaledY(12));

    txtPreNum = new platform::FittingLabel(this);
    txtPreNum->setObjectName(QStringLiteral("txtPreNum"));
    txtPreNum->setTextFormat(Qt::PlainText);
    txtPreNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtPreNum->setFixedHeight(scaledY(64));
    QFont displayFont = txtPreNum->font();
    displayFont.setPixelSize(scaledY(34));
    txtPreNum->setFont(displayFont);
    column->addWidget(txtPreNum);

    auto *grid = new QGridLayout;
    grid->setSpacing(scaledX(8));
    QFont keyFont = font();
    keyFont.setPixelSize(scaledY(26));
    // Keys take no focus and expand to share the grid; each click runs the given member slot.
    auto makeKey = [&](const QString &objectName, const QString &title, void (InputNumViewCtl::*action)()) {
        auto *button = new QPushButton(title, this);
        button->setObjectName(objectName);
        button->setFont(keyFont);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    // Indexed by digit, so digitActions[0] is the 0 key, which is placed separately below.
    void (InputNumViewCtl::*const digitActions[10])() = {
        &InputNumViewCtl::onBtnInputNum0, &InputNumViewCtl::onBtnInputNum1, &InputNumViewCtl::onBtnInputNum2,
        &InputNumViewCtl::onBtnInputNum3, &InputNumViewCtl::onBtnInputNum4, &InputNumViewCtl::onBtnInputNum5,
        &InputNumViewCtl::onBtnInputNum6, &InputNumViewCtl::onBtnInputNum7, &InputNumViewCtl::onBtnInputNum8,
        &InputNumViewCtl::onBtnInputNum9};
    // Digits fill rows left to right: key 5 goes to row (5-1)/3 = 1, column (5-1)%3 = 1.
    for (int d = 1; d <= 9; ++d) {
        grid->addWidget(makeKey(QStringLiteral("btnInputNum%1").arg(d), QString::number(d), digitActions[d]),
                        (d - 1) / 3, (d - 1) % 3);
    }
    grid->addWidget(makeKey(QStringLiteral("btnInputNumDot"), QStringLiteral("."), &InputNumViewCtl::onBtnInputNumDot),
                    3, 0);
    grid->addWidget(makeKey(QStringLiteral("btnInputNum0"), QStringLiteral("0"), digitActions[0]), 3, 1);
    QPushButton *del = makeKey(QStringLiteral("btnInputNumDel"), QString(), &InputNumViewCtl::onBtnInputNumDel);
    const QImage delIcon = BundleImages::imageNamed(QStringLiteral("icon_del"));
    del->setIcon(QPixmap::fromImage(delIcon));
    // The delete key has no title; its icon is shown at the image's own size.
    del->setIconSize(delIcon.size());
    grid->addWidget(del, 3, 2);
    grid->addWidget(makeKey(QStringLiteral("btnClose"), QStringLiteral("关闭"), &InputNumViewCtl::onBtnCloseClick), 4,
                    0);
    grid->addWidget(makeKey(QStringLiteral("btnSure"), QStringLiteral("确定"), &InputNumViewCtl::onBtnSureClick), 4, 1,
                    1, 2);
    column->addLayout(grid, 1);
}

InputNumViewCtl::~InputNumViewCtl()
{
    qDebug().noquote().nospace() << "release " << this;
}

void InputNumViewCtl::registerScreen()
{
    // The has check makes repeat calls, such as the one in showOver, do nothing.
    if (!platform::ScreenRegistry::has(QLatin1String(TAG)))
        platform::ScreenRegistry::add(QLatin1String(TAG), [] { return new InputNumViewCtl; });
}

namespace {
// The keypad can be created by its TAG as soon as the program runs.
const bool registeredAtStart = (InputNumViewCtl::registerScreen(), true);
} // namespace

// Returns null when the registry yields nothing of this type; with a null presenter the keypad is
// built and returned but not presented.
InputNumViewCtl *InputNumViewCtl::showOver(platform::Screen *presenter, const QString &startText,
                                           std::function<void(float)> closeView)
{
    registerScreen();
    auto *keypad = qobject_cast<InputNumViewCtl *>(platform::ScreenRegistry::create(QLatin1String(TAG)));
    if (!keypad)
        return nullptr;
    keypad->perNumStr = startText;
    keypad->closeView = std::move(closeView);
    if (presenter)
        presenter->present(keypad, false, {}, platform::PresentationStyle::Custom);
    return keypad;
}

// del, dot, close and sure map to fixed object names; any other name is appended to btnInputNum,
// so "7" gives btnInputNum7. An unknown name gives null.
QPushButton *InputNumViewCtl::key(const QString &name) const
{
    QString objectName;
    if (name == QLatin1String("del"))
        objectName = QStringLiteral("btnInputNumDel");
    else if (name == QLatin1String("dot"))
        objectName = QStringLiteral("btnInputNumDot");
    else if (name == QLatin1String("close"))
        objectName = QStringLiteral("btnClose");
    else if (name == QLatin1String("sure"))
        objectName = QStringLiteral("btnSure");
    else
        objectName = QStringLiteral("btnInputNum") + name;
    return findChild<QPushButton *>(objectName, Qt::FindDirectChildrenOnly);
}

void InputNumViewCtl::viewDidLoad()
{
    Screen::viewDidLoad();
    // Arms the first-digit clear, so the first digit replaces the starting text instead of
    // extending it.
    isFirstShow = true;
    showText();
}

void InputNumViewCtl::viewWillAppear(bool animated)
{
    Screen::viewWillAppear(animated);
    showText();
}

void InputNumViewCtl::showText()
{
    txtPreNum->setText(text());
}

void InputNumViewCtl::inputDigit(char digit)
{
    if (isFirstShow) {
        perNumStr = QString();
        isFirstShow = false;
    }
    if (text().size() > kMaxLength - 1)
        return;
    const QString candidate = text() + QLatin1Char(digit);
    // A candidate that fails RULE_PATTERN_NUM is dropped and the text stays as it was.
    if (!MenuTools::checkRegex(candidate, Constance::RULE_PATTERN_NUM))
        return;
    perNumStr = candidate;
    showText();
}

void InputNumViewCtl::onBtnInputNum1() { inputDigit('1'); }
void InputNumViewCtl::onBtnInputNum2() { inputDigit('2'); }
void InputNumViewCtl::onBtnInputNum3() { inputDigit('3'); }
void InputNumViewCtl::onBtnInputNum4() { inputDigit('4'); }
void InputNumViewCtl::onBtnInputNum5() { inputDigit('5'); }
void InputNumViewCtl::onBtnInputNum6() { inputDigit('6'); }
void InputNumViewCtl::onBtnInputNum7() { inputDigit('7'); }
void InputNumViewCtl::onBtnInputNum8() { inputDigit('8'); }
void InputNumViewCtl::onBtnInputNum9() { inputDigit('9'); }
void InputNumViewCtl::onBtnInputNum0() { inputDigit('0'); }

void InputNumViewCtl::onBtnInputNumDot()
{
    const QString current = text();
    // The dot never starts the text and appears at most once.
    if (current.size() > kMaxLength - 1 || current.isEmpty() || current.contains(QLatin1Char('.')))
        return;
    perNumStr = current + QLatin1Char('.');
    showText();
}

void InputNumViewCtl::onBtnInputNumDel()
{
    QString current = text();
    if (current.isEmpty())
        return;
    // isFirstShow is left as it is, so after a delete the first digit typed still clears what
    // remains.
    current.chop(1);
    perNumStr = current;
    showText();
}

std::optional<float> InputNumViewCtl::readNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Whitespace is refused because strtof skips leading whitespace; NUL and characters above 127
    // are refused as well.
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u > 127 || u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r' || u == 0)
            return std::nullopt;
    }
    const QByteArray bytes = text.toLatin1();
    char *end = nullptr;
    errno = 0;
    const float value = strtof_l(bytes.constData(), &end, cLocale());
    // The whole text must be consumed: "." reads nothing and is refused, while "12." gives 12.
    // Anything strtof accepts passes, so "1e3" gives 1000.
    if (end == bytes.constData() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

void InputNumViewCtl::onBtnSureClick()
{
    // Stops a second tap, or a tap after close, from calling closeView again.
    if (m_answered)
        return;
    const std::optional<float> number = readNumber(text());
    if (!number)
        return;
    m_answered = true;
    // closeView may delete this keypad; the guard skips dismiss when it has.
    QPointer<InputNumViewCtl> self(this);
    if (closeView)
        closeView(*number);
    if (self)
        dismiss(false);
}

void InputNumViewCtl::onBtnCloseClick()
{
    // Closing never calls closeView, and it marks the keypad answered so a later confirm does
    // nothing.
    m_answered = true;
    dismiss(false);
}
