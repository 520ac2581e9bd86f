/*
 * Keeps one record for each student and place of a class exclusion, and keeps its student event in
 * step with it. Creation stores the record, then makes the event while that record is current;
 * deletion goes through a cascade that removes the event first, and deleting a student runs the
 * same deletion on each of his records. The event routines take no argument and work on the
 * current exclusion, so the code saves the record number before calling them and reads the record
 * again afterwards.
 */
#include "domain/schoollife/KorExclusionCours.h"

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_EXCLUSION_COURS(X) X(Ident, champ::Valeur) X(Place, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer())
KORVALE_CHAMPS_TABLE(ChampExclusionCours, TArticleExclusionCours, CHAMPS_EXCLUSION_COURS)
#undef CHAMPS_EXCLUSION_COURS

namespace {
namespace CEC = ChampExclusionCours;
using TAEC = TArticleExclusionCours;
// The student leads this key, so the exclusions of one student are contiguous and can be listed by
// `Eleve` alone.
constexpr int32_t CLE_ELEVE_PLACE = 2;
// Low halves of the request codes: with the family 0x6F they give 0x806F0201 and 0x806F0202.
constexpr uint16_t OP_PLACE = 0x0201, OP_JOURS_NON_OUVRES = 0x0202;

// The three 32-bit fields Ident, Place and Eleve; `Position` exists in memory only, hence 12 bytes
// against 16.
inline constexpr TDispositionFichier DISPOSITIONS_EXCLUSION_COURS[] = {{.Taille = 12}};
inline constexpr TCleTable CLES_EXCLUSION_COURS[] = {
    {true, {KORVALE_SEGMENT(TAEC, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TAEC, Place, ComparerCardinaux)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_EXCLUSION_COURS[] = {{OP_PLACE, CEC::Place}};
// 0x0100: the place, then the student's ident (a student the base does not hold: refused).
inline constexpr TChampRequete LU_CREATION_EXCLUSION_COURS[] = {lu::Entier, lu::Reference(".ELE")};
// The request carries the place first and the student second, while `CreerExclusionCours` takes
// the student first, so the indexes are crossed on purpose.
inline constexpr TRequeteTable REQUETES_EXCLUSION_COURS[] = {
    {OP_CREER, LU_CREATION_EXCLUSION_COURS,
     [](TContexteRequete& r) { return r.Reference(1) != 0 && CreerExclusionCours(r.Reference(1), r.U32(0)); }},
    {OP_JOURS_NON_OUVRES, {}, RoutineFaite<SupprimerExclusionsCoursJoursNonOuvres>},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_EXCLUSION_COURS = {.Extension = ".EXC",
                                                                  .Code = 106,
                                                                  .Compteur = 107,
                                                                  .Famille = 0x6F,
                                                                  .RequetesChamps = CHAMPS_MODIFIES_EXCLUSION_COURS,
                                                                  .TailleMemoire = sizeof(TAEC),
                                                                  .Champs = CEC::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_EXCLUSION_COURS,
                                                                  .Cles = CLES_EXCLUSION_COURS,
                                                                  .CreerParDefaut = [] {},
                                                                  .Requetes = REQUETES_EXCLUSION_COURS,
                                                                  .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_EXCLUSION_COURS));

void InitialiserExclusionCours() {
  // The event table is set up first, since creating or deleting an exclusion writes to it.
  InitialiserEvenementEleve();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_EXCLUSION_COURS);
  // Its event goes with it.
  t.DefinirCascadeSuppression([] {
    // Removing the event may move this table's current record. The number is saved and the record
    // read again so that the deletion continues on the exclusion it started with.
    const uint32_t numero = TableExclusionCours().NumeroCourant();
    SupprimerEvenementExclusionCours();
    LireArticleXi(TableExclusionCours().Xi(), numero);
  });
  // A deleted student's exclusions go with him (not when he moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorExclusionCours", [](uint32_t eleve, bool historique) {
    if (historique) return;
    // The numbers are listed before the first deletion, and each deletion passes through the
    // cascade above, so the events of the student's exclusions go too.
    const TTableDomaine& exclusions = TableExclusionCours();
    exclusions.ParcourirNumeros(NumerosParChamp(exclusions, CLE_ELEVE_PLACE, &TAEC::Eleve, eleve),
                                SupprimerExclusionCours);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_EXCLUSION_COURS, TableExclusionCours, DESCRIPTION_EXCLUSION_COURS, CEC)

bool CreerExclusionCours(uint32_t eleve, uint32_t place) {
  // Student 0 is refused whatever the lookup answers for it.
  if (!ExisteDansTableDomaine(".ELE", eleve) || eleve == 0) return false;
  TTableDomaine& t = TableExclusionCours();
  // Making the event may read other students' data through the current record; the caller's
  // current student is restored on return.
  TTableDomaine::TPosition positionEleve(TableEleve());
  TAEC a{};
  a.Eleve = eleve;
  a.Place = place;
  // The creation and its event run nested, so only this routine answers the request.
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  TModificationBase modification;
  const bool succes = t.Creer(OctetsArticle(a));
  if (succes) {
    // The new exclusion is made current again after its event, so the answer and the caller both
    // see it. `succes` is settled before the event is made and reports the exclusion alone.
    const uint32_t numero = t.NumeroCourant();
    CreerEvenementExclusionCours();
    LireArticleXi(t.Xi(), numero);
  }
  t.RepondreCreation(succes);
  return succes;
}

void SupprimerExclusionsCoursJoursNonOuvres() {
  const TParametresBase& p = ParametresBase();
  TTableDomaine& t = TableExclusionCours();
  t.Parcourir([&] {
    const TDateTime date = DonnerDateDePlace(int32_t(ExclusionCoursCourante().Place));
    // ISO weekdays run from 1 (Monday) to 7 (Sunday) and the array from 0, so Wednesday, 3, reads
    // entry 2. A worked weekday still loses its exclusions when the date is a holiday.
    if (p.JoursOuvres[JourDeSemaineIso(date) - 1] == 0 || EstJourFerie(date)) SupprimerExclusionCours();
    return false;
  });
}

// Needs the student table placed on the wanted student; the numbers are fixed before `traitement`
// first runs.
bool ParcourirExclusionsCoursEleveCourant(const std::function<bool()>& traitement) {
  const TTableDomaine& t = TableExclusionCours();
  return t.ParcourirNumeros(NumerosParChamp(t, CLE_ELEVE_PLACE, &TAEC::Eleve, TableEleve().NumeroCourant()),
                            traitement);
}

namespace {
// The current exclusion's date lies within [debut, fin].
bool EstExclusionCoursEntreDates(TDateTime debut, TDateTime fin) {
  // The date of a place includes its start time, and both bounds are inclusive. With `fin` at
  // 00:00 of a day, a place at 09:00 that day lies outside; a `fin` later than 09:00 takes it in.
  const TDateTime date = DonnerDateDePlace(int32_t(ExclusionCoursCourante().Place));
  return date >= debut && date <= fin;
}
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_EXCLUSION_COURS_COMPTES, TableExclusionCours)

uint32_t DonnerCoursExclusionCours() {
  const TAEC& e = ExclusionCoursCourante();
  int32_t decalage = 0;
  // A cleared record has student 0 and gives no course. The offset within the course is required
  // by the call but not used.
  return e.Eleve == 0 ? 0 : DonnerCoursEleveALaPlace(e.Eleve, int32_t(e.Place), decalage);
}

}  // namespace korvale
