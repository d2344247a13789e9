#pragma once
// The one error type of the platform layer, in the place of VB's Err object: a number
// (VB's run-time numbers, Jet's numbers from the database layer) and a text.
#include <QString>
#include <stdexcept>

namespace vb {

class VbError : public std::runtime_error {
public:
    VbError(int number, const QString &description, const QString &source = {})
        : std::runtime_error(description.toStdString()), number_(number), description_(description), source_(source) {}
    int Number() const { return number_; }
    const QString &Description() const { return description_; }
    const QString &Source() const { return source_; }

private:
    int number_;
    QString description_;
    QString source_;
};

// VB's own run-time error numbers used across the layer.
namespace err {
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InvalidProcedureCall = 5;
constexpr int SubscriptOutOfRange = 9;
constexpr int InvalidUseOfNull = 94;
} // namespace err

[[noreturn]] void raise(int number);                       // with VB's standard text
[[noreturn]] void raise(int number, const QString &text);

} // namespace vb
