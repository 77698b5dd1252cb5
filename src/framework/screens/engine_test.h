// SPDX-License-Identifier: Zlib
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

// One frame of the test at that many sprites (n + 1 are drawn), ending with
// the end-of-frame step.
void EngineTestFrame(int sprites, int scale);

// The best sprite count of the most recent test in this run (0 before one).
int LastEngineTestBest();
