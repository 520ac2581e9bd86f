/*
 * Describes the brevet appreciation table to the table engine and creates, changes, deletes, finds
 * and merges its records. Most routines share a current record: a search, a creation or a walk
 * step sets it, and writers and deletions then act on it. The student, service or subject
 * concerned is often taken the same way, as the current record of its own table, so the caller
 * must place it first. Walks limited to a student or a service follow a sorted key from a model
 * record until a condition fails. The last part copies records into base 0, pushed on the base
 * stack for one scope.
 */
#include "domain/grades/KorAppreciationBrevet.h"

#include <algorithm>
#include <vector>

#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/DroitsSession.h"

namespace korvale {

// The names must be members of the record; they come back below as CAB:: constants in the file
// layout and the field requests. Service is the one reference declared with Cascade, the three
// others with Effacer.
#define CHAMPS_APPRECIATION_BREVET(X)                                                                   \
  X(Ident, champ::Valeur) X(Supprime, champ::Valeur) X(Eleve, champ::Reference(".ELE").Effacer())                \
  X(MetaMatiere, champ::Reference(".MTM").Effacer()) X(Niveau, champ::Reference(".NIV").Effacer())                         \
  X(Service, champ::Reference(".SER").Cascade()) X(Porte, champ::Valeur) X(Texte, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampAppreciationBrevet, TArticleAppreciationBrevet, CHAMPS_APPRECIATION_BREVET)
#undef CHAMPS_APPRECIATION_BREVET

namespace {
namespace CAB = ChampAppreciationBrevet;
using AAB = TArticleAppreciationBrevet;
constexpr int16_t CODE_TABLE = 53, COMPTEUR = 49;
// A key's number is its place in CLES_APPRECIATION_BREVET plus 2: the first entry is key 2, the
// fourth key 5. Inserting or moving an entry there shifts these numbers, and searches would then
// run on the wrong key.
constexpr int32_t CLE_UNIQUE = 2, CLE_MATIERE = 3, CLE_SERVICE = 4, CLE_ELEVE_SERVICE = 5;
constexpr uint16_t OP_SUPPRIMER_DANS_LOT = 0x0301, OP_SANS_EFFET = 0x0302, OP_TEXTE = 0x0201;

// The file record is the memory record without Position: 4 (Ident) + 1 + 3 + 16 (four references)
// + 1 + 256 (length byte and text) + 3 = 284 bytes, against 288 in memory. Ident comes first,
// which the teacher's file reader relies on.
constexpr TPlaceFichier PLACES_APPRECIATION_BREVET[] = {
    {CAB::Ident},   {CAB::Supprime}, Bourrage(3),   {CAB::Eleve},   {CAB::MetaMatiere},
    {CAB::Niveau},  {CAB::Service},  {CAB::Porte},  {CAB::Texte},   Bourrage(3)};
constexpr TDispositionFichier DISPOSITIONS_APPRECIATION_BREVET[] = {{{}, 284, PLACES_APPRECIATION_BREVET}};
// Segment order decides what a walk can reach as one contiguous run. Keys 2 and 3 start with the
// mark, so live records come before tombstones; keys 4 and 5 carry no mark and mix both. In key 5,
// service 0 sorts first for each student, and within it meta-subject 0 comes first.
constexpr TCleTable CLES_APPRECIATION_BREVET[] = {
    {true,
     {KORVALE_SEGMENT(AAB, Supprime, ComparerOctets), KORVALE_SEGMENT(AAB, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(AAB, Niveau, ComparerCardinaux), KORVALE_SEGMENT(AAB, MetaMatiere, ComparerCardinaux),
      KORVALE_SEGMENT(AAB, Service, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(AAB, Supprime, ComparerOctets), KORVALE_SEGMENT(AAB, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(AAB, Niveau, ComparerCardinaux), KORVALE_SEGMENT(AAB, MetaMatiere, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(AAB, Service, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(AAB, Eleve, ComparerCardinaux), KORVALE_SEGMENT(AAB, Service, ComparerCardinaux),
      KORVALE_SEGMENT(AAB, MetaMatiere, ComparerCardinaux)}}};
constexpr TRequeteChampTable CHAMPS_MODIFIES_APPRECIATION_BREVET[] = {{OP_TEXTE, CAB::Texte}};

// 0x0100: the student's, meta-subject's, level's and service's idents (0: none for the second
// and the fourth), then the text (a length byte and 255 characters). An ident that names no
// record is refused.
constexpr TChampRequete LU_CREATION_APPRECIATION_BREVET[] = {lu::Reference(".ELE"), lu::Reference(".MTM"),
                                                              lu::Reference(".NIV"), lu::Reference(".SER"),
                                                              lu::Texte(255)};
bool CreerAppreciationBrevetRecue(TContexteRequete& r) {
  // For the two optional idents, a zero Reference alone cannot tell "none given" from "given but
  // unknown". Ident is therefore tested too: ident 0 passes, while ident 12 without a record stops
  // the creation instead of quietly becoming "none".
  const bool references = r.Reference(0) != 0 && r.Reference(2) != 0 && (r.Ident(1) == 0 || r.Reference(1) != 0) &&
                          (r.Ident(3) == 0 || r.Reference(3) != 0);
  return references && CreerAppreciationBrevet(r.Reference(0), r.Reference(1), r.Reference(2), r.Texte(4), r.Reference(3));
}
// 0x0302 opens and closes its brackets and changes nothing (the table keeps its records).
bool TraiterSansEffet(TContexteRequete& r) {
  // Locals are destroyed in reverse order, so the modification closes before the request bracket
  // that surrounds it.
  TTraitementEnCours traitement(r.Table().CodeRequete(OP_SANS_EFFET));
  TModificationBase modification;
  return true;
}
constexpr TRequeteTable REQUETES_APPRECIATION_BREVET[] = {
    {0x0100, LU_CREATION_APPRECIATION_BREVET, CreerAppreciationBrevetRecue},
    {OP_SUPPRIMER_DANS_LOT, {}, RoutineFaite<SupprimerAppreciationBrevetDansLot>, TFormeRequete::Parametre},
    {OP_SANS_EFFET, {}, TraiterSansEffet},
};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_APPRECIATION_BREVET = {
    .Extension = ".APA", .Code = CODE_TABLE, .Compteur = COMPTEUR, .Famille = 0x3A,
    .RequetesChamps = CHAMPS_MODIFIES_APPRECIATION_BREVET, .TailleMemoire = sizeof(AAB), .Champs = CAB::CHAMPS,
    .Dispositions = DISPOSITIONS_APPRECIATION_BREVET, .Cles = CLES_APPRECIATION_BREVET,
    .Requetes = REQUETES_APPRECIATION_BREVET};
// A description that the check rejects stops the build.
static_assert(EstDescriptionValide(DESCRIPTION_APPRECIATION_BREVET));

namespace {

// ---------------------------------------------------------------- a teacher's file

void LireAppreciationsBrevetFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  // Reads `nombre` fixed-size records one after another. Each is converted, filtered by what the
  // teacher may write, then matched on key 2 against this base. Every record that is changed,
  // deleted or created also notes which ident here answers to its ident in the file.
  TTableDomaine& t = TableAppreciationBrevet();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  const TTableDomaine* professeurs = DonnerTableDomaine(".PRO");
  const uint32_t identProfesseur = static_cast<uint32_t>(DonnerProfesseurFusion());
  const uint32_t professeur = professeurs != nullptr && identProfesseur != 0 ? professeurs->DonnerReference(identProfesseur) : 0;
  std::vector<uint8_t> tampon(f.Taille);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    AAB lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Modification);
    // Taken from the raw bytes, where Ident is the first field of the layout. It is kept apart
    // because lu.Ident is overwritten below with the ident of the record found here.
    const int32_t identFichier = static_cast<int32_t>(octets_le::LireU32(tampon.data()));  // the file record's ident
    if (!EstAppreciationBrevetPermiseAuProfesseur(lu, professeur)) continue;
    const bool tombe = lu.Supprime != 0;
    // The mark is the first segment of key 2. Left at 1, a tombstone from the file would look
    // among tombstones and miss the live record it has come to delete; `tombe` keeps the
    // information.
    lu.Supprime = 0;
    if (t.Rechercher(CLE_UNIQUE, OctetsArticle(lu))) {
      VerifierLectureFichier();
      if (tombe) {
        // Ident 0 as the counterpart says that the file's record has none left here.
        AjouterCorrespondanceIdent(CODE_TABLE, identFichier, 0);
        SupprimerAppreciationBrevetDansLot();
      } else {
        const AAB& ici = AppreciationBrevetCourante();
        // Position and Ident belong to the record of this base; the other fields come from the
        // file. Without these two lines the file's values would replace them in the record being
        // modified.
        lu.Position = ici.Position;
        lu.Ident = ici.Ident;
        ModifierAppreciationBrevet(lu);
        AjouterCorrespondanceIdent(CODE_TABLE, identFichier, static_cast<int32_t>(t.IdentCourant()));
      }
      continue;
    }
    // Nothing to delete here, so the tombstone is dropped and no ident correspondence is noted.
    if (tombe) continue;
    // The creation leaves the new record current, which is why IdentCourant gives its ident just
    // after. The file's own ident is not reused.
    if (CreerAppreciationBrevet(lu.Eleve, lu.MetaMatiere, lu.Niveau, lu.Texte.Lire(), lu.Service))
      AjouterCorrespondanceIdent(CODE_TABLE, identFichier, static_cast<int32_t>(t.IdentCourant()));
    VerifierLectureFichier();
  }
}

// Walks key `cle` from `modele` while `tantQue` holds.
bool ParcourirDepuisModele(int32_t cle, const AAB& modele, bool (*tantQue)(const AAB& a, const AAB& modele),
                           const std::function<bool()>& traitement) {
  // Fields left at 0 in the model sort before any other value, since the keys compare unsigned
  // numbers, so the walk starts at the first record of the wanted group. `tantQue` must describe a
  // run that is contiguous in key `cle`, because the walk ends at the first record that fails it.
  TTableDomaine& t = TableAppreciationBrevet();
  if (t.Xi() == nullptr) return false;
  return t.ParcourirDepuis(
      cle, OctetsArticle(modele), [&](const uint8_t* a) { return tantQue(ArticleDeOctets<AAB>(a), modele); },
      traitement);
}

// Fits key 5 only, where a student's records without service stand together at the front. Neither
// that key nor this test looks at the mark, so tombstones are visited as well.
bool SurEleveEtServiceSansService(const AAB& a, const AAB& m) { return a.Eleve == m.Eleve && a.Service == 0; }

}  // namespace

// The table is registered first; the hooks then let the meta-subject, class and student code act
// on it without calling this unit directly.
void InitialiserAppreciationBrevet() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_APPRECIATION_BREVET);
  // The reader above takes over only while a teacher's file is being handled; the condition is
  // evaluated at reading time, not here.
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                LireAppreciationsBrevetFichierProfesseur);
  const char* unite = "KorAppreciationBrevet";
  // A family an appreciation names is in use: the clean-up of unused families keeps it.
  CrochetsMetaMatiere().DansAppreciationsBrevet.Installer(unite, [](uint32_t famille) {
    const TTableDomaine& apa = TableAppreciationBrevet();
    return apa.Xi() != nullptr && !apa.Numeros(0, [famille] {
      return AppreciationBrevetCourante().MetaMatiere == famille;
    }).empty();
  });
  CrochetsClasse().NiveauChange.Enregistrer(unite, [](uint32_t classe, uint32_t ancien, uint32_t nouveau) {
    // ChangerNiveauAppreciationsBrevet does not test whether the table is open, so the test is
    // made here.
    if (TableAppreciationBrevet().Xi() != nullptr) ChangerNiveauAppreciationsBrevet(classe, ancien, nouveau);
  });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(unite, [](uint32_t eleve, bool historique) {
    TTableDomaine& apa = TableAppreciationBrevet();
    if (historique || apa.Xi() == nullptr) return;
    // The deletion below works on the current student, so the student must be made current first;
    // `position` puts the former one back on exit. If the record cannot be read nothing is
    // deleted, as the walk would otherwise hit whichever student was current.
    TTableDomaine::TPosition position(TableEleve());
    if (LireArticleXi(TableEleve().Xi(), eleve)) SupprimerAppreciationsBrevetEleve();
  });
}

// Defines the functions listed in the header's alias table, among them TableAppreciationBrevet and
// AppreciationBrevetCourante, used throughout.
KORVALE_DEFINIR_ALIAS(ALIAS_APPRECIATION_BREVET, TableAppreciationBrevet,
                      DESCRIPTION_APPRECIATION_BREVET, CAB)

// ---------------------------------------------------------------- writers

bool CreerAppreciationBrevet(uint32_t eleve, uint32_t metaMatiere, uint32_t niveau, std::string_view texte,
                             uint32_t service) {
  TTableDomaine& t = TableAppreciationBrevet();
  // Student and level are mandatory, hence their explicit tests against 0. Service and
  // meta-subject may be 0 for "none", and these calls rely on ExisteDansTableDomaine accepting
  // that value.
  if (eleve == 0 || niveau == 0 || !ExisteDansTableDomaine(".ELE", eleve) || !ExisteDansTableDomaine(".NIV", niveau) ||
      !ExisteDansTableDomaine(".SER", service) || !ExisteDansTableDomaine(".MTM", metaMatiere)) {
    t.RefuserCreation();
    return false;
  }
  // Zeroing the record makes it live (mark 0) and sets Porte to 0. No search for a duplicate is
  // made here; the uniqueness of key 2 is what guards against one.
  AAB a{};
  a.Eleve = eleve;
  a.MetaMatiere = metaMatiere;
  a.Niveau = niveau;
  a.Service = service;
  a.Texte.Ecrire(texte);
  return t.Creer(OctetsArticle(a));
}

// Both text writers send OP_TEXTE, the code tied to the Texte field in
// CHAMPS_MODIFIES_APPRECIATION_BREVET. This one acts on the current record, the next on the record
// with the given ident.
bool ModifierTexteAppreciationBrevet(std::string_view texte) {
  return TableAppreciationBrevet().ModifierTexte(CAB::Texte, texte, OP_TEXTE);
}
bool ModifierTexteAppreciationBrevetParIdent(uint32_t ident, std::string_view texte) {
  return TableAppreciationBrevet().ModifierTexteDeIdent(ident, CAB::Texte, texte, OP_TEXTE);
}

// SupprimerAppreciationBrevet asks this before deleting, so an answer of true would also hold back
// the batch and merge deletions. The soft deletion does not ask it.
bool EstAppreciationBrevetBloquee(uint32_t) { return false; }

bool EstAppreciationBrevetPermiseAuProfesseur(const AAB& article, uint32_t professeur) {
  if (professeur == 0) return true;
  // With no hook installed the right counts as absent. Teacher 7 may then bring an appreciation of
  // service 12 only if he teaches it, and none without service.
  const auto& tous = CrochetsAppreciationBrevet().DroitAppreciationsTousServices;
  const bool tousServices = tous && tous(professeur);
  return article.Service != 0 ? tousServices || EstProfesseurDuService(professeur, article.Service) : tousServices;
}

bool SupprimerAppreciationBrevet() {
  TTableDomaine& t = TableAppreciationBrevet();
  if (EstAppreciationBrevetBloquee(t.NumeroCourant())) return false;
  return t.Supprimer();
}
bool SupprimerAppreciationBrevetDansLot() {
  TTableDomaine& t = TableAppreciationBrevet();
  // The bracket lasts until the function returns, so it encloses the deletion. Used as a walk
  // step, it opens once per record: 30 deletions make 30 brackets.
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER_DANS_LOT));
  return SupprimerAppreciationBrevet();
}

