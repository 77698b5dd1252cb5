// The engine test: measures how many sprites hold the frame rate and sets the
// per-frame sprite budgets (or slow-system mode) from the result.
#pragma once

struct EngineTestResult {
    int budget1 = 0, budget2 = 0, budget3 = 0;  // before the lower limits
    int final1 = 0, final2 = 0, final3 = 0;     // after them
    bool slowSystem = false;                    // the lower limits switched slow mode on
};

// Budgets from the best sprite count that held the rate.
EngineTestResult BudgetsFromBest(int best);

void EngineTest(int target, int scale);
