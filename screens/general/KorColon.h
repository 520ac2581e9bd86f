// KorColon: the columns of every list screen, as one in-memory column table, and the lists'
// sort tables and per-student table.
//
// - Every (list kind, column) is a record `TColonneListe`: layout, kind, name, availability,
//   shown and editable bits, titles, place, and a width per window width class. The defaults,
//   the title keys, the availability rules and the default choices of shown columns are data
//   (name tables per list, width rows, rule tables) read by one engine.
// - `CreerColonnesListes` at start; after a base is opened `InitialiserColonnesSession` runs
//   `TraduireTitresColonnes`, `AdapterColonnesAuxDroits`, `InitialiserColonnesAffichees` and
//   `InitialiserColonnesAfficheesPresentation1`, in that order. Nothing is written to disk.
// - A list screen applies its kind with `AppliquerGenreListe`, which declares the columns
//   through the text-column helper (ui/lists/ColonnesTexte.h) with the current width class.
// - Password columns keep their names, places and widths, but their cells show a fixed mask and
//   give no sort key (`EstColonneMotDePasse`).
// - Sort tables are ui/lists/TableDeTri.h's.
// Texts (names, titles) are Windows-1252. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "database/xi/Xi.h"
#include "foundation/values/TexteCourt.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

class TCanvas;

#pragma pack(push, 1)
struct TColonneListe {
  uint8_t Presentation;
  uint8_t GenreListe;
  TTexteCourt<30> NomColonne;
  uint8_t Drapeaux;
  TTexteCourt<5> TitreCourt;
  TTexteCourt<21> TitreLong;
  int32_t Ordre;
  int32_t Largeurs[10];
};
#pragma pack(pop)
static_assert(offsetof(TColonneListe, NomColonne) == 2 && offsetof(TColonneListe, Drapeaux) == 33);
static_assert(offsetof(TColonneListe, TitreCourt) == 34 && offsetof(TColonneListe, TitreLong) == 40);
static_assert(offsetof(TColonneListe, Ordre) == 62 && sizeof(TColonneListe) == 106);

// Bits of `Drapeaux`.
enum : uint8_t { ColonneAffichable = 1, ColonneAffichee = 2, ColonneEditable = 4, ColonneDefaut = 8 };
inline constexpr uint8_t NombreGenresListes = 34;

// The column table (null before CreerColonnesListes); its buffer is the current record.
extern PXi ColonnesListes;
inline TColonneListe& ColonneListeCourante() { return *reinterpret_cast<TColonneListe*>(ColonnesListes); }

void CreerColonnesListes();
void LibererColonnesListes();
// Positions the table on (kind, name cut to 30) by key 1; true on an exact match.
bool RechercherColonneListe(uint8_t GenreListe, const std::string& NomColonne);
void DefinirDrapeauxColonne(uint8_t GenreListe, const std::string& NomColonne, bool Actif, uint8_t Masque);
void TraduireTitresColonnes();
// Availability from the session (administration user or teacher) and the base's ENT setting.
void AdapterColonnesAuxDroits();
void AdapterColonnesAuxDroits(bool Administration, bool AvecENT);
// The track column of the class lists (kinds 6 and 7) made available and shown while the base
// manages tracks and the user is not a teacher without a teacher record, neither otherwise. The
// session's adaptation (no argument) applies it with the base's option.
void AdapterColonneFiliere(bool GestionFilieres);
void InitialiserColonnesAffichees();
void InitialiserColonnesAfficheesPresentation1();
// The four steps after a base is opened, in order.
void InitialiserColonnesSession();
// The screens' start: the table built with the defaults, and the four steps above run whenever
// the main base is read or created. `TerminerColonnesListes` undoes both (the screens' end).
void InstallerColonnesListes();
void TerminerColonnesListes();

// Position of a name in a list's name table (exact, first occurrence); 0 when absent.
uint8_t DonnerRangColonneProfesseur(const std::string& NomColonne);
uint8_t DonnerRangColonnePersonnel(const std::string& NomColonne);
uint8_t DonnerRangColonneClasse(const std::string& NomColonne);
uint8_t DonnerRangColonneGroupe(const std::string& NomColonne);
uint8_t DonnerRangColonneAffichageEleve(const std::string& NomColonne);
uint8_t DonnerRangColonneEleve(const std::string& NomColonne);
uint8_t DonnerRangColonneResponsable(const std::string& NomColonne);
uint8_t DonnerRangColonneService(const std::string& NomColonne);

bool EstColonneMotDePasse(const std::string& NomColonne);

// Applies the kind's columns to a list (hidden meanwhile): declared through the text-column
// helper over `gestion`, widths of the current width class, availability, shown and editable bits;
// a column narrower than its long title shows its short one.
void AppliquerGenreListe(TLumSortedStringList& Liste, uint8_t GenreListe, TGestionAffichageListe& gestion);

// The temporary per-student table: a 32-bit student record number (unique key) and 256 bytes
// of the caller's.
struct TLigneEleveGroupes {
  int32_t Eleve;
  uint8_t Donnees[256];
};
static_assert(sizeof(TLigneEleveGroupes) == 260);
extern PXi TableEleveGroupes;
void CreerTableEleveGroupes();
void LibererTableEleveGroupes();

}  // namespace korvale