bool SupprimerAppreciationBrevetEnDouceur() {
  TTableDomaine& t = TableAppreciationBrevet();
  PXi xi = t.Xi();
  if (xi == nullptr || !t.Existe(t.NumeroCourant())) return false;
  AAB& a = AppreciationBrevetCourante();
  if (a.Service == 0) return false;
  // The mark is set in the current record itself, which ModifierXi then writes. As the first
  // segment of key 2 it moves the record out of the live range, so the same student, level,
  // meta-subject and service can be used again.
  a.Supprime = 1;
  if (EstSansFicheProfesseur() || EstModeFichierProfesseur()) {
    SupprimerXi(xi);
    return false;
  }
  // A teacher's copy: the counter the copy was made with tells what the server handed out.
  const uint32_t compteurCopie = static_cast<uint32_t>(DonnerInfosBase(IndiceBaseCourante()).Compteurs2[COMPTEUR]);
  // With a copy counter of 500, ident 480 came from the server and stays as a tombstone, while
  // ident 503 was made in this copy and is removed outright.
  if (a.Ident <= compteurCopie)
    ModifierXi(xi);
  else
    SupprimerXi(xi);
  return false;
}

// ---------------------------------------------------------------- searches

namespace {
bool RechercherPourEleveCourant(int32_t cle, uint32_t metaMatiere, uint32_t niveau, bool avecService) {
  // The model's mark stays 0, so only live records can match. A record that is found becomes the
  // current one.
  AAB m{};
  m.Eleve = DonnerNumeroCourantTableDomaine(".ELE");
  m.MetaMatiere = metaMatiere;
  m.Niveau = niveau;
  if (avecService) m.Service = DonnerNumeroCourantTableDomaine(".SER");
  return TableAppreciationBrevet().Xi() != nullptr && TableAppreciationBrevet().Rechercher(cle, OctetsArticle(m));
}
}  // namespace

