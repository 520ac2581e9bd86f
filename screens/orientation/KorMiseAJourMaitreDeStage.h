// KorMiseAJourMaitreDeStage: the routines through which the master entry window, the imports, the
// checks of the masters' table and the web inputs change an internship master, one field each.
// Each builds one order of the masters' table, executes it, frees it and answers whether it
// succeeded; a refusal goes to `resultat` when one is given and nothing is shown. Texts are cut to
// their field's width before the order is built (e-mail 50; telephones, dialling code and fax 20).
// "Current master" routines act on the masters table's current record: the caller positions it
// (a creation, `CreerMaitreDeStage` of the masters' unit, leaves the new master current).
// Logins and passwords travel coded only: nothing here returns or traces one in clear.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "foundation/objects/ResultatParCode.h"

namespace korvale {

// ---- The current master ----
bool ModifierCiviliteMaitreDeStage(uint32_t civilite, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool ModifierEMailMaitreDeStage(std::string_view email, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool ModifierTelFixeMaitreDeStage(std::string_view numero, IPtr<IResultatParCode>* resultat = nullptr,
                                  uint8_t genre = 0);
bool ModifierTelPortMaitreDeStage(std::string_view numero, IPtr<IResultatParCode>* resultat = nullptr,
                                  uint8_t genre = 0);
bool ModifierIndicatifMaitreDeStage(std::string_view indicatif, IPtr<IResultatParCode>* resultat = nullptr,
                                    uint8_t genre = 0);
bool ModifierNumeroFaxMaitreDeStage(std::string_view numero, IPtr<IResultatParCode>* resultat = nullptr,
                                    uint8_t genre = 0);
// 1: the master receives mail.
bool ModifierDestMailMaitreDeStage(uint8_t destMail, IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);
bool ModifierNumeroEntrepriseMaitreDeStage(uint32_t entreprise, IPtr<IResultatParCode>* resultat = nullptr,
                                           uint8_t genre = 0);
// The plain login trimmed, upper-cased (Windows-1252), coded as a login and sent for the current
// master; genre 0, no result.
bool DefinirLoginMaitreDeStage(std::string_view login);

// ---- A master by record number (the table's position given back) ----
// Absent master: false, and the result of the masters' module with code 3 (absent) for it.
bool ModifierEntrepriseDeMaitreDeStage(uint32_t maitre, uint32_t entreprise, IPtr<IResultatParCode>* resultat = nullptr,
                                       uint8_t genre = 0);
// The whole record of `maitre` rewritten from `modele` (its position and ident kept).
bool ModifierMaitreDeStageSurModele(uint32_t maitre, const TArticleMaitreDeStage& modele,
                                    IPtr<IResultatParCode>* resultat = nullptr, uint8_t genre = 0);

}  // namespace korvale
