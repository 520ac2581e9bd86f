// EcnChoixFicheEleve: the choosers through which the student forms pick a reference record for a
// field (last school, birthplace, status, origin, exit reason, course of study, class), and in
// which the records of that table are created, changed and deleted on the spot.
// - Every chooser is one row of one table of descriptions (`TChoixFiche`: title, table and key,
//   columns with their widths, entry lengths, whether an empty text is accepted, what the
//   creation row does in that column, the table's operations and refusal keys), run by one fill
//   routine over the modal list window (`ChoisirDansListeSelection`).
// - Rows are the positions of the chooser's key (the classes skip the first record, which is no
//   real class). The remembered record is the one selected; the caller reads it after a
//   validation (`ArticleChoixFiche`), the chooser's table then being on it.
// - A new record is typed column by column on the creation row into a working copy, and created
//   when the column that creates it is validated; on an existing row each validated column
//   writes its field at once. A refused write beeps and says so; the list is refreshed anyway.
// - While an entry runs, "Annuler" is not the cancel button nor "Valider" the default one, so
//   Escape and Enter belong to the entry; both come back on every way out.
// - A place's département and country are chosen in a second list opened over the first
//   (`ChoisirDepartementLieu`, `ChoisirPaysLieu`), which is the same machinery without editing.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "domain/structure/TableDomaine.h"

namespace korvale {

class TFicheListeSelection;

// What the creation row does with a column.
enum class TCreationColonne : uint8_t {
  Suivante,  // the text waits in the working copy; the entry goes on to the next column
  Creer,     // the text completes the working copy, which is created
  Passer,    // nothing is typed here: the entry goes on to the next column
  Libelle,   // the text alone creates the record (it becomes its label)
  Aucune,    // the column is not entered on the creation row
};
// How a column is entered.
enum class TEntreeColonne : uint8_t { Texte, Departement, Pays, Aucune };

struct TColonneChoixFiche {
  const char* Nom;            // "1", "2" ...
  const char* CleTitre;       // a translation key, or the title itself
  const char* TitreDefaut;
  int32_t Largeur;
  int32_t Longueur;           // longest entry
  int32_t LongueurStockee;    // what is kept of it (0: all)
  bool VideAccepte;
  TCreationColonne Creation;
  TEntreeColonne Entree;
  bool ResteEnPlace;          // on an existing row the cursor stays after the entry
  bool SaisieVide;            // on an existing row the entry starts empty
};

using TSaisieChoixFiche = std::array<std::string, 4>;  // the working copy, by column

struct TChoixFiche {
  const char* CleTitre;
  const char* TitreDefaut;
  TTableDomaine& (*Table)();
  int32_t Cle;                 // the rows' order
  bool PremierCache;           // the first record of that order is not listed
  bool AvecCreation, AvecSuppression;
  std::span<const TColonneChoixFiche> Colonnes;
  int32_t ColonneNouveau;      // where the creation row says "Nouveau" (-1: nowhere)
  bool ParseurLibelle;         // typing selects by the label (key `Cle`, column 0)
  // The current record's text of a column (Windows-1252).
  std::string (*Lire)(int32_t colonne);
  // Writes a column's text into the current record; false when refused.
  bool (*Modifier)(int32_t colonne, const std::string& texte);
  // Creates the record of the working copy (the new one current); false when refused.
  bool (*Creer)(const TSaisieChoixFiche& saisie);
  // In-use test of the current record and its deletion (none: no deletion).
  bool (*EstUtilise)();
  bool (*Supprimer)();
  // A used record: with a confirmation key, a question (use, line break, confirmation) and Yes
  // deletes; without, the refusal message and nothing is deleted.
  const char* CleUtilise;
  const char* DefautUtilise;
  const char* CleConfirmation;
  const char* DefautConfirmation;
  const char* CleDouble;       // a refused creation or change
  const char* DefautDouble;
  std::string (*TexteFantome)();   // the drag text (none: no drag text)
};

// The descriptions, by chooser.
enum class TGenreChoixFiche : uint8_t {
  Etablissement, Lieu, StatutEleve, Provenance, MotifDeSortie, Formation, Classe, Departement, Pays
};
const TChoixFiche& DonnerChoixFiche(TGenreChoixFiche genre);

// The record remembered by the last chooser (0: none).
uint32_t ArticleChoixFiche();
// The working copy of the running chooser's creation row.
const TSaisieChoixFiche& SaisieChoixFiche();

// Runs a chooser: true when the window was validated, its table then on the remembered record.
bool ExecuterChoixFiche(TGenreChoixFiche genre);

bool ChoisirEtablissement();
bool ChoisirLieu();
bool ChoisirStatutEleve();
bool ChoisirProvenance();
bool ChoisirMotifDeSortie();
bool ChoisirFormation();
bool ChoisirClasse();
// A second list over `fiche` (the window being shown): the départements, the countries; true
// when validated, that table then on the chosen record.
bool ChoisirDepartementLieu(TFicheListeSelection* fiche);
bool ChoisirPaysLieu(TFicheListeSelection* fiche);

// The data row the place list's type-ahead selects for `texte`: the first place whose label is
// not lower (cut to 30 characters), the last place when none is that high; 0 for no place.
int32_t LigneLieuDeTexte(const std::string& texte);

}  // namespace korvale