bool RechercherAppreciationBrevetService(uint32_t metaMatiere, uint32_t niveau) {
  return RechercherPourEleveCourant(CLE_UNIQUE, metaMatiere, niveau, true);
}
// Key 3 has no service segment, so the match may belong to any service or to none. If the student
// has appreciations for services 12 and 15 under this meta-subject and level, one of the two is
// found.
bool RechercherAppreciationBrevetMatiere(uint32_t metaMatiere, uint32_t niveau) {
  return RechercherPourEleveCourant(CLE_MATIERE, metaMatiere, niveau, false);
}

// ---------------------------------------------------------------- deletions

void SupprimerAppreciationsBrevetEleve() {
  // The student is the current record of ".ELE". The walk stays among live records, so existing
  // tombstones are not touched.
  ParcourirAppreciationsBrevetDeEleve(SupprimerAppreciationBrevetDansLot, TOUS_NIVEAUX);
}

bool SupprimerAppreciationsBrevetEleveSansService() {
  if (AppreciationBrevetCourante().Service == 0) SupprimerAppreciationBrevetDansLot();
  return false;
}

void SupprimerAppreciationsBrevetElevesHistoriques() {
  TTableDomaine& t = TableAppreciationBrevet();
  t.Parcourir([] {
    const uint32_t eleve = AppreciationBrevetCourante().Eleve;
    // Existence is tested first so that the student's record is read only when there is one.
    if (ExisteEleve(eleve) && CopieArticle<TArticleEleve>(TableEleve(), eleve).Historique != 0)
      SupprimerAppreciationBrevetDansLot();
    return false;
  });
}

