// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded field as a universe (core/engine/Universe.h): the classic
// field and the bounded universe, plane or torus, are one TLifeField seen
// through the interface every universe shares. Cell (x, y) is the field's
// (row y, column x); on a plane the margin, where cells go on living after
// they leave the field, lies at -4 .. -1 and up to 8 cells beyond the width
// and the height, and is read and written like the rest. A torus has no
// margin. Plain C++ only.
#pragma once

#include "core/engine/LifeField.h"
#include "core/engine/Universe.h"

#include <memory>

namespace Life {

class TFieldUniverse final : public TUniverse {
public:
    // A universe over a field that lives elsewhere (the window's) and must
    // outlive it: what either of them writes, the other sees.
    explicit TFieldUniverse(TLifeField &field) : field_(&field) {}
    // A universe with a field of its own.
    explicit TFieldUniverse(std::unique_ptr<TLifeField> own) : own_(std::move(own)), field_(own_.get()) {}
    TFieldUniverse(const TFieldUniverse &) = delete;
    TFieldUniverse &operator=(const TFieldUniverse &) = delete;

    TLifeField &Field() { return *field_; }
    const TLifeField &Field() const { return *field_; }

    bool Bounded() const override { return true; }
    std::optional<TCellRect> Bounds() const override;
    bool SetRule(const TRule &rule) override { return field_->SetRule(rule); }
    const TRule &Rule() const override { return field_->Rule(); }
    std::int64_t Generation() const override { return field_->Generation; }
    void SetGeneration(std::int64_t generation) override;
    int GetCell(std::int64_t x, std::int64_t y) const override;
    void SetCell(std::int64_t x, std::int64_t y, int state) override;
    void Clear() override;
    void ForEachCell(const TCellRect &area,
                     const std::function<void(std::int64_t x, std::int64_t y, int state)> &visit) const override;
    std::uint64_t Population() const override;
    std::optional<TCellRect> BoundingBox() const override;
    // Single generations in the order of the Next command (the clean-up of
    // the margin, the test for life, the step, the test for a still field),
    // counted in the field's Generation.
    TStepResult Step(std::uint64_t generations, const TStepPoll &poll = {}) override;
    void Render(const TCellRect &area, int shift, std::vector<std::uint8_t> &pixels) const override;
    std::uint64_t AllocatedBytes() const override { return field_->AllocatedBytes(); }
    std::unique_ptr<TUniverse> Clone() const override;

private:
    // Where a cell may live: the field and, on a plane, its margin.
    TCellRect Reach() const;

    std::unique_ptr<TLifeField> own_;
    TLifeField *field_;
};

} // namespace Life
