// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/PatternText.h"

#include "core/formats/RuleText.h"

#include "core/formats/Gzip.h"
#include "core/formats/RleWriter.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace Life {

namespace {

using Lines = std::vector<std::string_view>;

// Blanks within a line only; line ends never reach here, because splitLines removes them first.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// ASCII-only lowering, independent of the locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string_view ltrim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view rtrim(std::string_view s)
{
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view trim(std::string_view s) { return rtrim(ltrim(s)); }

// A leading UTF-8 byte-order mark is dropped so that the first line's tag is seen.
std::string_view skipBom(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

// CR, LF and CRLF each end a line.
Lines splitLines(std::string_view text)
{
    // The lines are views into text, which must outlive them. The text a, CR LF, b, CR, c, LF
    // gives a, b and c: a CRLF ends one line, not two, and a final line end adds no empty line,
    // though empty lines between others are kept.
    Lines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Reads an optionally signed decimal integer filling the whole token.
std::optional<std::int64_t> parseInteger(std::string_view s)
{
    // A sign alone, an empty token or more than 19 digits fail. Nineteen nines still fit in 64
    // unsigned bits, so v * 10 cannot wrap.
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Any 64-bit value: an unbounded universe's coordinates.
    if (s.empty() || s.size() > 19)
        return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (!isDigit(c))
            return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The negative side reaches one further, so INT64_MIN is read; 0 - v then wraps to that value
    // in unsigned arithmetic before the cast.
    const std::uint64_t max = std::uint64_t(INT64_MAX) + (negative ? 1 : 0);
    if (v > max)
        return std::nullopt;
    return negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
}

// Tokens are views into s; runs of blanks never produce empty tokens.
std::vector<std::string_view> splitBlanks(std::string_view s)
{
    std::vector<std::string_view> tokens;
    while (true) {
        s = ltrim(s);
        if (s.empty())
            return tokens;
        std::size_t n = 0;
        while (n < s.size() && !isBlank(s[n]))
            ++n;
        tokens.push_back(s.substr(0, n));
        s.remove_prefix(n);
    }
}

// Thrown by fail and caught only in readPattern, so any parser can stop at its first problem from
// any depth, and the result carries just that error.
struct Failure {
    PatternError error;
};

[[noreturn]] void fail(PatternProblem problem, int line, std::string_view detail = {})
{
    throw Failure{PatternError{problem, line, std::string(detail)}};
}

// Collects live cells in file coordinates, then moves them to their
// bounding box in place: 8 bytes a cell, however many the limit allows.
class CellCollector
{
public:
    // A MaxCells of 0 means the default MaxPatternCells.
    explicit CellCollector(const PatternReadOptions &options)
        : limit_(options.MaxCells ? options.MaxCells : MaxPatternCells)
    {
    }

    // The checks run in this order: the count limit, the 32-bit range of each coordinate, then the
    // bounding box's side. The box is kept in 64 bits, so its differences cannot overflow.
    void add(std::int64_t row, std::int64_t col, int line, std::uint8_t state = 1)
    {
        if (cells_.size() >= limit_)
            fail(PatternProblem::TooManyCells, line);
        if (row < INT32_MIN || row > INT32_MAX || col < INT32_MIN || col > INT32_MAX)
            fail(PatternProblem::TooLarge, line);
        cells_.push_back({static_cast<std::int32_t>(row), static_cast<std::int32_t>(col)});
        // Two-state input keeps states_ empty. The first state other than 1 back-fills a 1 for
        // every earlier cell, so the two vectors stay index-aligned from then on.
        if (state != 1 && !multi_) {
            states_.assign(cells_.size() - 1, 1);
            multi_ = true;
        }
        if (multi_)
            states_.push_back(state);
        if (cells_.size() == 1) {
            minRow_ = maxRow_ = row;
            minCol_ = maxCol_ = col;
        } else {
            minRow_ = std::min(minRow_, row);
            maxRow_ = std::max(maxRow_, row);
            minCol_ = std::min(minCol_, col);
            maxCol_ = std::max(maxCol_, col);
        }
        // A side of MaxPatternSide or more fails however few the cells are; two cells
        // MaxPatternSide columns apart are enough.
        if (maxRow_ - minRow_ >= MaxPatternSide || maxCol_ - minCol_ >= MaxPatternSide)
            fail(PatternProblem::TooLarge, line);
    }

    std::size_t count() const { return cells_.size(); }
    std::size_t limit() const { return limit_; }

    // Call once, after the last add. Cells are shifted so the box's top-left is 0 0, sorted by row
    // then column, and duplicates are dropped. Cells at row 5, column -3 and row 7, column 2
    // become (0, 0) and (2, 5), with Width 6, Height 3, BoxLeft -3 and BoxTop 5.
    void finish(TextPattern &p)
    {
        for (PatternCell &c : cells_)
            c = {static_cast<std::int32_t>(c.Row - minRow_), static_cast<std::int32_t>(c.Col - minCol_)};
        const bool empty = cells_.empty();
        if (!multi_) {
            std::sort(cells_.begin(), cells_.end());
            cells_.erase(std::unique(cells_.begin(), cells_.end()), cells_.end());
            p.Cells = std::move(cells_);
        } else {
            // The cells sorted with their states; a cell given twice keeps the
            // last state given.
            std::vector<std::size_t> order(cells_.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                order[i] = i;
            // The sort is stable, so copies of one cell keep the order they were added in, and the
            // loop below keeps the last state.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cells_[a] < cells_[b]; });
            p.Cells.clear();
            p.States.clear();
            for (std::size_t i : order) {
                if (!p.Cells.empty() && p.Cells.back() == cells_[i]) {
                    p.States.back() = states_[i];
                    continue;
                }
                p.Cells.push_back(cells_[i]);
                p.States.push_back(states_[i]);
            }
            // Releases the collected cells' memory, since p.Cells now holds the copies.
            std::vector<PatternCell>().swap(cells_);
        }
        // An empty pattern gets a 0 x 0 box at 0 0, because the min and max fields were never set.
        p.Width = empty ? 0 : static_cast<std::int32_t>(maxCol_ - minCol_ + 1);
        p.Height = empty ? 0 : static_cast<std::int32_t>(maxRow_ - minRow_ + 1);
        p.BoxLeft = empty ? 0 : minCol_;
        p.BoxTop = empty ? 0 : minRow_;
    }

private:
    std::size_t limit_;
    std::vector<PatternCell> cells_;
    std::vector<std::uint8_t> states_;  // kept once a cell has a state other than 1
    bool multi_ = false;
    std::int64_t minRow_ = 0, maxRow_ = 0, minCol_ = 0, maxCol_ = 0;
};

// A line that is the tag alone or the tag, a blank and more.
bool startsWithTag(std::string_view t, std::string_view tag)
{
    // "#r B3/S23" and "#r" carry the tag "#r"; "#rule" does not.
    return t.starts_with(tag) && (t.size() == tag.size() || isBlank(t[tag.size()]));
}

// One row of a cell picture: 'O', 'o' and '*' are live, '.' is dead.
void addPictureRow(CellCollector &cells, std::string_view t, std::int64_t row, std::int64_t firstCol,
                   int lineNo)
{
    // The column is firstCol plus the character's index, so every character takes a column. Any
    // character but the four listed, blanks included, fails with that character quoted.
    for (std::size_t k = 0; k < t.size(); ++k) {
        const char c = t[k];
        if (c == 'O' || c == 'o' || c == '*')
            cells.add(row, firstCol + static_cast<std::int64_t>(k), lineNo);
        else if (c != '.')
            fail(PatternProblem::BadCharacter, lineNo, t.substr(k, 1));
    }
}

// A rule line of any format: the rule goes into both of the pattern's rules.
void ruleOrFail(std::string_view text, int line, TextPattern &p, const PatternReadOptions &options)
{
    // With every family accepted, the rule is first read as any family. Only a Moore life-like
    // rule goes on below to fill FullRule and Rule as well; any other leaves both empty.
    if (options.AcceptAllFamilies) {
        const TRuleReadResult any = ReadRule(text);
        if (!any.Rule) {
            PatternError e{PatternProblem::BadRule, line, std::string(trim(text))};
            e.Rule = any.Problem;
            e.RuleDetail = any.Detail;
            throw Failure{e};
        }
        p.AnyRule = any.Rule;
        p.AnyGrid = any.Grid;
        p.FullRule.reset();
        p.Rule.reset();
        if (!any.Rule->IsMooreLifeLike())
            return;
    }
    const LifeRuleReadResult r = ReadLifeRule(text);
    // Without AcceptNonTotalistic, a readable rule that is not totalistic still fails. It is
    // reported as NotTotalistic, with the rule written back out as its detail.
    if (!r.Rule || (!options.AcceptNonTotalistic && !r.Rule->Rule.IsTotalistic())) {
        PatternError e{PatternProblem::BadRule, line, std::string(trim(text))};
        e.Rule = r.Rule ? RuleProblem::NotTotalistic : r.Problem;
        e.RuleDetail = r.Rule ? WriteLifeRule(r.Rule->Rule) : r.Detail;
        throw Failure{e};
    }
    p.FullRule = r.Rule;
    p.Rule.reset();
    // Rule keeps the masks only for a totalistic rule; FullRule keeps any rule that was read.
    if (r.Rule->Rule.IsTotalistic())
        p.Rule = PatternRule{r.Rule->Rule.SurviveMask(), r.Rule->Rule.BirthMask()};
}

// ---------------------------------------------------------------- RLE

void parseRleHeader(std::string_view line, int lineNo, TextPattern &p, const PatternReadOptions &options)
{
    // Reads comma-separated key = value pairs, keys in any case, and skips keys other than x, y
    // and rule. "x = 3, y = 2, rule = B3/S23" gives HeaderSize 3 x 2; x must appear, and y
    // defaults to 0.
    std::string_view rest = line;
    bool sawX = false;
    std::int64_t size[2] = {0, 0};
    while (!trim(rest).empty()) {
        const std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos)
            fail(PatternProblem::BadHeader, lineNo, trim(line));
        std::string key(trim(rest.substr(0, eq)));
        std::transform(key.begin(), key.end(), key.begin(), lower);
        rest.remove_prefix(eq + 1);
        if (key == "rule") {
            // The rule takes the rest of the line: a ":T20,30" suffix holds a comma.
            ruleOrFail(rest, lineNo, p, options);
            break;
        }
        const std::size_t comma = rest.find(',');
        std::string_view value = trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (key == "x" || key == "y") {
            auto v = parseInteger(value);
            // parseInteger accepts a sign but the header does not, so "+3" and "-0" fail here.
            if (!v || *v < 0 || value.front() == '-' || value.front() == '+')
                fail(PatternProblem::BadHeader, lineNo, trim(line));
            sawX = sawX || key == "x";
            // Index 0 is x and 1 is y; a repeated key overwrites the earlier value.
            size[key == "y"] = *v;
        }
    }
    if (!sawX)
        fail(PatternProblem::BadHeader, lineNo, trim(line));
    p.HeaderSize = {size[0], size[1]};
}

bool isRleHeader(std::string_view t)
{
    // "x" alone, or followed by a blank or '=': "x=3" and "x = 3" are headers, "xo$" is not.
    return !t.empty() && t[0] == 'x' && (t.size() == 1 || isBlank(t[1]) || t[1] == '=');
}

// Golly's "#CXRLE Pos=x,y Gen=n": where the file's first cell goes. The
// generation is not this program's to take.
void parseXrle(std::string_view t, int lineNo, TextPattern &p)
{
    // Skips the six characters of "#CXRLE". Tokens other than Pos= are ignored, and with several
    // Pos= the last wins. "Pos=-5,10" gives Position {-5, 10}.
    for (std::string_view token : splitBlanks(t.substr(6))) {
        if (!token.starts_with("Pos="))
            continue;
        const std::string_view value = token.substr(4);
        const std::size_t comma = value.find(',');
        const auto x = comma == std::string_view::npos ? std::nullopt : parseInteger(value.substr(0, comma));
        const auto y = comma == std::string_view::npos ? std::nullopt : parseInteger(value.substr(comma + 1));
        if (!x || !y)
            fail(PatternProblem::BadHeader, lineNo, t);
        p.Position = {*x, *y};
    }
}

// Two passes over the lines. The first takes XRLE lines, comments with their rule, and the
// optional header; the second reads runs from where the first stopped.
void parseRle(const Lines &lines, std::size_t first, TextPattern &p, const PatternReadOptions &options,
              TPatternRunSink *sink)
{
    CellCollector cells(options);
    std::size_t i = first;
    bool ruleFromComment = false;
    bool leading = true; // Golly takes "#CXRLE" lines only before any other
    // Comment lines and the optional header.
    for (; i < lines.size(); ++i) {
        const std::string_view t = trim(lines[i]);
        const int lineNo = static_cast<int>(i + 1);
        if (t.empty())
            continue;
        if (leading && startsWithTag(t, "#CXRLE")) {
            parseXrle(t, lineNo, p);
            continue;
        }
        leading = false;
        if (t[0] == '#') {
            // Any comment equal to MarginEdgesComment sets MarginEdges, wherever it stands before
            // the runs.
            p.MarginEdges = p.MarginEdges || t == MarginEdgesComment;
            // Only the first "#r" line gives the rule; a rule in the header, read after it,
            // replaces it.
            if (startsWithTag(t, "#r") && !ruleFromComment) {
                ruleOrFail(t.substr(2), lineNo, p, options);
                ruleFromComment = true;
            }
            continue;
        }
        if (isRleHeader(t)) {
            parseRleHeader(t, lineNo, p, options);
            // The header line is consumed. A first non-comment line that is no header stays, to be
            // read as runs.
            ++i;
        }
        break;
    }

    // A sink that declines in Begin gets no runs, and the result holds only what the preamble
    // gave.
    if (sink && !sink->Begin(p))
        return;
    // LifeHistory's states: A, C, E (1, 3, 5) are live cells, B, D, F dead.
    const bool history = p.FullRule && p.FullRule->History;
    // Cells of more states than two: "." is dead, "A".."X" and "pA".. states.
    const bool multiState = options.AcceptAllFamilies && p.AnyRule && !p.AnyRule->IsTwoState();
    std::int64_t row = 0, col = 0;
    // With a sink, each run goes straight out, unchecked against MaxPatternSide. Without one, the
    // side and the cell limit are checked for the whole run before any cell is added, so
    // "99999999o" fails at once rather than after millions of adds.
    const auto liveRun = [&](std::int64_t n, std::uint8_t state, int lineNo) {
        if (sink) {
            // The run sink takes live cells only.
            if (state != 1)
                fail(PatternProblem::MultiState, lineNo);
            sink->LiveRun(row, col, n);
            col += n;
            return;
        }
        if (row >= MaxPatternSide || col + n > MaxPatternSide)
            fail(PatternProblem::TooLarge, lineNo);
        if (cells.count() + static_cast<std::size_t>(n) > cells.limit())
            fail(PatternProblem::TooManyCells, lineNo);
        for (std::int64_t j = 0; j < n; ++j)
            cells.add(row, col + j, lineNo, state);
        col += n;
    };
    std::int64_t count = -1;          // -1: no count pending; a count may end one line and its tag begin the next
    std::string countText;
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int lineNo = static_cast<int>(i + 1);
        // A body line starting with '#' is skipped only between runs; after a pending count, its
        // '#' is read as a tag.
        if (count < 0 && ltrim(line).starts_with("#"))
            continue;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (isDigit(c)) {
                if (count < 0) {
                    countText.clear();
                    count = 0;
                }
                // A count may not start with 0. Without a sink, the check before each digit lets
                // at most nine digits through. With one, (INT64_MAX - 9) / 10 keeps count * 10 + 9
                // from overflowing.
                countText += c;
                // A reader into a universe without edges takes runs as long
                // as its coordinates; a pattern's cells are fewer anyway.
                if (countText == "0" || count > (sink ? (INT64_MAX - 9) / 10 : 99999999))
                    fail(PatternProblem::BadCount, lineNo, countText);
                count = count * 10 + (c - '0');
                continue;
            }
            // A blank between a count and its tag fails, so "3 o" is reported with the detail "3
            // o".
            if (isBlank(c)) {
                if (count >= 0)
                    fail(PatternProblem::BadCount, lineNo, countText + ' ' + std::string(trim(line.substr(k)).substr(0, 1)));
                continue;
            }
            // A tag without a count is a run of 1, and every tag consumes the pending count.
            const std::int64_t n = count < 0 ? 1 : count;
            count = -1;
            // With multiState on, 'x' and 'y' fall in the prefix range, so here they begin a
            // two-letter state instead of meaning a live cell.
            if (multiState && ((c >= 'A' && c <= 'X') || (c >= 'p' && c <= 'y'))) {
                // "A".."X", or a prefix "p".."y" and one of them: 25 and on.
                const std::size_t tagStart = k;
                int state = 0;
                if (c >= 'p') {
                    if (k + 1 >= line.size() || line[k + 1] < 'A' || line[k + 1] > 'X')
                        fail(PatternProblem::BadCharacter, lineNo, line.substr(k, 1));
                    // "pA" is 24 + 1 = 25 and "qB" is 48 + 2 = 50; a single "B" is 2.
                    state = (c - 'p' + 1) * 24;
                    ++k;
                }
                state += line[k] - 'A' + 1;
                // A state must be below the rule's number of states; the quoted text is the whole
                // tag.
                if (state >= p.AnyRule->States)
                    fail(PatternProblem::BadCharacter, lineNo, line.substr(tagStart, k + 1 - tagStart));
                liveRun(n, static_cast<std::uint8_t>(state), lineNo);
                continue;
            }
            const bool historyDead = history && (c == 'B' || c == 'D' || c == 'F');
            const bool historyLive = history && (c == 'C' || c == 'E');
            // LifeHistory's extra letters are mapped onto b and o, so their states are read as
            // plain dead and live cells.
            switch (historyDead ? 'b' : historyLive ? 'o' : c) {
            case 'b':
            case '.':
                col += n;
                break;
            case 'o':
            case 'A':
            case 'x':
            case 'y':
            case 'z':
                liveRun(n, 1, lineNo);
                break;
            case '$':
                row += n;
                col = 0;
                break;
            // '!' ends the pattern, and any text after it is ignored; a file without '!' ends at
            // its last line.
            case '!':
                cells.finish(p);
                return;
            default:
                fail(PatternProblem::BadCharacter, lineNo, line.substr(k, 1));
            }
        }
    }
    cells.finish(p);
}

// ---------------------------------------------------------------- plaintext

void parsePlaintext(const Lines &lines, std::size_t first, TextPattern &p, const PatternReadOptions &options)
{
    // Lines beginning with '!' are comments and take no row. Every other line is one row, with
    // only its trailing blanks removed, so an empty line is an empty row.
    CellCollector cells(options);
    std::int64_t row = 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i + 1);
        if (lines[i].starts_with("!"))
            continue;
        addPictureRow(cells, rtrim(lines[i]), row, 0, lineNo);
        ++row;
    }
    cells.finish(p);
}

