/*
 * Stores, for a class and a period, the weight, rounding, report-card kind, closure flags and
 * dates that apply, with one more record per class under period 0. Records come from hooks on
 * classes and periods, from a pass after a base file is read, or from a request, and take their
 * first dates from the official ones. Older file layouts are completed with those same dates.
 * Reading is wrapped so that a teacher's file changes just two fields of records the base already
 * has. Field changes act on the current record, so a search or walk must come first.
 */
#include "domain/reference/KorRelationPeriodeClasse.h"

#include <cmath>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

#define CHAMPS_RELATION_PERIODE_CLASSE(X)                                                               \
  X(Ident, champ::Valeur) X(Classe, champ::Reference(".CLA").Cascade()) X(Periode, champ::Reference(".PER").Cascade())      \
  X(Bulletin, champ::Reference(".BUL").Effacer()) X(Coefficient, champ::Valeur) X(Arrondi, champ::Plage(0, 6))         \
  X(ClotureNotes, champ::Valeur) X(ClotureAppreciations, champ::Valeur) X(DateConseil, champ::Valeur)   \
  X(DateB, champ::Valeur) X(DateC, champ::Valeur) X(IndicateurB, champ::Valeur) X(IndicateurC, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationPeriodeClasse, TArticleRelationPeriodeClasse, CHAMPS_RELATION_PERIODE_CLASSE)
#undef CHAMPS_RELATION_PERIODE_CLASSE

namespace {
using TArticleRPC = TArticleRelationPeriodeClasse;
namespace CRPC = ChampRelationPeriodeClasse;

TArticleRPC& ArticleRPC(uint8_t* article) { return *reinterpret_cast<TArticleRPC*>(article); }

// The official dates of a record: the council date of a standard period from the official date of
// its label (when asked), the second and third dates from the slot's official end date.
void PoserDatesOfficiellesRelationPeriodeClasse(TArticleRPC& a, bool conseil) {
  // The council date goes by the period's label and not its number, so a renamed period gets the
  // date of the standard label it now bears, or 0 if it bears none.
  if (conseil && a.Periode >= 1 && a.Periode <= 6)
    a.DateConseil = DonnerDateOfficielleDePeriodeParLibelle(DonnerLibellePeriode(a.Periode));
  a.DateB = a.DateC = DonnerDateOfficielleDePeriode(a.Periode);
}
// The dates an older file lacks (the council date for 24-byte files only).
void CompleterDatesRelationPeriodeClasse(TArticleRPC& a, bool conseil) {
  // A record without a period, or whose period is gone, keeps the values it was loaded with.
  if (a.Periode == 0 || !ExistePeriode(a.Periode)) return;
  PoserDatesOfficiellesRelationPeriodeClasse(a, conseil);
  a.IndicateurB = a.IndicateurC = 1;
}
bool CompleterRelationPeriodeClasseAvant9(const uint8_t*, uint8_t* memoire) {
  CompleterDatesRelationPeriodeClasse(ArticleRPC(memoire), true);
  return true;
}
// The 32-byte layout already holds the council date; passing false keeps the value read from being
// replaced by the official one.
bool CompleterRelationPeriodeClasseAvant10(const uint8_t*, uint8_t* memoire) {
  CompleterDatesRelationPeriodeClasse(ArticleRPC(memoire), false);
  return true;
}

// The 4 bytes skipped after the period are where the current layout has Bulletin, so no kind is
// read from these files.
inline constexpr TPlaceFichier PLACES_RPC_AVANT_9[] = {
    {CRPC::Ident},        {CRPC::Classe},       {CRPC::Periode},     Bourrage(4),
    {CRPC::Coefficient},  {CRPC::Arrondi},      {CRPC::ClotureNotes}, {CRPC::ClotureAppreciations},
    Bourrage(3)};
inline constexpr TPlaceFichier PLACES_RPC_AVANT_10[] = {
    {CRPC::Ident},        {CRPC::Classe},       {CRPC::Periode},      Bourrage(4),
    {CRPC::Coefficient},  {CRPC::Arrondi},      {CRPC::ClotureNotes}, {CRPC::ClotureAppreciations},
    Bourrage(3),          {CRPC::DateConseil}};
inline constexpr TPlaceFichier PLACES_RPC[] = {
    {CRPC::Ident},        {CRPC::Classe},       {CRPC::Periode},      {CRPC::Bulletin},
    {CRPC::Coefficient},  {CRPC::Arrondi},      {CRPC::ClotureNotes}, {CRPC::ClotureAppreciations},
    Bourrage(3),          {CRPC::DateConseil},  {CRPC::DateB},        {CRPC::DateC},
    {CRPC::IndicateurB},  {CRPC::IndicateurC},  Bourrage(6)};
// Layouts go from oldest to current. A version 9 file is past the first bound but under 10, so it
// uses the 32-byte one: 24 plus an 8-byte council date. The last adds two dates, two one-byte
// indicators and 6 bytes of padding: 32 + 16 + 2 + 6 = 56.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_PERIODE_CLASSE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 24, .Places = PLACES_RPC_AVANT_9,
     .Completer = CompleterRelationPeriodeClasseAvant9},
    {.Avant = {10, 0, 0, 0}, .Taille = 32, .Places = PLACES_RPC_AVANT_10,
     .Completer = CompleterRelationPeriodeClasseAvant10},
    {.Taille = 56, .Places = PLACES_RPC}};

