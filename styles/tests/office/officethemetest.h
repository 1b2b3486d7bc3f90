// Both Office looks in each of their themes, for the tests that hold for
// either: the look is a flag and the theme its enum's value.
#ifndef OFFICETHEMETEST_H
#define OFFICETHEMETEST_H

#include "office2013style.h"
#include "office2016style.h"

#include <QtTest/QTest>

inline void setOfficeTheme(OfficeStyle *style, bool office2016, int theme)
{
    if (office2016)
        static_cast<Office2016Style *>(style)->setTheme(Office2016Style::Theme(theme));
    else
        static_cast<Office2013Style *>(style)->setTheme(Office2013Style::Theme(theme));
}

inline OfficeStyle *newOfficeStyle(bool office2016, int theme)
{
    OfficeStyle *style = office2016 ? static_cast<OfficeStyle *>(new Office2016Style)
                                    : static_cast<OfficeStyle *>(new Office2013Style);
    setOfficeTheme(style, office2016, theme);
    return style;
}

// The columns "office2016" and "theme", a row for every theme of each look.
inline void addEveryOfficeTheme()
{
    QTest::addColumn<bool>("office2016");
    QTest::addColumn<int>("theme");
    for (int theme = 0; theme < 3; ++theme)
        QTest::addRow("2013 theme %d", theme) << false << theme;
    for (int theme = 0; theme < 4; ++theme)
        QTest::addRow("2016 theme %d", theme) << true << theme;
}

#endif // OFFICETHEMETEST_H