void SupprimerAppreciationsBrevetHorsExamen(uint32_t examen) {
  if (examen == 0) return;
  // The exam's meta-subjects are gathered once, before the walk. With 4 and 9 in the exam, an
  // appreciation without service for 7 is deleted; one for 4, a general one (0) and one for 7 with
  // a service stay. An exam holding no subject leaves the list empty, so every subject
  // appreciation without service goes.
  std::vector<uint32_t> metaMatieres;
  TableExamenMatiere().Parcourir([&] {
    const auto& em = ArticleDe<TArticleExamenMatiere>(TableExamenMatiere());
    if (em.Examen == examen) metaMatieres.push_back(em.MetaMatiere);
    return false;
  });
  ParcourirAppreciationsBrevetDeEleve(
      [&] {
        const AAB& a = AppreciationBrevetCourante();
        if (a.Service == 0 && a.MetaMatiere != 0 &&
            std::find(metaMatieres.begin(), metaMatieres.end(), a.MetaMatiere) == metaMatieres.end())
          SupprimerAppreciationBrevetDansLot();
        return false;
      },
      TOUS_NIVEAUX);
}

void SupprimerAppreciationsBrevetEleveEnDouceur() {
  ParcourirAppreciationsBrevetDeEleve(SupprimerAppreciationBrevetEnDouceur, TOUS_NIVEAUX);
}

