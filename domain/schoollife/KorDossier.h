#pragma once
// The dossiers (class table ".DOS", "DOSSIER", class TNetDossier, no table code, counter word
// 122, no request family): for one student, the facts of one school-life matter: its subject
// (KorObjetDossier) and category (the subject's kind), its date, the staff member in charge, the
// place (KorLieuDossier), a victim and a witness (KorActeurDossier), a comment, and the elements
// filed in it (the dossier elements, reached through `CrochetsDossier()`).
//
// Invariants:
//   1. Clients change dossiers only through the dossier orders (domain/orders/OrdresKor_Dossier.h,
//      module 175); a verifier that loses the student or subject deletes the dossier through its
//      order (its elements, and the automatic punishments it alone holds, with it).
//   2. `Extrait` (the dossier belongs to the dossier screens' current extraction) lives in memory
//      only: 1 for a new or loaded dossier, never written to file nor announced, kept as it stands
//      when a change notice is read.
//   3. Agent, place, victim and witness may be none (0 on file, no conversion error); student and
//      subject are required and their loss is reported by the verifiers, which delete the dossier.
//   4. Several dossiers of one student may share a date (keys 3 and 4 are not unique).
// Keys: 1 ident, 2 file position, 3 student then date, 4 `Extrait` (descending: extracted
// dossiers first), student, date. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

class TResultat;

#pragma pack(push, 1)
struct TArticleDossier {
  int32_t Position;
  uint32_t Ident;
  int32_t GenreCategorieDossier;  // the subject's kind (0..3)
  uint32_t NumeroEleve;           // ".ELE"
  uint32_t NumeroObjetDossier;    // ".ODO"
  uint32_t NumeroAgent;           // ".AGE", 0: none
  uint32_t NumeroLieuDossier;     // ".LDO", 0: none
  uint32_t NumeroVictime;         // ".ADO", 0: none
  uint32_t NumeroTemoin;          // ".ADO", 0: none
  double DateDossier;
  TTexteCourt<255> Commentaire;
  uint8_t Deploye;
  uint8_t PublicationWeb;
  uint8_t Extrait;  // memory only
  uint8_t Libre303[9];
};
#pragma pack(pop)
static_assert(sizeof(TArticleDossier) == 312 && offsetof(TArticleDossier, DateDossier) == 36 &&
              offsetof(TArticleDossier, Deploye) == 300 && offsetof(TArticleDossier, Extrait) == 302);

// What the dossiers need of units built later (absent: nothing, none or false).
struct TCrochetsDossier {
  // A sanction or an internship follow-up names the subject / the place.
  TCrochetUnique<bool(uint32_t objet)> ObjetDossierDeSanction{"TCrochetsDossier::ObjetDossierDeSanction"};
  TCrochetUnique<bool(uint32_t objet)> ObjetDossierDeSuiviStage{"TCrochetsDossier::ObjetDossierDeSuiviStage"};
  TCrochetUnique<bool(uint32_t lieu)> LieuDossierDeSuiviStage{"TCrochetsDossier::LieuDossierDeSuiviStage"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsDossier, CrochetsDossier)

void InitialiserDossier();
#define ALIAS_DOSSIER(X, t)                                       \
  X(t, Table, TableDossier, InitialiserDossier)                   \
  X(t, RechercherParIdent, RechercherDossier)                     \
  X(t, DonnerReference, DonnerReferenceDossier)  /* 0 for none */ \
  X(t, DonnerIdent, DonnerNumeroDossier)         /* 0 for none */ \
  X(t, Courant, DossierCourant, TArticleDossier)                  \
  X(t, NumerosPar, DonnerDossiersEleve, CLE_ELEVE_DATE_DOSSIER, NumeroEleve, uint32_t) \
  X(t, Parcourir, ParcourirDossiers)                               \
  X(t, ParcourirDe, ParcourirDossiersEleve, DonnerDossiersEleve, uint32_t)  /* by date; each current in turn, stopping at the first true */ \
  X(t, Existe, EstDossier)                                         \
  X(t, ChampDe, DonnerObjetDossierDeDossier, NumeroObjetDossier, uint32_t)  /* 0 for none */
KORVALE_DECLARER_ALIAS(ALIAS_DOSSIER)

void InitialiserArticleDossier(TArticleDossier& article);  // cleared; Deploye and Extrait 1
bool DonnerPublicationWebDossier(uint32_t dossier);      // false for none
// The dossier filing record `element` of kind `genre` is published; false when none.
bool EstDossierDeElementPublie(uint32_t element, uint8_t genre);
// Sets `Extrait` of the current dossier in the table only: no file image, no notice.
void MarquerExtraitDossier(bool extrait);
// "Ident = n;Elève = <name first name>;" of the current dossier.
std::string DonnerDescriptionDossierCourant();

// ---- Walks: each dossier current in turn, the next found first (a step may delete the
// current one), stopping at the first true; the position is restored ----
bool ParcourirDossiersObjetDossier(uint32_t objet, const std::function<bool()>& traitement);
bool ParcourirDossiersLieuDossier(uint32_t lieu, const std::function<bool()>& traitement);
// A dossier names the actor as victim or witness.
bool ParcourirDossiersActeur(uint32_t acteur, const std::function<bool()>& traitement);
// The student's dossiers deleted by their array order (with their elements); true on success.
bool SupprimerDossiersEleve(uint32_t eleve, uint8_t genre);

// The dossiers filing the current sanction under subject `ancien` move to `nouveau`, by the
// dossiers' array order; true unless that order failed.
bool RemplacerObjetDossierDesDossiersSanction(uint32_t ancien, uint32_t nouveau);

// The dossier of an automatic punishment (category 0, its student, subject and date) with its
// element, by their orders run here with `genre`; the error result, none on success.
TResultat* CreerDossierPourPunition(uint32_t punition, uint8_t genre);

// The same dossier in two bases (by base index): "Différence repérée sur l'article d'Ident = n"
// with one error per differing field, references compared by the ident they name in their own
// base; none when they agree. The category and `Extrait` are not compared.
TResultat* ComparerDossierAvecAutreBase(const TArticleDossier& premier, int32_t basePremier,
                                        const TArticleDossier& second, int32_t baseSecond);

// After an older base was loaded: files before 9.0.0.0 get `Extrait` 1 everywhere; before
// 9.0.0.11 (or when the base is converted on demand) a punishment filed by several elements
// keeps at most one of the dossiers that hold it alone (none when a larger dossier files it).
void ConvertirDossiers(const TypeVersion& version);

}  // namespace korvale
