#pragma once

// What set a question up: a plain choice of the learner's, or one of the
// practice commands, a test, a drawn chart or a drill. The journal keeps it as a
// short key, and the keys live here only.

#include <QString>

namespace journal {

enum class Mode { Free, Mistakes, Review, Test, New, Drill };

inline QString modeKey(Mode mode) {
    switch (mode) {
    case Mode::Mistakes:
        return QStringLiteral("mistakes");
    case Mode::Review:
        return QStringLiteral("review");
    case Mode::Test:
        return QStringLiteral("test");
    case Mode::New:
        return QStringLiteral("new");
    case Mode::Drill:
        return QStringLiteral("drill");
    case Mode::Free:
        break;
    }
    return QStringLiteral("free");
}

} // namespace journal
