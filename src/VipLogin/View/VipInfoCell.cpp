#include "VipLogin/View/VipInfoCell.h"

#include "VipLogin/View/VipLook.h"

#include <QLabel>

VipInfoCell::VipInfoCell(QWidget *parent)
    : VipTableViewCell(parent)
{
    setObjectName(QStringLiteral("VipInfoCell"));
    setStyleSheet(QStringLiteral("VipInfoCell { background: white; }"));
    const auto line = [this](const char *objectName) {
        QLabel *l = VipLook::label(this, 18, QColor(50, 50, 50));
        l->setObjectName(QLatin1String(objectName));
        return l;
    };
    name = line("name");
    sex = line("sex");
    phone = line("phone");
    birthday = line("birthday");
    bottonLine = new QWidget(this);
    bottonLine->setObjectName(QStringLiteral("bottonLine"));
    bottonLine->setStyleSheet(QStringLiteral("background: #e3e3e3;"));
}

void VipInfoCell::setDic(const std::optional<QMap<QString, QString>> &dic)
{
    m_dic = dic;
    const auto text = [&dic](const char *key) { return dic ? dic->value(QLatin1String(key)) : QString(); };
    name->setText(text("name"));
    sex->setText(text("sex"));
    phone->setText(text("phone"));
    birthday->setText(text("birthday"));
}

void VipInfoCell::layoutSubviews()
{
    const int top = 22;
    const int step = 40;
    int y = top;
    for (QLabel *l : {name, sex, phone, birthday}) {
        l->setGeometry(40, y, width() - 80, 30);
        y += step;
    }
    bottonLine->setGeometry(20, height() - 1, width() - 40, 1);
}