// ---------------------------------------------------------------- changes over the table

bool ChangerNiveauAppreciationsBrevet(uint32_t classe, uint32_t ancien, uint32_t nouveau) {
  if (ancien == 0 || nouveau == 0) return false;
  // The period runs from the first day of the school year to that day plus 364, which is 365 days
  // counting both ends.
  const double debut = ParametresBase().DebutAnneeScolaire;
  return TableAppreciationBrevet().Parcourir([&] {
    // Worked on as a copy, so the current record keeps its old level until
    // ModifierAppreciationBrevet is given the new one. The table is walked in record-number order,
    // so changing Niveau, a segment of keys 2 and 3, does not move the record within the walk.
    AAB a = AppreciationBrevetCourante();
    if (a.Niveau == ancien && EstEleveDansClasse(a.Eleve, classe, debut, debut + 364)) {
      a.Niveau = nouveau;
      ModifierAppreciationBrevet(a);
    }
    return false;
  });
}

void AffecterMetaMatiereAppreciationsBrevet(uint32_t metaMatiere) {
  // The outer walk makes each service of the current subject current, and the inner one reads it
  // from there. The inner walk follows key 4, which holds the service alone, so rewriting
  // MetaMatiere does not shift the records being walked.
  ParcourirServicesDeMatiere(DonnerNumeroCourantTableDomaine(".MAT"), [metaMatiere] {
    ParcourirAppreciationsBrevetDeService([metaMatiere] {
      AAB a = AppreciationBrevetCourante();
      a.MetaMatiere = metaMatiere;
      ModifierAppreciationBrevet(a);
      return false;
    });
    return false;
  });
}

