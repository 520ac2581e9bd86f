// KorAffSaisieCahier: what the homework-book entry screen (EcnAffSaisieCahier) shows, computed
// without a window: the two work tables it builds from the base, the texts of its caption line
// and of its navigation hints, its enabling rules and its sizes by window class.
//
// - The work tables are vectors in the order the screen walks them: the documents attached to a
//   content itself by their place in the documents' display order (one row per document, with
//   the links that attach it), and the rows of the homework list by kind, each kind's title row
//   first, then its homework by due date (rows of equal keys in the order they were added).
// - Texts from the base are Windows-1252 and so are the texts answered here; the screen converts
//   them at its controls.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// ---------------------------------------------------------------- documents of a content
struct TDocumentContenu {
  uint32_t Document = 0;               // ".DOJ"
  uint32_t Rang = 0;                   // its place in the documents' display order (key 1)
  std::vector<uint32_t> Relations;     // the ".RDT" links attaching it to the content, ascending
};
using TTableDocumentsContenu = std::vector<TDocumentContenu>;

// Adds link `relation` of document `document` (rank `rang`): to the document's row when it has
// one, else as a new row placed by its rank.
void AjouterRelationDocumentContenu(TTableDocumentsContenu& table, uint32_t document, uint32_t rang, uint32_t relation);
// The documents attached to content `contenu` itself (links without homework); empty for 0.
TTableDocumentsContenu RemplirTableDocumentsContenu(uint32_t contenu);
// The names of the table's documents of nature `nature` (1 file, 0 web site), in its order,
// joined by " , ".
std::string DonnerTexteDocumentsContenu(const TTableDocumentsContenu& table, uint8_t nature);

// ---------------------------------------------------------------- rows of the homework list
struct TLigneTAF {
  uint8_t Titre = 0;            // 1: the title row of its kind
  uint8_t Genre = 0;
  uint32_t TravailAFaire = 0;   // ".TAF", 0 for a title row
  int32_t NombreLignes = 1;     // text lines of the row, at least 1
  uint32_t Date = 0;            // due day number, 0 for a title row
  std::vector<uint32_t> Fichiers, Sites;   // documents of the homework, ascending, once each
};
using TTableLignesTAF = std::vector<TLigneTAF>;

// Places the row by kind, then title first, then due day; after the rows of equal keys.
void InsererLigneTAF(TTableLignesTAF& table, TLigneTAF ligne);
// A row's height in text lines: its description's, its files' or its sites' count, at least 1.
int32_t NombreLignesTAF(int32_t lignesDescription, size_t fichiers, size_t sites);
// The due day of a date: its whole part, rounded.
uint32_t JourEcheanceTAF(TDateTime date);
// The two title rows, then the homework of content `contenu` (none for 0); `compterLignes` gives
// the lines a description takes in the list's column.
TTableLignesTAF RemplirTableLignesTAF(uint32_t contenu, const std::function<int32_t(const std::string&)>& compterLignes);

// ---------------------------------------------------------------- texts
// "Prochain cours d'" (next) or "Dernier cours d'" (previous) before a label whose first
// character, upper-cased, is an unaccented vowel or Y; "... de" otherwise.
std::string DebutBulleCoursVoisin(const std::string& libelle, bool suivant);
// The hint of the navigation button: without date the key's text that there is none; else the
// start (by subject: `DebutBulleCoursVoisin`; by class: the key's text), a blank, the label, "le",
// a blank and the short date. `libelle` ends with " : ".
std::string BulleCoursVoisin(bool suivant, bool parMatiere, const std::string& libelle, TDateTime date);
// The course's label for the hints: by subject its subject's long label, else its group's name
// (a group course) or its class's; then " : ".
std::string LibelleCoursVoisin(uint32_t cours, bool parMatiere);
// "  <long date> - <group or class> - <subject>" and, by subject, " - " and the teachers.
std::string TexteTitreCahier(uint32_t cours, TDateTime date, bool parMatiere);
// The long date: "jeudi 17 décembre 2026".
std::string DateLongueCahier(TDateTime date);

// ---------------------------------------------------------------- rules
struct TFaitsSaisieCahier {
  bool Droit = false;                 // the right to enter the homework book
  uint8_t ModeProfesseur = 0;         // 1: a teacher enters his own homework book
  bool ProfesseurConnecte = false;    // a teacher is connected
  bool Cours = false;                 // a course is selected
  bool AnnuleOuRemplace = false;      // cancelled or replaced in the shown week
};
// The user may change what the course shows.
bool EstSaisieCahierModifiable(const TFaitsSaisieCahier& f);
// Publication may still be forced: the user may enter (cancellation aside) and the course is not
// over at `maintenant`.
bool EstPublicationModifiable(const TFaitsSaisieCahier& f, TDateTime finCours, TDateTime maintenant);

// ---------------------------------------------------------------- layout by window class
struct TDispositionSaisieCahier {
  int32_t TaillePolice = 8;
  int32_t HauteurListeTAF = 140;
  int32_t LargeurDetailCDT = 400;
  int32_t LargeurColDate = 40;
  int32_t LargeurColDocument = 100;   // each of the file and web-site columns
};
// `classe` 1 to 6 (others bounded), the main window's client width, the height left to the screen.
TDispositionSaisieCahier CalculerDispositionSaisieCahier(int32_t classe, int32_t largeurClient, int32_t hauteurDisponible,
                                                         bool grandePolice);
// The description column: the list's panel width less the date column, the shown document
// columns, 12 pixels and, when the rows overflow, the scroll bar.
int32_t LargeurColonneDescriptionTAF(int32_t largeurPanneau, const TDispositionSaisieCahier& d, bool fichiersVisibles,
                                     bool sitesVisibles, int32_t largeurBarre);

// The first week of a week set (0 when empty) and the course's date in it.
TDateTime DonnerDateCoursSemaine(uint32_t cours, const TypeDomaineHebdomadaire& domaine);

// The class's workload on a day: every homework due on `date`'s day in a content of a course of
// `cours`'s class or group (any subject), as "SUBJECT : text", by subject then text. Empty for
// no course or a date not above 0.
std::vector<std::string> DonnerTravauxClassePourDate(uint32_t cours, TDateTime date);
// The particulars of course `cours` on `date`: its caption line with the teachers, its hours
// ("De 09:00 \xE0 10:00"), its room when it has one, each on its own line. Empty without a course.
std::string TexteInfosCours(uint32_t cours, TDateTime date);
// The label under which a chosen file is stored: its name without folder nor extension.
std::string LibelleFichierJoint(const std::string& chemin);

}  // namespace korvale
