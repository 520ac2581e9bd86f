#pragma once
// The dossier elements (class table ".EDO", "ELEMENTDOSSIER", class TNetElementDossier, no table
// code, counter word 129, no request family): each files one school-life record in one dossier
// (KorDossier), with a web-publication flag of its own. The record's table follows the kind
// (TGenreElementDossier, its low seven bits): absences, lateness, exemptions, punishments,
// sanctions, communications; kind 6 files no record.
//
// Invariants:
//   1. An element names its dossier and, but for kind 6, a record of its kind's table; a record
//      of a table no unit serves yet keeps its ident on file both ways.
//   2. Deleting a filed record deletes the elements filing it (`SupprimerElementsDossierDeElement`);
//      a sanction's dossier opened for it alone (one element, the sanction's subject) goes too.
//      A punishment's are the punishment's own (`PreparerSuppressionPunition`).
//   3. Deleting a dossier takes its elements, and the punishments of an automatic subject, the
//      sanctions and communications that no other dossier holds (`PreparerSuppressionDossier`).
// Keys: 1 ident, 2 file position, 3 dossier, 4 kind then record. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleElementDossier {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroDossier;  // ".DOS"
  uint8_t GenreElement;    // TGenreElementDossier
  uint8_t Libre13[3];
  uint32_t NumeroElement;  // the record in its kind's table; 0 only for kind 6
  uint8_t PublicationWeb;
  uint8_t Libre21[3];  // copied to file as they stand
};
#pragma pack(pop)
static_assert(sizeof(TArticleElementDossier) == 24 && offsetof(TArticleElementDossier, NumeroElement) == 16);

enum TGenreElementDossier : uint8_t {
  GED_Absence = 0,
  GED_Retard = 1,
  GED_Dispense = 2,
  GED_Punition = 3,
  GED_Sanction = 4,
  GED_Communication = 5,
  GED_Aucun = 6,
};
// The table of a kind's records (its low seven bits); null for kind 6 and beyond.
const char* DonnerExtensionGenreElementDossier(uint8_t genre);

void InitialiserElementDossier();
#define ALIAS_ELEMENT_DOSSIER(X, t)                           \
  X(t, Table, TableElementDossier, InitialiserElementDossier) \
  X(t, RechercherParIdent, RechercherElementDossier)          \
  X(t, Courant, ElementDossierCourant, TArticleElementDossier) \
  X(t, NumerosPar, DonnerElementsDossier, CLE_DOSSIER_ELEMENT, NumeroDossier, uint32_t) \
  X(t, ParcourirDe, ParcourirElementsDossier, DonnerElementsDossier, uint32_t)  /* each current in turn, stopping at the first true */
KORVALE_DECLARER_ALIAS(ALIAS_ELEMENT_DOSSIER)

// The first element filing record `element` of kind `genre` becomes current; false when none.
bool RechercherElementDossierDeElement(uint32_t element, uint8_t genre);
uint32_t CompterElementsDossierCourant();
uint32_t CompterElementsDeElement(uint8_t genre, uint32_t element);
uint32_t CompterDossiersDeElement(uint8_t genre, uint32_t element);  // distinct dossiers
bool EstElementDansUnDossier(uint8_t genre, uint32_t element);
bool DossierCourantContientSanction();

// Files record `element` of kind `genre` in `dossier` through its order, run here with
// `genreOrdre`; answers the order's result (none: done), the new element in `cree` (0: none).
TResultat* CreerElementDossier(uint32_t dossier, uint8_t genre, uint32_t element, bool publie, uint8_t genreOrdre = 0,
                               uint32_t* cree = nullptr);

// ---- Walks (the next found first, a step may delete the current element; stop at the first
// true; the position restored) ----
bool ParcourirElementsDossierCourant(const std::function<bool()>& traitement);
bool ParcourirElementsDeElement(uint8_t genre, uint32_t element, const std::function<bool()>& traitement);
// Each distinct dossier of those elements current in turn, in record-number order; false when none.
bool ParcourirDossiersDeElement(uint8_t genre, uint32_t element, const std::function<bool()>& traitement);

// ---- Lists (record numbers) ----
std::vector<uint32_t> DonnerElementsDeElement(uint32_t element, uint8_t genre);
std::vector<uint32_t> DonnerDossiersDeElementAvecObjet(uint32_t element, uint8_t genre, uint32_t objet);
// The dossiers holding that record and exactly one element.
std::vector<uint32_t> DonnerDossiersUniquesDeElement(uint32_t element, uint8_t genre);
// The elements filing that record whose dossier holds more than one element.
std::vector<uint32_t> DonnerElementsDeElementDansDossiersMultiples(uint32_t element, uint8_t genre);

// What deleting a punishment or sanction takes: every element filing it, and the dossiers that
// hold it alone under its own subject.
struct TSuppressionElement {
  std::vector<uint32_t> Elements, Dossiers;
};
TSuppressionElement PreparerSuppressionPunition(uint32_t punition);
TSuppressionElement PreparerSuppressionSanction(uint32_t sanction, uint32_t objetSanction);
// What deleting dossier `dossier` takes: its elements, and by name ("punition", "sanction",
// "communication") the records of kinds 3 to 5 that no other dossier holds (a punishment only
// when its subject is automatic).
struct TSuppressionDossier {
  std::vector<uint32_t> Elements;
  std::map<std::string, std::vector<uint32_t>> Listes;
};
TSuppressionDossier PreparerSuppressionDossier(uint32_t dossier);
// The punishments that deleting the current dossier takes with it.
uint32_t CompterPunitionsLieesDossierCourant();
// The elements filing a deleted record of kind `genre`, and for a sanction the dossiers opened
// for it alone, deleted (a punishment's: nothing here).
void SupprimerElementsDossierDeElement(uint8_t genre, uint32_t element, uint32_t objetSanction = 0);

// The same element in two bases (by base index); none when they agree.
TResultat* ComparerElementDossierAvecAutreBase(const TArticleElementDossier& premier, int32_t basePremier,
                                               const TArticleElementDossier& second, int32_t baseSecond);

}  // namespace korvale
