#pragma once
// The controls of the PIT declaration windows, made from rows of a table: a field n is the box
// txtwart(n) with its caption lblPole(n), grouped in frames on the tabs of the window's tab
// control. Geometry in twips.
//
//   PitLayout r;
//   double top = r.frame("fraE", "E. DOCHÓD PO ODLICZENIACH", PitLayout::FrameTop, 1, "ZakladkiPit5L:0");
//   r.field({25, "[25] Dochód po odliczeniach strat i składek:"}, PitLayout::row(0), PitLayout::AmountLeft,
//           PitLayout::AmountWidth, "fraE");
//   form.createControls(r.rows().data(), static_cast<int>(r.rows().size()));
#include "platform/forms/controls.h"
#include <deque>
#include <string>
#include <vector>

namespace lidrano::declarations {

// A labelled field in one row of a frame.
struct PitField {
    int n;
    const char *caption;
};

class PitLayout {
public:
    static constexpr double Step = 285, BoxHeight = 270, LabelHeight = 255, FrameLeft = 120, FrameWidth = 9480, FrameTop = 420,
                            Gap = 30, FirstRow = 240, FramePad = 60;
    static constexpr double AmountLeft = 7920, AmountWidth = 1440;   // the column of the single amounts

    void add(const forms::ControlRow &row) { rows_.push_back(row); }
    void label(const char *name, int index, const char *caption, double left, double top, double width, const char *in);
    void box(int n, double left, double top, double width, const char *in);
    void heading(const char *caption, double top, const char *in);
    // A field whose label runs from the frame's left edge (or labelLeft) to its box.
    void field(const PitField &f, double top, double boxLeft, double boxWidth, const char *in, double labelLeft = 120);
    // A frame of `count` rows; the top of the next frame.
    double frame(const char *name, const char *caption, double top, int count, const char *tab, double left = FrameLeft,
                 double width = FrameWidth);
    // A text that lives as long as the layout (a caption made here).
    const char *keep(const QString &text);

    static double row(int i) { return FirstRow + i * Step; }
    std::vector<forms::ControlRow> &rows() { return rows_; }

private:
    std::vector<forms::ControlRow> rows_;
    std::deque<std::string> texts_;
    int headings_ = 0;
};

// The frame of the sources of income: a row of column heads (the source, then "Przychód",
// "Koszty uzysk. przych.", "Dochód", "Strata") and a row a source with its four amounts
// (revenue, costs, income, loss from the source's field on). The top of the next frame.
double SourcesFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab,
                    const std::vector<PitField> &sources);

// A frame of businesses one under the other, each from its first field n on: "[n] NIP:",
// "[n+1] REGON:", "[n+2] Nazwa pełna:", "[n+3] Miejsce prowadz. działalności:", "[n+4] Udział w %:",
// then the captions and boxes of its revenue, costs, income and loss. The top of the next frame.
double BusinessesFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab,
                       const std::vector<int> &firstFields);

// A frame of single amounts one a row, each with its label; a field number of 0 makes the row a
// heading. The top of the next frame.
double AmountsFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab,
                    const std::vector<PitField> &rows);

// The frame of the limitation of the advances by a decision of the tax office, from field n on:
// the decisions' numbers and dates (texts), the amount of the decision, the amount realised in
// the previous months and the amount realised in this declaration. The top of the next frame.
double LimitationFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab, int first);

// The frame "N. INFORMACJA O ZAŁĄCZNIKACH": the attachments side by side, each a caption over its box.
void AttachmentsFrame(PitLayout &r, double top, const char *tab, const std::vector<PitField> &attachments);

// The top of a window: its title label and its tab control (captions separated by "|").
void WindowTop(PitLayout &r, const char *title, const char *tabControl, const char *tabCaptions);

// The buttons of a window, left to right under the tab control: name and caption of each.
void ButtonRow(PitLayout &r, const std::vector<std::pair<const char *, const char *>> &buttons);

} // namespace lidrano::declarations
