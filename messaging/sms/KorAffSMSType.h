#pragma once
// The display logic of the SMS types panel, free of controls: which types the panel lists for
// the recipient kind of its hosting form, its title, the category a fixed kind or a chooser row
// gives, the insert menu's fields, and the saving of an edited text. The panel's form builds on
// it. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "messaging/sms/KorSMSType.h"

namespace korvale {

// The hosting form's list kinds that fix the recipients.
enum TGenreListeSMSType : int32_t { GLS_Professeurs = 2, GLS_Eleves = 5, GLS_Responsables = 6, GLS_Personnels = 8 };

// The types shown for list kind `genreListe` (teachers: category 2; students: 1 with guardians
// of students; guardians: 1 with other guardians; staff: 3; another kind: all), in category then
// label order.
std::vector<uint32_t> DonnerSMSTypesAffiches(int32_t genreListe);
// " Edition des SMS types (n)".
std::string DonnerTitreListeSMSTypes(size_t nombre);
// The category and guardians kind a fixed list kind gives; false for a kind that fixes none.
bool DonnerCategorieDeGenreListe(int32_t genreListe, uint8_t& categorie, uint8_t& genreResponsables);
// The chooser's rows 1 to 4 (the four category labels): 1 and 2 category 1 with guardians kind
// row - 1, 3 and 4 category row - 1; false for no choice.
bool DonnerCategorieDeLigneChoix(int32_t ligne, uint8_t& categorie, uint8_t& genreResponsables);
// The four rows of the chooser, in order.
std::vector<std::string> DonnerLignesChoixCategorieSMSType();
// The insert menu of a type's category: the name field of its recipients, then the date and the
// establishment's name; each with its caption.
struct TRubriqueMenuSMS {
  TRubriqueSMS Rubrique;
  std::string Libelle;
};
std::vector<TRubriqueMenuSMS> DonnerMenuRubriquesSMSType(uint8_t categorie, uint8_t genreResponsables);
// The edited text, cut to 160 characters, written to type `numero` when it differs from the
// stored one; true when written.
bool SauverTexteSMSType(uint32_t numero, std::string_view texte);
// The label of type `numero` changed; false (the caller beeps and shows
// `DonnerMessageLibelleSMSTypeDejaPris()`) when its category holds it.
#define ALIAS_AFF_SMS_TYPE(X, t) X(t, SurReferenceAvec, RenommerSMSType, ModifierLibelleSMSType, std::string_view)
KORVALE_DECLARER_ALIAS(ALIAS_AFF_SMS_TYPE)
std::string DonnerMessageLibelleSMSTypeDejaPris();
// A category chosen for a type: written to type `numero` (category, then guardians kind), or,
// when `numero` is 0, a type created with `libelleNouveau`, that category and kind and an empty
// text, `numero` then its record number. False (the caller beeps and shows
// `DonnerMessageLibelleSMSTypeDejaPris()`) when the category already holds the label.
bool AppliquerCategorieSMSType(uint32_t& numero, std::string_view libelleNouveau, uint8_t categorie,
                               uint8_t genreResponsables);

}  // namespace korvale