uint32_t CompterAppreciationsBrevetDeNiveau(uint32_t niveau) {
  uint32_t n = 0;
  // The comparison adds 1 or 0 to n, then the comma operator makes the step return false. Levels
  // 5, 6, 5 counted for 5 give 2. The mark is not tested, so tombstones count too.
  TableAppreciationBrevet().Parcourir([&] { return n += AppreciationBrevetCourante().Niveau == niveau, false; });
  return n;
}

// ---------------------------------------------------------------- walks

bool ParcourirAppreciationsBrevetDeEleve(const std::function<bool()>& traitement, uint32_t niveau) {
  AAB m{};
  m.Eleve = DonnerNumeroCourantTableDomaine(".ELE");
  // TOUS_NIVEAUX is the largest 32-bit value; left in the model it would start the walk after the
  // student's real levels. Level 0 starts it before the first one.
  m.Niveau = niveau == TOUS_NIVEAUX ? 0 : niveau;
  if (niveau == TOUS_NIVEAUX)
    return ParcourirDepuisModele(
        CLE_UNIQUE, m, [](const AAB& a, const AAB& mo) { return a.Supprime == 0 && a.Eleve == mo.Eleve; }, traitement);
  return ParcourirDepuisModele(
      CLE_UNIQUE, m,
      [](const AAB& a, const AAB& mo) { return a.Supprime == 0 && a.Eleve == mo.Eleve && a.Niveau == mo.Niveau; },
      traitement);
}

