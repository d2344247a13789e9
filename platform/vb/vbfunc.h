#pragma once
// VB's built-in functions as the programs call them, with VB's rules: conversions round
// half to even, Int floors, Fix truncates, strings are 1-based, dates follow VB's calendar
// arithmetic. Errors are raised as VbError with VB's numbers (5, 6, 13, 94).
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

namespace vb {

enum class CompareMethod { Binary = 0, Text = 1 };

// ---- Conversions (Null raises 94, a text that is no number raises 13, out of range raises 6)
bool CBool(const Variant &v);
std::uint8_t CByte(const Variant &v);
std::int16_t CInt(const Variant &v);
std::int32_t CLng(const Variant &v);
Currency CCur(const Variant &v);
double CDbl(const Variant &v);
QString CStr(const Variant &v);
Date CDate(const Variant &v);

// Val: the leading number of the text with '.' as the decimal point; blanks anywhere are
// skipped, reading stops at the first character that cannot continue the number; 0 when none.
double Val(const QString &text);
double Val(const Variant &v);   // Null raises 94

// ---- Numbers
double Int(double x);                 // floor
Currency Int(Currency x);
Variant Int(const Variant &v);        // keeps the type (Currency stays Currency); Null gives Null
double Fix(double x);                 // towards zero
Currency Fix(Currency x);
Variant Fix(const Variant &v);
// VB's Round: halves to even at the given number of decimals (0 to 22; negative raises 5).
// A Double rounds its decimal digits (15 significant), a Currency stays exact.
double Round(double x, int decimals = 0);
Currency Round(Currency x, int decimals = 0);
Variant Round(const Variant &v, int decimals = 0);
double Abs(double x);
Currency Abs(Currency x);
Variant Abs(const Variant &v);
int Sgn(double x);
int Sgn(Currency x);
int Sgn(const Variant &v);            // Null raises 94

// ---- Tests
bool IsNumeric(const Variant &v);     // a number, Empty, or a text that reads as a number by the Polish rules
bool IsDate(const Variant &v);        // a Date, or a text that reads as a date
inline bool IsNull(const Variant &v) { return v.isNull(); }
inline bool IsEmpty(const Variant &v) { return v.isEmpty(); }
// Nz: the value, or valueIfNull when it is Null (Empty when not given).
Variant Nz(const Variant &v, const Variant &valueIfNull = Variant());

// ---- Strings (positions are 1-based; a negative length or a start below 1 raises 5)
QString Left(const QString &s, int length);
QString Right(const QString &s, int length);
QString Mid(const QString &s, int start, int length = -1);     // -1: to the end
int Len(const QString &s);
QString Trim(const QString &s);       // blanks (char 32) only, as VB
QString LTrim(const QString &s);
QString RTrim(const QString &s);
QString UCase(const QString &s);
QString LCase(const QString &s);
int InStr(const QString &s, const QString &find, CompareMethod compare = CompareMethod::Binary);
int InStr(int start, const QString &s, const QString &find, CompareMethod compare = CompareMethod::Binary);
// Position of the last occurrence that ends at or before start (-1: the end of s); 0 when none.
int InStrRev(const QString &s, const QString &find, int start = -1, CompareMethod compare = CompareMethod::Binary);
// As VB: the result begins at start (the part before it is dropped); count -1 replaces all.
QString Replace(const QString &s, const QString &find, const QString &with, int start = 1, int count = -1,
                CompareMethod compare = CompareMethod::Binary);
QString Space(int n);
QString String(int n, QChar ch);
QString String(int n, const QString &ch);   // the first character of ch; empty ch raises 5
// Chr and Asc work in the Polish Windows code page (1250), as VB does on a Polish system:
// Chr(185) is "ą". ChrW and AscW use Unicode.
QString Chr(int code);
int Asc(const QString &s);
QString ChrW(int code);
int AscW(const QString &s);
// VB's Str: '.' as the decimal point, a leading blank for a number that is not negative,
// no zero before the point (" .5").
QString Str(const Variant &number);
// VB's StrComp: -1, 0 or 1.
int StrComp(const QString &a, const QString &b, CompareMethod compare = CompareMethod::Binary);

// ---- Comparison
// Text compare ("Option Compare Text"): case-blind, in Polish alphabetical order
// (a ą b c ć d e ę ... l ł ... n ń o ó ... s ś ... z ź ż); digits before letters, other
// characters before digits. Returns <0, 0 or >0.
int CompareText(QStringView a, QStringView b);
int CompareText(const QString &a, const QString &b);
// The same order over UTF-8 bytes (the database's collation), without making strings.
int CompareTextUtf8(const char *a, qsizetype na, const char *b, qsizetype nb);
// A key of the text whose byte order (memcmp, shorter first) is that order, no key a prefix of
// another: a sort can compare keys made once instead of texts. Writes its first `room` bytes at
// most; returns how many it wrote (a key cut short decides only where it differs).
qsizetype TextSortKeyUtf8(const char *utf8, qsizetype n, unsigned char *out, qsizetype room);
// VB's comparison of two values: numbers numerically (Currency exactly), texts as texts
// (binary or Polish text compare), dates by their serial; a number against a text compares
// numerically when the text reads as a number (else raises 13); Empty is 0 or "".
// Null cannot be compared: raises 94 (test IsNull first). Returns -1, 0 or 1.
int Compare(const Variant &a, const Variant &b, CompareMethod compare = CompareMethod::Binary);

// ---- Dates
int Year(Date d);
int Month(Date d);
int Day(Date d);
int Hour(Date d);
int Minute(Date d);
int Second(Date d);
int Weekday(Date d, int firstDayOfWeek = 1);   // 1 = Sunday (VB's default) .. 7 = Saturday
int Year(const Variant &v);
int Month(const Variant &v);
int Day(const Variant &v);
int Hour(const Variant &v);
int Minute(const Variant &v);
int Second(const Variant &v);
int Weekday(const Variant &v, int firstDayOfWeek = 1);
// DateSerial with VB's overflow: month 13 is January of the next year, month 0 December of
// the year before, day 0 the last day of the month before; years 0-29 mean 2000-2029 and
// 30-99 mean 1930-1999. Outside 100..9999 raises 5.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);
// DateAdd: "yyyy", "q", "m" (the day is clamped to the month's end: 31-01 + 1 month = 28-02
// or 29-02), "y", "d", "w" (days), "ww" (weeks), "h", "n", "s". Other intervals raise 5.
Date DateAdd(const QString &interval, int number, Date d);
// DateDiff: the count of interval boundaries crossed from d1 to d2: "yyyy", "q", "m", "y"/"d"
// (days), "w" (whole weeks), "ww" (first days of the week crossed), "h", "n", "s".
std::int64_t DateDiff(const QString &interval, Date d1, Date d2, int firstDayOfWeek = 1);
// DatePart: "yyyy", "q", "m", "y" (day of the year), "d", "w" (day of the week counted from
// firstDayOfWeek), "ww" (week of the year: week 1 holds 1 January (firstWeekOfYear 1), or is the
// first with four days of the year (2), or the first whole week (3)), "h", "n", "s". 0 for either
// argument is the regional setting: Monday, and the first week of four days.
int DatePart(const QString &interval, Date d, int firstDayOfWeek = 1, int firstWeekOfYear = 1);
Date DateValue(const QString &text);       // the date part; not a date raises 13
Date DateValue(const Variant &v);
Date TimeValue(const QString &text);       // the time part (on day zero)
Date TimeValue(const Variant &v);

// The clock. Now/Today/Time read it; tests set a fixed one and never read the real date.
Date Now();
Date Today();      // VB's Date: today without time
Date Time();       // VB's Time: the time of day on day zero
void SetClock(std::function<QDateTime()> clock);
void ResetClock();

} // namespace vb
