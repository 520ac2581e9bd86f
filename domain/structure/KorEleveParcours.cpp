/*
 * Visits, counts, marks and questions students through one shared position, the current record of
 * TableEleve(). The field walks wrap the caller's step in a filter given to ParcourirEleves, while
 * the current-roll and service walks first collect record numbers and then read the students one
 * after another. Work on a listed student goes through SurReference, which makes it current for
 * the length of the step. Answers that belong to other tables come from the hooks of
 * ServicesEleve(), tested before they are called. EnregistrerParcoursEleve has to run before
 * request 0x021D can be answered.
 */
#include "domain/structure/KorEleveParcours.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/DateHeure.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

namespace {
namespace C = ChampEleve;
// Keys 5 and 7 open with the current-roll mark and the history flag, and the flagged records sort
// ahead of those at 0. CompterMarques and ParcourirElevesCourants both depend on that order.
constexpr int32_t CLE_MARQUE = 4, CLE_COURANTS = 5, CLE_HISTORIQUE = 7;

// The students whose value of one of `champs` (4-byte references) is `numero`.
bool ParcourirElevesDeValeur(std::initializer_list<int16_t> champs, uint32_t numero,
                             const std::function<bool()>& traitement) {
  // 0 stands for an empty reference; without this test it would match the students whose field is
  // not filled in.
  if (numero == 0) return false;
  const std::vector<int16_t> liste(champs);
  return ParcourirEleves([&] {
    const auto* a = reinterpret_cast<const uint8_t*>(&EleveCourant());
    for (int16_t champ : liste) {
      uint32_t valeur;
      // Copied byte by byte at the described offset, so the field needs no particular alignment in
      // the record.
      std::memcpy(&valeur, a + DESCRIPTION_ELEVE.Champs[size_t(champ)].Offset, 4);
      // The first matching field answers for the student: one whose previous and current MEF are
      // both `numero` is visited once, not twice.
      if (valeur == numero) return traitement();
    }
    return false;
  });
}

// The rank in key `cle` of the first record whose one-byte first segment is 0 (the marked ones
// come first): how many hold the mark.
uint32_t CompterMarques(int32_t cle) {
  TTableDomaine& t = TableEleve();
  PXi xi = t.Xi();
  if (xi == nullptr) return 0;
  // The search below overwrites the record buffer and moves the position; this object gives the
  // caller's back on return.
  TTableDomaine::TPosition position(t);
  std::memset(xi, 0, sizeof(TArticleEleve));
  const uint32_t rang = RechercherXi(xi, cle);
  // The zeroed buffer makes the search land on the first unflagged record, so the flagged ones are
  // those before it: rank 4 means 3. Rank 0 means no unflagged record was found, and the whole
  // table counts.
  return rang == 0 ? t.Nombre() : rang - 1;
}

// A memory-only mark rewritten in the Xi table alone.
bool RemarquerEleve(uint8_t TArticleEleve::*marque, uint8_t valeur) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  EleveCourant().*marque = valeur;
  if (ModifierXi(t.Xi()) && StatutXi == 0) return true;
  // A refused write leaves the new mark in the buffer; rereading the record brings the stored
  // value back.
  RelireArticleCourantXi(t.Xi());
  return false;
}

bool OntElevesMemeChamp(const TListeNumeros& liste, int16_t champ) {
  if (liste.nombre == 0) return false;
  // The first student read supplies the reference bytes, and the next ones are compared over the
  // field's described width until one differs. Dates therefore match only when their stored bytes
  // are identical, time of day included.
  const TChampTable& c = DESCRIPTION_ELEVE.Champs[size_t(champ)];
  std::vector<uint8_t> premiere;
  bool memes = true;
  TTableDomaine& t = TableEleve();
  for (uint32_t i = 1; i <= liste.nombre && memes; ++i)
    t.SurReference(DonnerElementListeNumeros(liste, i), [&] {
      const auto* a = reinterpret_cast<const uint8_t*>(&EleveCourant()) + c.Offset;
      if (premiere.empty())
        premiere.assign(a, a + c.Largeur);
      else
        memes = std::memcmp(premiere.data(), a, c.Largeur) == 0;
      return true;
    });
  return memes;
}

