#pragma once
// The positions of the declaration part (PozycjeSzczegolowe) as the schema takes them, from the
// window's boxes: amounts as whole złoty, the yes-fields as 1, the refund fields as the
// schema's choice, P_68 with P_69, each field within the schema's bounds. A box the schema
// would not take is named in a message instead, so that no such file is written.
#include "lidrano/jpk/deklaracja.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace lidrano::jpk {

struct ElementXml {
    QString nazwa, wartosc;
    bool operator==(const ElementXml &) const = default;
};

// The elements in the schema's order; `bledy` gets one message for each field that cannot go
// into the file as it stands.
std::vector<ElementXml> PozycjeDeklaracji(const DeklaracjaPola &pola, QStringList &bledy);

} // namespace lidrano::jpk