// Both keys hold the same unique pair. Key 2 lists the periods of a class and key 3 the classes of
// a period, so neither can stand in for the other.
inline constexpr TCleTable CLES_RELATION_PERIODE_CLASSE[] = {
    {true, {KORVALE_SEGMENT(TArticleRPC, Classe, ComparerCardinaux), KORVALE_SEGMENT(TArticleRPC, Periode, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(TArticleRPC, Periode, ComparerCardinaux), KORVALE_SEGMENT(TArticleRPC, Classe, ComparerCardinaux)}}};

// 0x0204, 0x0206 and 0x020B are absent because the request table below gives them their own
// handlers. Mind the order of the codes: C comes before B for the dates (0x020C, 0x0210) but after
// it for the indicators.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_RELATION_PERIODE_CLASSE[] = {
    {0x0201, CRPC::Coefficient},
    {0x0202, CRPC::Arrondi},
    {0x0203, CRPC::ClotureNotes},
    {0x0205, CRPC::ClotureNotes, true, true},
    {0x0207, CRPC::ClotureAppreciations},
    {0x0208, CRPC::ClotureAppreciations, true, true},
    {0x0209, CRPC::DateConseil},
    {0x020A, CRPC::DateConseil, true},
    {0x020C, CRPC::DateC},
    {0x020D, CRPC::DateB},
    {0x020E, CRPC::IndicateurB},
    {0x020F, CRPC::IndicateurC},
    {0x0210, CRPC::DateC, true},
    {0x0211, CRPC::DateB, true},
    {0x0212, CRPC::IndicateurB, true, true},
    {0x0213, CRPC::IndicateurC, true, true}};

// Sets only the defaults that are not zero, so the record must arrive zeroed. Class, period and
// dates are filled in afterwards by CreerRelationPeriodeClasse.
void InitialiserArticleRelationPeriodeClasse(uint8_t* article) {
  TArticleRPC& a = ArticleRPC(article);
  a.Bulletin = 1;
  a.Coefficient = 256;
  a.IndicateurB = a.IndicateurC = 1;
}

// The record number of the report-card kind of file ident `ident`; an unknown kind gives none.
uint32_t BulletinDeIdent(uint32_t ident) {
  // The ident is written as the 4 little-endian bytes a file would hold, then sent through the
  // field's own file-to-memory conversion, so requests and files resolve a kind the same way. The
  // second test refuses a number with no record behind it, and the result is then 0.
  TTableDomaine& t = TableRelationPeriodeClasse();
  uint8_t fichier[4];
  octets_le::EcrireU32(fichier, ident);
  TArticleRPC modele{};
  if (!t.ChampVersMemoire(CRPC::Bulletin, fichier, 4, reinterpret_cast<uint8_t*>(&modele)) ||
      !t.ExisteReference(CRPC::Bulletin, modele.Bulletin))
    return 0;
  return modele.Bulletin;
}