bool ParcourirAppreciationsBrevetDeService(const std::function<bool()>& traitement) {
  AAB m{};
  m.Service = DonnerNumeroCourantTableDomaine(".SER");
  return ParcourirDepuisModele(
      CLE_SERVICE, m, [](const AAB& a, const AAB& mo) { return a.Service == mo.Service; }, traitement);
}

bool ParcourirAppreciationsBrevetGeneralesDeEleve(const std::function<bool()>& traitement) {
  AAB m{};
  m.Eleve = DonnerNumeroCourantTableDomaine(".ELE");
  // Within service 0, key 5 puts meta-subject 0 first, so the general appreciations form the start
  // of the run and the walk ends at the first one that names a subject. Levels are not told apart.
  return ParcourirDepuisModele(
      CLE_ELEVE_SERVICE, m,
      [](const AAB& a, const AAB& mo) { return SurEleveEtServiceSansService(a, mo) && a.MetaMatiere == 0; }, traitement);
}

bool ParcourirAppreciationsBrevetSansServiceDeEleve(const std::function<bool()>& traitement) {
  AAB m{};
  m.Eleve = DonnerNumeroCourantTableDomaine(".ELE");
  return ParcourirDepuisModele(CLE_ELEVE_SERVICE, m, SurEleveEtServiceSansService, traitement);
}

// ---------------------------------------------------------------- carrying records into the main base

namespace {
// Finds `article` on key `cle` of the main base's table, or makes it with `creer`; its record
// number there goes to `numero`. The base index comes back on every way out.
template <class TArticle, class Creer>
bool TrouverOuCreer(TTableDomaine& (*table)(), int32_t cle, const TArticle& article, uint32_t& numero, Creer&& creer) {
  // Base 0 is current from here to the end of the scope, including while `creer` runs. `article`
  // must therefore be a copy taken earlier from the source base. The search or the creation leaves
  // its record current, and `numero` is written only on success.
  TBaseEmpilee principale(0);
  TTableDomaine& t = table();
  if (t.Xi() == nullptr) return false;
  if (!t.Rechercher(cle, OctetsArticle(article)) && !creer(article)) return false;
  numero = t.NumeroCourant();
  return true;
}
}  // namespace

bool TrouverOuCreerEleve(const TArticleEleve& article, uint32_t& numero) {
  constexpr int32_t CLE_NOM = 2, CLE_INE = 6;
  TBaseEmpilee principale(0);
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr) return false;
  bool trouve = false;
  // A student with an INE is matched on it alone: if it is unknown in the main base the student is
  // created, even where the name would have matched.
  if (!article.INE.Lire().empty()) {
    trouve = t.Rechercher(CLE_INE, OctetsArticle(article));
  } else {
    // The first first name alone first, then the whole first name.
    TArticleEleve modele = article;
    const std::string prenom = article.Prenom.Lire();
    // "Anne Marie" is searched first as "Anne", then in full. Without a space, find gives npos and
    // substr keeps the whole first name.
    modele.Prenom.Ecrire(prenom.substr(0, prenom.find(' ')));
    trouve = t.Rechercher(CLE_NOM, OctetsArticle(modele)) || t.Rechercher(CLE_NOM, OctetsArticle(article));
  }
  if (!trouve) {
    // Only identity fields are carried over, on top of the default values; record numbers from the
    // source base would point to other records here. The new student is marked as historical.
    TArticleEleve nouveau{};
    InitialiserArticleEleve(nouveau);
    nouveau.Nom = article.Nom;
    nouveau.Prenom = article.Prenom;
    nouveau.DateNaissance = article.DateNaissance;
    nouveau.INE = article.INE;
    nouveau.Historique = 1;
    if (!CreerEleveDepuisArticle(nouveau, 0)) return false;
  }
  numero = t.NumeroCourant();
  return true;
}

