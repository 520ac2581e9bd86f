#pragma once
// The guardian persons list: one row per person of a guardian record (a record holds two), the
// list of the guardians tab and the recipients when SMS go to guardian persons.
//
// - The rows live in a work table of 180-byte entries (`TEntreeResponsables`), not in the base:
//   key 1 name, first names, address (case ignored); key 2 the two sort keys then the name (the
//   display order); key 3 the guardian record and the person (unique).
// - A person is listed when his name is not empty and his listing flag (`Marque` of the person)
//   is set. The class filter and the extraction of bad numbers set and clear those flags; after
//   an extraction the list stops following the class box until a class is applied again.
// - Sort keys are the column's text cut to 40 characters; an empty text stays empty, so persons
//   without a value come first. The blank column and "ColResponsableAdressePrivee" give no key.
// - The password column always shows "*****" and never gives a sort key: a password is neither
//   shown nor leaked through the order of the rows. In teacher mode the login columns are empty.
// - The selection is a list of coded person references (`CoderReferencePersonneResponsable`).
// Texts are Windows-1252. Main thread only.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"
#include "ui/lists/NomsColonnes.h"

namespace korvale {

#pragma pack(push, 1)
struct TEntreeResponsables {
  TTexteCourt<25> Nom;
  TTexteCourt<25> Prenoms;
  TTexteCourt<32> Adresse;  // the first address line
  uint32_t Responsable;     // record number of the guardian record
  uint32_t Personne;        // 1 or 2
  TTexteCourt<40> Cle1, Cle2;
  uint8_t Reserve[5];
};
#pragma pack(pop)
static_assert(offsetof(TEntreeResponsables, Responsable) == 85 && offsetof(TEntreeResponsables, Cle1) == 93 &&
              offsetof(TEntreeResponsables, Cle2) == 134 && sizeof(TEntreeResponsables) == 180);

// The number of columns of list 14 (their names: ui/lists/NomsColonnes.h).
inline constexpr int32_t NOMBRE_COLONNES_RESPONSABLES = static_cast<int32_t>(std::size(NOMS_COLONNES_RESPONSABLES));
inline constexpr const char* MOT_DE_PASSE_MASQUE = "*****";

int32_t NumeroColonneResponsable(const std::string& nom);  // case ignored; -1 when none

// Fills the SMS composition's name of a guardian person (start-up, after the SMS types).
void InitialiserListeResponsables();

// The list's state: its work table, sort columns (by name, 30 characters), class box position,
// whether it follows the class box, the option that leaves out second persons, its selection.
struct TListeResponsables {
  TListeResponsables() = default;
  TListeResponsables(const TListeResponsables&) = delete;
  TListeResponsables& operator=(const TListeResponsables&) = delete;
  ~TListeResponsables();

  PXi Table = nullptr;
  std::string ColonneTri1 = "ColResponsableNom", ColonneTri2 = "ColResponsablePrenoms";
  int32_t PositionClasse = 0;
  bool SuitClasse = true;
  bool SansSecondesPersonnes = false;
  bool EnConstruction = false;
  int32_t NombreLignes = 0;
  std::vector<uint32_t> Selection;  // coded person references
};
TListeResponsables& ListeResponsables();

void CreerTableResponsables();
void DetruireTableResponsables();

// The text of column `colonne` for person `personne` of guardian record `responsable`, as the
// list shows it (the password as "*****").
std::string DonnerTexteColonneResponsable(uint32_t responsable, int32_t personne, int32_t colonne);
// The sort key of column `colonne` (bit 7 ignored) for the entry's person.
void CalculerCleTriResponsable(const TEntreeResponsables& entree, int32_t colonne, TTexteCourt<40>& cle);
void CalculerClesTriResponsables();

// Position 0 of the class box: every class (in teacher mode the box starts with the classes);
// otherwise the class at that place in the classes' key-3 order. Then, with the option set, the
// second persons leave the list.
void FiltrerResponsablesParClasse(int32_t position);
// Rebuilds the whole list, then the selection from `lignesSelectionnees` (positions of key 2).
void ConstruireListeResponsables(const std::vector<uint32_t>& lignesSelectionnees = {});
void ActualiserSelectionResponsables(const std::vector<uint32_t>& lignesSelectionnees);
// The entry at row `position` (key 2, from 1); false when none.
bool DonnerEntreeResponsables(uint32_t position, TEntreeResponsables& entree);

// ---- A person of the list (a coded person reference) ----
std::string DonnerCiviliteResponsableListe(uint32_t personne);
std::string DonnerNomResponsableListe(uint32_t personne);
std::string DonnerPrenomsResponsableListe(uint32_t personne);
bool DonnerTelephoneResponsableListe(uint32_t personne, std::string& indicatif, std::string& numero);

// ---- SMS over a list of persons (coded person references) ----
// Persons who accept SMS and whose mobile can receive them.
uint32_t CompterSMSResponsablesValides(const std::vector<uint32_t>& personnes);
// Persons who do not accept SMS, and those who do with an empty mobile number.
uint32_t CompterResponsablesSansSMS(const std::vector<uint32_t>& personnes);
// Persons who accept SMS and whose mobile cannot receive them.
uint32_t CompterResponsablesMauvaisSMS(const std::vector<uint32_t>& personnes);
// Only the persons of `personnes` who accept SMS and whose mobile cannot receive them stay
// flagged; the list stops following the class box. The caller rebuilds the list.
void ExtraireResponsablesMauvaisSMS(const std::vector<uint32_t>& personnes);

}  // namespace korvale
