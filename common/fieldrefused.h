#pragma once
// A value that does not fit its column: a save refuses it before it writes anything and names
// the field, so that nothing is cut short or dropped in silence.
#include <QString>
#include <stdexcept>

namespace common {

class FieldRefused : public std::runtime_error {
public:
    FieldRefused(const QString &field, const QString &message)
        : std::runtime_error(message.toStdString()), field_(field), message_(message) {}
    const QString &Field() const { return field_; }
    const QString &Message() const { return message_; }

private:
    QString field_;
    QString message_;
};

// Refuses a text longer than `max` characters, naming the field by its caption.
void CheckTextFits(const QString &caption, const QString &text, int max);

} // namespace common