// ---- Requests ----
// Creation: [class ident][period ident, 0 none]; a class or period that names no record answers
// the failure with the current ident.
inline constexpr TChampRequete LU_CREATION_RPC[] = {lu::Reference(".CLA"), lu::Reference(".PER")};
bool CreerRelationPeriodeClasseRecue(TContexteRequete& r) {
  // A period ident of 0 is a valid request for the record without period, so only a non-zero ident
  // that resolves to nothing is refused. Without that distinction, ident 57 with no such period
  // would create the period 0 record.
  if (r.Reference(0) == 0 || (r.Ident(1) != 0 && r.Reference(1) == 0)) {
    TTraitementEnCours traitement(r.Code());
    r.Table().RefuserCreation();
    return false;
  }
  // The request gives class then period, while the creation takes period then class;
  // RechercherRelationPeriodeClasse takes the class first. All are plain integers, so a swap would
  // compile.
  return CreerRelationPeriodeClasse(r.Reference(1), r.Reference(0));
}
// 0x0206: the kind (the parameter's ident) of the listed records that have neither closure flag.
bool ModifierBulletinSansClotureRecu(TContexteRequete& r) {
  const uint32_t bulletin = BulletinDeIdent(r.Parametre());
  const TArticleRPC& a = RelationPeriodeClasseCourante();
  return a.ClotureNotes == 0 && a.ClotureAppreciations == 0 && a.Bulletin != bulletin &&
         r.Table().ModifierChamp(CRPC::Bulletin, &bulletin, r.Operation());
}
inline constexpr TRequeteTable REQUETES_RELATION_PERIODE_CLASSE[] = {
    {0x0100, LU_CREATION_RPC, CreerRelationPeriodeClasseRecue},
    // The kind of one record: the data the kind's ident.
    {0x0204, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierBulletinRelationPeriodeClasse(BulletinDeIdent(r.U32(0))); },
     TFormeRequete::Parametre},
    {0x0206, {}, ModifierBulletinSansClotureRecu, TFormeRequete::ChaqueDeListe},
    {0x020B, {}, [](TContexteRequete& r) { return ModifierDatesConseilDepuisClasses(r.Liste()), true; },
     TFormeRequete::Liste},
};

// A record read from a file whose class the base does not hold is dropped.
bool GarderRelationPeriodeClasse(const uint8_t* article) {
  return ArticleDeOctets<TArticleRPC>(article).Classe != 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_PERIODE_CLASSE = {
    .Extension = ".RPC",
    .Code = 64,
    .Compteur = 68,
    .Famille = 0x42,
    .RequetesChamps = CHAMPS_MODIFIES_RELATION_PERIODE_CLASSE,
    .TailleMemoire = sizeof(TArticleRPC),
    .Champs = CRPC::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_PERIODE_CLASSE,
    .Cles = CLES_RELATION_PERIODE_CLASSE,
    .Initialiser = InitialiserArticleRelationPeriodeClasse,
    .ApresChargement = VerifierRelationsPeriodeClasseApresChargement,
    .GarderMonoFichier = GarderRelationPeriodeClasse,
    .Requetes = REQUETES_RELATION_PERIODE_CLASSE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_PERIODE_CLASSE));

namespace {
// A teachers' file changes only the rounding and the weight of the records it shares with the
// base, and only for a class whose principal teacher the connected teacher is, while its grades
// are open on both sides.
void InstallerMonoFichierRelationPeriodeClasse(TTableDomaine& t) {
  TTableMonoFichier forme = t.FormeMonoFichier();
  // Copied before forme.Lire is replaced, so the new function can hand ordinary files to the usual
  // reader.
  auto lire = forme.Lire;
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (!EstModeFichierProfesseur()) return lire(flux, nombre, version);
    TTableDomaine& r = TableRelationPeriodeClasse();
    const TDispositionFichier& f = r.DispositionMonoFichierDeVersion(version);
    std::vector<uint8_t> fichier(f.Taille);
    for (int32_t i = 0; i < nombre; ++i) {
      // A short read ends the whole section; records already handled keep their changes.
      if (flux.Lire(fichier.data(), f.Taille) != f.Taille) return;
      TArticleRPC lu{};
      r.InitialiserArticle(reinterpret_cast<uint8_t*>(&lu));
      r.VersMemoire(f, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 1);
      const uint32_t identFichier = octets_le::LireU32(fichier.data());
      TTableDomaine::TPosition position(r);
      // An ident the base does not hold is skipped, so a teacher's file adds no record here.
      if (!r.RechercherParIdent(identFichier)) continue;
      const TArticleRPC stocke = RelationPeriodeClasseCourante();
      // Period 0 counts as open on the file's side whatever its flag; the closure stored in the
      // base still applies to it.
      const bool periodeOuverte = lu.Periode == 0 || lu.ClotureNotes == 0;
      if (!periodeOuverte || stocke.ClotureNotes != 0 ||
          !EstProfesseurPrincipalDeClasse(DonnerProfesseurConnecte(), stocke.Classe))
        continue;
      ModifierArrondiRelationPeriodeClasse(lu.Arrondi);
      ModifierCoefficientRelationPeriodeClasse(lu.Coefficient);
      // 64 is this table's Code in its description and must change with it. Only records that
      // passed the tests above get a correspondence.
      AjouterCorrespondanceIdent(64, int32_t(identFichier), int32_t(stocke.Ident));
    }
  };
  EnregistrerTableMonoFichier(".RPC", std::move(forme));
}
}  // namespace

