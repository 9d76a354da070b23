// SPDX-License-Identifier: GPL-3.0-or-later
// A rule written as text: "B3/S23", "S23/B3", "B36S23", bare "23/3"
// (survival first) or one of a few well-known names, and the isotropic
// non-totalistic rules in Hensel's notation ("B2-a/S12", "B37_S2-i34q").
// The reader says what is wrong with a rule it cannot take, so that a person
// typing one can mend it, and names the family of a rule this program does
// not run (Generations, Larger than Life, other neighbourhoods, rule tables).
// Plain C++ only.
#pragma once

#include "core/engine/HenselRule.h"
#include "core/engine/Rule.h"
#include "core/formats/PatternText.h"

#include <optional>
#include <string>
#include <string_view>

namespace Life {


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

struct LifeRuleReadResult {
    std::optional<LifeRule> Rule;
    RuleProblem Problem = RuleProblem::None;
    std::string Detail;
};

// Every notation and name above, Hensel's letters, "LifeHistory" and a
// grid suffix.
LifeRuleReadResult ReadLifeRule(std::string_view text);

// ReadLifeRule for a rule typed for the field (Rule as text, jorlife-run's
// --rule): a grid suffix is refused as Topology, since the field is not a
// bounded universe. The result as the describing functions take it.
RuleReadResult ReadFieldRule(std::string_view text, std::optional<HenselRule> &rule);

// Golly's canonical text: "B2-a/S12", letters in alphabetical order, a count
// written with "-" and the letters it lacks when that is shorter by more
// than one, "B3/S23" for a totalistic rule.
std::string WriteLifeRule(const HenselRule &rule);
// ":T30,20" / ":P30,20".
std::string WriteGridSuffix(const GridSuffix &grid);
// The rule in Golly's form with the grid's suffix after it, when there is one.
std::string WriteLifeRule(const HenselRule &rule, const std::optional<GridSuffix> &grid);

// The one reader of a rule, for everything that reads one (Rule as text, a
// pattern's header or #R line, Life.Ini's companion files, jorlife-run's
// --rule): every notation and name above, with the grid suffix apart.
// OwnRules is left false: whether every cell is computed is the choice of
// whoever sets the rule.
struct TRuleReadResult {
    std::optional<TRule> Rule;
    std::optional<GridSuffix> Grid;   // the text's ":T…" or ":P…"
    bool History = false;             // "LifeHistory"
    RuleProblem Problem = RuleProblem::None;
    std::string Detail;
};
TRuleReadResult ReadRule(std::string_view text);

// The one writer: Golly's canonical text of the rule, without a grid suffix.
std::string WriteRule(const TRule &rule);

// Why a rule cannot be used, as the end of a sentence: "it is a Generations
// rule, whose cells have more than two states".
std::string RuleProblemReason(RuleProblem problem, const std::string &detail, bool english);

// Text quoted in a message: at most MaxQuotedCharacters characters (UTF-8
// code points), a longer text cut there and ended with "…", so that a pasted
// page of text does not make a box wider than the screen.
inline constexpr std::size_t MaxQuotedCharacters = 80;
std::string CutShort(std::string_view text);

// What is wrong, as a sentence part in English or Russian (UTF-8), quoting
// the text typed: "the rule "B39/S23" is not understood: …".
std::string DescribeRuleProblem(const RuleReadResult &result, std::string_view text, bool english);

} // namespace Life
