// KorLignesDossierEleve: the rows of the students' school-life dossiers as the dossier screen
// lists them, the per-kind recap counts of those students with their class averages, the recap
// texts, and the dossier extraction criteria kept between openings.
// The rows live in one in-memory Xi table rebuilt at every refill; its key 1 orders them by
// student (name order), dossier (date order) and element (0 for the dossier row, then the
// elements in their table's order). A row is a copy taken when it was built. A record that cannot
// be read gives empty texts; its row is still added. Domain cursors are kept. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

// What each kind of dossier element shows: its letter, its colour, the recap panel's keys (the
// singular when the count is at most 1) with their French texts, and the panel's name suffix.
// Kind 6 (other) shows no recap.
struct TGenreElementAffiche {
  const char* Lettre;
  TColor Couleur;
  const char* CleSingulier;
  const char* Singulier;
  const char* ClePluriel;
  const char* Pluriel;
  const char* Panneau;
};
inline constexpr uint8_t NOMBRE_GENRES_ELEMENT = 7;
extern const std::array<TGenreElementAffiche, NOMBRE_GENRES_ELEMENT> GenresElementAffiches;
// The colours of the dossier categories 0 behaviour, 1 health, 2 social, 3 miscellaneous.
extern const std::array<TColor, 4> CouleursCategorieDossier;
TColor DonnerCouleurGenreElement(uint8_t genre);    // kind 6's colour beyond the table
TColor DonnerCouleurCategorieDossier(uint8_t categorie);  // black beyond the table

#pragma pack(push, 1)
struct TLigneDossierEleve {
  uint32_t NumeroDossier;
  uint32_t NumeroElementDossier;  // 0 on a dossier row
  uint32_t PositionEleve;         // the student's position in the students' name order
  uint32_t RangEleve;             // key 1, first segment: the same position
  uint32_t RangDossier;           // the dossier's position in the dossiers' extraction order
  uint32_t RangElement;           // the element's position in the elements' dossier order; 0
  uint32_t ActionSuivi;           // a communication's contact action when it files a letter
  uint8_t Categorie;
  TColor CouleurCategorie;
  TColor CouleurGenre;
  TTexteCourt<80> Titre;
  TTexteCourt<80> Contexte;
  TTexteCourt<1> LettreGenre;
  TTexteCourt<80> NomElement;
  TTexteCourt<80> TexteDate;
  TTexteCourt<80> RespAdministratif;
  TTexteCourt<80> RespEleve;
  TTexteCourt<255> CommentaireElement;
  TDateTime DateCommunication;
  uint8_t EstLigneDossier;
  uint8_t EstDerniereLigneDossier;
  uint8_t EstRecue;
  uint8_t Deploye;
  uint8_t AvecElements;
  uint8_t Publie;
  uint8_t GenreElement;
};
#pragma pack(pop)

// The table of `extension` is registered and open in the current base. A table no unit serves
// counts nothing here; asking it by its accessor would start its unit.
bool EstTableServie(std::string_view extension);

// ---- The row table ----
extern PXi TableLignesDossierEleve;
TLigneDossierEleve& LigneDossierEleveCourante();  // the table's buffer; the table must exist
void CreerTableLignesDossierEleve();                // empty; an existing one is replaced
void DetruireTableLignesDossierEleve();             // null afterwards; nothing when none
// Rebuilds the table for `eleves` (in that order) and the dossiers dated from the day of `debut`
// to the day of `fin`: a dossier is listed when its extraction mark is set and both bounds are
// given; an expanded dossier brings its element rows. With more than one student each title
// starts with the student's name.
void RemplirTableLignesDossierEleve(const std::vector<uint32_t>& eleves, TDateTime fin, TDateTime debut);
// The rows in key 1 order, each current in turn; stops at the first true.
bool ParcourirLignesDossierEleve(const std::function<bool()>& traitement);
// Sends the opposite of the current row's dossier's expanded mark; true when the order succeeded.
bool InverserDeploiementLigneDossier();

// ---- Recap counts ----
// Per kind (0 absences ... 5 communications, 6 other: always 0) over the school year of the
// base parameters, for the listed students; the class averages of kinds 0 to 5 when the students
// all have the same class over the year (else 0). Recomputed by each call.
extern std::array<int32_t, NOMBRE_GENRES_ELEMENT> NombresElementsDossier;
extern std::array<int32_t, 6> MoyennesElementsClasse;
void CalculerRecapitulatifElevesSelectionnes(const std::vector<uint32_t>& eleves);
// The class every listed student belongs to, alone, over [debut, fin] (by default the school
// year); 0 when they differ or none is listed.
uint32_t ClasseCommuneDesEleves(const std::vector<uint32_t>& eleves, TDateTime debut, TDateTime fin);
uint32_t ClasseCommuneDesEleves(const std::vector<uint32_t>& eleves);
// Computes `classe`'s averages (every student of the class over the school year, truncated) and
// answers the kind's line: its text, the class name, " : " and the average (Windows-1252); empty
// for kind 6 or no class.
std::string TexteMoyenneElementsClasse(uint8_t genre, uint32_t classe);
// Adds the current student's counts (`eleve`, the student table on him) over [debut, fin] to
// `NombresElementsDossier`.
void AjouterCompteursEleve(uint32_t eleve, TDateTime debut, TDateTime fin);
// The letters sent for the student and his communications that file no letter.
uint32_t CompterCommunicationsRecapEleve(uint32_t eleve);
// "n text" for kind `genre` (n its count), empty for a kind without text.
void DonnerTexteRecapitulatif(uint8_t genre, std::string& texte);
// Adds to `eleves` (ascending, no duplicates) the students of the selected classes whose
// membership overlaps [debut, fin]; by default over the school year.
void ParcourirElevesClassesSelectionnees(std::vector<uint32_t>& eleves);
void ParcourirElevesClassesSelectionnees(std::vector<uint32_t>& eleves, TDateTime debut, TDateTime fin);

// ---- The dossier extraction criteria ----
struct TCriteresExtractionDossier {
  TDateTime Debut = 0;  // 0: no criteria applied
  TDateTime Fin = 0;
  uint8_t Categorie = 0;
  std::vector<uint32_t> Objets;  // the ticked subjects
};
extern TCriteresExtractionDossier CriteresExtractionDossier;
void InitialiserCriteresExtractionDossier();
void LibererCriteresExtractionDossier();

}  // namespace korvale