// ---------------------------------------------------------------- Life 1.06 and 1.05

// "#N" and "#R" lines, shared by both Life formats. True when the line was one.
bool lifeRuleLine(std::string_view t, int lineNo, TextPattern &p, const PatternReadOptions &options)
{
    // t[0] is '#' here. Only a two-character tag, alone or followed by a blank, counts, so "#Rule"
    // is not "#R".
    if (t.size() < 2 || (t.size() > 2 && !isBlank(t[2])))
        return false;
    // "#N" sets Conway's rule in both forms.
    if (t[1] == 'N') {
        p.Rule = ConwayRule;
        p.FullRule = LifeRule{};
        return true;
    }
    if (t[1] == 'R') {
        ruleOrFail(t.substr(2), lineNo, p, options);
        return true;
    }
    return false;
}

// Each line after the header is one cell, written "x y", with x the column and y the row. A
// repeated cell is merged by finish, and '#' lines other than rules are skipped.
void parseLife106(const Lines &lines, std::size_t header, TextPattern &p, const PatternReadOptions &options)
{
    CellCollector cells(options);
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        const std::string_view t = trim(lines[i]);
        const int lineNo = static_cast<int>(i + 1);
        if (t.empty())
            continue;
        if (t[0] == '#') {
            lifeRuleLine(t, lineNo, p, options);
            continue;
        }
        const auto tokens = splitBlanks(t);
        std::optional<std::int64_t> x, y;
        if (tokens.size() == 2) {
            x = parseInteger(tokens[0]);
            y = parseInteger(tokens[1]);
        }
        if (!x || !y)
            fail(PatternProblem::BadCoordinates, lineNo, t);
        // Row first, since add takes (row, col).
        cells.add(*y, *x, lineNo);
    }
    cells.finish(p);
}

