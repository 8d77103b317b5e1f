#include "VipLogin/View/VipInfoCell.h"

#include "VipLogin/View/VipLook.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// Whether the text holds a number (a phone, a date, an amount).
bool holdsNumber(const QString &text)
{
    // Static, so the pattern is built once and reused. A single digit is enough, so "Shop 3"
    // counts as a number.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    return digit.match(text).hasMatch();
}

} // namespace

VipInfoCell::VipInfoCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("VipInfoCell"));
    setStyleSheet(QStringLiteral("VipInfoCell { background: white; }"));
    const QColor color(50, 50, 50);
    name = VipLook::label(this, 18, color);
    name->setObjectName(QStringLiteral("name"));
    sex = VipLook::fittingLabel(this, 18, color);
    sex->setObjectName(QStringLiteral("sex"));
    phone = VipLook::fittingLabel(this, 18, color);
    phone->setObjectName(QStringLiteral("phone"));
    birthday = VipLook::fittingLabel(this, 18, color);
    birthday->setObjectName(QStringLiteral("birthday"));
    bottonLine = new QWidget(this);
    bottonLine->setObjectName(QStringLiteral("bottonLine"));
    bottonLine->setStyleSheet(QStringLiteral("background: #e3e3e3;"));
}

void VipInfoCell::setDic(const std::optional<QMap<QString, QString>> &dic)
{
    m_dic = dic;
    // QMap::value gives an empty string for a missing key, so an absent key and a missing map both
    // clear the line.
    const auto text = [&dic](const char *key) { return dic ? dic->value(QLatin1String(key)) : QString(); };
    name->setText(text("name"));
    for (const auto &[label, key] : {std::pair{sex, "sex"}, std::pair{phone, "phone"}, std::pair{birthday, "birthday"}}) {
        const QString line = text(key);
        // A number shrinks to show whole; a name (the shop) keeps the
        // row's font and ends in "…" like the first line.
        label->setMinimumScale(holdsNumber(line) ? 0.6 : 1.0);
        label->setText(line);
    }
}

void VipInfoCell::layoutSubviews()
{
    const int top = 22;
    const int step = 40;
    int y = top;
    for (QLabel *l : std::initializer_list<QLabel *>{name, sex, phone, birthday}) {
        l->setGeometry(40, y, width() - 80, 30);
        // Lines start at 22, 62, 102 and 142, each 30 high, so the last line needs a row at least
        // 172 high; the rule goes at height minus 1 either way.
        y += step;
    }
    bottonLine->setGeometry(20, height() - 1, width() - 40, 1);
}
