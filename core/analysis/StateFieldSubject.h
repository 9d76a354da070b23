// SPDX-License-Identifier: GPL-3.0-or-later
// The copy Identify evolves of a multi-state field: a field of its own,
// stepped as the run steps the field it was taken from.
#pragma once

#include "core/analysis/Identify.h"
#include "core/engine/StateField.h"

namespace Life {

class TStateFieldCopy : public TIdentifySubject
{
public:
    explicit TStateFieldCopy(const TStateField &field) : copy(field) {}
    void Step() override { copy.RunGeneration(GenerationOrder::Timer); }
    const std::uint8_t *Plane() const override { return nullptr; }
    std::size_t PlaneBytes() const override { return 0; }
    std::int64_t Cols() const override { return copy.Cols(); }
    std::int64_t Rows() const override { return copy.Rows(); }
    const TStateField *States() const override { return &copy; }
    bool Wraps() const override { return copy.Edge() == FieldEdge::Torus; }

private:
    TStateField copy;
};

} // namespace Life
