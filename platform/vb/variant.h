#pragma once
// Variant: VB's universal value. Conversions follow VB's rules (see vbfunc.h for the named
// functions CInt, CLng, CCur, ... which these members implement).
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include <QString>
#include <cstdint>
#include <variant>

namespace vb {

// VarType codes as VB reports them.
enum class VarType : int {
    Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5,
    Currency = 6, Date = 7, String = 8, Boolean = 11, Byte = 17,
};

struct NullValue {
    constexpr bool operator==(const NullValue &) const = default;
};
inline constexpr NullValue Null{};

class Variant {
public:
    Variant() = default;                                         // Empty
    Variant(NullValue) : v_(NullValue{}) {}
    Variant(bool b) : v_(b) {}
    Variant(std::int16_t i) : v_(i) {}
    Variant(int i) : v_(static_cast<std::int32_t>(i)) {}         // Long: VB literals of our code are Long
    Variant(long i);                                             // Long; overflow raises 6
    Variant(long long i);                                        // Long; overflow raises 6
    Variant(std::uint8_t b) : v_(b) {}
    Variant(float f) : v_(f) {}
    Variant(double d) : v_(d) {}
    Variant(Currency c) : v_(c) {}
    Variant(Date d) : v_(d) {}
    Variant(const QString &s) : v_(s) {}
    Variant(QString &&s) : v_(std::move(s)) {}
    Variant(const char *s) : v_(QString::fromUtf8(s)) {}
    Variant(const char16_t *s) : v_(QString::fromUtf16(s)) {}

    static Variant fromInteger(std::int16_t i) { return Variant(i); }

    VarType type() const;
    bool isEmpty() const { return v_.index() == 0; }
    bool isNull() const { return v_.index() == 1; }
    bool isNumeric() const;                                      // holds a number type (not a numeric string)

    // VB conversions. Null raises 94, a text that is not a number raises 13, a value out of
    // range raises 6. Empty converts to 0, "" or false.
    bool toBool() const;                                         // CBool
    std::uint8_t toByte() const;                                 // CByte
    std::int16_t toInt() const;                                  // CInt: half to even
    std::int32_t toLong() const;                                 // CLng: half to even
    double toDouble() const;                                     // CDbl
    Currency toCurrency() const;                                 // CCur
    Date toDate() const;                                         // CDate
    QString toString() const;                                    // CStr (Polish regional rules)

    // Direct access to the held value; the type must match.
    template <class T> const T &get() const { return std::get<T>(v_); }
    template <class T> bool holds() const { return std::holds_alternative<T>(v_); }

    // Strict equality of type and value (not VB's "=" which converts; see vbfunc.h Compare).
    bool operator==(const Variant &o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, NullValue, bool, std::int16_t, std::int32_t, std::uint8_t, float, double,
                 Currency, Date, QString>
        v_;
};

} // namespace vb
