#pragma once
// The program's string table: button captions, common titles and the validation messages,
// loaded by number. The three programs carry the same table.
#include <QString>

namespace common {

// The text of the given number; an empty text for a number the table does not hold.
QString LoadResString(int id);

// The numbers the code refers to by name.
namespace res {
constexpr int CaptionOk = 1;            // "&OK"
constexpr int CaptionCancel = 2;        // "&Anuluj"
constexpr int CaptionHelp = 3;          // "&Pomoc"
constexpr int CaptionClose = 4;         // "&Koniec"
constexpr int CaptionNewFem = 5;        // "&Nowa"
constexpr int CaptionNew = 6;           // "&Nowy"
constexpr int CaptionChange = 7;        // "&Zmień"
constexpr int CaptionDelete = 8;        // "&Usuń"
constexpr int CaptionNext = 9;          // "&Dalej >>"
constexpr int CaptionBack = 10;         // "<< &Wstecz"
constexpr int TitleNoData = 50;         // "Brak danych"
constexpr int TitleError = 51;          // "Błąd"
constexpr int TitleForbidden = 52;      // "Zabronione"
constexpr int TitleAttention = 53;      // "Uwaga"
constexpr int TitleNotPointed = 54;     // "Nie wskazałeś"
constexpr int TitleCannot = 55;         // "Nie możesz"
constexpr int AskDelete = 56;           // "Jesteś pewien że chcesz usunąć - "
constexpr int NoPrinter = 80;           // "Nie ma zainstalowanej drukarki, lub jest uszkodzona."
constexpr int NotAmount = 101;
constexpr int NotDate = 102;
constexpr int NotNumber = 103;
constexpr int NotPositive = 104;
constexpr int NotPercent = 105;
constexpr int NotInteger = 106;
constexpr int NotPostalCode = 107;
constexpr int NotNip = 108;
constexpr int NotPesel = 109;
constexpr int MustNotBeEmpty = 110;
constexpr int NotRegon = 111;
constexpr int WrongLength = 112;        // "Nieprawidłowa ilość znaków"
constexpr int WrongFormat = 113;        // "Nieprawidłowy format"
constexpr int UnknownFormat = 114;      // "Nieznany format"
constexpr int BadCharacter = 115;       // "Niedopuszczalny znak"
} // namespace res

} // namespace common
