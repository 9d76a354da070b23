// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StateRun.h"

#include "core/engine/StateField.h"
#include "core/formats/PatternText.h"
#include "core/formats/RuleText.h"
#include "core/formats/UniverseFile.h"
#include "core/program/Memory.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace LifeRun {

namespace {

// Each cell of the field, margin included, as multi-state RLE (the field's
// rule; a torus with its ":T" suffix), written beside the target and renamed.
bool WriteStates(const Life::TStateField &field, const std::string &path, std::string &error)
{
    // An empty field has no bounding box, so p keeps its zero size and an empty cell list.
    Life::TextPattern p;
    if (const auto box = field.BoundingBox()) {
        p.Width = static_cast<std::int32_t>(box->Width);
        p.Height = static_cast<std::int32_t>(box->Height);
        field.ForEachCell(*box, [&](std::int64_t x, std::int64_t y, int state) {
            // Cells are stored row first and relative to the box. With the box at X=10, Y=5, the
            // cell (12, 7) becomes row 2, column 2.
            p.Cells.push_back({static_cast<std::int32_t>(y - box->Y), static_cast<std::int32_t>(x - box->X)});
            // States runs parallel to Cells, one entry per cell, at the same index.
            p.States.push_back(static_cast<std::uint8_t>(state));
        });
    }
    std::string rule = Life::WriteRule(field.Rule());
    // Only a torus records its size. The suffix is built from the field's own Cols and Rows.
    if (field.Edge() == Life::FieldEdge::Torus)
        rule += Life::WriteGridSuffix({true, field.Cols(), field.Rows()});
    // A two-state rule is written as plain RLE, and any other rule as multi-state RLE.
    const std::string text = field.Rule().IsTwoState() ? Life::WriteRle(p, rule) : Life::WriteStateRle(p, rule);
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            error = "cannot write '" + path + "'";
            return false;
        }
    }
    // On a failed rename the .part file is removed and the target stays as it was.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace

