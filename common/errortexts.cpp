/*
 * Turns error numbers and the descriptions that come with them into Polish messages.
 * PolishErrorText looks the number up in a table and inserts a quoted name from the description;
 * FileProblemText builds a longer message about the company file from FileFault and FileAdvice.
 * Both pick details out of the description with regular expressions, so they depend on its
 * wording, such as names in single quotes. For an unknown number the first gives the description
 * back and the second an empty text.
 */
#include "common/errortexts.h"
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace common {

namespace {

// "%1" takes " 'name'" when the layer's text quotes a name, and nothing when it does not.
struct ErrorText {
    int number;
    // Holds UTF-8 bytes, which PolishErrorText converts with fromUtf8; read as Latin-1 the Polish
    // letters would be spoilt.
    const char *text;
};

// Searched from the top for an equal number, so the order is free (3049 stands before 3026), and
// of two entries with the same number the first would win.
const ErrorText kTexts[] = {
    // The run time
    {5, "Nieprawidłowe wywołanie procedury lub nieprawidłowy argument."},
    {6, "Przepełnienie."},
    {7, "Za mało pamięci."},
    {9, "Indeks poza zakresem."},
    {11, "Dzielenie przez zero."},
    {13, "Niezgodność typów."},
    {52, "Nieprawidłowa nazwa lub numer pliku%1."},
    {53, "Nie znaleziono pliku%1."},
    {55, "Plik%1 jest już otwarty."},
    {57, "Błąd wejścia/wyjścia urządzenia."},
    {58, "Plik%1 już istnieje."},
    {61, "Dysk jest pełny."},
    {62, "Próba odczytu poza końcem pliku%1."},
    {68, "Urządzenie jest niedostępne."},
    {70, "Brak uprawnień%1."},
    {71, "Dysk nie jest gotowy."},
    {75, "Błąd dostępu do ścieżki lub pliku%1."},
    {76, "Nie znaleziono ścieżki%1."},
    {91, "Zmienna obiektowa nie została ustawiona."},
    {94, "Nieprawidłowe użycie wartości Null."},
    {340, "Element tablicy formantów nie istnieje."},
    {360, "Obiekt jest już załadowany."},
    {380, "Nieprawidłowa wartość właściwości."},
    {381, "Nieprawidłowy indeks tablicy właściwości."},
    {383, "Właściwość jest tylko do odczytu."},
    {400, "Okno jest już wyświetlone i nie może zostać pokazane jako modalne."},
    {438, "Obiekt nie obsługuje tej właściwości lub metody."},
    {481, "Nieprawidłowy obraz%1."},
    {482, "Błąd drukarki."},
    {730, "Nie znaleziono formantu%1."},
    // The database engine
    {3000, "Błąd bazy danych."},
    {3001, "Nieprawidłowy argument."},
    {3003, "Nie można rozpocząć transakcji: zbyt wiele transakcji jest już zagnieżdżonych."},
    {3010, "Tabela%1 już istnieje."},
    {3019, "Operacja wymaga bieżącego indeksu."},
    {3020, "Update lub CancelUpdate bez AddNew lub Edit."},
    {3021, "Brak bieżącego rekordu."},
    {3022, "Zmiany nie zostały zapisane, bo w indeksie, kluczu podstawowym lub relacji powtórzyłyby się "
           "wartości. Zmień dane w polu lub polach, które zawierają powtarzające się wartości."},
    {3024, "Nie można odnaleźć pliku%1."},
    {3049, "Plik bazy danych%1 jest uszkodzony."},
    {3026, "Za mało miejsca na dysku."},
    {3027, "Nie można zapisać zmian: baza danych lub obiekt jest tylko do odczytu."},
    {3034, "Próba zatwierdzenia lub wycofania transakcji, która nie została rozpoczęta."},
    {3045, "Nie można użyć pliku%1: plik jest już używany."},
    {3051, "Nie można otworzyć pliku%1: jest otwarty na wyłączność przez innego użytkownika albo "
           "brakuje uprawnień do jego odczytu."},
    {3061, "Za mało parametrów."},
    {3065, "Nie można wykonać kwerendy wybierającej."},
    {3075, "Błąd składni w wyrażeniu."},
    {3078, "Aparat bazy danych nie może odnaleźć tabeli lub kwerendy wejściowej%1. Sprawdź, czy istnieje "
           "i czy jej nazwa jest poprawnie wpisana."},
    {3129, "Nieprawidłowa instrukcja SQL."},
    {3142, "Znaki po końcu instrukcji SQL."},
    {3159, "Nieprawidłowa zakładka."},
    {3163, "Pole jest za małe, by pomieścić wprowadzane dane."},
    {3164, "Nie można zaktualizować pola."},
    {3167, "Rekord został usunięty."},
    {3191, "Nie można zdefiniować pola więcej niż raz."},
    {3197, "Dane zmienił inny użytkownik od chwili ich odczytania; zmiany nie zostały zapisane."},
    {3204, "Baza danych już istnieje."},
    {3218, "Nie można zapisać zmian: rekord jest obecnie zablokowany przez innego użytkownika."},
    {3219, "Nieprawidłowa operacja."},
    {3251, "Operacja nie jest obsługiwana dla tego typu obiektu."},
    {3264, "Nie zdefiniowano pól."},
    {3265, "Nie znaleziono elementu w tej kolekcji%1."},
    {3280, "Nie można usunąć pola, które jest częścią indeksu."},
    {3284, "Indeks już istnieje."},
    {3314, "Pole%1 nie może zawierać wartości Null."},
    {3315, "Pole%1 nie może być ciągiem o zerowej długości."},
    {3343, "Nierozpoznany format bazy danych%1."},
    {3420, "Obiekt jest nieprawidłowy lub nie jest już ustawiony."},
    {3421, "Błąd konwersji typu danych."},
    {3464, "Niezgodność typów danych w wyrażeniu kryteriów."},
};

// One such letter is enough. A text with plain letters only counts as not Polish and goes on to
// the table lookup.
bool writtenInPolish(const QString &text)
{
    static const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return letters.contains(c); });
}

} // namespace

