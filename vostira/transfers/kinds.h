#pragma once
// The six kinds of transfer document and the print-out each kind goes to.
#include <QString>
#include <cstdint>

namespace vostira {

inline constexpr int AccountSlots = 40;

// The kind's name as shown in the document window's heading and in the browse list; empty
// outside 1 to 6.
QString TransferKindName(int kind);

// Kinds paid from one of the company's accounts (1, 5, 6).
bool KindPaidFromAccount(int kind);
// Kinds whose recipient bank and account are on the form (1, 2, 3, 6).
bool KindHasRecipientAccount(int kind);

struct PrintChoice {
    QString key;
    int orientation = 1;   // 1 portrait, 2 landscape
};

// The print-out of one document (after issuing, showing it, or printing it again).
PrintChoice TransferPrintChoice(int kind);
// The print-out of a document printed with a group, straight to the printer.
PrintChoice GroupPrintChoice(int kind);

} // namespace vostira