// Reads blocks of picture rows, each placed by the "#P x y" line before it at column x, row y.
void parseLife105(const Lines &lines, std::size_t first, TextPattern &p, const PatternReadOptions &options)
{
    CellCollector cells(options);
    std::int64_t blockCol = 0, blockRow = 0, row = 0; // rows before any "#P" start at 0 0
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string_view lt = ltrim(lines[i]);
        const int lineNo = static_cast<int>(i + 1);
        if (rtrim(lt).empty())
            continue;
        if (lt[0] == '#') {
            const std::string_view t = rtrim(lt);
            if (startsWithTag(t, "#P")) {
                const auto tokens = splitBlanks(t.substr(2));
                // A bare "#P" is 0 0; two numbers set the corner, and one or three fail.
                std::optional<std::int64_t> x = 0, y = 0; // a bare "#P" means 0 0
                if (!tokens.empty()) {
                    x = tokens.size() == 2 ? parseInteger(tokens[0]) : std::nullopt;
                    y = tokens.size() == 2 ? parseInteger(tokens[1]) : std::nullopt;
                }
                if (!x || !y)
                    fail(PatternProblem::BadCoordinates, lineNo, t);
                blockCol = *x;
                blockRow = *y;
                // Rows count again from the new block's corner.
                row = 0;
            } else {
                lifeRuleLine(t, lineNo, p, options); // "#D", "#C" and the like are comments
            }
            continue;
        }
        addPictureRow(cells, rtrim(lines[i]), blockRow + row, blockCol, lineNo);
        ++row;
    }
    cells.finish(p);
}

