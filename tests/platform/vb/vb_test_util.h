#pragma once
// Small helpers shared by the tests of the VB layer.
#include "platform/vb/error.h"
#include "platform/vb/variant.h"
#include <QString>
#include <ostream>

// The VB error number a call raises, 0 when it raises none.
template <class F> int vbErrorOf(F &&f)
{
    try {
        f();
    } catch (const vb::VbError &e) {
        return e.Number();
    }
    return 0;
}

inline vb::Currency cur(const char *text)
{
    vb::Currency c;
    if (!vb::Currency::parse(QString::fromUtf8(text), c))
        throw std::invalid_argument(text);
    return c;
}

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vb {
inline void PrintTo(const Currency &c, std::ostream *os) { *os << c.toPlainString().toStdString(); }
inline void PrintTo(const Date &d, std::ostream *os) { *os << d.toIsoString().toStdString() << " (" << d.serial() << ")"; }
} // namespace vb
