#pragma once

// The learner's memory of every finding, kept one review at a time, and the
// choice "Повторение" makes from it. Findings are named by their number (the
// lowest line of the findings text that carries them).

#include "memory/finding_memory.h"

#include <vector>

namespace memory {

struct ReviewChoice {
    enum class Why {
        Due,         // retrievability below the desired retention, the lowest first
        Unseen,      // nothing due: the first finding not yet reviewed
        Weakest,     // all seen, none due: the weakest not yet mastered
        AllMastered, // nothing to set up
    };
    Why why = Why::AllMastered;
    int finding = -1;
    int nextDueDay = 0; // with AllMastered: the day the next one falls due
};

class Learner {
  public:
    // Findings numbered 0..`findings` - 1.
    explicit Learner(int findings);

    // Adds a review of `finding`, in time order; a number out of range is ignored.
    void add(int finding, const Review& review);
    // Replaces what is known of `finding`.
    void set(int finding, const FindingMemory& memory);

    int size() const { return static_cast<int>(findings_.size()); }
    const FindingMemory& at(int finding) const {
        return findings_[static_cast<std::size_t>(finding)];
    }
    // The findings in `order` mastered on `today`.
    int mastered(const std::vector<int>& order, int today, double retention) const;

    // What "Повторение" sets up among the findings in `order` (the content's
    // order of groups), which also settles ties.
    ReviewChoice nextReview(const std::vector<int>& order, int today, double retention) const;

  private:
    bool known(int finding) const { return finding >= 0 && finding < size(); }
    std::vector<FindingMemory> findings_;
};

} // namespace memory