// 0x021D: the students without a photo, answered as idents.
bool DonnerElevesSansPhotoRecu(TContexteRequete& r) {
  // Without the photo hook the walk adds nobody, and the request is still answered.
  const auto& sansPhoto = ServicesEleve().EstEleveSansPhoto;
  TTableDomaine& t = TableEleve();
  TTraitementEnCours traitement(r.Code());
  {
    TModificationBase modification;
    ParcourirEleves([&] {
      if (sansPhoto && sansPhoto(t.NumeroCourant())) AjouterDansListeNumeros(t.NumeroCourant(), r.Liste());
      return false;
    });
  }
  // The walk gathers record numbers; the reply is made once the modification scope above has
  // closed.
  t.RepondreIdents(r.Code(), r.Liste());
  return true;
}
inline constexpr TRequeteTable REQUETES_PARCOURS_ELEVE[] = {{0x021D, {}, DonnerElevesSansPhotoRecu}};
}  // namespace

void EnregistrerParcoursEleve() { EnregistrerFamilleLignes(TableEleve(), REQUETES_PARCOURS_ELEVE); }

bool ParcourirElevesSelonCourrierResponsables(const std::function<bool()>& traitement, uint8_t mode) {
  if (mode == 0) return ParcourirEleves(traitement);
  const auto& selon = ServicesEleve().ResponsableSelonCourrier;
  // An unknown mode, or a missing hook for modes 1 and 2, ends here with False and no student
  // visited.
  if ((mode != 1 && mode != 2) || !selon) return false;
  return ParcourirEleves([&] {
    const uint32_t responsable = EleveCourant().Responsables;
    // A student without a guardian record is passed over before the hook is asked.
    return responsable != 0 && selon(responsable, mode) && traitement();
  });
}

bool ParcourirElevesCourants(const std::function<bool()>& traitement) {
  TTableDomaine& t = TableEleve();
  PXi xi = t.Xi();
  if (xi == nullptr) return false;
  // The marked students first: the walk ends at the first one without the mark.
  std::vector<uint32_t> courants;
  {
    // The roll is collected before any step runs: a step that changes a mark moves its record in
    // key 5, which could make a live walk skip students or stop early. This position ends with the
    // block, so the next one saves the caller's record and not the last one read here.
    TTableDomaine::TPosition position(t);
    for (bool lu = LirePremierXi(xi, CLE_COURANTS); lu && EleveCourant().MarqueCourant != 0; lu = LireSuivantXi(xi, CLE_COURANTS))
      courants.push_back(t.NumeroCourant());
  }
  TTableDomaine::TPosition position(t);
  // A student that can no longer be read, for instance deleted by an earlier step, is passed over.
  for (uint32_t eleve : courants)
    if (LireArticleXi(xi, eleve) && traitement()) return true;
  return false;
}

bool ParcourirElevesDuResponsable(uint32_t responsable, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::Responsables}, responsable, traitement);
}
bool ParcourirElevesDuLieuDeNaissance(uint32_t lieu, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::LieuNaissance}, lieu, traitement);
}
bool ParcourirElevesDeNationalite(uint32_t pays, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::Nationalite}, pays, traitement);
}
bool ParcourirElevesDuPays(uint32_t pays, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::PaysAdresse}, pays, traitement);
}
bool ParcourirElevesDeEtablissement(uint32_t etablissement, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::DernierEtablissement, C::EtablissementPrecedent, C::EtablissementCourant},
                                 etablissement, traitement);
}
bool ParcourirElevesDuMEF(uint32_t mef, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::MEFPrecedent, C::MEFCourant}, mef, traitement);
}
bool ParcourirElevesDuRegime(uint32_t regime, const std::function<bool()>& traitement) {
  return ParcourirElevesDeValeur({C::RegimePrecedent, C::RegimeCourant}, regime, traitement);
}

uint32_t CompterElevesCourants() { return CompterMarques(CLE_COURANTS); }
uint32_t CompterElevesHistorique() { return CompterMarques(CLE_HISTORIQUE); }
// Obtained by subtraction: 120 students with 15 in the history give 105.
uint32_t CompterElevesNonHistorique() { return DonnerNombreEleves() - CompterElevesHistorique(); }

bool MarquerEleve(uint8_t marque) { return RemarquerEleve(&TArticleEleve::Marque, marque); }

bool MarquerEleveCourant(uint8_t marque) {
  // The history flag overrides the argument: asking for 1 on a history student writes 0, so it
  // cannot enter the roll this way.
  return RemarquerEleve(&TArticleEleve::MarqueCourant, EleveCourant().Historique != 0 ? 0 : marque);
}

void MarquerTousElevesCourants(bool courant) {
  // The comma hands the walk False whatever the write answered, so one mark that fails does not
  // keep the next students from being treated.
  ParcourirEleves([&] { return MarquerEleveCourant(courant ? 1 : 0), false; });
  SignalerBaseModifiee();
}

