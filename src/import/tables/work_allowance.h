#pragma once

#include <cstddef>
#include <cstdint>

// Some steps cost the product of two numbers that the markup chooses, such as rows and columns. They pay from an
// allowance that grows with the cells read, so that an import stays linear; no real document comes near its end.
class WorkAllowance {
public:
    WorkAllowance(uint64_t atStart, uint64_t perCell) : left_(atStart), perCell_(perCell) {}

    void CountCell() { left_ += perCell_; }

    // False, and nothing is spent, when the step is too dear and must be left out.
    [[nodiscard]] bool Spend(uint64_t cost)
    {
        const bool affordable = cost <= left_;
        if (affordable)
            left_ -= cost;
        return affordable;
    }

private:
    uint64_t left_;
    uint64_t perCell_;
};