QString PolishErrorText(int number, const QString &description)
{
    // Tested before the table so that a message already in Polish keeps its own wording, which may
    // say more than the general text for its number.
    if (writtenInPolish(description))
        return description;
    const auto *it = std::find_if(std::begin(kTexts), std::end(kTexts), [number](const ErrorText &t) { return t.number == number; });
    // An unlisted number keeps the untranslated description, so no information is lost.
    if (it == std::end(kTexts))
        return description;
    static const QRegularExpression quoted(QStringLiteral("'([^']+)'"));
    const QRegularExpressionMatch m = quoted.match(description);
    // The leading space belongs to the name, so the sentence closes up without one: entry 53 gives
    // "Nie znaleziono pliku 'a.txt'." with a name and "Nie znaleziono pliku." without.
    const QString name = m.hasMatch() ? QStringLiteral(" '%1'").arg(m.captured(1)) : QString();
    const QString text = QString::fromUtf8(it->text);
    // QString::arg prints a warning when the text has no place marker, hence the test.
    return text.contains(QLatin1String("%1")) ? text.arg(name) : text;
}

// The result is a fragment without a capital or full stop, because FileProblemText sets it inside
// its own sentence. An empty result means that the number is not taken as a fault of the file.
QString FileFault(int number, const QString &description)
{
    static const QRegularExpression quoted(QStringLiteral("'([^']+)'"));
    const QRegularExpressionMatch m = quoted.match(description);
    const QString name = m.hasMatch() ? m.captured(1) : QString();
    switch (number) {
    case 3049:  // damaged pages
    case 3343:  // no database at all
        return QStringLiteral("plik jest uszkodzony");
    case 3078: {
        if (name.isEmpty())
            return QStringLiteral("brakuje tabeli potrzebnej programowi");
        // A year table lost while another table of that year holds entries.
        const QRegularExpressionMatch holder = quoted.match(description, m.capturedEnd());
        // The search for the second name starts where the first match ended, so it cannot find the
        // same name again. Without a second name or the "holds entries" wording, only the missing
        // table is named. The two-argument arg fills both places at once, so a "%2" inside a name
        // is not replaced.
        if (holder.hasMatch() && description.contains(QLatin1String("holds entries")))
            return QStringLiteral("brakuje tabeli %1, choć tabela %2 tego samego roku zawiera zapisy").arg(name, holder.captured(1));
        return QStringLiteral("brakuje tabeli %1").arg(name);
    }
    // Jet takes an unknown column name in a query for a parameter, so a missing column can show up
    // as "too few parameters".
    case 3061:
    case 3265: {
        // "Unknown field name: 'X'", "field 'X' of table 'Y'", "'X'"
        static const QRegularExpression field(QStringLiteral("(?:field name: |field )'([^']+)'"));
        // Tried first because this wording says that a column is meant: "field 'X' of table 'Y'"
        // yields X. A bare 'X' may be a table or a column, so the text below leaves both open.
        if (const QRegularExpressionMatch f = field.match(description); f.hasMatch())
            return QStringLiteral("brakuje kolumny %1").arg(f.captured(1));
        return name.isEmpty() ? QStringLiteral("brakuje tabeli lub kolumny potrzebnej programowi")
                              : QStringLiteral("brakuje tabeli lub kolumny %1").arg(name);
    }
    // These three numbers are type mismatches and conversion errors, so stored values are blamed
    // instead of a missing table or column.
    case 13:
    case 3421:
    case 3464:
        return QStringLiteral("zapisane dane są innego rodzaju, niż oczekuje program");
    default:
        return QString();
    }
}