void MarquerElevesCourants(const TListeNumeros& liste, bool courant) {
  // DonnerElementListeNumeros counts from 1, hence the bounds.
  for (uint32_t i = 1; i <= liste.nombre; ++i)
    TableEleve().SurReference(DonnerElementListeNumeros(liste, i), [&] { return MarquerEleveCourant(courant ? 1 : 0); });
  SignalerBaseModifiee();
}

void RestreindreElevesCourants(const TListeNumeros& liste) {
  // Clearing comes first, as the other order would wipe the marks just set. An empty list leaves
  // an empty roll.
  MarquerTousElevesCourants(false);
  MarquerElevesCourants(liste, true);
}

void ReactiverEleves(const TListeNumeros& liste) {
  // The history flag is lowered through ModifierHistoriqueEleve rather than written directly; its
  // answer is not kept, so a refusal goes unreported to the caller.
  for (uint32_t i = 1; i <= liste.nombre; ++i)
    TableEleve().SurReference(DonnerElementListeNumeros(liste, i), [] { return ModifierHistoriqueEleve(0); });
}

bool AjouterEleveCourantDansListe(TListeNumeros& liste) {
  AjouterDansListeNumeros(TableEleve().NumeroCourant(), liste);
  return false;
}

bool AjouterRangEleveCourantDansListe(TListeNumeros& liste) {
  // Rank 0 means no position and is not added. The rank holds only as long as the name order does:
  // a student added or renamed later can shift it.
  if (const uint32_t rang = DonnerPositionXi(TableEleve().Xi(), 2)) AjouterDansListeNumeros(rang, liste);
  return false;
}

bool AjouterGroupesEleveCourantDansListe(TListeNumeros& liste, double debut, double fin) {
  // Without the hook the list stays as it was; the same goes for the classes below.
  if (const auto& groupes = ServicesEleve().GroupesDeEleve)
    for (uint32_t groupe : groupes(TableEleve().NumeroCourant(), debut, fin)) AjouterDansListeNumeros(groupe, liste);
  return false;
}

bool AjouterClassesEleveCourantDansListe(TListeNumeros& liste, double debut, double fin) {
  if (const auto& classes = ServicesEleve().ClassesDeEleve)
    for (uint32_t classe : classes(TableEleve().NumeroCourant(), debut, fin)) AjouterDansListeNumeros(classe, liste);
  return false;
}

bool EffacerNationaliteEleveCourant() {
  const uint32_t aucun = 0;
  // The result of the write is dropped, because False is what lets the deletion's walk reach the
  // next student.
  TableEleve().ModifierChamp(C::Nationalite, &aucun, 0x0205);
  return false;
}

bool EffacerPaysAdresseEleveCourant() {
  const uint32_t aucun = 0;
  TableEleve().ModifierChamp(C::PaysAdresse, &aucun, 0x0244);
  return false;
}

// Answers from the history flag alone; no other field is looked at.
bool EstEleveSansInformation() { return EleveCourant().Historique != 0; }
bool EleveADossierMedical() { return EleveCourant().DossierMedical != 0; }
uint8_t DonnerIndicateurComplementaireEleve() { return EleveCourant().Octet572; }

bool EleveMangeLeJour(uint32_t eleve, uint8_t repas, double date) {
  // `repas` is a bit number inside one byte, so 7 is the highest.
  if (repas > 7) return false;
  const auto& repasRegime = ServicesEleve().RepasRegime;
  bool mange = false;
  TableEleve().SurReference(eleve, [&] {
    const TArticleEleve& e = EleveCourant();
    // The shift binds tighter than `&`, so this tests one bit: a regime byte of 2 serves meal 1
    // but not meal 0. Without a regime or the hook, `mange` stays false.
    if (e.RegimeCourant == 0 || !repasRegime || !(repasRegime(e.RegimeCourant) >> repas & 1)) return true;
    // TDateTime day 0 (30/12/1899) was a Saturday: Monday is 0 after shifting by 5.
    const int64_t jour = (static_cast<int64_t>(date) % 7 + 12) % 7;
    // Day 2, Monday 01/01/1900, gives (2 + 12) % 7 = 0, and day 1, a Sunday, gives 13 % 7 = 6.
    // Adding 12 rather than 5 keeps the index from going negative for dates before day 0.
    mange = (e.Cantine[jour] >> repas & 1) != 0;
    return true;
  });
  return mange;
}

bool EstEleveEnSerieProfessionnelleSciencesPhysiques(uint32_t eleve) {
  uint32_t serie = 0;
  TableEleve().SurReference(eleve, [&serie] { return serie = EleveCourant().SerieExamen, true; });
  // `serie` is still 0 when the student could not be read. The exam table is looked for first, so
  // a base without one answers false before the series is examined.
  return serie != 0 && DonnerTableDomaine(".EXA") != nullptr && EstExamenSciencesPhysiques(serie);
}

