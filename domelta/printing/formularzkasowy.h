#pragma once
// The parts of the KP and KW form that the stored document's print-out and the automation
// server's print-out draw alike: the head of the debit and credit table, the frame, the total
// with the amount in words, and the signature and receipt boxes. T is the top of the copy, B
// the bottom edge of its lines area. `face` is the font name (none: the print font).
#include "common/print/printout.h"
#include "platform/vb/currency.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace domelta::formularz {

// The space below B that the total and the signature boxes take.
constexpr std::int32_t WysokoscStopki = 1700;

// "Winien", "Ma", "Kasa"/"złotych" and "Konto"/"Numer" (swapped for KW), and "Za co:".
void GlowkaTabeli(common::print::Printout &p, bool kp, std::int32_t T, const std::optional<QString> &face);
// The frame of the table, the total row and the signature row.
void Ramka(common::print::Printout &p, bool kp, std::int32_t T, std::int32_t B);
// "RAZEM", the total (already formatted) in the amount's column, "Słownie:" and the words.
void Razem(common::print::Printout &p, bool kp, std::int32_t B, const QString &total, vb::Currency amount,
           const std::optional<QString> &face);
// "Wystawił" ... "(podpis kasjera)" / "wypłaciłem", "otrzymałem" in 10 points.
void Podpisy(common::print::Printout &p, bool kp, std::int32_t B);

} // namespace domelta::formularz
