#pragma once
// A fixture that sets the process's numeric locale to one with a decimal
// comma, as a QApplication does from the environment. It uses an installed
// locale when there is one, else compiles de_DE once per test program into a
// temporary folder (needs the `locales` package); it skips, visibly, when
// neither is possible.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace foundationtest {

class CommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *current = std::setlocale(LC_ALL, nullptr);
        m_previous = current ? current : "C";
        for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8",
                                 "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8"}) {
            if (useComma(name))
                return;
        }
        if (const QString folder = compiledLocales(); !folder.isEmpty()) {
            qputenv("LOCPATH", QFile::encodeName(folder));
            m_setLocPath = true;
            if (useComma("de_DE.UTF-8"))
                return;
        }
        GTEST_SKIP() << "no locale with a decimal comma is available (install the `locales` package)";
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, m_previous.c_str());
        if (m_setLocPath)
            qunsetenv("LOCPATH");
    }

private:
    bool useComma(const char *name)
    {
        if (!std::setlocale(LC_ALL, name))
            return false;
        if (std::localeconv()->decimal_point[0] == ',')
            return true;
        std::setlocale(LC_ALL, m_previous.c_str());
        return false;
    }
    // A folder holding de_DE.UTF-8 compiled from the locale sources; empty
    // when there are none. Compiled on first use, kept for the program.
    static QString compiledLocales()
    {
        static const QString folder = [] {
            static QTemporaryDir dir;
            if (!dir.isValid() || !QFile::exists(QStringLiteral("/usr/share/i18n/locales/de_DE")))
                return QString();
            // Its exit status says little (1 also for warnings): whether the
            // locale can be set is what counts.
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), dir.path() + QStringLiteral("/de_DE.UTF-8")});
            return dir.path();
        }();
        return folder;
    }

    std::string m_previous;
    bool m_setLocPath = false;
};

} // namespace foundationtest