void InitialiserRelationPeriodeClasse() {
  InitialiserClasse();
  InitialiserPeriode();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_RELATION_PERIODE_CLASSE);
  InstallerMonoFichierRelationPeriodeClasse(t);
  const char* unite = "KorRelationPeriodeClasse";
  // A new school year starts with nothing closed: every period of every class is open again
  // for grades and appreciations.
  EnregistrerEtapeNettoyage("KorNettoyageDeverrouiller", unite, [] {
    TTableDomaine& relations = TableRelationPeriodeClasse();
    if (relations.Xi() == nullptr) return;
    relations.ParcourirNumeros(relations.Numeros(), [&relations] {
      TArticleRelationPeriodeClasse a = RelationPeriodeClasseCourante();
      if (a.ClotureNotes == 0 && a.ClotureAppreciations == 0) return false;
      a.ClotureNotes = 0;
      a.ClotureAppreciations = 0;
      relations.ModifierArticle(OctetsArticle(a));
      return false;
    });
  });
  CrochetsClasse().CreerRelationsPeriodes.Enregistrer(unite, [](uint32_t classe) { CreerRelationsPeriodeDeClasse(classe); });
  CrochetsClasse().QuitterClasse.Enregistrer(unite, SupprimerRelationsPeriodeDeClasse);
  CrochetsClasse().DateConseilChangee.Enregistrer(
      unite, [](uint32_t classe, int32_t rang, double ancienne, double nouvelle) {
        // The class knows the council by its rank in its own division of the year; this turns the
        // rank into a period number, where 0 leaves nothing to update.
        const uint32_t slot = DonnerNumeroDeRangDansDecoupage(rang, DonnerNotationClasseDeReference(classe));
        TTableDomaine::TPosition position(TableRelationPeriodeClasse());
        if (slot == 0 || !RechercherRelationPeriodeClasse(classe, slot)) return;
        // Only a record still on the class's former day follows the change, so a council moved to
        // another day is kept. Days are compared without the time: 45000.25 and 45000.75 both give
        // 45000.
        if (std::floor(RelationPeriodeClasseCourante().DateConseil) == std::floor(ancienne))
          ModifierDateConseilRelationPeriodeClasse(nouvelle);
      });
  CrochetsPeriode().CreerRelations.Enregistrer(unite, CreerRelationsClassesDePeriode);
  // After a base file was read into the base, every class has its record without period.
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, [](const TypeVersion&, TNetBase*) {
    if (EstModeFichierProfesseur() || TableClasse().Xi() == nullptr || TableRelationPeriodeClasse().Xi() == nullptr)
      return;
    TTableDomaine::TPosition position(TableRelationPeriodeClasse());
    // Only the period 0 record is restored here; records for actual periods stay as the file had
    // them.
    for (uint32_t classe : TableClasse().Numeros())
      if (!RechercherRelationPeriodeClasse(classe, 0)) CreerRelationPeriodeClasse(0, classe);
  });
  InstallerPeriodesClasse();
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_PERIODE_CLASSE, TableRelationPeriodeClasse,
                      DESCRIPTION_RELATION_PERIODE_CLASSE, CRPC)

// ---------------------------------------------------------------- official dates

TDateTime DonnerDateOfficielleDePeriode(uint32_t slot) {
  const TParametresPeriodesClasse p = DonnerParametresPeriodesClasse();
  switch (slot) {
    case 1: return p.T1;
    case 2: return p.T2;
    case 3: return p.T3;
    case 4: return p.S1;
    case 5: return p.S2;
    // Covers 6, but also 0 and any number above it. Dates count in days, so a start of 45000 gives
    // 45364, 52 weeks later.
    default: return p.Debut + 364;
  }
}

TDateTime DonnerDateOfficielleDePeriodeParLibelle(std::string_view libelle) {
  // Only the first 20 bytes of the label count, so a longer one still matches a standard label
  // equal to that start.
  const std::string_view l = libelle.substr(0, 20);
  for (uint32_t slot = 1; slot <= 6; ++slot)
    if (l == DonnerLibellePeriodeStandard(slot)) return DonnerDateOfficielleDePeriode(slot);
  return 0;
}

// ---------------------------------------------------------------- reading

bool RechercherRelationPeriodeClasse(uint32_t classe, uint32_t periode) {
  TTableDomaine& t = TableRelationPeriodeClasse();
  if (t.Xi() == nullptr) return false;
  TArticleRPC m{};
  m.Classe = classe;
  m.Periode = periode;
  return t.Rechercher(2, reinterpret_cast<const uint8_t*>(&m));
}

