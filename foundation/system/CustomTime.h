#pragma once
// Hour-and-minute texts: hundredths of an hour (150 is one hour and a half) and minutes
// (90), their texts ("1h30", "1,50") and the checks of a 5-character time entry ("09h05").
//
// The two time settings (the hour character "h" and the decimal separator, the regional
// one at start-up) are process-wide: set them at start-up, before other threads run.
// Conversions from text throw EConvertError on a text that is not a number; the other
// operations are total. Texts are Windows-1252 bytes.
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"

namespace korvale {

class TCustomTime {
public:
    TCustomTime() = delete;

    static char DonnerCaractereHeure();
    static void AffecterCaractereHeure(char c);
    static char DonnerSeparateurDecimal();
    static void AffecterSeparateurDecimal(char c);
    // "." when the hour character is "h", else "h".
    static char DonnerCaractereHeureAlternatif();

    static std::string CentiemesVersTexte(int32_t centiemes, bool decimal, bool avecSeparateur,
                                          const std::string& separateur);
    // 150 -> "1,5" compact or "1,50"; 100 -> "1" compact or "1,00".
    static std::string CentiemesVersTexteDecimal(int32_t centiemes, bool compact);
    // 90 -> "1h30", -90 -> "-1h30".
    static std::string MinutesVersTexte(int32_t minutes);
    static int32_t CentiemesVersMinutes(int32_t centiemes);
    static int32_t MinutesVersCentiemes(int32_t minutes);
    // "1h30" -> 90, "-0h15" -> -15, "45" -> 45, "1h75" -> 135. EConvertError otherwise.
    static int32_t TexteVersMinutes(const std::string& texte);
    // "1,50" -> 150 with "," as the decimal separator.
    static int32_t TexteVersCentiemes(const std::string& texte);

    // Checks and completes an entry of 5 characters (hours, separator, minutes):
    // " 9h 5" becomes " 9h05". False for a malformed or out-of-range entry.
    static bool VerifierSaisieHeure(std::string& saisie, char separateur);
    static bool VerifierSaisie(std::string& saisie);
    // True when the hour and minute characters are all blank; the entry is then emptied.
    static bool EstSaisieHeureVide(std::string& saisie);
    // The fraction of the day of heure:minute; 1.0 (a whole day) for an hour above 23.
    static TDateTime DonnerHeure(uint16_t heure, uint16_t minute);
};

}  // namespace korvale
