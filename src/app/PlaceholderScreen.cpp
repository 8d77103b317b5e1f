#include "app/PlaceholderScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString &tag, QWidget *parent)
    : platform::Screen(parent)
    , m_tag(tag)
{
    setObjectName(tag);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf2, 0xf2, 0xf2));
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    m_title = new QLabel(tag, this);
    m_title->setObjectName(QStringLiteral("placeholderTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPixelSize(32);
    font.setBold(true);
    m_title->setFont(font);
    layout->addWidget(m_title);

    m_detail = new QLabel(this);
    m_detail->setObjectName(QStringLiteral("placeholderDetail"));
    m_detail->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_detail);

    m_back = new QPushButton(QStringLiteral("返回"), this);
    m_back->setObjectName(QStringLiteral("placeholderBack"));
    m_back->setFixedSize(160, 48);
    layout->addWidget(m_back, 0, Qt::AlignHCenter);
    connect(m_back, &QPushButton::clicked, this, [this] { dismiss(false); });
}

void PlaceholderScreen::viewWillAppear(bool)
{
    // Only non-empty values are listed, four spaces apart; with both empty the detail label is set
    // to an empty string.
    QStringList parts;
    if (!waiterCode.isEmpty())
        parts << QStringLiteral("waiterCode: ") + waiterCode;
    if (!waiterName.isEmpty())
        parts << QStringLiteral("waiterName: ") + waiterName;
    m_detail->setText(parts.join(QStringLiteral("    ")));
}

platform::Screen *PlaceholderScreen::createOrPlaceholder(const QString &tag)
{
    if (platform::Screen *screen = platform::ScreenRegistry::create(tag))
        return screen;
    return new PlaceholderScreen(tag);
}
