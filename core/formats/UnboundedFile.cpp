// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/UnboundedFile.h"

#include "core/formats/Gzip.h"
#include "core/formats/RleWriter.h"
#include "core/formats/RuleText.h"

#include <algorithm>
#include <climits>
#include <charconv>
#include <unordered_map>
#include <vector>

namespace Life {

namespace {

// Spaces and tabs are stripped from both ends, and a trailing '\r' too, so lines ending in CR LF
// compare like LF lines.
std::string_view Trim(std::string_view t)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// Carries a PatternError out of ReadMacrocell from any depth of its loop; ReadUnbounded catches it
// and stores the error in the result.
struct Failed {
    PatternError error;
};

// Golly's macrocell, node by node into the tree: "[M2]", "#" lines ("#R"
// the rule), then 8 x 8 leaves drawn with ".", "*" and "$", and
// "k nw ne sw se" squares of level k (0 an empty child); the last is the root.
void ReadMacrocell(std::string_view text, TUnboundedUniverse &universe, UnboundedReadResult &result)
{
    // ids and levels run in parallel: entry n is the node and level of the n-th node line, so the
    // file's 1-based references index them directly; slot 0 is a placeholder for the empty child,
    // with level -1.
    THashLife &tree = universe.Tree();
    std::vector<THashLife::NodeId> ids{0};
    std::vector<int> levels{-1};
    int lineNo = 0;
    bool ruleDone = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // On a last line without '\n', find gives npos and min turns it into the text's size; pos
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view t = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (t.empty() || t[0] == '[') // the "[M2]" line
            continue;
        if (t[0] == '#') {
            // Only the first #R line is applied. Its grid and history flags are recorded even when
            // the rule is refused afterwards.
            if (t.size() >= 2 && t[1] == 'R' && !ruleDone) {
                const std::string_view ruleText = Trim(t.substr(2));
                const TRuleReadResult r = ReadRule(ruleText);
                result.BoundedGrid = r.Grid.has_value();
                result.History = r.History;
                if (!r.Rule) {
                    PatternError e{PatternProblem::BadRule, lineNo, std::string(ruleText)};
                    e.Rule = r.Problem;
                    e.RuleDetail = r.Detail;
                    throw Failed{e};
                }
                result.Refusal = TUnboundedUniverse::Refusal(*r.Rule);
                // A refused rule ends reading with no error set; the universe keeps its old rule
                // and no nodes, and the caller learns why from result.Refusal.
                if (result.Refusal != UnboundedRuleRefusal::None)
                    return;
                universe.SetRule(*r.Rule);
                result.NamesRule = true;
                ruleDone = true;
            }
            continue;
        }
        // Bit row*8+col is set for each '*': ".*$*" sets bit 1 (row 0, col 1) and bit 8 (row 1,
        // col 0). A ninth cell in a row or a ninth row is reported as BadCharacter.
        if (t[0] == '.' || t[0] == '*' || t[0] == '$') {
            std::uint64_t bits = 0;
            int row = 0, col = 0;
            for (char c : t) {
                if (c == '$') {
                    ++row;
                    col = 0;
                } else if ((c == '.' || c == '*') && row < 8 && col < 8) {
                    if (c == '*')
                        bits |= std::uint64_t(1) << (row * 8 + col);
                    ++col;
                } else {
                    throw Failed{{PatternProblem::BadCharacter, lineNo, std::string(1, c)}};
                }
            }
            ids.push_back(tree.Leaf(bits));
            levels.push_back(3);
            continue;
        }
        // Any other line must hold exactly five unsigned numbers: a level and four child
        // references. Anything unreadable or left over is reported as BadCharacter, quoting its
        // first character.
        std::uint64_t v[5] = {};
        std::string_view rest = t;
        for (int k = 0; k < 5; ++k) {
            rest = Trim(rest);
            const auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v[k]);
            if (ec != std::errc() || p == rest.data())
                throw Failed{{PatternProblem::BadCharacter, lineNo, std::string(t.substr(0, 1))}};
            rest = rest.substr(static_cast<std::size_t>(p - rest.data()));
        }
        if (!Trim(rest).empty())
            throw Failed{{PatternProblem::BadCharacter, lineNo, std::string(Trim(rest).substr(0, 1))}};
        // Leaves are level 3, so the lowest level a joined node can have is 4.
        if (v[0] < 4)
            throw Failed{{PatternProblem::MultiState, lineNo}};
        if (v[0] > 120)
            throw Failed{{PatternProblem::TooLarge, lineNo}};
        const int level = static_cast<int>(v[0]);
        THashLife::NodeId c[4];
        for (int k = 0; k < 4; ++k) {
            if (v[k + 1] >= ids.size() || (v[k + 1] != 0 && levels[v[k + 1]] != level - 1))
                throw Failed{{PatternProblem::BadCoordinates, lineNo, std::string(t)}};
            c[k] = v[k + 1] == 0 ? tree.EmptyNode(level - 1) : ids[v[k + 1]];
        }
        ids.push_back(tree.Join(c[0], c[1], c[2], c[3]));
        levels.push_back(level);
    }
    // Only the placeholder is present when no node line was read; the tree is then left as it was.
    if (ids.size() < 2)
        return;
    tree.SetRoot(ids.back(), levels.back());
    // Golly's root square has its top row one below the centre line's
    // -2^(level-1).
    tree.ShiftRows(+1);
}

