// SPDX-License-Identifier: GPL-3.0-or-later
// Back by checkpoints: a field makes 10,000 generations as the program makes
// them (batches of Next and the run, batches of the go-to loop, a rule
// changed on the way), the line notes them, and Back then steps through all
// of them; each plane and counter is compared with a second field that
// made the same generations one at a time.
#include "core/editing/GenerationHistory.h"
#include "core/engine/LifeField.h"
#include "core/formats/RuleText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Life;

namespace {

constexpr std::size_t Memory = std::size_t(32) << 20;  // the least the program leaves Back

std::uint64_t Fingerprint(const Matr &plane, std::int32_t generation)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ std::uint32_t(generation);
    std::size_t i = 0;
    for (; i + 8 <= plane.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, plane.data() + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        h ^= h >> 31;
    }
    for (; i < plane.size(); ++i)
        h = (h ^ plane[i]) * 0x100000001b3ull;
    return h;
}

void Soup(TLifeField &f, int top, int left, int rows, int cols, unsigned seed)
{
    std::mt19937 rng(seed);
    for (int r = top; r < top + rows; ++r)
        for (int c = left; c < left + cols; ++c)
            if (rng() & 1u)
                f.SetCell(r, c, 1);
}

struct Case {
    const char *name;
    int cols, rows;
    bool wrap;
    const char *rule;
    const char *laterRule;  // taken on the way, or none
    void (*cells)(TLifeField &);
};

const Case Cases[] = {
    {"small field", 92, 70, false, "B3/S23", nullptr, [](TLifeField &f) { Soup(f, 20, 20, 30, 50, 3); }},
    {"910 x 515 soup", 910, 515, false, "B3/S23", nullptr, [](TLifeField &f) { Soup(f, 0, 0, 515, 910, 5); }},
    {"universe with an acorn", 2400, 1600, false, "B3/S23", nullptr,
     [](TLifeField &f) {
         for (auto [r, c] : {std::pair{0, 1}, {1, 3}, {2, 0}, {2, 1}, {2, 4}, {2, 5}, {2, 6}})
             f.SetCell(800 + r, 1200 + c, 1);
     }},
    {"torus", 200, 150, true, "B3/S23", "B36/S23", [](TLifeField &f) { Soup(f, 0, 0, 150, 200, 9); }},
    {"rule with letters", 300, 200, false, "B3/S23-a4i", nullptr, [](TLifeField &f) { Soup(f, 50, 50, 100, 200, 11); }},
};

class BackThroughTenThousand : public ::testing::TestWithParam<Case> {};

TEST_P(BackThroughTenThousand, EveryPlaneAndCounterAsTheForwardRun)
{
    const Case &c = GetParam();
    TLifeField field;
    field.SetUpFieldSize(std::uint16_t(c.cols), std::uint16_t(c.rows));
    field.SetWrap(c.wrap);
    field.SetRule(ReadLifeRule(c.rule).Rule->Rule);
    c.cells(field);
    TLifeField reference = field;
    TGenerationHistory history(Memory);

    constexpr int Total = 10000;
    std::vector<std::uint64_t> prints{Fingerprint(reference.CurrentPlane, reference.Generation)};
    std::vector<Matr> whole{reference.CurrentPlane};  // every 500th generation, compared byte for byte
    std::mt19937 rng(1);
    int made = 0;
    while (made < Total) {
        const bool goTo = rng() % 3 == 0;
        const int n = std::min<int>(Total - made, 1 + int(rng() % 700));
        if (c.laterRule && made >= Total / 2 && made - n < Total / 2) {
            field.SetRule(ReadLifeRule(c.laterRule).Rule->Rule);
            reference.SetRule(field.Rule());
        }
        // As the program makes them: one batch, the line told of each.
        field.BeginBatch();
        history.Begin(field, goTo ? TLineStep::GoTo : TLineStep::Step);
        for (int i = 0; i < n; ++i) {
            if (goTo) {
                ASSERT_EQ(field.RunGeneration(GenerationOrder::NoDropOff, nullptr), GenerationEnd::Running);
                field.BatchDropOff();
            } else {
                ASSERT_EQ(field.RunGeneration(GenerationOrder::Timer, &field.Generation), GenerationEnd::Running);
            }
            history.Made(field);
        }
        field.EndBatch();
        if (goTo)
            field.Generation += n;
        // The same generations one at a time, each taken down.
        for (int i = 0; i < n; ++i) {
            if (goTo) {
                ASSERT_EQ(reference.RunGenerations(1).committed, 1u);
                ++reference.Generation;
            } else {
                ASSERT_EQ(reference.StepGeneration(GenerationOrder::Next), GenerationEnd::Running);
            }
            prints.push_back(Fingerprint(reference.CurrentPlane, reference.Generation));
            if ((made + i + 1) % 500 == 0)
                whole.push_back(reference.CurrentPlane);
        }
        made += n;
        ASSERT_EQ(field.CurrentPlane, reference.CurrentPlane) << "after " << made;
        ASSERT_EQ(field.Generation, reference.Generation);
    }
    EXPECT_LE(history.Bytes(), Memory);
    ASSERT_GE(history.Depth(), std::uint64_t(Total));
    const HenselRule ruleNow = field.Rule();

    for (int g = Total; g-- > 0;) {
        ASSERT_TRUE(history.CanGoBack()) << g;
        ASSERT_TRUE(history.Back(field)) << g;
        ASSERT_EQ(Fingerprint(field.CurrentPlane, field.Generation), prints[std::size_t(g)]) << "generation " << g;
        if (g % 500 == 0) {
            ASSERT_EQ(field.CurrentPlane, whole[std::size_t(g / 500)]) << g;
        }
        ASSERT_TRUE(field.Rule() == ruleNow);
        ASSERT_LE(history.Bytes(), Memory);
    }
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.Back(field));
}