bool TrouverOuCreerMatiere(const TArticleMatiere& article, uint32_t& numero, uint32_t& metaMatiere) {
  if (!TrouverOuCreer(TableMatiere, 2, article, numero, [&](const TArticleMatiere& a) {
        return CreerMatiere(a.Libelle.Lire(), a.Code.Lire(), metaMatiere, false, 0xFFFF);
      }))
    return false;
  // The helper has already restored the caller's base, so base 0 is pushed again to read the
  // subject that `numero` designates. A subject without a meta-subject leaves the caller's value
  // as it was.
  TBaseEmpilee principale(0);
  if (const uint32_t famille = CopieArticle<TArticleMatiere>(TableMatiere(), numero).MetaMatiere) metaMatiere = famille;
  return true;
}

bool TrouverOuCreerMetaMatiere(const TArticleMetaMatiere& article, uint32_t& numero) {
  return TrouverOuCreer(TableMetaMatiere, 2, article, numero, [](const TArticleMetaMatiere& a) {
    return CreerMetaMatiere(a.Code.Lire(), a.Libelle.Lire(), a.Utilisateur);
  });
}

bool TrouverOuCreerProfesseur(const TArticleProfesseur& article, uint32_t& numero) {
  return TrouverOuCreer(TableProfesseur, 2, article, numero, [](const TArticleProfesseur& a) {
    // Only a newly created teacher is marked historical; one that was found stays as it is. The
    // comma drops the result of the marking, so the creation alone decides success.
    return CreerProfesseur(a.Nom.Lire(), a.Prenom.Lire()) && (ModifierHistoriqueProfesseur(1), true);
  });
}

bool TrouverOuCreerEtablissement(const TArticleEtablissement& article, uint32_t& numero) {
  return TrouverOuCreer(TableEtablissement, 3, article, numero, [](const TArticleEtablissement& a) {
    return CreerEtablissement(a.Code.Lire(), a.Sigle.Lire(), a.Nom.Lire(), a.Ville.Lire());
  });
}

bool TrouverOuCreerNiveau(const TArticleNiveau& article, uint32_t& numero) {
  return TrouverOuCreer(TableNiveau, 2, article, numero,
                        [](const TArticleNiveau& a) { return CreerNiveau(a.Nom.Lire(), a.Utilisateur); });
}

bool TrouverOuCreerClasse(const TArticleClasse& article, uint32_t& numero, uint32_t niveau) {
  if (!TrouverOuCreer(TableClasse, 2, article, numero, [](const TArticleClasse& a) {
        return CreerClasse(a.Nom.Lire()) && (ModifierHistoriqueClasse(1), true);
      }))
    return false;
  TBaseEmpilee principale(0);
  // Declared after the base push, so it is destroyed first: the class position is restored while
  // base 0 is still current. A class that already has a level keeps it.
  TTableDomaine::TPosition position(TableClasse());
  if (niveau != 0 && LireArticleXi(TableClasse().Xi(), numero) && ClasseCourante().Niveau == 0)
    ModifierNiveauClasse(niveau);
  return true;
}

bool CopierAppreciationBrevetDansBasePrincipale() {
  // The copy and the CopieArticle arguments below are read in the source base, before any push of
  // base 0.
  AAB a = AppreciationBrevetCourante();
  uint32_t eleve = 0, niveau = 0, metaMatiere = 0;
  if (!TrouverOuCreerEleve(CopieArticle<TArticleEleve>(TableEleve(), a.Eleve), eleve)) return false;
  // When the appreciation has no level, or the level cannot be made, `niveau` stays 0 and
  // CreerAppreciationBrevet refuses the record.
  if (a.Niveau != 0) {
    TrouverOuCreerNiveau(CopieArticle<TArticleNiveau>(TableNiveau(), a.Niveau), niveau);
    if (a.MetaMatiere != 0)
      TrouverOuCreerMetaMatiere(CopieArticle<TArticleMetaMatiere>(TableMetaMatiere(), a.MetaMatiere), metaMatiere);
  }
  // Pushed only now, since the lines above still read the source base. The numbers passed on are
  // those of base 0.
  TBaseEmpilee principale(0);
  CreerAppreciationBrevet(eleve, metaMatiere, niveau, a.Texte.Lire(), 0);
  return false;
}

}  // namespace korvale