std::optional<int> RunOnStateField(const RunArgs &a, const std::vector<std::uint8_t> *text, bool fieldFile,
                                   std::string &error)
{
    std::optional<Life::TextPattern> pattern;
    if (text) {
        const std::string_view view(reinterpret_cast<const char *>(text->data()), text->size());
        Life::PatternReadResult r = Life::ReadTextPattern(view, {.AcceptNonTotalistic = true, .AcceptAllFamilies = true});
        // What the multi-state reader cannot take either is the classic
        // reader's to refuse, with its own words.
        if (r.Pattern && (a.familyRule ||
                          (r.Pattern->AnyRule && r.Pattern->AnyRule->Family != Life::RuleFamily::LifeLike) ||
                          !r.Pattern->States.empty()))
            pattern = std::move(r.Pattern);
        else if (a.familyRule && !r.Pattern)
            error = "'" + a.inFile + "': " + Life::DescribePatternError(r.Error, true);
        // error is set only for an unreadable file under a family --rule. Otherwise a failed read
        // is left for the classic reader to report.
        if (!error.empty())
            return 2;
    }
    // Nothing here calls for the multi-state field, so the caller runs the classic one.
    if (!a.familyRule && !pattern)
        return std::nullopt;
    // text is null for a field file, so no pattern exists. This point is reached only when --rule
    // is a family rule.
    if (fieldFile) {
        error = "'" + a.inFile + "' is a field file of two states, which runs under Life-like rules only";
        return 2;
    }

    // The rule: --rule, else the pattern's, with "Make your own rules" as
    // Open selects it.
    Life::TRule rule = pattern && pattern->AnyRule ? *pattern->AnyRule : Life::TRule::Conway();
    // A pattern's rule alone gets OwnRules true. For example, a Generations file without --rule
    // runs its own rule with OwnRules set. A --rule replaces the rule, and OwnRules then follows
    // --own-rules.
    rule.OwnRules = !a.familyRule && !a.rule;
    if (a.familyRule)
        rule = *a.familyRule;
    else if (a.rule)
        rule = Life::TRule::LifeLike(*a.rule);
    if (a.familyRule || a.rule)
        rule.OwnRules = a.ownRules;

    // With 100x100 this is 2*114*114 = 25992 bytes, and five times that, 129960, for Larger than
    // Life. The >> 20 below reports it in whole MB.
    const std::uint64_t need = 2ull * (a.cols + 14ull) * (a.rows + 14ull) * (rule.Family == Life::RuleFamily::LargerThanLife ? 5 : 1);
    if (need > Life::AvailableMemory()) {
        error = "the field of " + std::to_string(a.cols) + "x" + std::to_string(a.rows) +
                " cells is too large for memory: it needs " + std::to_string(need >> 20) + " MB";
        return 2;
    }
    // --wrap takes precedence over --plane, and neither gives the margin.
    Life::TStateField field(a.cols, a.rows,
                            a.wrap    ? Life::FieldEdge::Torus
                            : a.plane ? Life::FieldEdge::Plane
                                      : Life::FieldEdge::Margin,
                            rule);
    // Cells falling outside cols x rows are skipped rather than refused.
    if (pattern && a.gridFromFile) {
        // The pattern's own grid: its cells where Golly puts them, those
        // beyond the grid left out as Golly leaves them.
        const Life::UniverseCell origin =
            Life::UniverseCellOf(Life::PatternOrigin(*pattern, a.cols, a.rows), a.cols, a.rows);
        for (std::size_t i = 0; i < pattern->Cells.size(); ++i) {
            const std::int64_t row = origin.Row + pattern->BoxTop + pattern->Cells[i].Row;
            const std::int64_t col = origin.Col + pattern->BoxLeft + pattern->Cells[i].Col;
            if (row >= 0 && row < a.rows && col >= 0 && col < a.cols)
                field.SetCell(col, row, pattern->States.empty() ? 1 : pattern->States[i]);
        }
    } else if (pattern) {
        // For example, a pattern 10 wide at column 95 of a 100-column field gives 105 > 100 and is
        // refused.
        if (pattern->Width + a.atCol > a.cols || pattern->Height + a.atRow > a.rows) {
            error = "'" + a.inFile + "': the pattern of " + std::to_string(pattern->Width) + "x" +
                    std::to_string(pattern->Height) + " cells is larger than the field of " + std::to_string(a.cols) +
                    "x" + std::to_string(a.rows);
            return 2;
        }
        // An empty States list means every cell is set to state 1.
        for (std::size_t i = 0; i < pattern->Cells.size(); ++i)
            field.SetCell(pattern->Cells[i].Col + a.atCol, pattern->Cells[i].Row + a.atRow,
                          pattern->States.empty() ? 1 : pattern->States[i]);
    }

    field.SetGeneration(1);
    const char *end = "running";
    // The loop stops at the first generation that is not Running. With --generations 0 nothing
    // runs and the end stays "running".
    for (std::uint64_t i = 0; i < a.generations; ++i) {
        const Life::GenerationEnd e = field.RunGeneration(Life::GenerationOrder::Timer);
        if (e != Life::GenerationEnd::Running) {
            end = e == Life::GenerationEnd::Died ? "died" : "static";
            break;
        }
    }
    // The field is written after the run. A write failure leaves its message in error and exits
    // with 2.
    if (!a.outFile.empty() && !WriteStates(field, a.outFile, error))
        return 2;
    const auto counts = field.StateCounts();
    // alive counts state 1 only.
    std::cout << "generation=" << field.Generation() << " alive=" << counts[1] << " end=" << end;
    // For a rule of 4 states this prints "states=" followed by counts[1], counts[2] and counts[3],
    // separated by commas.
    if (!rule.IsTwoState()) {
        std::cout << " states=";
        for (int s = 1; s < rule.States; ++s)
            std::cout << (s > 1 ? "," : "") << counts[static_cast<std::size_t>(s)];
    }
    std::cout << '\n';
    return 0;
}

} // namespace LifeRun