// The file's runs into the universe, from where Golly puts its origin.
class TUnboundedSink : public TPatternRunSink
{
public:
    TUnboundedSink(TUnboundedUniverse &universe, UnboundedReadResult &result) : universe_(universe), result_(result) {}

    // A refused rule returns false and stops the run reader. The origin is the header's position
    // when it has one; otherwise the pattern is centred on its size, so x = 5, y = 3 gives an
    // origin of (-2, -1).
    bool Begin(const TextPattern &header) override
    {
        if (header.FullRule) {
            result_.BoundedGrid = header.FullRule->Grid.has_value();
            result_.History = header.FullRule->History;
            TRule rule = TRule::LifeLike(header.FullRule->Rule);
            result_.Refusal = TUnboundedUniverse::Refusal(rule);
            if (result_.Refusal != UnboundedRuleRefusal::None)
                return false;
            universe_.SetRule(rule);
            result_.NamesRule = true;
        }
        if (header.Position) {
            x0_ = header.Position->first;
            y0_ = header.Position->second;
        } else if (header.HeaderSize) {
            x0_ = -(header.HeaderSize->first / 2);
            y0_ = -(header.HeaderSize->second / 2);
        }
        return true;
    }

    void LiveRun(std::int64_t row, std::int64_t col, std::int64_t count) override
    {
        for (std::int64_t i = 0; i < count; ++i)
            universe_.SetCell(x0_ + col + i, y0_ + row, 1);
    }

private:
    TUnboundedUniverse &universe_;
    UnboundedReadResult &result_;
    std::int64_t x0_ = 0, y0_ = 0;
};

// A UTF-8 byte order mark and leading blank space are skipped before looking for "[M2]".
bool StartsMacrocell(std::string_view text)
{
    std::size_t i = 0;
    if (text.starts_with("\xEF\xBB\xBF"))
        i = 3;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return text.substr(i).starts_with("[M2]");
}

} // namespace

UnboundedReadResult ReadUnbounded(std::string_view text, TUnboundedUniverse &universe, std::uint64_t memoryAvailable)
{
    UnboundedReadResult result;
    // Half the available memory, but never less than MaxInflatedBytes.
    const std::size_t inflateLimit =
        static_cast<std::size_t>(std::max<std::uint64_t>(memoryAvailable / 2, MaxInflatedBytes));
    // Owns the decompressed bytes while text views them, so it must live until parsing ends.
    std::optional<std::string> inflated;
    if (IsGzip(text)) {
        InflateResult r = Gunzip(text, inflateLimit);
        if (!r.Data) {
            result.Error = {r.TooLarge ? PatternProblem::TooLarge : PatternProblem::BadCompressed, 0, {}};
            return result;
        }
        inflated = std::move(r.Data);
        text = *inflated;
    }
    // The test is made after decompression, so a gzipped macrocell is recognised too.
    if (StartsMacrocell(text)) {
        result.Macrocell = true;
        try {
            ReadMacrocell(text, universe, result);
        } catch (const Failed &f) {
            result.Error = f.error;
        }
        return result;
    }
    TUnboundedSink sink(universe, result);
    const PatternReadResult r =
        ReadTextPatternRuns(text, sink, {.AcceptNonTotalistic = true, .InflateLimit = inflateLimit});
    if (!r.Pattern)
        result.Error = r.Error;
    return result;
}

