#pragma once

// libpq's and the C library's own words in English on the calling thread
// while an object of this class lives, whatever the desktop's language: a
// failed connection is told apart by them (connectErrorKind), and the
// server's part, in the server's language, is read in English and Russian.

#include <locale.h>

namespace classroom {

class CMessages {
  public:
    CMessages() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {
        if (c_)
            before_ = uselocale(c_);
    }
    ~CMessages() {
        if (c_) {
            uselocale(before_);
            freelocale(c_);
        }
    }
    CMessages(const CMessages&) = delete;
    CMessages& operator=(const CMessages&) = delete;

  private:
    locale_t c_;
    locale_t before_ = LC_GLOBAL_LOCALE;
};

} // namespace classroom
