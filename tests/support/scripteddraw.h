#pragma once

#include "game/targetdraw.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace nulajka::testing {

// Targets chosen by the test, one per round, repeated from the start when they run out. A
// script needs at least one target.
class ScriptedDraw : public TargetDraw
{
public:
    ScriptedDraw(std::initializer_list<int> targets = { 0 }) { setTargets(targets); }
    void setTargets(std::vector<int> targets)
    {
        if (targets.empty())
            throw std::invalid_argument("a scripted draw needs at least one target");
        targets_ = std::move(targets);
        next_ = 0;
    }
    int draw() override
    {
        const int target = targets_[next_ % targets_.size()];
        ++next_;
        return target;
    }
    std::size_t drawn() const { return next_; }

private:
    std::vector<int> targets_;
    std::size_t next_ = 0;
};

} // namespace nulajka::testing