bool EstJeuCoefficientUtiliseParEleves() {
  // The question is about whichever .JEU record is current, so the caller must have positioned
  // that table beforehand.
  const TTableDomaine* jeux = DonnerTableDomaine(".JEU");
  const auto& utilise = ServicesEleve().JeuCoefficientsUtilise;
  return jeux != nullptr && jeux->Xi() != nullptr && jeux->NumeroCourant() != 0 && utilise &&
         utilise(jeux->NumeroCourant());
}

// Each use defines one public function of the same-value family, tied to one field of the record
// description.
#define MEME_CHAMP_ELEVES(Nom, Champ) \
  bool OntElevesMeme##Nom(const TListeNumeros& liste) { return OntElevesMemeChamp(liste, C::Champ); }
// Regime, MEF, Statut and Redoublement look at the current year's field only: students who
// differed last year can still count as the same.
MEME_CHAMP_ELEVES(Regime, RegimeCourant)
MEME_CHAMP_ELEVES(MEF, MEFCourant)
MEME_CHAMP_ELEVES(Etablissement, DernierEtablissement)
MEME_CHAMP_ELEVES(NiveauB2I, NiveauB2I)
MEME_CHAMP_ELEVES(NiveauASSR, NiveauASSR)
MEME_CHAMP_ELEVES(Statut, StatutCourant)
MEME_CHAMP_ELEVES(Sexe, Sexe)
MEME_CHAMP_ELEVES(Redoublement, RedoublementCourant)
MEME_CHAMP_ELEVES(AFPS, TitulaireAFPS)
MEME_CHAMP_ELEVES(Transport, AdhesionTransport)
MEME_CHAMP_ELEVES(Nationalite, Nationalite)
MEME_CHAMP_ELEVES(LieuNaissance, LieuNaissance)
MEME_CHAMP_ELEVES(DateEntree, DateEntree)
MEME_CHAMP_ELEVES(DateSortie, DateSortie)
#undef MEME_CHAMP_ELEVES

// ---------------------------------------------------------------- teaching services

namespace {
bool ServicesEleveDisponibles() {
  // Group memberships (.RGE) are not demanded here, since a service without a group has no use for
  // them; ParcourirElevesDuService tests that table itself.
  return DonnerTableDomaine(".SER") != nullptr && DonnerTableDomaine(".RCE") != nullptr && TableEleve().Xi() != nullptr;
}
// Step 1 for one service read (`a`): its class (or `classe`) and, for a group's service, its group.
bool ServiceConcerneEleve(uint32_t eleve, const TArticleService& a, uint32_t classe, double debut, double fin) {
  // `classe` replaces the service's class instead of narrowing it: for a service of class 4 asked
  // with `classe` 9, membership of 9 decides.
  const uint32_t c = classe != 0 ? classe : a.Classe;
  if (a.Groupe != 0 && !EstEleveDansGroupe(eleve, a.Groupe, debut, fin)) return false;
  return EstEleveDansClasse(eleve, c, debut, fin);
}
}  // namespace

bool ParcourirElevesDuService(uint32_t service, double debut, double fin, const std::function<bool()>& traitement) {
  TArticleService a{};
  if (!ServicesEleveDisponibles() || !LireService(service, a)) return false;
  // Record numbers are gathered before the first step, so a step may change memberships without
  // disturbing the loop.
  std::vector<uint32_t> eleves;
  if (a.Groupe != 0) {
    if (DonnerTableDomaine(".RGE") != nullptr) TRelationGroupeEleve::DonnerElevesDeGroupe(a.Groupe, eleves, debut, fin);
    // When the service names a class as well, group members from outside it are dropped: members
    // 3, 7 and 9, with 7 in another class, leave 3 and 9.
    if (a.Classe != 0)
      eleves.erase(std::remove_if(eleves.begin(), eleves.end(),
                                  [&](uint32_t e) { return !EstEleveDansClasse(e, a.Classe, debut, fin); }),
                   eleves.end());
  } else if (a.Classe != 0) {
    eleves = ListerElevesDeClasse(a.Classe, debut, fin);
  }
  // Keeps the last step's answer, and stays false when nobody is visited. A service with neither
  // group nor class ends that way.
  bool reponse = false;
  for (uint32_t eleve : eleves)
    if (TableEleve().SurReference(eleve, [&] { return reponse = traitement(); })) break;
  return reponse;
}

