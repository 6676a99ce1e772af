#pragma once

#include "quiz/quiz.h"
#include "tests/support/fake_window.h"

#include <string>

// Checks what every set-up must give (call inside a Qt Test function): N rows,
// the question's own finding in the right slot only, wrong options from
// 0..174 with texts unlike each other's and unlike the question's.
void checkQuestion(const quiz::Quiz& q, const FakeWindow& w);

// Sets the window's question up `rounds` times and checks that no wrong
// option is one of `excluded`, the lines that carry the question's own text.
void checkNeverOffered(quiz::Quiz& q, FakeWindow& w, int question, const std::vector<int>& excluded,
                       int rounds);

// A findings text of 176 lines for engine tests: runs of three lines share a
// text ("finding 0", "finding 1", ...), and line 0 repeats the last run's
// text, as the shipped content does.
std::string runsFixture();
