// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program/AboutInfo.h"

namespace Life {

// Built once, on the first call, as a function-local static; callers get a reference that stays
// valid for the rest of the program.
const AboutSettings &AboutInfo()
{
    static const AboutSettings info{
        "https://jorlife.example/",
        "jorlife.example",
        "team@jorlife.example",
        "2026",
        {"The JOR Life team", "and its contributors"},
        {"Команда JOR Life", "и участники проекта"},
    };
    return info;
}

// Both languages have the same twelve-line shape: lines six and seven come from the chosen
// authors' array, the web address is the tenth, and the last two lines are blank.
CreditTable CreditLines(bool english, const AboutSettings &info)
{
    if (english)
        return {"JOR Life 3.6",
                "for Windows 9x/ME/NT/2000/XP",
                "(c) " + info.years + " the JOR Life authors",
                "",
                "Authors:",
                info.authorEn[0],
                info.authorEn[1],
                "(Russia)",
                "",
                info.webAddress,
                "",
                ""};
    return {"JOR Life 3.6",
            "для Windows 9x/ME/NT/2000/XP",
            "(c) " + info.years + " авторы JOR Life",
            "",
            "Авторы:",
            info.authorRu[0],
            info.authorRu[1],
            "(Россия)",
            "",
            info.webAddress,
            "",
            ""};
}

} // namespace Life