QString FileAdvice()
{
    return QStringLiteral("Użyj polecenia „Naprawa bazy” (menu Dodatki) albo otwórz kopię zapasową firmy.");
}

QString CopyAdvice()
{
    return QStringLiteral("Otwórz kopię zapasową firmy albo przywróć plik firmy z kopii.");
}

QString FileProblemText(int number, const QString &description, const QString &file)
{
    const QString fault = FileFault(number, description);
    // Passed on as an empty text, which lets the caller tell an error of another kind from a fault
    // in the file.
    if (fault.isEmpty())
        return QString();
    static const QRegularExpression quoted(QStringLiteral("'([^']+)'"));
    // The path given by the caller wins; the first quoted name in the description is used only
    // without one.
    const QString named = file.isEmpty() ? quoted.match(description).captured(1) : file;
    const QString shown = QStringLiteral("„%1”").arg(QDir::toNativeSeparators(named));
    // These two numbers get a full sentence of their own, which also says that changes will not be
    // written. The fragment in fault is not used for them.
    if (number == 3049 || number == 3343)
        return QStringLiteral("Plik firmy %1 jest uszkodzony: program nie może odczytać części zapisanych w nim danych. "
                              "Zmiany nie będą do niego zapisywane. %2")
            .arg(shown, FileAdvice());
    // The fragment completes the sentence: number 3078 with the name 'X' gives "W pliku firmy
    // „...” brakuje tabeli X: plik został zmieniony...".
    return QStringLiteral("W pliku firmy %1 %2: plik został zmieniony innym programem albo jest uszkodzony. %3")
        .arg(shown, fault, FileAdvice());
}

QString PolishSettingsProblem(const QString &problem)
{
    static const QRegularExpression line(QStringLiteral("^line ([0-9]+):"));
    if (const QRegularExpressionMatch m = line.match(problem); m.hasMatch())
        return QStringLiteral("błąd w wierszu %1").arg(m.captured(1));
    // The comparisons from here on need the exact wording. If the reader of the settings changes
    // one of these phrases, the result becomes the general sentence at the end.
    if (problem == QLatin1String("binary data"))
        return QStringLiteral("zawiera dane, które nie są tekstem");
    if (problem == QLatin1String("not UTF-8 text"))
        return QStringLiteral("nie jest tekstem w kodowaniu UTF-8");
    if (problem == QLatin1String("it is a folder"))
        return QStringLiteral("w jego miejscu jest folder");
    return QStringLiteral("nie da się go odczytać");
}

} // namespace common