INSTANTIATE_TEST_SUITE_P(Fields, BackThroughTenThousand, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Back and forward again: after Backs, the next batch goes on from the
// field Back showed, and Back leads through the new generations and the old
// ones before them.
TEST(GenerationHistory, ForwardAfterBackGoesOnFromTheFieldShown)
{
    TLifeField field;
    field.SetUpFieldSize(120, 90);
    Soup(field, 10, 10, 70, 100, 21);
    TLifeField reference = field;
    TGenerationHistory history(Memory);
    std::vector<std::uint64_t> prints{Fingerprint(reference.CurrentPlane, reference.Generation)};
    const auto run = [&](int n) {
        field.BeginBatch();
        history.Begin(field, TLineStep::Step);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(field.RunGeneration(GenerationOrder::Next, &field.Generation), GenerationEnd::Running);
            history.Made(field);
        }
        field.EndBatch();
    };
    for (int i = 0; i < 300; ++i) {
        reference.StepGeneration(GenerationOrder::Next);
        prints.push_back(Fingerprint(reference.CurrentPlane, reference.Generation));
    }
    run(200);
    for (int i = 0; i < 90; ++i)
        ASSERT_TRUE(history.Back(field));
    ASSERT_EQ(Fingerprint(field.CurrentPlane, field.Generation), prints[110]);
    run(190);
    ASSERT_EQ(Fingerprint(field.CurrentPlane, field.Generation), prints[300]);
    for (int g = 299; g >= 0; --g) {
        ASSERT_TRUE(history.Back(field)) << g;
        ASSERT_EQ(Fingerprint(field.CurrentPlane, field.Generation), prints[std::size_t(g)]) << g;
    }
    EXPECT_FALSE(history.CanGoBack());
}

// Cells written between two batches (a paste during a run) are part of the
// generations after them: Back gives those from the written field, and the
// ones before as they were.
TEST(GenerationHistory, CellsWrittenBetweenBatchesAreKept)
{
    TLifeField field;
    field.SetUpFieldSize(120, 90);
    Soup(field, 10, 10, 40, 40, 8);
    TLifeField reference = field;
    TGenerationHistory history(Memory);
    std::vector<std::uint64_t> prints{Fingerprint(reference.CurrentPlane, reference.Generation)};
    for (int part = 0; part < 3; ++part) {
        field.BeginBatch();
        history.Begin(field, TLineStep::Step);
        for (int i = 0; i < 150; ++i) {
            ASSERT_EQ(field.RunGeneration(GenerationOrder::Next, &field.Generation), GenerationEnd::Running);
            history.Made(field);
            ASSERT_EQ(reference.StepGeneration(GenerationOrder::Next), GenerationEnd::Running);
            prints.push_back(Fingerprint(reference.CurrentPlane, reference.Generation));
        }
        field.EndBatch();
        // A block pasted far from the soup, on both fields.
        for (TLifeField *f : {&field, &reference})
            for (auto [r, c] : {std::pair{70, 100}, {70, 101}, {71, 100}, {71, 101 - part}})
                f->SetCell(r, c, 1);
        prints.back() = Fingerprint(reference.CurrentPlane, reference.Generation);
    }
    // The field as pasted is where Back starts from: one Back is the
    // generation before it.
    for (int g = int(prints.size()) - 2; g >= 0; --g) {
        ASSERT_TRUE(history.Back(field)) << g;
        ASSERT_EQ(Fingerprint(field.CurrentPlane, field.Generation), prints[std::size_t(g)]) << g;
    }
}

// A field that is not where the line ends (another counter, another size)
// starts the line afresh; a cap smaller than one checkpoint keeps nothing;
// a line kept at a large cap is cut to a smaller one at once.
TEST(GenerationHistory, AnotherFieldStartsAfreshAndTheCapHolds)
{
    TLifeField field;
    field.SetUpFieldSize(200, 150);
    Soup(field, 0, 0, 150, 200, 4);
    TGenerationHistory history(Memory);
    const auto run = [&](int n) {
        field.BeginBatch();
        history.Begin(field, TLineStep::Step);
        for (int i = 0; i < n; ++i) {
            field.RunGeneration(GenerationOrder::Next, &field.Generation);
            history.Made(field);
        }
        field.EndBatch();
    };
    run(100);
    EXPECT_EQ(history.Depth(), 100u);
    field.Generation = 7;
    run(10);
    EXPECT_EQ(history.Depth(), 10u);
    field.SetUpFieldSize(100, 80);
    Soup(field, 0, 0, 80, 100, 5);
    run(3000);
    EXPECT_EQ(history.Depth(), 3000u);
    const std::size_t before = history.Checkpoints();
    history.SetMaxBytes(history.Bytes() / 2);
    EXPECT_LE(history.Bytes(), history.MaxBytes());
    EXPECT_LT(history.Checkpoints(), before);
    EXPECT_TRUE(history.CanGoBack());

    TGenerationHistory tiny(100);
    field.BeginBatch();
    tiny.Begin(field, TLineStep::Step);
    field.RunGeneration(GenerationOrder::Next, &field.Generation);
    tiny.Made(field);
    field.EndBatch();
    EXPECT_FALSE(tiny.CanGoBack());
    EXPECT_LE(tiny.Bytes(), 100u);
}

} // namespace