// ---------------------------------------------------------------- macrocell

// Golly's macrocell: after "[M2]" and "#" lines, one node per line, numbered
// from 1: an 8 x 8 leaf drawn with ".", "*" and "$" (end of row), or
// "k nw ne sw se", a square of 2^k cells made of four nodes of level k - 1
// (0: empty). The last node is the whole pattern. Multi-state files have
// nodes of level 1 ("1 state state state state") and are refused.
void parseMacrocell(const Lines &lines, std::size_t first, TextPattern &p, const PatternReadOptions &options)
{
    // One node per line, in file order. Leaves and level-1 nodes hold cells, higher nodes hold
    // four child indexes, and every node keeps its population and a bounding box relative to its
    // own top-left corner.
    struct Node {
        int level = 3;
        bool bits = false;             // an 8 x 8 leaf of "." and "*"
        std::uint32_t child[4] = {};   // level 1: the four cells' states
        std::uint64_t leaf = 0;
        std::uint64_t population = 0;   // up to the cell limit + 1
        // maxRow and maxCol of -1 mark an empty box.
        std::int64_t minRow = 0, minCol = 0, maxRow = -1, maxCol = -1;
    };
    // Index 0 is the empty node any child may name; real nodes are numbered from 1 by their
    // position.
    std::vector<Node> nodes(1); // node 0: empty
    nodes[0].level = -1;
    // Populations stop one above the limit. Nested nodes can double per level and would overflow
    // 64 bits, while any value at the cap already means too many.
    const std::uint64_t populationCap = std::uint64_t(options.MaxCells ? options.MaxCells : MaxPatternCells) + 1;
    // first is the "[M2]" line itself.
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        const std::string_view t = trim(lines[i]);
        const int lineNo = static_cast<int>(i + 1);
        if (t.empty())
            continue;
        if (t[0] == '#') {
            if (startsWithTag(t, "#R"))
                ruleOrFail(t.substr(2), lineNo, p, options);
            continue;
        }
        // The number of nodes is bounded like the number of cells.
        if (nodes.size() > MaxPatternCells)
            fail(PatternProblem::TooManyCells, lineNo);
        Node node;
        // An 8 x 8 leaf: "..*$*" sets bit 2 (row 0, column 2) and bit 8 (row 1, column 0), for
        // population 2, box rows 0 to 1 and columns 0 to 2. A character past row or column 8, or
        // any other character, fails.
        if (t[0] == '.' || t[0] == '*' || t[0] == '$') {
            node.bits = true;
            int row = 0, col = 0;
            for (char c : t) {
                if (c == '$') {
                    ++row;
                    col = 0;
                } else if ((c == '.' || c == '*') && row < 8 && col < 8) {
                    if (c == '*') {
                        node.leaf |= 1ull << (row * 8 + col);
                        node.minRow = std::min<std::int64_t>(node.population ? node.minRow : row, row);
                        node.maxRow = std::max<std::int64_t>(node.maxRow, row);
                        node.minCol = node.population ? std::min<std::int64_t>(node.minCol, col) : col;
                        node.maxCol = std::max<std::int64_t>(node.maxCol, col);
                        ++node.population;
                    }
                    ++col;
                } else {
                    fail(PatternProblem::BadCharacter, lineNo, std::string_view(&c, 1));
                }
            }
        } else {
            const auto tokens = splitBlanks(t);
            std::optional<std::int64_t> v[5];
            if (tokens.size() == 5)
                for (int k = 0; k < 5; ++k)
                    v[k] = parseInteger(tokens[k]);
            // The line must hold exactly five nonnegative integers: the level and four children.
            if (tokens.size() != 5 || !std::all_of(std::begin(v), std::end(v), [](auto x) { return x && *x >= 0; }))
                fail(PatternProblem::BadCharacter, lineNo, t.substr(0, 1));
            // Levels 1 to 3 are the nodes of a file of more than two states:
            // level 1 holds four cells' states.
            if (*v[0] < 4 && !options.AcceptAllFamilies)
                fail(PatternProblem::MultiState, lineNo);
            // Levels 1 to 62 keep 1 << (level - 1) and the offsets below within 64 bits.
            if (*v[0] > 62 || *v[0] < 1)
                fail(PatternProblem::TooLarge, lineNo);
            node.level = static_cast<int>(*v[0]);
            const std::int64_t half = std::int64_t(1) << (node.level - 1);
            // At level 1 the four numbers are the states of the cells nw, ne, sw and se; bit 1 of
            // k gives the row and bit 0 the column.
            for (int k = 0; k < 4 && node.level == 1; ++k) {
                if (*v[k + 1] > 255 || (p.AnyRule && *v[k + 1] >= p.AnyRule->States))
                    fail(PatternProblem::BadCharacter, lineNo, tokens[std::size_t(k + 1)]);
                node.child[k] = static_cast<std::uint32_t>(*v[k + 1]);
                if (node.child[k] == 0)
                    continue;
                const std::int64_t r = k >= 2, c = k & 1;
                node.minRow = node.population ? std::min(node.minRow, r) : r;
                node.minCol = node.population ? std::min(node.minCol, c) : c;
                node.maxRow = std::max(node.maxRow, r);
                node.maxCol = std::max(node.maxCol, c);
                ++node.population;
            }
            // Children must be nodes already read, of the level just below, or 0. This means the
            // tree has no cycles and every child's box is known when its parent is read; a level-4
            // node's children are level-3 leaves.
            for (int k = 0; k < 4 && node.level > 1; ++k) {
                if (*v[k + 1] >= static_cast<std::int64_t>(nodes.size()))
                    fail(PatternProblem::BadCoordinates, lineNo, t);
                const Node &c = nodes[static_cast<std::size_t>(*v[k + 1])];
                if (*v[k + 1] != 0 && c.level != node.level - 1)
                    fail(PatternProblem::BadCoordinates, lineNo, t);
                node.child[k] = static_cast<std::uint32_t>(*v[k + 1]);
                if (c.population == 0)
                    continue;
                // ne moves its child right by half, sw down, and se both. In a level-4 node half
                // is 8, so an se child's rows 0 to 7 become 8 to 15.
                const std::int64_t dr = k >= 2 ? half : 0, dc = (k & 1) ? half : 0;
                // The first populated child seeds the box; the mins below can then only lower it.
                if (node.population == 0) {
                    node.minRow = c.minRow + dr;
                    node.minCol = c.minCol + dc;
                }
                node.minRow = std::min(node.minRow, c.minRow + dr);
                node.minCol = std::min(node.minCol, c.minCol + dc);
                node.maxRow = std::max(node.maxRow, c.maxRow + dr);
                node.maxCol = std::max(node.maxCol, c.maxCol + dc);
                node.population = std::min(node.population + c.population, populationCap);
            }
        }
        nodes.push_back(node);
    }
    CellCollector cells(options);
    // No node at all gives an empty pattern.
    if (nodes.size() < 2) {
        cells.finish(p);
        return;
    }
    const Node &root = nodes.back();
    const int lastLine = static_cast<int>(lines.size());
    // A population at the cap means over the limit, and it is refused before any cell is made.
    if (root.population + 1 > populationCap)
        fail(PatternProblem::TooManyCells, lastLine);
    // The box side is checked from the tree alone, before the walk.
    if (root.population && (root.maxRow - root.minRow >= MaxPatternSide || root.maxCol - root.minCol >= MaxPatternSide))
        fail(PatternProblem::TooLarge, lastLine);
    // Walks depth-first from the root and skips empty subtrees. Cells are added relative to the
    // root's top-left corner, and any failure names the file's last line.
    const auto walk = [&](auto &self, std::uint32_t index, std::int64_t row, std::int64_t col) -> void {
        const Node &n = nodes[index];
        if (n.population == 0)
            return;
        if (n.level == 1) {
            for (int k = 0; k < 4; ++k)
                if (n.child[k])
                    cells.add(row + (k >= 2), col + (k & 1), lastLine, static_cast<std::uint8_t>(n.child[k]));
            return;
        }
        if (n.bits) {
            // Clearing the lowest set bit on each pass visits exactly the live cells; bit b is row
            // b / 8, column b % 8.
            for (std::uint64_t bits = n.leaf; bits; bits &= bits - 1) {
                const int b = std::countr_zero(bits);
                cells.add(row + b / 8, col + b % 8, lastLine);
            }
            return;
        }
        const std::int64_t half = std::int64_t(1) << (n.level - 1);
        for (int k = 0; k < 4; ++k)
            self(self, n.child[k], row + (k >= 2 ? half : 0), col + ((k & 1) ? half : 0));
    };
    walk(walk, static_cast<std::uint32_t>(nodes.size() - 1), 0, 0);
    // Golly's root square is centred on 0 0, its rows counted upwards inside
    // (y from -half to half - 1 going up), so the top row is y = 1 - half.
    const std::int64_t half = std::int64_t(1) << (root.level - 1);
    // Position is the root square's top-left corner in the file's coordinates, x then y, and
    // finish then records the box's offset from that corner. For a level-4 root, half is 8 and
    // Position is {-8, -7}.
    p.Position = {-half, 1 - half};
    cells.finish(p);
}

