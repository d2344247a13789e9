#include "lidrano/declarations/pitlayout.h"

namespace lidrano::declarations {

using forms::Kind;

void PitLayout::label(const char *name, int index, const char *caption, double left, double top, double width, const char *in)
{
    add({Kind::Label, name, index, caption, left, top + 30, width, LabelHeight, 0, "", in});
}

void PitLayout::box(int n, double left, double top, double width, const char *in)
{
    add({Kind::TextBox, "txtwart", n, "", left, top, width, BoxHeight, 0, "", in});
}

void PitLayout::heading(const char *caption, double top, const char *in) { label("lblNaglowek", headings_++, caption, 120, top, 7680, in); }

void PitLayout::field(const PitField &f, double top, double boxLeft, double boxWidth, const char *in, double labelLeft)
{
    label("lblPole", f.n, f.caption, labelLeft, top, boxLeft - labelLeft - 60, in);
    box(f.n, boxLeft, top, boxWidth, in);
}

double PitLayout::frame(const char *name, const char *caption, double top, int count, const char *tab, double left, double width)
{
    const double height = FirstRow + (count - 1) * Step + BoxHeight + FramePad;
    add({Kind::Frame, name, -1, caption, left, top, width, height, 0, "", tab});
    return top + height + Gap;
}

const char *PitLayout::keep(const QString &text) { return texts_.emplace_back(text.toStdString()).c_str(); }

double SourcesFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab,
                    const std::vector<PitField> &sources)
{
    const double next = r.frame(name, caption, top, static_cast<int>(sources.size()) + 1, tab);
    // Four columns of amounts; each heading is centred over its column and takes the whole
    // pitch of the columns (up to the next heading), for "Koszty uzysk. przych." to fit.
    const double columns[4] = {3180, 4770, 6360, 7950};
    constexpr double ColumnBox = 1400, ColumnPitch = 1590, HeadingWidth = ColumnPitch - 5;
    const double headingLeft = (HeadingWidth - ColumnBox) / 2;   // left of its column
    r.label("lblKolumna", 0, "Źródło przychodów", 120, PitLayout::row(0), columns[0] - headingLeft - 120 - 5, name);
    const char *headings[4] = {"Przychód", "Koszty uzysk. przych.", "Dochód", "Strata"};
    for (int c = 0; c < 4; ++c)
        r.label("lblKolumna", c + 1, headings[c], columns[c] - headingLeft, PitLayout::row(0), HeadingWidth, name);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const double y = PitLayout::row(static_cast<int>(i) + 1);
        r.label("lblPole", sources[i].n, sources[i].caption, 120, y, 3000, name);
        for (int c = 0; c < 4; ++c)
            r.box(sources[i].n + c, columns[c], y, ColumnBox, name);
    }
    return next;
}

double BusinessesFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab,
                       const std::vector<int> &firstFields)
{
    const double next = r.frame(name, caption, top, 7 * static_cast<int>(firstFields.size()), tab);
    const double columns[4] = {2760, 4320, 5880, 7440};
    const char *texts[5] = {"NIP:", "REGON:", "Nazwa pełna:", "Miejsce prowadz. działalności:", "Udział w %:"};
    const char *amounts[4] = {"Przychód", "Koszty", "Dochód", "Strata"};
    const auto numbered = [&](int n, const char *text) { return r.keep(QStringLiteral("[%1] ").arg(n) + QString::fromUtf8(text)); };
    int line = 0;
    for (int first : firstFields) {
        for (int i = 0; i < 5; ++i) {
            // The name is wide, the share narrow; the numbers and the town between.
            const double width = i == 2 ? 6600 : i == 4 ? 1440 : 3000;
            r.field({first + i, numbered(first + i, texts[i])}, PitLayout::row(line++), 2760, width, name);
        }
        for (int c = 0; c < 4; ++c)
            r.label("lblPole", first + 5 + c, numbered(first + 5 + c, amounts[c]), columns[c], PitLayout::row(line), 1440, name);
        ++line;
        for (int c = 0; c < 4; ++c)
            r.box(first + 5 + c, columns[c], PitLayout::row(line), 1440, name);
        ++line;
    }
    return next;
}

double AmountsFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab,
                    const std::vector<PitField> &rows)
{
    const double next = r.frame(name, caption, top, static_cast<int>(rows.size()), tab);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = PitLayout::row(static_cast<int>(i));
        if (rows[i].n == 0)
            r.heading(rows[i].caption, y, name);
        else
            r.field(rows[i], y, PitLayout::AmountLeft, PitLayout::AmountWidth, name);
    }
    return next;
}

double LimitationFrame(PitLayout &r, const char *name, const char *caption, double top, const char *tab, int first)
{
    const double next = r.frame(name, caption, top, 5, tab);
    const char *captions[5] = {"Numer(-y) decyzji organu podatkowego:", "Data(-y) decyzji organu podatkowego:",
                               "Kwota wynikająca z decyzji organu podatkowego:", "Kwota zrealizowana w poprzednich miesiącach:",
                               "Kwota do zrealizowania z niniejszej deklaracji:"};
    for (int i = 0; i < 5; ++i) {
        const PitField f{first + i, r.keep(QStringLiteral("[%1] ").arg(first + i) + QString::fromUtf8(captions[i]))};
        if (i < 2)
            r.field(f, PitLayout::row(i), 4800, 4560, name);
        else
            r.field(f, PitLayout::row(i), PitLayout::AmountLeft, PitLayout::AmountWidth, name);
    }
    return next;
}

void AttachmentsFrame(PitLayout &r, double top, const char *tab, const std::vector<PitField> &attachments)
{
    r.frame("fraN", "N. INFORMACJA O ZAŁĄCZNIKACH", top, 2, tab);
    const double step = (PitLayout::FrameWidth - 120) / static_cast<double>(attachments.size());
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        const double left = 120 + static_cast<double>(i) * step;
        r.label("lblPole", attachments[i].n, attachments[i].caption, left, PitLayout::row(0), step - 120, "fraN");
        r.box(attachments[i].n, left, PitLayout::row(1), step - 120, "fraN");
    }
}

void WindowTop(PitLayout &r, const char *title, const char *tabControl, const char *tabCaptions)
{
    r.add({Kind::Label, title, -1, "", 120, 120, 9600, 300});
    r.add({Kind::SSTab, tabControl, -1, tabCaptions, 120, 480, 9720, 5700});
}

void ButtonRow(PitLayout &r, const std::vector<std::pair<const char *, const char *>> &buttons)
{
    double x = 120;
    for (const auto &[name, caption] : buttons) {
        r.add({Kind::CommandButton, name, -1, caption, x, 6270, 1800, 405});
        x += 1920;
    }
}

} // namespace lidrano::declarations
