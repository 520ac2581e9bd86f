/*
 * Keeps the dated events recorded for students: their table, keys and creation request, and their
 * removal with the student. Requests and course exclusions both create through
 * CreerEvenementEleve, which checks the references, stores the event, has its empty follow-up made
 * by a hook and answers the request. An exclusion's event holds no link back to the exclusion; it
 * is found again by rebuilding the same student, type and date from the current exclusion. Event
 * types are reached through hooks and table lookups, and without the hooks the exclusion and
 * category functions answer false or 0.
 */
#include "domain/schoollife/KorEvenementEleve.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/schoollife/KorExclusionCours.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// The names listed here become the CEE:: constants that PLACES_EVENEMENT_ELEVE sets in file order,
// so a new field needs an entry in both.
#define CHAMPS_EVENEMENT_ELEVE(X)                                                                        \
  X(Ident, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer()) X(EvenementSuivi, champ::Reference(".EVT").Effacer()) \
  X(Agent, champ::Reference(".AGE").Effacer()) X(Date, champ::Valeur) X(PublicationWeb, champ::Valeur)            \
  X(OctetReserve, champ::Valeur) X(Commentaire, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampEvenementEleve, TArticleEvenementEleve, CHAMPS_EVENEMENT_ELEVE)
#undef CHAMPS_EVENEMENT_ELEVE

