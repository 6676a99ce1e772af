#pragma once

#include <optional>

class QLabel;

// Chart row 1..12 under the pointer at height y over a chart picture drawn
// from the top `pictureHeight` pixels tall, or none outside every row's band.
// y is mapped to the picture's 574 pixel rows (y * 574 as an integer, the
// division in floating point, halves rounded to even).
std::optional<int> hoverRowAt(int y, double pictureHeight);

// The help frame: shows the point picture of the chart row under the
// pointer, named by the row's meridian in its tooltip, fetching it only when
// the row changes. The last picture stays while the pointer is outside every
// band; the frame hides when the pointer leaves the chart or a dialog takes
// the window, and comes back with the next row.
class HoverHelp {
  public:
    explicit HoverHelp(QLabel* frame) : frame_(frame) {}

    void pointerAt(int y, double pictureHeight);
    void hide();

    int row() const { return row_; }         // 0 until the first row is shown
    int fetches() const { return fetches_; } // pictures fetched so far

  private:
    QLabel* frame_;
    int row_ = 0;
    int fetches_ = 0;
    bool hidden_ = false;
};
