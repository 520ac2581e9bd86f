#pragma once
// Students' emergency contacts (".TEL", table code 40, request family 0x2B, counter word 37) and
// the telephone routines that the guardian, staff and contact screens use.
//
// A student has at most one contact of each rank 1 to 3 (key 2: student, rank): an identity, a
// personal, a professional and a mobile number (stored numbers: texts of at most 20 characters)
// and whether the first two may receive the school's SMS. Files older than 10.0.0.0 hold no
// mobile number (104-byte records); the current layout is 124 bytes. A student's contacts go
// with it when it is deleted or put in history. Main thread only; the telephone routines are
// pure functions on Windows-1252 texts.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleTelephone {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;  // student record number
  uint32_t Rang;   // 1 to 3
  TTexteCourt<45> Identite;
  TTexteCourt<20> Personnel, Professionnel, Portable;
  uint8_t SMSPersonnel, SMSProfessionnel;
  uint8_t Libre;
};
#pragma pack(pop)
static_assert(sizeof(TArticleTelephone) == 128 && offsetof(TArticleTelephone, Identite) == 16 &&
              offsetof(TArticleTelephone, Portable) == 104 && offsetof(TArticleTelephone, SMSPersonnel) == 125);

// Registers the table, its requests and its part of a student's deletion (start-up).
void InitialiserTelephoneEleve();
#define ALIAS_TELEPHONE_ELEVE(X, t)                                                                    \
  X(t, Table, TableTelephone, InitialiserTelephoneEleve)                                               \
  X(t, Courant, TelephoneCourant, TArticleTelephone)                                                   \
  X(t, Supprimer, SupprimerTelephoneCourant)              /* 0x802B0300; always False (a walk step) */
KORVALE_DECLARER_ALIAS(ALIAS_TELEPHONE_ELEVE)

// 0x802B0100: the contact of rank `rang` of student record `eleve` (which must exist); answered
// with the current contact's ident. The new contact is current.
bool CreerTelephone(uint32_t eleve, uint32_t rang, std::string_view identite, std::string_view personnel,
                    std::string_view professionnel, std::string_view portable);
// The current contact's identity, personal and professional numbers (0x802B0201 to 0x0203),
// each only when the text is not empty; false when a change failed.
bool ModifierTextesTelephoneCourant(std::string_view identite, std::string_view personnel,
                                    std::string_view professionnel);
// One text of the current contact (0x802B0201 to 0x0204), an empty one too.
enum class TTexteTelephone : uint8_t { Identite, Personnel, Professionnel, Portable };
bool ModifierTexteTelephoneCourant(TTexteTelephone texte, std::string_view valeur);
// The SMS consent of the current contact's personal or professional number (0x0205, 0x0206).
bool ModifierAccordSMSTelephoneCourant(bool professionnel, bool accord);
// The current student's contact of rank `rang` made current.
bool PositionnerTelephoneEleveCourant(uint32_t rang);
// The current student's contacts in rank order (the step may delete the contact it is given).
bool ParcourirTelephonesEleveCourant(const std::function<bool()>& traitement);
uint32_t CompterTelephonesEleveCourant();

// While `sousChaine` occurs in `texte`, the first character of its first occurrence is deleted.
std::string SupprimerSousChaine(std::string_view sousChaine, std::string_view texte);
// Every space removed, cut to 20 characters.
std::string SupprimerEspacesNumero(std::string_view texte);
// Spaces up to 12 characters; a blank result is the empty number.
std::string PreparerNumeroPourMasque(std::string_view numero);
// Separators (". - / \ space") removed, then pairs separated by single spaces (an odd count
// ends with a group of one).
std::string FormaterNumeroTelephone(std::string_view numero);
// The 42-byte telephone block: prefix (short string of 20) then number (short string of 20).
// "(prefix) " before the formatted number when asked, both being non-empty.
std::string FormaterNumeroTelephoneAvecIndicatif(const uint8_t* bloc, bool avecIndicatif);

}  // namespace korvale
