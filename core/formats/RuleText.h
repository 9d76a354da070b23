// A rule written as text: "B3/S23", "S23/B3", "B36S23", bare "23/3"
// (survival first) or one of a few well-known names. The reader says what is
// wrong with a rule it cannot take, so that a person typing one can mend it.
// Plain C++ only.
#pragma once

#include "core/formats/PatternText.h"

#include <optional>
#include <string>
#include <string_view>

namespace Life {

enum class RuleProblem {
    None,
    Empty,
    BadCharacter,      // Detail: the character
    NotACount,         // Detail: "9"; a cell has eight neighbours
    LetterTwice,       // Detail: "B" or "S"
    CountsWithoutLetter, // Detail: the digits that have no B or S before them
    MisplacedSlash,    // a "/" at the start or end, or two in a row
    TooManySlashes,    // bare counts with more than one "/"
    MissingSlash,      // bare counts without the "/" between survival and birth
    Topology,          // Detail: a ":T…" or ":P…" suffix
};

struct RuleReadResult {
    std::optional<PatternRule> Rule;   // set when the text is a rule
    RuleProblem Problem = RuleProblem::None;
    std::string Detail;
};

// The notation alone, in any case, blanks around it ignored; a topology
// suffix is refused.
RuleReadResult ReadRuleNotation(std::string_view text);

// The notation or a name: Life (B3/S23), HighLife (B36/S23), Day & Night
// (B3678/S34678), Seeds (B2/S), Life without death (B3/S012345678) and 2x2
// (B36/S125). Names are matched without regard to case or blanks.
RuleReadResult ReadRuleText(std::string_view text);

// What is wrong, as a sentence part in English or Russian (UTF-8), quoting
// the text typed: "the rule "B39/S23" is not understood: …".
std::string DescribeRuleProblem(const RuleReadResult &result, std::string_view text, bool english);

} // namespace Life
