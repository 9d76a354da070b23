// SPDX-License-Identifier: GPL-3.0-or-later
// The copy Identify evolves: a field object of its own, stepped as a run
// steps the field, so that the field it was taken from never changes.
#pragma once

#include "core/analysis/Identify.h"
#include "core/engine/LifeField.h"

namespace Life {

class TFieldCopy : public TIdentifySubject
{
public:
    explicit TFieldCopy(const TLifeField &field) : copy(field) {}
    void Step() override { copy.StepGeneration(GenerationOrder::Timer); }
    const std::uint8_t *Plane() const override { return copy.CurrentPlane.data(); }
    std::size_t PlaneBytes() const override { return copy.PlaneBytes; }
    std::int64_t Cols() const override { return copy.FieldCols; }
    std::int64_t Rows() const override { return copy.FieldRows; }
    bool Wraps() const override { return copy.Wrap; }

private:
    TLifeField copy;
};

} // namespace Life
