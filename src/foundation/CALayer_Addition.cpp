/*
 * Lets a view's border colour be set from a QColor and read back as it was given.
 * setBorderColorFromUIColor keeps the colour as a dynamic property on the view, then writes it
 * into the style sheet. borderColorFromUIColor reads only that property. setBorderColorFromUI
 * edits the sheet in one of two ways, depending on whether it holds rules or bare declarations.
 */
#include "foundation/CALayer_Addition.h"

#include <QRegularExpression>
#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *kKeptColor = "borderColorFromUIColor";
}

void CALayer_Addition::setBorderColorFromUIColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    // The colour is kept even when invalid. setBorderColorFromUI then leaves the sheet untouched
    // for it.
    view->setProperty(kKeptColor, QVariant::fromValue(color));
    setBorderColorFromUI(view, color);
}

QColor CALayer_Addition::borderColorFromUIColor(const QWidget *view)
{
    if (!view)
        return {};
    const QVariant kept = view->property(kKeptColor);
    // A property that was never set is an invalid QVariant, which gives an invalid QColor.
    return kept.canConvert<QColor>() ? kept.value<QColor>() : QColor();
}

void CALayer_Addition::setBorderColorFromUI(QWidget *view, const QColor &color)
{
    // A null view or an invalid colour changes nothing.
    if (!view || !color.isValid())
        return;
    // Alpha is written on the 0–255 scale. Example: opaque red gives "rgba(255, 0, 0, 255)".
    const QString value = QStringLiteral("rgba(%1, %2, %3, %4)")
                              .arg(color.red())
                              .arg(color.green())
                              .arg(color.blue())
                              .arg(color.alpha());
    QString sheet = view->styleSheet();
    // A '{' means the sheet holds rules, so a bare declaration cannot simply be added to it.
    if (sheet.contains(QLatin1Char('{'))) {
        // A sheet of rules: one more rule for widgets of the view's class.
        sheet += QStringLiteral("\n.%1 { border-color: %2; }")
                     .arg(QString::fromLatin1(view->metaObject()->className()).replace(QLatin1String("::"), QLatin1String("--")), value);
    } else {
        // Declarations only: the new border colour replaces an earlier one.
        static const QRegularExpression earlier(QStringLiteral("\\bborder-color\\s*:[^;]*;?"));
        // Every earlier border-color declaration is removed. Example: "color: red; border-color:
        // blue;" becomes "color: red;" after trimming, and the new declaration is then added after
        // it.
        sheet.remove(earlier);
        sheet = sheet.trimmed();
        // A semicolon is added so the new declaration stays separate from the last existing one.
        if (!sheet.isEmpty() && !sheet.endsWith(QLatin1Char(';')))
            sheet += QLatin1Char(';');
        sheet += QStringLiteral(" border-color: %1;").arg(value);
    }
    view->setStyleSheet(sheet.trimmed());
}