// ---------------------------------------------------------------- MCell

// MCell's ".mcl": "#MCell" and "#GAME", "#RULE", "#BOARD wxh", "#WRAP 0|1"
// lines, the cells in "#L" lines of RLE-like text ("." dead, "A".."X"
// states 1..24 ("*" also 1), "a".."j" adding 24 each before them, "$" a row's end, a
// count before any of them). The games of the families this program runs
// are read, the others refused by their name. The board is the grid, as
// Golly makes it: a torus when the file wraps, a plane otherwise.
void parseMCell(const Lines &lines, std::size_t first, TextPattern &p, const PatternReadOptions &options)
{
    // Header lines may come in any order. "#L" lines continue one another, with the row and column
    // carrying over from line to line.
    std::string game;
    std::optional<std::pair<std::int64_t, std::int64_t>> board;
    bool wrap = false;
    CellCollector cells(options);
    std::int64_t row = 0, col = 0;
    for (std::size_t i = first + 1; i < lines.size(); ++i) {
        const std::string_view t = trim(lines[i]);
        const int lineNo = static_cast<int>(i + 1);
        if (startsWithTag(t, "#GAME")) {
            game = std::string(trim(t.substr(5)));
            // Only the three named games are read; the failure points at the "#MCell" line.
            if (game != "Generations" && game != "Larger than Life" && game != "Life")
                fail(PatternProblem::MCell, static_cast<int>(first + 1), game);
        } else if (startsWithTag(t, "#RULE")) {
            ruleOrFail(t.substr(5), lineNo, p, options);
        } else if (startsWithTag(t, "#BOARD")) {
            // "#BOARD 100x80" is 100 wide and 80 high; each side must be from 1 to MaxGridSide.
            const std::string_view v = trim(t.substr(6));
            const std::size_t x = v.find('x');
            const auto w = x == std::string_view::npos ? std::nullopt : parseInteger(v.substr(0, x));
            const auto h = x == std::string_view::npos ? std::nullopt : parseInteger(v.substr(x + 1));
            if (!w || !h || *w <= 0 || *h <= 0 || *w > MaxGridSide || *h > MaxGridSide)
                fail(PatternProblem::BadHeader, lineNo, t);
            board = {*w, *h};
        } else if (startsWithTag(t, "#WRAP")) {
            // Only "1" wraps; anything else, or no "#WRAP" line, gives a plane.
            wrap = trim(t.substr(5)) == "1";
        } else if (startsWithTag(t, "#L")) {
            std::int64_t count = -1;
            int base = 0;
            for (std::size_t k = 2; k < t.size(); ++k) {
                const char c = t[k];
                if (isBlank(c))
                    continue;
                if (isDigit(c)) {
                    count = (count < 0 ? 0 : count) * 10 + (c - '0');
                    if (count > 99999999)
                        fail(PatternProblem::BadCount, lineNo, t.substr(k, 1));
                    continue;
                }
                const std::int64_t n = count < 0 ? 1 : count;
                count = -1;
                if (c >= 'a' && c <= 'j') {
                    // A prefix letter: "a" adds 24 and "j" 240, so "aB" is 24 + 2 = 26.
                    base = (c - 'a' + 1) * 24;
                    continue;
                }
                if (c == '.') {
                    col += n;
                } else if (c == '$') {
                    row += n;
                    col = 0;
                } else if ((c >= 'A' && c <= 'X') || c == '*') {
                    // '*' is state 1 whatever prefix came before it.
                    const int state = c == '*' ? 1 : base + (c - 'A' + 1);
                    if (state > 255 || (p.AnyRule && state >= p.AnyRule->States))
                        fail(PatternProblem::BadCharacter, lineNo, t.substr(k, 1));
                    // The side and the cell limit are checked for the whole run before any of its
                    // cells is added.
                    if (row >= MaxPatternSide || col + n > MaxPatternSide)
                        fail(PatternProblem::TooLarge, lineNo);
                    if (cells.count() + static_cast<std::size_t>(n) > cells.limit())
                        fail(PatternProblem::TooManyCells, lineNo);
                    for (std::int64_t j = 0; j < n; ++j)
                        cells.add(row, col + j, lineNo, static_cast<std::uint8_t>(state));
                    col += n;
                } else {
                    fail(PatternProblem::BadCharacter, lineNo, t.substr(k, 1));
                }
                // A prefix applies to the next tag only.
                base = 0;
            }
        }
    }
    // A game of its own without its rule is nothing this program can run.
    if (!p.AnyRule && game != "Life") {
        // A game other than "Life" that names no rule fails as an empty rule, reported against the
        // "#MCell" line; a "Life" file may leave its rule out and keep the pattern's default.
        PatternError e{PatternProblem::BadRule, static_cast<int>(first + 1), {}};
        e.Rule = RuleProblem::Empty;
        throw Failure{e};
    }
    // The board replaces any grid the rule gave, a torus or a plane as "#WRAP" says, and FullRule
    // takes the same grid.
    if (board)
        p.AnyGrid = GridSuffix{wrap, static_cast<std::uint32_t>(board->first), static_cast<std::uint32_t>(board->second)};
    if (p.FullRule)
        p.FullRule->Grid = p.AnyGrid;
    cells.finish(p);
}

