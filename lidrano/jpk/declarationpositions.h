#pragma once
// The positions of the declaration part (PozycjeSzczegolowe) as the schema takes them, from the
// window's boxes: amounts as whole złoty, the yes-fields as 1, the refund fields as the
// schema's choice, P_68 with P_69, each field within the schema's bounds. A box the schema
// would not take is named in a message instead, so that no such file is written.
#include "lidrano/jpk/declarationfields.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace lidrano::jpk {

struct XmlElement {
    QString name, value;
    bool operator==(const XmlElement &) const = default;
};

// The elements in the schema's order; `errors` gets one message for each field that cannot go
// into the file as it stands.
std::vector<XmlElement> DeclarationPositions(const DeclarationFields &fields, QStringList &errors);

} // namespace lidrano::jpk