std::string WriteMacrocell(TUnboundedUniverse &universe)
{
    // Golly's root sits a row lower than this tree's: the tree is written
    // moved up by one, then put back.
    THashLife &tree = universe.Tree();
    tree.ShiftRows(-1);
    std::string out = "[M2] (jorlife)\n#R " + WriteRule(universe.Rule()) + "\n";
    std::unordered_map<THashLife::NodeId, std::uint64_t> numbers;
    std::uint64_t next = 1;
    // Nodes are numbered in post-order: children are written, and so numbered, before their
    // parent, so every reference points back to an earlier line. The numbers map writes a shared
    // node only once, and an empty node is referred to as 0.
    const auto write = [&](auto &self, THashLife::NodeId n, int level) -> std::uint64_t {
        if (tree.NodePopulation(n) == 0)
            return 0;
        if (const auto it = numbers.find(n); it != numbers.end())
            return it->second;
        if (level == 3) {
            const std::uint64_t bits = tree.LeafBits(n);
            // Empty rows at the bottom of a leaf are left out. A leaf reaching here has a live
            // cell, so the loop stops at row 0 or later.
            int lastRow = 7;
            while (((bits >> (8 * lastRow)) & 0xFF) == 0)
                --lastRow;
            for (int r = 0; r <= lastRow; ++r) {
                const unsigned row = static_cast<unsigned>(bits >> (8 * r)) & 0xFFu;
                // The loop stops after the highest set bit, so trailing dead cells are left out; a
                // row of bits 101 is written "*.*$".
                for (int c = 0; row >> c; ++c)
                    out += ((row >> c) & 1u) ? '*' : '.';
                out += '$';
            }
            out += '\n';
        } else {
            const THashLife::NodeId *c = tree.Children(n);
            const THashLife::NodeId kids[4] = {c[0], c[1], c[2], c[3]};
            std::uint64_t k[4];
            for (int i = 0; i < 4; ++i)
                k[i] = self(self, kids[i], level - 1);
            out += std::to_string(level) + " " + std::to_string(k[0]) + " " + std::to_string(k[1]) + " " +
                   std::to_string(k[2]) + " " + std::to_string(k[3]) + "\n";
        }
        numbers.emplace(n, next);
        return next++;
    };
    // A 0 means the whole tree is empty and nothing was written.
    if (write(write, tree.Root(), tree.RootLevel()) == 0) {
        // An empty universe: a root of empty children, which Golly reads as nothing.
        out += "4 0 0 0 0\n";
    }
    tree.ShiftRows(+1);
    return out;
}

std::optional<std::string> WriteUnboundedRle(const TUnboundedUniverse &universe)
{
    // A population at or over MaxRleCells gives no RLE at all.
    if (universe.Population() >= MaxRleCells)
        return std::nullopt;
    const std::string rule = WriteRule(universe.Rule());
    const auto box = universe.BoundingBox();
    if (!box) {
        std::string out = "#CXRLE Pos=0,0\n";
        TRleWriter(out, 0, 0, rule).Finish();
        return out;
    }
    if (box->Width == INT64_MAX || box->Height == INT64_MAX)
        return std::nullopt; // wider than a header can say
    std::string out = "#CXRLE Pos=" + std::to_string(box->X) + "," + std::to_string(box->Y) + "\n";
    TRleWriter writer(out, box->Width, box->Height, rule);
    // Cells come row by row, left to right: runs are joined as they come.
    std::int64_t runRow = 0, runFirst = 0, runLast = -2;
    universe.ForEachCell(*box, [&](std::int64_t x, std::int64_t y, int) {
        const std::int64_t row = y - box->Y, col = x - box->X;
        // Cells at columns 3, 4 and 5 of row 0 extend one run; a cell at column 1 of row 2 then
        // writes run 3..5 and starts a new one.
        if (row == runRow && col == runLast + 1) {
            runLast = col;
            return;
        }
        if (runLast >= runFirst)
            writer.Run(runRow, runFirst, runLast);
        runRow = row;
        runFirst = runLast = col;
    });
    // The run still open when the cells end is written here.
    if (runLast >= runFirst)
        writer.Run(runRow, runFirst, runLast);
    writer.Finish();
    return out;
}

} // namespace Life