bool onlyPictureCharacters(std::string_view t)
{
    // Lowercase 'o' is left out, so a first line such as "bo$" or "o!" falls through to the RLE
    // test below.
    return std::all_of(t.begin(), t.end(), [](char c) { return c == '.' || c == 'O' || c == '*' || isBlank(c); });
}

// The detail quoted in a message: control and other bytes escaped, cut short
// as every quoted text is.
std::string printable(std::string_view s)
{
    std::string out;
    // Only MaxQuotedCharacters + 1 bytes are looked at before CutShort. Each byte outside
    // printable ASCII becomes four characters, as a tab becomes "\x09".
    for (unsigned char c : s.substr(0, MaxQuotedCharacters + 1)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return CutShort(out);
}

} // namespace

bool LooksLikeTextPattern(std::span<const std::uint8_t> bytes)
{
    // Gzip passes at once; what it holds is decided after inflating.
    std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (IsGzip(text))
        return true;
    text = skipBom(text);
    const std::string_view head = text.substr(0, 4096);
    // Any control character in the first 4096 bytes other than a blank or a line end rules text
    // out.
    for (unsigned char c : head)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
            return false;
    // The first character that is not a blank or a line end must be one a pattern can begin with:
    // "x = 3" and "#N" pass, "hello" fails. A head of blanks only gives false.
    for (char c : head) {
        if (isBlank(c) || c == '\n' || c == '\r')
            continue;
        return std::string_view("#x!.O*bo$[").find(c) != std::string_view::npos || (c >= '1' && c <= '9');
    }
    return false;
}

namespace {

// The cells of each row in turn: f(row, first, last) for each run of
// consecutive live cells, in order.
template <class F>
void forEachLiveRun(const TextPattern &p, F f)
{
    // Needs the cells sorted by row then column, as finish leaves them. Cells (0,1), (0,2) and
    // (0,4) give the runs (0, 1, 2) and (0, 4, 4).
    const auto &cells = p.Cells;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t j = i + 1;
        while (j < cells.size() && cells[j].Row == cells[i].Row && cells[j].Col == cells[j - 1].Col + 1)
            ++j;
        f(cells[i].Row, cells[i].Col, cells[j - 1].Col);
        i = j;
    }
}