// The numbers are collected before the walk, so the callback may delete the current record, as
// SupprimerRelationsPeriodeDeClasse does.
bool ParcourirPeriodesDeClasse(uint32_t classe, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationPeriodeClasse();
  return t.ParcourirNumeros(NumerosParChamp(t, 2, &TArticleRPC::Classe, classe), traitement);
}
bool ParcourirClassesDePeriode(uint32_t periode, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableRelationPeriodeClasse();
  return t.ParcourirNumeros(NumerosParChamp(t, 3, &TArticleRPC::Periode, periode), traitement);
}

// ---------------------------------------------------------------- creation and deletion

bool CreerRelationPeriodeClasse(uint32_t periode, uint32_t classe) {
  TTableDomaine& t = TableRelationPeriodeClasse();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  if (classe != 0 && ExisteClasse(classe) && (periode == 0 || ExistePeriode(periode))) {
    TArticleRPC a{};
    t.InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Classe = classe;
    a.Periode = periode;
    // Needs a.Periode already set, since both the label and the number are taken from it.
    PoserDatesOfficiellesRelationPeriodeClasse(a, true);
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  t.RepondreCreation(cree);
  return cree;
}

// The record without period comes first, then one for each period. The unique keys admit a pair
// once, so calling this again only fills what is missing. The result is true whatever was created.
bool CreerRelationsPeriodeDeClasse(uint32_t classe) {
  CreerRelationPeriodeClasse(0, classe);
  TTableDomaine::TPosition position(TablePeriode());
  // The comma operator drops the creation's result and returns false, which keeps the walk going
  // past a refused pair.
  ParcourirPeriodes([classe] { return CreerRelationPeriodeClasse(TablePeriode().NumeroCourant(), classe), false; });
  return true;
}

// The counterpart for a new period: each class gets a record, with no test of how that class
// divides its year.
void CreerRelationsClassesDePeriode(uint32_t periode) {
  TTableDomaine& classes = TableClasse();
  if (classes.Xi() == nullptr) return;
  classes.Parcourir([&] { return CreerRelationPeriodeClasse(periode, classes.NumeroCourant()), false; });
}

void SupprimerRelationsPeriodeDeClasse(uint32_t classe) {
  ParcourirPeriodesDeClasse(classe, SupprimerRelationPeriodeClasse);
}
void SupprimerRelationsClassesDePeriode(uint32_t periode) {
  ParcourirClassesDePeriode(periode, SupprimerRelationPeriodeClasse);
}

// ---------------------------------------------------------------- one field

namespace {
bool ModifierChampRPC(int16_t champ, const void* valeur, uint16_t operation) {
  return TableRelationPeriodeClasse().ModifierChamp(champ, valeur, operation);
}
}  // namespace

// The same kind again returns false without writing, so false does not always mean a failure.
bool ModifierBulletinRelationPeriodeClasse(uint32_t bulletin) {
  if (bulletin == RelationPeriodeClasseCourante().Bulletin) return false;
  // While no unit serves the report-card kinds, their numbers are taken as they stand.
  if (DonnerTableDomaine(".BUL") == nullptr) {
    TArticleRPC a = RelationPeriodeClasseCourante();
    a.Bulletin = bulletin;
    return TableRelationPeriodeClasse().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), 0x0204);
  }
  return ModifierChampRPC(CRPC::Bulletin, &bulletin, 0x0204);
}

void ModifierDatesConseilDepuisClasses(TListeNumeros& liste) {
  TTableDomaine& t = TableRelationPeriodeClasse();
  t.TraiterListe(liste, 0x020B, [&] {
    const TArticleRPC& a = RelationPeriodeClasseCourante();
    const int32_t rang = a.Periode != 0 ? DonnerRangDansDecoupage(a.Periode) : 0;
    // DatesConseil is read at rang - 1, so ranks 1 to 3 use entries 0 to 2. Anything else is left
    // out, including the record without period, whose rank was set to 0 above.
    if (rang < 1 || rang > 3) return false;
    double date = 0;
    const uint32_t classe = a.Classe;
    TableClasse().SurReference(classe, [&] { return date = ClasseCourante().DatesConseil[rang - 1], true; });
    // The date is still 0 when the class could not be reached or has none set; the record then
    // keeps its present date.
    return date > 0 && ModifierChampRPC(CRPC::DateConseil, &date, 0x020B);
  });
}

}  // namespace korvale
