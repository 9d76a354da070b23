// SPDX-License-Identifier: GPL-3.0-or-later
// What the about box says about the program and its makers. Kept in one
// place so the web address, the mail address, the authors and the years are
// changed here and nowhere else. UTF-8 text, no Qt.
#pragma once

#include <array>
#include <string>

namespace Life {

struct AboutSettings {
    std::string webAddress;   // opened in the browser; also the last credit line
    std::string webHost;      // shown underlined in the about box
    std::string mailAddress;  // shown underlined; opened as "mailto:" + this
    std::string years;        // years of development, e.g. "2026"
    std::string authorEn[2];  // the two authors' lines, English
    std::string authorRu[2];  // the same in Russian
};

// The program's settings of the about box.
const AboutSettings &AboutInfo();

using CreditTable = std::array<std::string, 12>;

// The twelve lines of the scrolling credits in one language.
CreditTable CreditLines(bool english, const AboutSettings &info = AboutInfo());

} // namespace Life