// A pattern of a format other than RLE, read whole, handed to the sink as
// the RLE reader would hand it over.
void feedSink(const TextPattern &p, TPatternRunSink &sink)
{
    // Begin gets the pattern's header fields without its cells; the runs then follow with the box
    // corner added back, in the file's coordinates.
    TextPattern header = p;
    header.Cells.clear();
    if (!sink.Begin(header))
        return;
    forEachLiveRun(p, [&](std::int32_t r, std::int32_t first, std::int32_t last) {
        sink.LiveRun(p.BoxTop + r, p.BoxLeft + first, last - first + 1);
    });
}

PatternReadResult readPattern(std::string_view text, const PatternReadOptions &options, TPatternRunSink *sink)
{
    PatternReadResult result;
    // Inflated with textOnly, so a NUL byte ends it as NotAPattern; a result too large is reported
    // with the limit in MB.
    if (IsGzip(text)) {
        const std::size_t limit = options.InflateLimit ? options.InflateLimit : MaxInflatedBytes;
        const InflateResult inflated = Gunzip(text, limit, true);
        if (!inflated.Data) {
            result.Error = inflated.TooLarge ? PatternError{PatternProblem::InflatesTooFar, 0, std::to_string(limit >> 20)}
                           : inflated.Binary ? PatternError{PatternProblem::NotAPattern, 0, {}}
                                             : PatternError{PatternProblem::BadCompressed, 0, {}};
            return result;
        }
        // Refusing gzip inside gzip keeps the recursion below to one level.
        if (IsGzip(*inflated.Data)) { // gzip within gzip is not a pattern file
            result.Error = {PatternProblem::NotAPattern, 0, {}};
            return result;
        }
        return readPattern(*inflated.Data, options, sink);
    }
    const Lines lines = splitLines(skipBom(text));
    std::size_t first = 0;
    while (first < lines.size() && trim(lines[first]).empty())
        ++first;
    if (first == lines.size()) {
        result.Error = {PatternProblem::NotAPattern, 0, {}};
        return result;
    }
    const std::string_view t = trim(lines[first]);
    const int firstLine = static_cast<int>(first + 1);
    TextPattern p;
    // Order matters: "#MCell", "#Life" and "#P" all begin with '#', so they are tried before the
    // generic '#' branch that means RLE comments.
    try {
        if (t.starts_with("#MCell") && options.AcceptAllFamilies) {
            p.Format = PatternFormat::MCell;
            parseMCell(lines, first, p, options);
        } else if (t.starts_with("#MCell")) {
            // MCell's games are mostly other families (Generations, Larger
            // than Life, ...); none is read as a pattern of this program.
            std::string game;
            // Only the game's name is looked up, for the message.
            for (std::size_t i = first + 1; i < lines.size() && game.empty(); ++i)
                if (startsWithTag(trim(lines[i]), "#GAME"))
                    game = std::string(trim(trim(lines[i]).substr(5)));
            fail(PatternProblem::MCell, firstLine, game);
        } else if (t.starts_with("[M2]")) {
            p.Format = PatternFormat::Macrocell;
            parseMacrocell(lines, first, p, options);
        } else if (t.starts_with("#Life")) {
            const std::string_view version = trim(t.substr(5));
            if (version == "1.06") {
                p.Format = PatternFormat::Life106;
                parseLife106(lines, first, p, options);
            } else if (version == "1.05") {
                p.Format = PatternFormat::Life105;
                // Life 1.05 is read after its "#Life 1.05" line, whereas a file starting with "#P"
                // is read from that line, its first block.
                parseLife105(lines, first + 1, p, options);
            } else {
                fail(PatternProblem::UnknownVersion, firstLine, version);
            }
        } else if (startsWithTag(t, "#P")) {
            p.Format = PatternFormat::Life105;
            parseLife105(lines, first, p, options);
        } else if (t[0] == '#' || isRleHeader(t)) {
            p.Format = PatternFormat::Rle;
            parseRle(lines, first, p, options, sink);
        } else if (t[0] == '!' || onlyPictureCharacters(t)) {
            // A first line starting with '!' is taken as a plaintext comment; this test comes
            // before the run tags, where '!' would end an RLE pattern.
            p.Format = PatternFormat::Plaintext;
            parsePlaintext(lines, first, p, options);
        } else if (std::string_view("bo$!123456789").find(t[0]) != std::string_view::npos) {
            p.Format = PatternFormat::Rle; // RLE without its header line
            parseRle(lines, first, p, options, sink);
        } else {
            fail(PatternProblem::NotAPattern, firstLine);
        }
        // The RLE reader feeds the sink while parsing; other formats are parsed whole, then
        // replayed to it.
        if (sink && p.Format != PatternFormat::Rle)
            feedSink(p, *sink);
    } catch (const Failure &f) {
        // Any Failure thrown in the parsers becomes the result's error, and no pattern is
        // returned.
        result.Error = f.error;
        return result;
    }
    result.Pattern = std::move(p);
    return result;
}

} // namespace

PatternReadResult ReadTextPattern(std::string_view text, const PatternReadOptions &options)
{
    return readPattern(text, options, nullptr);
}

PatternReadResult ReadTextPatternRuns(std::string_view text, TPatternRunSink &sink, const PatternReadOptions &options)
{
    return readPattern(text, options, &sink);
}

std::size_t PatternCellsFor(std::uint64_t memoryAvailable)
{
    // Takes a quarter of the available memory in cells, clamped between MaxPatternCells and what
    // size_t can address. If a cell takes 8 bytes, 8 GiB gives 268,435,456 before the clamp.
    const std::uint64_t cells = memoryAvailable / 4 / sizeof(PatternCell);
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(cells, MaxPatternCells, SIZE_MAX / sizeof(PatternCell)));
}

std::optional<PatternRule> ParsePatternRule(std::string_view text)
{
    // A ":T20,30" or ":P20,30" topology suffix is left to the field's own border.
    return ReadRuleNotation(text.substr(0, text.find(':'))).Rule;
}

// Bit n of each mask stands for n neighbours, written in ascending order; birth bit 3 with survive
// bits 2 and 3 gives "B3/S23".
std::string FormatPatternRule(const PatternRule &rule)
{
    std::string s = "B";
    for (int n = 0; n <= 8; ++n)
        if (rule.Birth & (1u << n))
            s += char('0' + n);
    s += "/S";
    for (int n = 0; n <= 8; ++n)
        if (rule.Survive & (1u << n))
            s += char('0' + n);
    return s;
}

