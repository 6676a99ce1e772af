#pragma once

// What set a question up: a plain choice of the learner's, or one of the
// practice commands, a test or a drawn chart. The journal keeps it as a
// short key, and the keys live here only.

#include <QString>

namespace journal {

enum class Mode { Free, Mistakes, Review, Test, New };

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
    case Mode::Free:
        break;
    }
    return QStringLiteral("free");
}

} // namespace journal