bool EstEleveConcerneParServicePeriode(uint32_t service, uint32_t classe, double debut, double fin) {
  TArticleService a{};
  if (!ServicesEleveDisponibles() || !LireService(service, a)) return false;
  const uint32_t eleve = TableEleve().NumeroCourant();
  if (eleve == 0) return false;
  // A service with a class is settled here, and one with neither class nor group concerns nobody.
  // Only a group without a class goes on to the services grouped under it.
  if (a.Classe != 0 || a.Groupe == 0) return a.Classe != 0 && ServiceConcerneEleve(eleve, a, classe, debut, fin);
  // A grouping service: through the services grouped under it.
  return ParcourirServicesRegroupes(service, [&] {
    // Taken by value, so the membership tests do not depend on which service stays current. A
    // grouped service without a class is passed over even when `classe` is given.
    const TArticleService regroupe = ServiceCourant();
    return regroupe.Classe != 0 && ServiceConcerneEleve(eleve, regroupe, classe, debut, fin);
  });
}

bool EstEleveConcerneParService(uint32_t service, uint32_t classe, double date) {
  // A single date is a period that starts and ends on it.
  return EstEleveConcerneParServicePeriode(service, classe, date, date);
}

bool EstEleveDuProfesseurCourant(double debut, double fin) {
  const TTableDomaine* professeurs = DonnerTableDomaine(".PRO");
  // A student table that is not open reads as no student, which the next test turns into false.
  const uint32_t eleve = TableEleve().Xi() != nullptr ? TableEleve().NumeroCourant() : 0;
  if (!ServicesEleveDisponibles() || professeurs == nullptr || eleve == 0 || professeurs->NumeroCourant() == 0)
    return false;
  // Starts from the student's services and stops at the first one the current teacher gives.
  for (uint32_t service : ListerServicesDeEleve(eleve, debut, fin))
    if (EstProfesseurDuService(professeurs->NumeroCourant(), service)) return true;
  return false;
}

// ---------------------------------------------------------------- SMS to the guardians

namespace {
TDestinatairesSMS DestinatairesSMSEleveCourant() {
  return TableEleve().Xi() != nullptr ? CompterDestinatairesSMSResponsable(EleveCourant().Responsables)
                                      : TDestinatairesSMS{};
}
// The listed students (that exist) whose recipients `compte` accepts.
uint32_t CompterElevesSelonSMS(const TListeNumeros& liste, bool (*compte)(const TDestinatairesSMS&)) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < liste.nombre; ++i)
    TableEleve().SurReference(liste.valeurs[i], [&] { return n += compte(DestinatairesSMSEleveCourant()) ? 1 : 0, true; });
  return n;
}
}  // namespace

uint32_t CompterDestinatairesSMSEleve() { return DestinatairesSMSEleveCourant().Nombre; }
uint32_t CompterDestinatairesSMSValidesEleve() { return DestinatairesSMSEleveCourant().Valides; }
uint32_t CompterDestinatairesSMSInvalidesEleve() { return DestinatairesSMSEleveCourant().Invalides(); }
bool EstEleveSansDestinataireSMS() { return CompterDestinatairesSMSEleve() == 0; }
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ELEVE_PARCOURS, TableEleve)
uint32_t CompterElevesAvecSMSValide(const TListeNumeros& liste) {
  // One usable number is enough. A student with one usable and one unusable number is counted here
  // and in CompterElevesAvecSMSInvalide, so the three counts need not add up to the length of the
  // list.
  return CompterElevesSelonSMS(liste, [](const TDestinatairesSMS& d) { return d.Valides != 0; });
}
uint32_t CompterElevesSansResponsable(const TListeNumeros& liste) {
  // The test bears on recipients: a student whose guardians take no SMS from the school counts
  // here too.
  return CompterElevesSelonSMS(liste, [](const TDestinatairesSMS& d) { return d.Nombre == 0; });
}
uint32_t CompterElevesAvecSMSInvalide(const TListeNumeros& liste) {
  return CompterElevesSelonSMS(liste, [](const TDestinatairesSMS& d) { return d.Invalides() != 0; });
}
void MarquerResponsablesSMSInvalides(const TListeNumeros& liste) {
  for (uint32_t i = 0; i < liste.nombre; ++i)
    TableEleve().SurReference(liste.valeurs[i], [] {
      // The marks go to the guardian record's persons, not to the student, so students who share a
      // record lead to the same persons.
      MarquerDestinatairesSMSInvalidesResponsable(EleveCourant().Responsables);
      return true;
    });
}

}  // namespace korvale