namespace {
namespace CEE = ChampEvenementEleve;
using TAEE = TArticleEvenementEleve;
constexpr int32_t CLE_ELEVE_TYPE_DATE = 2;

// The student's events in key 2 order (the model's date the first of a descending key).
std::vector<uint32_t> EvenementsDeEleve(uint32_t eleve) {
  // The type is left at 0, the lowest value, so with the infinite date the model sorts ahead of
  // all the student's events.
  TAEE modele{};
  modele.Date = HUGE_VAL;
  return NumerosParChamp(TableEvenementEleve(), CLE_ELEVE_TYPE_DATE, &TAEE::Eleve, eleve, modele);
}

// A new event: published, today at 00:00.
void InitialiserOctetsEvenementEleve(uint8_t* article) {
  TAEE& e = *reinterpret_cast<TAEE*>(article);
  // The whole part of the date is the day and the fraction the time, so 45000.75 (18:00) becomes
  // 45000.0.
  e.Date = std::floor(MaintenantCalendrier());
  e.PublicationWeb = 1;
}

// The event type an ident names: its record when its table is served, else the ident it keeps.
uint32_t EvenementSuiviDeIdent(uint32_t ident) { return DonnerReferenceTableServie(".EVT", ident); }
bool EstEvenementSuiviConnu(uint32_t type) { return type != 0 && ExisteDansTableServie(".EVT", type); }

// Indexes follow LU_CREATION_EVENEMENT_ELEVE with padding counted: 0 type, 1 agent, 2 student, 3
// padding, 4 date, 5 published, 6 comment. In bytes this is 4+4+4+4+8+1+51+4 = 80. An agent is
// compulsory here, whereas CreerEvenementEleve accepts 0.
bool CreerEvenementEleveRecu(TContexteRequete& r) {
  if (r.Reference(1) == 0 || r.Reference(2) == 0) return false;
  // The type arrives as a plain integer and is resolved here, not by the field reader as the agent
  // and student are.
  const uint32_t type = EvenementSuiviDeIdent(r.U32(0));
  return EstEvenementSuiviConnu(type) &&
         CreerEvenementEleve(r.Reference(2), type, r.U8(5) != 0, r.Texte(6), r.Reference(1), r.Reel(4));
}

// The three closing bytes of padding bring the record to the 80 bytes given in Taille.
inline constexpr TPlaceFichier PLACES_EVENEMENT_ELEVE[] = {
    {CEE::Ident}, {CEE::Eleve},          {CEE::EvenementSuivi}, {CEE::Agent},       {CEE::Date},
    {CEE::PublicationWeb}, {CEE::OctetReserve}, {CEE::Commentaire}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_EVENEMENT_ELEVE[] = {{.Taille = 80, .Places = PLACES_EVENEMENT_ELEVE}};
// These are keys 2 and 3. Dates descend, so within one student and type the latest event comes
// first, and key 3 lists the newest events of all students first.
inline constexpr TCleTable CLES_EVENEMENT_ELEVE[] = {
    {true,
     {KORVALE_SEGMENT(TAEE, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TAEE, EvenementSuivi, ComparerCardinaux),
      KORVALE_SEGMENT(TAEE, Date, ComparerReelsDecroissant)}},
    {false, {KORVALE_SEGMENT(TAEE, Date, ComparerReelsDecroissant), KORVALE_SEGMENT(TAEE, Eleve, ComparerCardinaux)}}};
// 0x0100 (80 bytes): event type ident, agent ident, student ident, 4 unused bytes, date,
// published, comment (ShortString 50), 4 unused bytes; each of the three must be known.
inline constexpr TChampRequete LU_CREATION_EVENEMENT_ELEVE[] = {
    lu::Entier, lu::Reference(".AGE"), lu::Reference(".ELE"), lu::Bourrage(4), lu::Reel, lu::Octet, lu::Texte(50),
    lu::Bourrage(4)};
// Deleting a list of events by request is refused; events are removed only by the code's own
// calls.
inline constexpr TRequeteTable REQUETES_EVENEMENT_ELEVE[] = {
    {OP_CREER, LU_CREATION_EVENEMENT_ELEVE, CreerEvenementEleveRecu},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_EVENEMENT_ELEVE = {.Extension = ".EVE",
                                                                  .Code = 101,
                                                                  .Compteur = 102,
                                                                  .Famille = 0x65,
                                                                  .TailleMemoire = sizeof(TAEE),
                                                                  .Champs = CEE::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_EVENEMENT_ELEVE,
                                                                  .Cles = CLES_EVENEMENT_ELEVE,
                                                                  .Initialiser = InitialiserOctetsEvenementEleve,
                                                                  .CreerParDefaut = [] {},
                                                                  .Requetes = REQUETES_EVENEMENT_ELEVE};
static_assert(EstDescriptionValide(DESCRIPTION_EVENEMENT_ELEVE));

void InitialiserEvenementEleve() {
  // Its follow-ups go with it, by their kind's deletion rule (".SUI").
  EnregistrerTableDomaine(DESCRIPTION_EVENEMENT_ELEVE);
  // A student's events go with the student (not when the student moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorEvenementEleve", [](uint32_t eleve, bool historique) {
    if (historique) return;
    // SupprimerEvenementsEleveCourant works on the current student, so the deleted one is made
    // current for the call and the caller's place is kept. If the student cannot be read, no event
    // is touched.
    TTableDomaine::TPosition position(TableEleve());
    if (LireArticleXi(TableEleve().Xi(), eleve)) SupprimerEvenementsEleveCourant();
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_EVENEMENT_ELEVE, TableEvenementEleve, DESCRIPTION_EVENEMENT_ELEVE, CEE)
void InitialiserArticleEvenementEleve(TAEE& article) {
  TableEvenementEleve().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

bool CreerEvenementEleve(uint32_t eleve, uint32_t evenementSuivi, bool publie, std::string_view commentaire,
                         uint32_t agent, TDateTime date) {
  TTableDomaine& t = TableEvenementEleve();
  // The creation and its follow-up run nested, so only this routine answers the request.
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  TModificationBase modification;
  // Student and type must exist; the agent is stored unchecked. A refusal is answered here, so a
  // caller must not answer again.
  if (eleve == 0 || !ExisteDansTableDomaine(".ELE", eleve) || !EstEvenementSuiviConnu(evenementSuivi)) {
    t.RepondreCreation(false);
    return false;
  }
  TAEE e{};
  // Defaults come first and the arguments then replace date and publication; set the other way
  // round, they would be overwritten with today and published.
  t.InitialiserArticle(reinterpret_cast<uint8_t*>(&e));
  e.Eleve = eleve;
  e.EvenementSuivi = evenementSuivi;
  e.Agent = agent;
  e.Date = date;
  e.PublicationWeb = publie ? 1 : 0;
  // Cut to 50 characters, the length the creation request also allows.
  e.Commentaire.Ecrire(commentaire.substr(0, 50));
  const bool succes = t.Creer(OctetsArticle(e));
  if (succes) {
    // The number is kept because the hook may move the table's current record; reading it again
    // makes the new event current for the answer and for the caller.
    const uint32_t numero = t.NumeroCourant();
    CrochetsEvenementEleve().CreerSuiviVide.Executer(numero);
    LireArticleXi(t.Xi(), numero);
  }
  t.RepondreCreation(succes);
  return succes;
}

// The numbers are gathered before the first deletion, so the walk does not depend on a key that is
// changing under it.
void SupprimerEvenementsEleveCourant() {
  TableEvenementEleve().ParcourirNumeros(EvenementsDeEleve(TableEleve().NumeroCourant()), SupprimerEvenementEleve);
}

namespace {
// The exclusion's event: its student, the exclusion event type, the date and time of its place.
TAEE EvenementDeExclusion(uint32_t type) {
  // Relies on the exclusion being current. Creation and removal both build their event here, which
  // is what makes their keys agree.
  const TArticleExclusionCours& x = ExclusionCoursCourante();
  TAEE e{};
  e.Eleve = x.Eleve;
  e.EvenementSuivi = type;
  e.Date = DonnerDateHeureDePlace(int32_t(x.Place), false);
  return e;
}
// An absent hook gives 0, which both callers treat as "no event to handle".
uint32_t EvenementSuiviExclusion() {
  const auto& type = CrochetsEvenementEleve().EvenementSuiviExclusionCours;
  return type ? type() : 0;
}
}  // namespace

bool CreerEvenementExclusionCours() {
  const uint32_t type = EvenementSuiviExclusion();
  if (type == 0) return false;
  const TAEE e = EvenementDeExclusion(type);
  const THeureDecodee h = DecoderHeure(e.Date);
  char heure[8];
  // Zero padding gives "08:05" for 8 h 5; the remainders keep each part to two digits so the text
  // fits the buffer.
  std::snprintf(heure, sizeof heure, "%02d:%02d", int(h.Heure % 100), int(h.Minute % 100));
  // The connected teacher in teacher mode, else the teacher of the course at the place.
  uint32_t professeur = 0;
  if (EstModeProfesseur()) {
    professeur = DonnerProfesseurConnecte();
  } else if (const uint32_t cours = DonnerCoursExclusionCours()) {
    // When a course has several teachers, the first in the list is named.
    const std::vector<uint32_t> professeurs = DonnerProfesseursDeCoursDeReference(cours);
    if (!professeurs.empty()) professeur = professeurs.front();
  }
  std::string commentaire;
  // With a teacher the default text reads "08:05 : Exclusion du cours de" and the name; without
  // one it is "Cours de 08:05".
  if (professeur != 0)
    commentaire = std::string(heure) + " : " + TraduireCleOuDefaut("KorEvenementExclusionDuCours", "Exclusion du cours de") +
                  " " + DonnerNomProfesseurDeReference(professeur, false, 2);
  else
    commentaire = TraduireCleOuDefaut("KorEvenementCoursDe", "Cours de") + " " + heure;
  // Published, with no agent, and dated by the exclusion's place rather than by today, since the
  // removal searches on that date.
  return CreerEvenementEleve(e.Eleve, type, true, commentaire, 0, e.Date);
}

// Must be called while the exclusion is still current and its place unchanged, because student,
// type and date together are the only way back to the event.
bool SupprimerEvenementExclusionCours() {
  const uint32_t type = EvenementSuiviExclusion();
  if (type == 0) return false;
  const TAEE modele = EvenementDeExclusion(type);
  TTableDomaine& t = TableEvenementEleve();
  TTableDomaine::TPosition position(t);
  // The search makes the event found current, and SupprimerEvenementEleve then deletes that one.
  // Finding none answers false.
  if (!t.Rechercher(CLE_ELEVE_TYPE_DATE, OctetsArticle(modele))) return false;
  SupprimerEvenementEleve();
  return true;
}

uint32_t CompterEvenementsEleveCourantDeCategorie(uint32_t categorie) {
  const auto& categorieDe = CrochetsEvenementEleve().CategorieEvenementSuivi;
  if (!categorieDe) return 0;
  uint32_t n = 0;
  // The step returns false each time so that the walk covers all the student's events instead of
  // stopping at the first match.
  ParcourirEvenementsEleveCourant([&] {
    n += categorieDe(EvenementEleveCourant().EvenementSuivi) == categorie ? 1 : 0;
    return false;
  });
  return n;
}

}  // namespace korvale