std::string DescribePatternError(const PatternError &e, bool english)
{
    // The detail is escaped and cut short before it enters any message.
    const std::string d = printable(e.Detail);
    std::string what;
    switch (e.Problem) {
    case PatternProblem::None:
        return {};
    case PatternProblem::NotAPattern:
        what = english ? "this is neither a field file nor a known pattern format"
                       : "это не файл поля и не известный формат фигур";
        break;
    case PatternProblem::UnknownVersion:
        what = english ? "unknown Life version \"" + d + "\"" : "неизвестная версия Life «" + d + "»";
        break;
    case PatternProblem::BadHeader:
        what = english ? "the header line \"" + d + "\" cannot be read"
                       : "не читается строка заголовка «" + d + "»";
        break;
    case PatternProblem::BadRule:
        // These problems name a rule that was understood but cannot be used, and they get
        // RuleProblemReason's explanation; every other rule problem is reported as not understood.
        switch (e.Rule) {
        case RuleProblem::NotTotalistic:
        case RuleProblem::Generations:
        case RuleProblem::LargerThanLife:
        case RuleProblem::Neighbourhood:
        case RuleProblem::RuleTable:
        case RuleProblem::BadGrid:
        case RuleProblem::UnboundedGrid:
        case RuleProblem::Wolfram:
        case RuleProblem::Map:
            what = (english ? "the rule \"" + d + "\" cannot be used: " : "правило «" + d + "» не подходит: ")
                   + RuleProblemReason(e.Rule, e.RuleDetail, english);
            break;
        default:
            what = english ? "the rule \"" + d + "\" is not understood" : "правило «" + d + "» не распознано";
        }
        break;
    case PatternProblem::BadCharacter:
        what = english ? "unexpected \"" + d + "\"" : "недопустимый символ «" + d + "»";
        break;
    case PatternProblem::BadCount:
        what = english ? "bad run count \"" + d + "\"" : "неверное число повторений «" + d + "»";
        break;
    case PatternProblem::BadCoordinates:
        what = english ? "bad coordinates \"" + d + "\"" : "неверные координаты «" + d + "»";
        break;
    case PatternProblem::TooLarge:
        what = english ? "the pattern is too large" : "фигура слишком велика";
        break;
    case PatternProblem::TooManyCells:
        what = english ? "the pattern has too many live cells" : "в фигуре слишком много живых клеток";
        break;
    case PatternProblem::MultiState:
        what = english ? "the pattern's cells have more than two states" : "у клеток фигуры больше двух состояний";
        break;
    case PatternProblem::MCell:
        what = english ? "this is an MCell file" + (d.empty() ? std::string() : " of the family " + d) +
                             ", which this program does not read"
                       : "это файл MCell" + (d.empty() ? std::string() : " семейства " + d) +
                             ", такие файлы программа не читает";
        break;
    case PatternProblem::NoGrid:
        what = english ? "the pattern names no universe: its rule has no \":P\" or \":T\" grid"
                       : "в фигуре не указана вселенная: у её правила нет сетки «:P» или «:T»";
        break;
    case PatternProblem::NotEnoughMemory:
        what = english ? "the universe needs " + d + " MB of memory, more than there is free"
                       : "вселенной нужно " + d + " МБ памяти, больше, чем свободно";
        break;
    case PatternProblem::BadCompressed:
        what = english ? "the compressed file is damaged" : "сжатый файл повреждён";
        break;
    case PatternProblem::InflatesTooFar:
        what = english ? "the compressed data inflates to more than " + d + " MB, more than any pattern file this program reads"
                       : "сжатые данные распаковываются больше чем в " + d + " МБ — больше любого файла фигуры, который читает программа";
        break;
    }
    // A line of 0 or less is a problem of the whole file and gets no "Line n:" prefix.
    if (e.Line <= 0)
        return what;
    return (english ? "Line " : "Строка ") + std::to_string(e.Line) + ": " + what;
}


std::string WriteRle(const TextPattern &pattern, const PatternRule &rule)
{
    // Both rule overloads write the rule as text and pass it to the string form.
    return WriteRle(pattern, FormatPatternRule(rule));
}

std::string WriteRle(const TextPattern &pattern, const LifeRule &rule)
{
    return WriteRle(pattern, WriteLifeRule(rule.Rule, rule.Grid));
}

// The writer takes the size and the rule first, then each run in row order, then Finish.
std::string WriteRle(const TextPattern &pattern, const std::string &ruleText)
{
    std::string out;
    TRleWriter writer(out, pattern.Width, pattern.Height, ruleText);
    forEachLiveRun(pattern, [&](std::int32_t r, std::int32_t first, std::int32_t last) { writer.Run(r, first, last); });
    writer.Finish();
    return out;
}

// Runs are split where the state changes as well as at gaps, and an empty States means every cell
// is 1. Cells (0,0) in state 1 and (0,1) in state 2 are two runs.
std::string WriteStateRle(const TextPattern &pattern, const std::string &ruleText)
{
    std::string out;
    TRleWriter writer(out, pattern.Width, pattern.Height, ruleText, true);
    const auto &cells = pattern.Cells;
    const auto stateOf = [&](std::size_t i) { return pattern.States.empty() ? 1 : int(pattern.States[i]); };
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t j = i + 1;
        while (j < cells.size() && cells[j].Row == cells[i].Row && cells[j].Col == cells[j - 1].Col + 1 &&
               stateOf(j) == stateOf(i))
            ++j;
        writer.Run(cells[i].Row, cells[i].Col, cells[j - 1].Col, stateOf(i));
        i = j;
    }
    writer.Finish();
    return out;
}

// A row without a live cell is written as a single '.', and dead cells after a row's last live
// cell are left out. Cells (0,0), (0,2) and (2,1) with height 3 give "O.O", "." and ".O".
std::string WritePlaintext(const TextPattern &pattern, std::string_view name)
{
    std::string out = "!Name: " + std::string(name) + "\n";
    std::string line;
    std::int32_t row = 0;
    const auto endRows = [&](std::int32_t upTo) {
        for (; row < upTo; ++row) {
            out += line.empty() ? "." : line;
            out += "\n";
            line.clear();
        }
    };
    forEachLiveRun(pattern, [&](std::int32_t r, std::int32_t first, std::int32_t last) {
        endRows(r);
        // Pads with '.' up to the run's first column. Runs in a row come in column order, so the
        // padding count is never negative.
        line.append(std::size_t(first) - line.size(), '.');
        line.append(std::size_t(last - first + 1), 'O');
    });
    // Flushes the pending row and every row up to the height, so trailing empty rows are written
    // too.
    endRows(pattern.Height);
    return out;
}

} // namespace Life
