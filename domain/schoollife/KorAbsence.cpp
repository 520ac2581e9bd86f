/*
 * Keeps the students' absences as ranges of grid places and serves the requests that create,
 * change, close, merge and delete them. A received request is decoded through its entry in
 * REQUETES_ABSENCE, then handed to a routine that writes through the table engine under an
 * operation code. Most routines act on the table's current absence, so a caller positions it
 * first, and code that calls a hook positions it again afterwards because the hook may have moved
 * it. InitialiserOperationsAbsence registers the table before it installs the hooks and statistics
 * services that work on it.
 */
#include "domain/schoollife/KorAbsence.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorStatistiquesClasse.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceCalendrier.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"
#include "users/DroitsSession.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "foundation/text/TranslateurCle.h"
#include "netbase/files/IndicateursChargement.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// References hold record numbers of the tables they name, not idents, so requests and imports
// translate them before a record is written. The layouts, keys and requests below name the fields
// through ChampAbsence.
#define CHAMPS_ABSENCE(X)                                                                                       \
  X(Ident, champ::Valeur) X(PlaceDebut, champ::Valeur) X(PlaceFin, champ::Valeur)                              \
  X(Eleve, champ::Reference(".ELE").Effacer()) X(Motif, champ::Reference(".MOS").Effacer()) X(DemiJournees, champ::Valeur)        \
  X(Sante, champ::Valeur) X(Recevable, champ::Valeur) X(HE, champ::Valeur) X(Reglee, champ::Valeur)           \
  X(LettreType, champ::Reference(".LTY").Effacer()) X(LettreType2, champ::Reference(".LTY").Effacer()) X(Echeance, champ::Valeur) \
  X(Selection, champ::Valeur) X(Selection2, champ::Valeur) X(SMSType, champ::Reference(".STY").Effacer())                \
  X(SelectionSMS, champ::Valeur) X(MarqueImport, champ::Texte) X(Professeur, champ::Reference(".PRO").Effacer())
KORVALE_CHAMPS_TABLE(ChampAbsence, TArticleAbsence, CHAMPS_ABSENCE)
#undef CHAMPS_ABSENCE

namespace {
namespace CA = ChampAbsence;

// Offsets 0 to 57 are common to both layouts; version 9.0 added the teacher, the second letter
// type and its selection after them.
#define PLACES_COMMUNES_ABSENCE                                                                       \
  {CA::Ident}, {CA::PlaceDebut}, {CA::PlaceFin}, {CA::Eleve}, {CA::Motif}, {CA::DemiJournees},       \
      {CA::Sante}, {CA::Recevable}, {CA::HE}, {CA::Reglee}, {CA::LettreType}, {CA::Echeance},        \
      {CA::Selection}, Bourrage(3), {CA::SMSType}, {CA::SelectionSMS}, {CA::MarqueImport}
// The common part takes 58 bytes, so 6 bytes of padding bring the record to the 64 declared for
// files before 9.0.
inline constexpr TPlaceFichier PLACES_ABSENCE_V8[] = {PLACES_COMMUNES_ABSENCE, Bourrage(6)};
// Two bytes of padding put the teacher at offset 60 and the second letter type at 64; the
// selection at 68 and its 3 bytes of padding end the record at 72. A place added or resized here
// must keep that sum equal to the declared size.
inline constexpr TPlaceFichier PLACES_ABSENCE[] = {PLACES_COMMUNES_ABSENCE, Bourrage(2),  {CA::Professeur},
                                                   {CA::LettreType2},       {CA::Selection2}, Bourrage(3)};
#undef PLACES_COMMUNES_ABSENCE
// `Avant` limits the 64-byte layout to versions before 9.0; the last entry has no limit and
// describes the current files.
inline constexpr TDispositionFichier DISPOSITIONS_ABSENCE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 64, .Places = PLACES_ABSENCE_V8},
    {.Taille = TAILLE_FICHIER_ABSENCE, .Places = PLACES_ABSENCE}};
// The first key is unique: a student cannot have two absences that start at the same place. Its
// segments group the absences by student, then by start. The second key, on the end alone, accepts
// duplicates, since many absences can end together.
inline constexpr TCleTable CLES_ABSENCE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleAbsence, Eleve, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleAbsence, PlaceDebut, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleAbsence, PlaceFin, ComparerCardinaux)}}};
inline constexpr int32_t CLE_ELEVE_DEBUT = 2;

// A blank absence starts with HE at 1. A received creation overwrites it with its own flag and a
// reason imposes the reason's flag, so the 1 remains for an absence that CreerAbsenceEleve creates
// without a reason.
void InitialiserOctetsAbsence(uint8_t* article) { reinterpret_cast<TArticleAbsence*>(article)->HE = 1; }

// A selective read keeps only the absences that name a student on file.
bool GarderAbsenceLue(const uint8_t*, const TLectureArticleFichier& lecture) {
  // Tested on the raw file bytes, before decoding: the student follows three 4-byte fields (ident,
  // start, end), hence offset 12 in both layouts. A full read keeps the record even when the
  // student is 0.
  return !EstLectureSelective() || octets_le::LireU32(lecture.Fichier + 12) != 0;
}
}  // namespace

namespace {
// The one-byte flags and their list forms (the value in the parameter's low byte) are the
// engine's field changes; 0x0200 (whole record) is the engine's too.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ABSENCE[] = {
    {0x0204, CA::Sante},          {0x0205, CA::Recevable},
    {0x0206, CA::HE},             {0x0207, CA::Reglee},
    {0x0208, CA::Reglee, true, true},
    {0x020D, CA::Echeance},       {0x020F, CA::Selection},
    {0x0210, CA::Selection, true, true},
    {0x0216, CA::SelectionSMS},   {0x0217, CA::SelectionSMS, true, true},
    {0x0218, CA::Recevable, true, true},
    {0x021C, CA::Selection2},     {0x021D, CA::Selection2, true, true}};

// 0x0100: the 72-byte creation record, references as idents: places of start and end, student,
// reason, half-days, the four flags (health, admissible, out of school, settled), letter type,
// due date, selection, SMS type, import mark, teacher, second letter type, second selection. An
// unknown student fails the request (default answer 0); an unknown reason is refused by the
// creation.
inline constexpr TChampRequete LU_CREATION_ABSENCE[] = {
    lu::Entier,  lu::Entier,      lu::Reference(".ELE"), lu::Reference(".MOS"), lu::Entier,  lu::Octet,
    lu::Octet,   lu::Octet,       lu::Octet,             lu::Entier,            lu::Bourrage(4), lu::Reel,
    lu::Octet,   lu::Bourrage(3), lu::Entier,            lu::Texte(8),          lu::Bourrage(3), lu::Reference(".PRO"),
    lu::Entier,  lu::Octet,       lu::Bourrage(3)};
// The numbers passed to `r` are positions in LU_CREATION_ABSENCE, not byte offsets, and padding
// entries count as well: the due date is 11 because 10 is the 4-byte padding before it. An entry
// inserted in that list shifts the indexes that follow it.
bool CreerAbsenceRecue(TContexteRequete& r) {
  TArticleAbsence a;
  InitialiserArticleAbsence(a);
  a.PlaceDebut = r.U32(0);
  a.PlaceFin = r.U32(1);
  a.Eleve = r.Reference(2);
  a.DemiJournees = r.I32(4);
  a.Sante = r.U8(5), a.Recevable = r.U8(6), a.HE = r.U8(7), a.Reglee = r.U8(8);
  a.LettreType = ReferenceTypeCourrier(".LTY", r.U32(9));
  a.Echeance = r.Reel(11);
  a.Selection = r.U8(12);
  a.SMSType = ReferenceTypeCourrier(".STY", r.U32(14));
  a.MarqueImport.Ecrire(r.Texte(15));
  a.Professeur = r.Reference(17);
  a.LettreType2 = ReferenceTypeCourrier(".LTY", r.U32(18));
  a.Selection2 = r.U8(19);
  // Checked before the reason, so an unknown student ends the request without going through
  // RefuserCreation.
  if (a.Eleve == 0) return false;
  a.Motif = r.Reference(3);
  // Tells "no reason" from "unknown reason": a received ident 0 is accepted and leaves the absence
  // without a reason, whereas an ident such as 37 that resolves to record 0 is refused.
  if (r.Ident(3) != 0 && a.Motif == 0) {
    r.Table().RefuserCreation();  // names no reason
    return false;
  }
  // With `true`, the letter type, SMS type and due date read above give way to those proposed by
  // AppliquerReglagesCreation. With a reason, the health, admissible and HE flags are replaced
  // too. The second letter type and both selections stay as received.
  return CreerAbsence(a, true);
}

// 0x0211: letter type as a record number, 4 bytes not read, due date, selection.
inline constexpr TChampRequete LU_COURRIER[] = {lu::Entier, lu::Bourrage(4), lu::Reel, lu::Octet};
inline constexpr TChampRequete LU_PATRON_DEMI_JOURNEES[] = {lu::Octets(14), lu::Bourrage(2)};
inline constexpr TChampRequete LU_MOTIF[] = {lu::Reference(".MOS"), lu::Octet};

// The handlers of the Parametre and ChaqueDeListe forms change the current absence, one per call.
// Those of the Liste form receive the whole list and walk it themselves. A handler's result is the
// answer to the request, so a refused change has to come back as false.
inline constexpr TRequeteTable REQUETES_ABSENCE[] = {
    {0x0100, LU_CREATION_ABSENCE, CreerAbsenceRecue},
    {0x0201, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierFinAbsence(r.U32(0)); }, TFormeRequete::Parametre},
    {0x0202, LU_MOTIF, [](TContexteRequete& r) { return ModifierMotifDeAbsence(r.Reference(0), r.U8(1) != 0); },
     TFormeRequete::Parametre},
    {0x0203, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierDemiJourneesBulletinAbsence(r.I32(0)); },
     TFormeRequete::Parametre},
    {0x0209, LU_PATRON_DEMI_JOURNEES,
     [](TContexteRequete& r) {
       // The 14 bytes copied match the Octets(14) entry of LU_PATRON_DEMI_JOURNEES; the two
       // padding bytes after them are left out. The two sizes must change together.
       uint8_t ancien[14];
       std::memcpy(ancien, r.Octets(0), sizeof ancien);
       RecalculerDemiJourneesApresParametres(ancien);
       return true;
     }},
    {0x020A, lu::UN_OCTET, [](TContexteRequete& r) { return AjusterAbsencesAuCalendrier(r.U8(0) != 0); }},
    {0x020B, lu::UN_ENTIER, TypeCourrierRecu<ModifierLettreTypeAbsence, LETTRES_TYPES>, TFormeRequete::Parametre},
    {0x020C, {}, TypeCourrierListeRecu<ModifierLettreTypeAbsence, LETTRES_TYPES>, TFormeRequete::ChaqueDeListe},
    {0x020E, {},
     [](TContexteRequete& r) { return ModifierEcheanceCourrierAbsence(static_cast<int32_t>(r.Parametre())); },
     TFormeRequete::ChaqueDeListe},
    {0x0211, LU_COURRIER,
     [](TContexteRequete& r) { return ModifierCourrierAbsence(r.U32(0), r.Reel(2), r.U8(3)); },
     TFormeRequete::Parametre},
    {0x0212, lu::UN_ENTIER, TypeCourrierRecu<ModifierSMSTypeAbsence, SMS_TYPES>, TFormeRequete::Parametre},
    {0x0213, {}, TypeCourrierListeRecu<ModifierSMSTypeAbsence, SMS_TYPES>, TFormeRequete::ChaqueDeListe},
    {0x0214, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierDebutAbsence(r.U32(0)); },
     TFormeRequete::Parametre},
    // The reason is a record number of this base: one that names no reason refuses the request.
    {0x0215, {},
     [](TContexteRequete& r) {
       // The test is repeated here because ModifierMotifListeAbsences returns nothing: on an
       // unknown reason it would leave the list untouched and the request would still answer true.
       if (r.Parametre() != 0 && !TableMotifAbsence().Existe(r.Parametre())) return false;
       ModifierMotifListeAbsences(r.Liste(), r.Parametre());
       return true;
     },
     TFormeRequete::Liste},
    {0x0219, {},
     [](TContexteRequete& r) {
       // Only the low byte of the parameter is the raw-count flag: 0x0101 asks for raw half-days,
       // 0x0100 does not.
       RecalculerDemiJourneesListeAbsences(r.Liste(), (r.Parametre() & 0xFF) != 0);
       return true;
     },
     TFormeRequete::Liste},
    {0x021A, lu::UN_ENTIER, TypeCourrierRecu<ModifierSecondeLettreTypeAbsence, LETTRES_TYPES>,
     TFormeRequete::Parametre},
    {0x021B, {}, TypeCourrierListeRecu<ModifierSecondeLettreTypeAbsence, LETTRES_TYPES>,
     TFormeRequete::ChaqueDeListe},
    {0x0300, {}, RoutineFaite<SupprimerAbsence>, TFormeRequete::Parametre},
    {0x0301, {},
     [](TContexteRequete& r) {
       // An empty list is a success with nothing to delete, not a refusal.
       if (r.Liste().nombre == 0) return true;
       SupprimerListeAbsences(r.Liste());
       return true;
     },
     TFormeRequete::Liste},
    {0x0302, {}, RoutineFaite<SupprimerAbsenceSansRetard>, TFormeRequete::Parametre},
};
}  // namespace

// Ties together the layouts, keys, field changes and request handlers above. The field changes in
// RequetesChamps need no handler, so a request code belongs either there or in Requetes.
inline constexpr TDescriptionTable DESCRIPTION_ABSENCE = {.Extension = ".ABE",
                                                          .Code = 63,
                                                          .Compteur = 61,
                                                          .Famille = 0x41,
                                                          .RequetesChamps = CHAMPS_MODIFIES_ABSENCE,
                                                          .TailleMemoire = sizeof(TArticleAbsence),
                                                          .Champs = CA::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_ABSENCE,
                                                          .Cles = CLES_ABSENCE,
                                                          .Initialiser = InitialiserOctetsAbsence,
                                                          .CreerParDefaut = [] {},  // a base starts without absences
                                                          .GarderMonoFichier = GarderAbsenceLue,
                                                          .Requetes = REQUETES_ABSENCE,
                                                          .FichierProfesseur = TFichierProfesseur::Passes};
// A description that does not satisfy EstDescriptionValide stops the build.
static_assert(EstDescriptionValide(DESCRIPTION_ABSENCE));

namespace {

}  // namespace

// The reasons come first because absences refer to them. Deleting a student's data then reaches
// SupprimerAbsencesEleve through the registered service, and an import from another base reaches
// ImporterAbsence for the ".ABE" records.
void InitialiserAbsence() {
  InitialiserMotifAbsence();
  EnregistrerTableDomaine(DESCRIPTION_ABSENCE);
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorAbsence",
                                                     [](uint32_t eleve, bool) { SupprimerAbsencesEleve(eleve); });
  ImportsAutreBase().Installer(".ABE", "KorAbsence", ImporterAbsence);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ABSENCE, TableAbsence, DESCRIPTION_ABSENCE, CA)

void InitialiserArticleAbsence(TArticleAbsence& article) {
  TableAbsence().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}

bool ModifierDemiJourneesAbsence(int32_t demiJournees) {
  return TableAbsence().ModifierChamp(CA::DemiJournees, &demiJournees, 0x0203);
}

// Shaped as a walk callback: returning false lets the walk go on to the next record. Once
// InitialiserOperationsAbsence has installed the hook, the deletion goes through SupprimerAbsence
// and takes the dependent records along; before that, the record alone is deleted.
bool SupprimerAbsenceCourante() {
  if (CrochetsAbsence().SupprimerAbsence)
    CrochetsAbsence().SupprimerAbsence();
  else
    TableAbsence().Supprimer();
  return false;
}

// Copies one absence of another base into this one. Its references are record numbers of the other
// base, so each is translated first. An absence whose student has no counterpart here is skipped,
// because it would belong to nobody.
void ImporterAbsence(const TArticleAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableAbsence();
  const TTranslateurCle& translateur = importateur.Translateur;
  if (t.Xi() == nullptr || autre.Eleve == 0) return;
  TArticleAbsence a = autre;
  a.Eleve = TraduireReferenceImport(translateur, ".ELE", autre.Eleve);
  if (a.Eleve == 0) return;
  a.Motif = TraduireReferenceImport(translateur, ".MOS", autre.Motif);
  a.LettreType = TraduireReferenceImport(translateur, ".LTY", autre.LettreType);
  a.LettreType2 = TraduireReferenceImport(translateur, ".LTY", autre.LettreType2);
  a.SMSType = TraduireReferenceImport(translateur, ".STY", autre.SMSType);
  a.Professeur = TraduireReferenceImport(translateur, ".PRO", autre.Professeur);
  // The student's absences that the imported one overlaps give way (an open end is the last place).
  std::vector<uint32_t> chevauchees;
  // Ranges include both ends: an existing 10 to 20 overlaps an imported 20 to 25, since 10 <= 25
  // and 20 >= 20, but not an imported 21 to 25. The numbers are gathered first and deleted after
  // the loop, so that no deletion disturbs the reading.
  for (uint32_t numero : AbsencesDeEleve(a.Eleve)) {
    const TArticleAbsence existante = CopieArticle<TArticleAbsence>(t, numero);
    if (existante.PlaceDebut <= a.PlaceFin && existante.PlaceFin >= a.PlaceDebut) chevauchees.push_back(numero);
  }
  t.ParcourirNumeros(chevauchees, SupprimerAbsenceCourante);
  // The overlapped absences are already gone at this point; a failed creation leaves them deleted
  // and records no translation.
  if (!CreerAbsenceDepuisArticle(a)) return;
  // The creation leaves the new absence current, so NumeroCourant() is its number here. Open
  // absences are listed for the importer, and the translation lets later imported records find
  // this one by its old identifier.
  if (a.PlaceFin == PLACE_ABSENCE_OUVERTE) importateur.AbsencesOuvertes.push_back(t.NumeroCourant());
  importateur.Translateur.AjouterTraduction(".ABE", identifiant, t.NumeroCourant());
}

// ---------------------------------------------------------------- creation and changes

namespace {
TArticleAbsence CopieAbsence(uint32_t numero) { return CopieArticle<TArticleAbsence>(TableAbsence(), numero); }

// The current absence rewritten as `a` under the request code of `operation`.
bool Reecrire(const TArticleAbsence& a, uint16_t operation) {
  return TableAbsence().ModifierArticle(OctetsArticle(a), operation);
}

// The value is passed by address, so T must have exactly the size of the field: a uint8_t for a
// flag, a uint32_t for a place or a reference, an int32_t for the half-days.
template <class T>
bool ModifierChampAbsence(int16_t champ, T valeur, uint16_t operation) {
  return TableAbsence().ModifierChamp(champ, &valeur, operation);
}

// What a new absence takes from its reason, or from the base's defaults without one.
void AppliquerReglagesCreation(TArticleAbsence& a) {
  // Runs on the record before it is created, so creation writes the final values at once.
  // "Settled" follows "admissible" only when there is a reason and the base's setting asks for it;
  // otherwise the value given by the caller stays.
  const TParametresAbsences p = DonnerParametresAbsences();
  TArticleMotifAbsence m{};
  if (a.Motif != 0) {
    m = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), a.Motif);
    a.Sante = m.Sante, a.Recevable = m.Recevable, a.HE = m.HE;
    if (p.MotifRecevableRegle) a.Reglee = a.Recevable;
  }
  // Without a reason `m` is still all zeros, so the flag `a.Motif != 0` is what tells
  // ProposerCourrier that the zero letter and SMS types are not a reason's choice.
  const TCourrierPropose c =
      ProposerCourrier(a.Eleve, a.Motif != 0, m.LettreType, m.SMSType, p.LettreTypeDefaut, p.SMSTypeDefaut);
  a.LettreType = c.LettreType, a.SMSType = c.SMSType, a.Echeance = c.Echeance;
}
}  // namespace

// Creates an absence and leaves it current. The student must exist, and so must the reason unless
// it is 0. With `reglages`, the reason or the base's defaults fill the flags and letters. The
// positions in the student and reason tables are saved because the checks and hooks may move them.
bool CreerAbsence(const TArticleAbsence& article, bool reglages) {
  TTableDomaine& t = TableAbsence();
  if (t.Xi() == nullptr) return false;
  TTableDomaine::TPosition eleves(TableEleve()), motifs(TableMotifAbsence());
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  {
    TModificationBase modification;
    t.MettreAJourCompteur();
    TArticleAbsence a = article;
    const bool motifExiste = a.Motif == 0 || TableMotifAbsence().Existe(a.Motif);
    if (motifExiste && a.Eleve != 0 && TableEleve().Existe(a.Eleve)) {
      if (reglages) AppliquerReglagesCreation(a);
      cree = t.Creer(OctetsArticle(a));
    }
    if (cree) {
      const uint32_t numero = t.NumeroCourant();
      // -1 asks for the half-days to be counted. This waits until after creation because the
      // calculation reads the current absence, which is now the new one.
      if (a.DemiJournees == -1) ModifierDemiJourneesBulletinAbsence(CalculerDemiJourneesBulletin());
      // Each hook may leave another absence current, so the new one is positioned again after
      // each. The meals hook needs it current, and so does the caller on return.
      if (CrochetsAbsence().CreerSuivi) CrochetsAbsence().CreerSuivi(numero);
      PositionnerAbsence(numero);
      if (CrochetsAbsence().MettreAJourAbsencesRepas) CrochetsAbsence().MettreAJourAbsencesRepas(true);
      PositionnerAbsence(numero);
    }
  }
  // Answers success and failure alike, once the block has ended the base modification. The early
  // return on an unopened table gives no answer.
  t.RepondreCreation(cree);
  return cree;
}

// A shortcut for callers that know only the range, the reason and the teacher. The half-days are
// set to -1 so that CreerAbsence counts them, and `true` makes it take the flags and letters from
// the reason or the defaults.
bool CreerAbsenceEleve(uint32_t eleve, uint32_t debut, uint32_t fin, uint32_t motif, uint32_t professeur) {
  TArticleAbsence a;
  InitialiserArticleAbsence(a);
  a.Eleve = eleve, a.PlaceDebut = debut, a.PlaceFin = fin, a.Motif = motif, a.Professeur = professeur;
  a.DemiJournees = -1;
  return CreerAbsence(a, true);
}

bool ModifierAbsence(const TArticleAbsence& article) { return Reecrire(article, OP_MODIFIER_ARTICLE); }

// The new end is written first because the half-day calculations read the stored record. The
// second write happens only if the count changed, and uses the same operation code, so both belong
// to one change of end.
bool ModifierFinAbsence(uint32_t fin) {
  TArticleAbsence a = AbsenceCourante();
  a.PlaceFin = fin;
  if (!Reecrire(a, 0x0201)) return false;
  // An open absence counts its raw half-days up to now.
  const int32_t demiJournees =
      fin == PLACE_ABSENCE_OUVERTE ? CalculerDemiJourneesBulletinSelon(true) : CalculerDemiJourneesBulletin();
  if (demiJournees != AbsenceCourante().DemiJournees) ModifierChampAbsence(CA::DemiJournees, demiJournees, 0x0201);
  return true;
}

// A reason brings its flags, letter type and SMS type with it. Removing the reason resets the due
// date alone: the flags and letter types taken from the former reason remain. An unknown reason is
// refused before anything is written.
bool ModifierMotifDeAbsence(uint32_t motif, bool fusionner) {
  if (motif != 0 && !TableMotifAbsence().Existe(motif)) return false;
  TArticleAbsence a = AbsenceCourante();
  a.Motif = motif;
  if (motif != 0) {
    const TArticleMotifAbsence m = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), motif);
    a.Sante = m.Sante, a.Recevable = m.Recevable, a.HE = m.HE;
    a.LettreType = m.LettreType;
    // The due date is 1.0 when the reason has a letter type and 0 when it has none, so it never
    // keeps the value left by the former letter.
    a.Echeance = a.LettreType != 0 ? 1.0 : 0;
    if (m.Disp != 0) a.DemiJournees = 0;
    a.SMSType = m.SMSType;
    if (DonnerParametresAbsences().MotifRecevableRegle) a.Reglee = a.Recevable;
  } else {
    a.Echeance = 0;
  }
  // Read before the rewrite: afterwards AbsenceCourante() holds the new reason and the old one can
  // no longer be known.
  const bool etaitDisp = AbsenceCourante().Motif != 0 && DonnerDispMotifAbsence(AbsenceCourante().Motif) != 0;
  if (!Reecrire(a, 0x0202)) return false;
  // Leaving a DISP reason: the 0 it forced gives way to what the absence counts.
  if (etaitDisp && (motif == 0 || DonnerDispMotifAbsence(motif) == 0))
    ModifierDemiJourneesBulletinAbsence(CalculerDemiJourneesBulletin());
  // Merging comes last because it may delete the absence just changed, when the absence before it
  // has the same reason and takes over its range.
  if (fusionner) FusionnerAbsencesEleve(a.Eleve);
  return true;
}

bool ModifierDemiJourneesBulletinAbsence(int32_t demiJournees) {
  return ModifierChampAbsence(CA::DemiJournees, demiJournees, 0x0203);
}
bool ModifierLettreTypeAbsence(uint32_t lettreType) {
  return ExisteTypeCourrier(".LTY", lettreType) && ModifierChampAbsence(CA::LettreType, lettreType, 0x020B);
}
// The three values go in one rewrite, so the absence is never stored with a new letter type and
// the old due date. An unknown letter type leaves all three unchanged.
bool ModifierCourrierAbsence(uint32_t lettreType, TDateTime echeance, uint8_t selection) {
  if (!ExisteTypeCourrier(".LTY", lettreType)) return false;
  TArticleAbsence a = AbsenceCourante();
  a.LettreType = lettreType, a.Echeance = echeance, a.Selection = selection;
  return Reecrire(a, 0x0211);
}
bool ModifierSMSTypeAbsence(uint32_t smsType) {
  return ExisteTypeCourrier(".STY", smsType) && ModifierChampAbsence(CA::SMSType, smsType, 0x0212);
}
bool ModifierDebutAbsence(uint32_t debut) { return ModifierChampAbsence(CA::PlaceDebut, debut, 0x0214); }
bool ModifierSecondeLettreTypeAbsence(uint32_t lettreType) {
  return ExisteTypeCourrier(".LTY", lettreType) && ModifierChampAbsence(CA::LettreType2, lettreType, 0x021A);
}

// Each change also merges the student's absences, so adjoining absences listed in order gather
// into the first of them as the list is processed. An unknown reason leaves the whole list
// untouched.
void ModifierMotifListeAbsences(TListeNumeros& liste, uint32_t motif) {
  if (motif != 0 && !TableMotifAbsence().Existe(motif)) return;
  TableAbsence().TraiterListe(liste, 0x0215, [motif] { return ModifierMotifDeAbsence(motif, true); });
}

// `brutes` selects the raw count. The writes carry 0x0219, the code of the list request, instead
// of the 0x0203 of a single change.
void RecalculerDemiJourneesListeAbsences(TListeNumeros& liste, bool brutes) {
  TableAbsence().TraiterListe(liste, 0x0219, [brutes] {
    return ModifierChampAbsence(CA::DemiJournees, CalculerDemiJourneesBulletinSelon(brutes), 0x0219);
  });
}

// ---------------------------------------------------------------- closing and reopening

namespace {
// Only an explicit yes continues; closing the box or answering anything else counts as a refusal.
bool Question(const std::string& texte) {
  return AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) == reponseOui;
}
void Signaler(bool signaler, const char* cle) {
  if (signaler) AfficherMessage(true, Traduire(cle), "", kmInformation, bmOk);
}
}  // namespace

// Closes the current absence if it is open. A place of 0 stands for the effective end that
// DonnerFinEffectiveAbsence computes, so it cannot ask for a closing at the grid's first place.
bool FermerAbsence(uint32_t place, bool demander) {
  if (TableAbsence().Xi() == nullptr || !EstAbsenceOuverte()) return false;
  if (demander && !Question(Traduire("EcnAffGrilleAbsRetEleveFermerAbsenceProf"))) return false;
  const uint32_t fin = place == 0 ? DonnerFinEffectiveAbsence() : place;
  if (!ModifierFinAbsence(fin)) return false;
  // Must follow ModifierFinAbsence, which has just stored the ordinary count of a closed absence;
  // this replaces it with the raw one. In the opposite order the raw count would be overwritten.
  ModifierDemiJourneesBulletinAbsence(CalculerDemiJourneesBulletinSelon(true));
  return true;
}

// Goes through the refusals first and asks the user last, so no question is put for a reopening
// that cannot happen. Some refusals show a message when `signaler` is set; the others return false
// silently.
bool RouvrirAbsence(bool signaler, bool demander) {
  if (TableAbsence().Xi() == nullptr) return false;
  const TParametresAbsences p = DonnerParametresAbsences();
  if (!p.OuvertesAutorisees) return false;
  // The restriction applies to a connected teacher; 0 means that none is connected, and the right
  // is then not looked up.
  if (const uint32_t professeur = DonnerProfesseurConnecte();
      professeur != 0 && DonnerDroitAbsencesOuvertesProfesseur(professeur) == 0)
    return false;
  const TArticleAbsence a = AbsenceCourante();
  const TDateTime maintenant = MaintenantCalendrier();
  const double jour = std::floor(maintenant);
  // Compares whole days: at 45000.7 on a final day of 45000 the floor is 45000, so the last day of
  // the year is accepted until midnight.
  if (jour > std::floor(ParametresBase().FinAnneeScolaire) || jour < std::floor(ParametresBase().DebutAnneeScolaire)) {
    Signaler(signaler, "EcnAffGrilleAbsRetEleveVousNePouvez");
    return false;
  }
  // An open absence runs on from its start, so a lateness placed after the old end would fall
  // inside it. Without the hook this check is skipped.
  if (CrochetsAbsence().PlaceDernierRetardEleve && CrochetsAbsence().PlaceDernierRetardEleve(a.Eleve) > int64_t(a.PlaceFin)) {
    Signaler(signaler, "EcnAffGrilleAbsRetEleveChevauchementRetard");
    return false;
  }
  // For the same reason no later absence may exist: with an end at 20, another absence starting at
  // 25 would be covered once this one is open.
  for (uint32_t numero : AbsencesDeEleve(a.Eleve))
    if (CopieAbsence(numero).PlaceDebut > a.PlaceFin) {
      Signaler(signaler, "EcnAffGrilleAbsRetEleveChevauchementAbsence");
      return false;
    }
  if (DonnerPlaceDeDateHeure(maintenant) < int64_t(a.PlaceDebut)) return false;
  if (demander && !Question(Traduire("EcnAffGrilleAbsRetEleveVoulezVousOuvrirLABsence") + " " +
                            DonnerTexteDateDebutAbsence() + " " + Traduire("EcnAffGrilleAbsRetEleveA") + " " +
                            DonnerTexteHeureDebutAbsence() + "?"))
    return false;
  // The end is written directly, not through ModifierFinAbsence, which counts raw half-days for an
  // open absence. Here the base's setting chooses between the raw and ordinary counts, and it is
  // applied once the absence is open because the count reads the stored end.
  if (!ModifierChampAbsence(CA::PlaceFin, PLACE_ABSENCE_OUVERTE, 0x0201)) return false;
  ModifierDemiJourneesBulletinAbsence(CalculerDemiJourneesBulletinSelon(p.BrutesAuBulletin));
  return true;
}

// Leaves the absence alone when it is already closed or when the place comes before its start,
// which would give a range that ends before it begins.
void FermerAbsenceOuverteA(uint32_t place) {
  TTableDomaine& t = TableAbsence();
  if (t.Xi() == nullptr || !EstAbsenceOuverte() || place < AbsenceCourante().PlaceDebut) return;
  // Writes into the current record in memory and saves it with ModifierXi, without an operation
  // code, unlike ModifierFinAbsence. The end must be set before the half-days, whose calculation
  // reads it from this same record.
  AbsenceCourante().PlaceFin = place;
  AbsenceCourante().DemiJournees = CalculerDemiJourneesBulletin();
  ModifierXi(t.Xi());
}

// Closes at the last place of the given day: with 20 places a day and a day starting at place 40,
// that is 59. A date outside the school year changes nothing. The max keeps a negative place from
// turning into a huge one when it becomes unsigned.
void FermerAbsencesOuvertesEleveAu(uint32_t eleve, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  if (std::floor(date) < std::floor(p.DebutAnneeScolaire) || std::floor(date) > std::floor(p.FinAnneeScolaire)) return;
  const int32_t placesJour = p.GrilleHoraire.PlacesParJour;
  const uint32_t derniere = static_cast<uint32_t>(std::max(DonnerPlaceDeDate(date) + placesJour - 1, 0));
  TableAbsence().ParcourirNumeros(AbsencesDeEleve(eleve), [derniere] {
    if (EstAbsenceOuverte()) FermerAbsence(derniere, false);
    return false;
  });
}

// Does nothing while the base allows open absences. Otherwise each one is closed at its effective
// end, without a question.
void FermerAbsencesOuvertes() {
  if (TableAbsence().Xi() == nullptr || DonnerParametresAbsences().OuvertesAutorisees) return;
  TableAbsence().Parcourir([] {
    if (EstAbsenceOuverte()) FermerAbsence(0, false);
    return false;
  });
}

// The numbers are collected into a list before any write, then go through the same routine as the
// 0x0219 request.
void RecalculerDemiJourneesToutesAbsences(bool brutes) {
  TListeNumerosLocale liste;
  for (uint32_t numero : TableAbsence().Numeros(1)) AjouterEnFinDeListeNumeros(numero, liste.liste);
  RecalculerDemiJourneesListeAbsences(liste.liste, brutes);
}

bool EstMotifEmployeParAbsence(uint32_t motif) { return EstMotifAbsenceEmploye(motif); }

namespace {
// Copies one flag of a reason to the absences that use it. The member pointer says which flag is
// read and `modifier` how it is written, so the two must designate the same flag. The value is
// read once, before the walk, and the result of each write is ignored, so a refusal does not stop
// the others.
void PropagerFlagMotif(uint32_t motif, uint8_t TArticleMotifAbsence::*drapeau, bool (*modifier)(uint8_t)) {
  if (motif == 0 || !TableMotifAbsence().Existe(motif)) return;
  const uint8_t valeur = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), motif).*drapeau;
  TableAbsence().Parcourir([&] {
    if (AbsenceCourante().Motif == motif) modifier(valeur);
    return false;
  });
}
}  // namespace
void PropagerSanteMotif(uint32_t motif) { PropagerFlagMotif(motif, &TArticleMotifAbsence::Sante, ModifierSanteAbsence); }
void PropagerRecevableMotif(uint32_t motif) {
  PropagerFlagMotif(motif, &TArticleMotifAbsence::Recevable, ModifierRecevableAbsence);
}
void PropagerHEMotif(uint32_t motif) { PropagerFlagMotif(motif, &TArticleMotifAbsence::HE, ModifierHEAbsence); }

// ---------------------------------------------------------------- deletion

namespace {
// Dossier elements, follow-ups and meals are handled while the absence still exists, since their
// hooks work from its number or from the current record. It is positioned again before the meals
// and before the deletion, so that a hook that moved the position cannot cause another absence to
// be deleted. The false result lets a walk continue.
bool SupprimerAbsenceAvec(bool repas) {
  TTableDomaine& t = TableAbsence();
  const uint32_t numero = t.NumeroCourant();
  if (t.Xi() == nullptr || numero == 0 || !PositionnerAbsence(numero)) return false;
  TCrochetsAbsence& c = CrochetsAbsence();
  if (c.SupprimerElementsDossier) c.SupprimerElementsDossier(numero);
  if (c.SupprimerSuivis) c.SupprimerSuivis(numero);
  if (repas && c.MettreAJourAbsencesRepas && PositionnerAbsence(numero)) c.MettreAJourAbsencesRepas(false);
  if (PositionnerAbsence(numero)) t.Supprimer();
  return false;
}
}  // namespace

bool SupprimerAbsence() { return SupprimerAbsenceAvec(true); }
// Leaves the meals untouched. FusionnerAbsencesEleve uses it because the absence it keeps takes
// over the deleted one's range.
bool SupprimerAbsenceSansRetard() { return SupprimerAbsenceAvec(false); }

void SupprimerAbsencesEleveCourant() { SupprimerAbsencesEleve(TableEleve().NumeroCourant()); }

// ---------------------------------------------------------------- merging

namespace {
// The previous end moved over the half-days that are not worked after it, up to the year's end.
uint32_t EtendreSurNonOuvre(uint32_t fin) {
  // With 20 places a day and the afternoon at 10, an end at 99 followed by two days that are not
  // worked moves to 109, 119, 129 and 139, then stops because 140 is worked. It works in 64 bits
  // so that f + 1 cannot wrap.
  const TParametresBase& p = ParametresBase();
  const int32_t placesJour = p.GrilleHoraire.PlacesParJour, apresMidi = p.GrilleHoraire.PremierePlaceApresMidi;
  if (placesJour <= 0) return fin;
  const int64_t derniere = int64_t(DonnerPlaceDeDate(p.FinAnneeScolaire)) + placesJour - 1;
  int64_t f = fin;
  while (f < derniere) {
    const int32_t suivante = int32_t(f + 1);
    const bool matin = !EstPlaceApresMidi(suivante);
    if (EstPlaceOuvree(suivante) && EstDemiJourneeTravaillee(suivante)) break;
    // Advances by the length of the half-day that holds the next place. The minimum of 1
    // guarantees progress when the grid gives a half-day no places.
    f += std::max(matin ? apresMidi : placesJour - apresMidi, 1);
  }
  // The last step can go past the year's last place; the result is brought back to it.
  return uint32_t(std::min(f, derniere));
}
}  // namespace

// The current absence is the later one and `precedente` the earlier one, passed as a copy so that
// the caller can lengthen its end for the comparison without storing it. Different students or
// reasons rule out a merge at once.
bool EstAbsenceContigue(const TArticleAbsence& precedente) {
  const TArticleAbsence& a = AbsenceCourante();
  if (a.Eleve != precedente.Eleve || a.Motif != precedente.Motif) return false;
  int64_t p = precedente.PlaceFin;
  const int64_t s = a.PlaceDebut;
  // This is the usual way out after EtendreSurNonOuvre: an end stretched from 99 to 139 meets a
  // start at 140 exactly.
  if (s == p + 1) return true;
  const int32_t placesJour = ParametresBase().GrilleHoraire.PlacesParJour;
  // Past direct contact, only whole-day boundaries are considered: with 20 places a day the
  // earlier end must be a day's last place (99 % 20 = 19) and the later start a day's first (140 %
  // 20 = 0). A grid without places stops here, before any division by zero.
  if (placesJour <= 0 || p % placesJour != placesJour - 1 || s % placesJour != 0) return false;
  // The first worked weekday after P's day.
  int64_t d = p / placesJour + 1;
  // An end at 99 gives day 5; if days 5 and 6 are not worked, d moves to 7. Seven steps cover a
  // full week, so a base with no worked weekday cannot loop for ever.
  for (int32_t pas = 0; pas < 7 && !EstJourSemaineTravaille(DonnerDateDePlace(int32_t(d * placesJour))); ++pas) ++d;
  // Half-days that are not worked after P carry it on (a week of them at most).
  for (int32_t pas = 0; pas < 14 && !EstDemiJourneeTravaillee(int32_t(p + 1)); ++pas) {
    p += placesJour / 2;
    d = p / placesJour + 1;
  }
  return d <= s / placesJour;
}

// Walks the student's absences in the order AbsencesDeEleve gives and joins each to the one kept
// before it when they touch. On worked places, 10 to 19, 20 to 29 and 30 to 39 with the same
// reason end as one absence, 10 to 39, in the first record. The caller's position in the table is
// saved.
void FusionnerAbsencesEleve(uint32_t eleve) {
  TTableDomaine& t = TableAbsence();
  if (t.Xi() == nullptr) return;
  TTableDomaine::TPosition position(t);
  uint32_t numeroPrecedent = 0;
  for (uint32_t numero : AbsencesDeEleve(eleve)) {
    if (!PositionnerAbsence(numero)) continue;
    if (numeroPrecedent != 0 && PositionnerAbsence(numeroPrecedent)) {
      TArticleAbsence precedente = AbsenceCourante();
      // The lengthened end exists only in this copy and serves the comparison. An open predecessor
      // is compared by its effective end, not by the open value.
      precedente.PlaceFin = EtendreSurNonOuvre(DonnerFinEffectiveAbsence());
      PositionnerAbsence(numero);
      if (EstAbsenceContigue(precedente)) {
        // Read now because the record is deleted a few lines below. If the later absence is open,
        // the kept one becomes open in turn.
        const uint32_t fin = AbsenceCourante().PlaceFin;
        // The follow-ups move before the deletion, which would otherwise remove them along with
        // their absence.
        if (CrochetsAbsence().DeplacerSuivis) CrochetsAbsence().DeplacerSuivis(numero, numeroPrecedent);
        PositionnerAbsence(numero);
        SupprimerAbsenceSansRetard();
        PositionnerAbsence(numeroPrecedent);
        // The kept absence is current again, so the new end goes to it, and its half-days are
        // recounted over the longer range.
        if (ModifierChampAbsence(CA::PlaceFin, fin, 0x0201))
          ModifierDemiJourneesBulletinAbsence(CalculerDemiJourneesBulletin());
        // Keeps numeroPrecedent on the surviving absence, so that a third adjoining one is
        // compared with it and not with the deleted record.
        continue;
      }
    }
    numeroPrecedent = numero;
  }
}

// ---------------------------------------------------------------- walks and queries

bool ParcourirAbsencesEleve(const std::function<bool()>& traitement) {
  return ParcourirAbsencesDeEleve(TableEleve().NumeroCourant(), traitement);
}

// The walk follows a list of numbers drawn up beforehand, not the live key, so the treatment may
// change keyed fields on the way. It returns false at once for an unknown student.
bool ParcourirAbsencesDeEleve(uint32_t eleve, const std::function<bool()>& traitement) {
  if (TableAbsence().Xi() == nullptr || !TableEleve().Existe(eleve)) return false;
  return TableAbsence().ParcourirNumeros(AbsencesDeEleve(eleve), traitement);
}

// Visits the absences that start on that day; one begun the day before and still running is passed
// over. The treatment's true ends the walk.
bool ParcourirAbsencesEleveDuJour(const std::function<bool()>& traitement, TDateTime date) {
  const TParametresBase& p = ParametresBase();
  const double jour = std::floor(date);
  if (jour < std::floor(p.DebutAnneeScolaire) || jour > std::floor(p.FinAnneeScolaire)) return false;
  return ParcourirAbsencesEleve([&] {
    return std::floor(DonnerDateDePlace(int32_t(AbsenceCourante().PlaceDebut))) == jour && traitement();
  });
}

bool EstAbsenceOuverte() { return AbsenceCourante().PlaceFin == PLACE_ABSENCE_OUVERTE; }

// Stops at the first open absence found. It is positioned after the walk, so on true it is the
// current one; on false the caller must not rely on the current record.
bool DonnerAbsenceOuverteEleve() {
  uint32_t ouverte = 0;
  ParcourirAbsencesEleve([&] {
    if (EstAbsenceOuverte()) ouverte = TableAbsence().NumeroCourant();
    return ouverte != 0;
  });
  return ouverte != 0 && PositionnerAbsence(ouverte);
}

// Relies on the order of AbsencesDeEleve, whose last number is taken as the latest absence. 0
// means that the student has none.
uint32_t DonnerDerniereAbsenceEleve() {
  const std::vector<uint32_t> numeros = AbsencesDeEleve(TableEleve().NumeroCourant());
  return numeros.empty() ? 0 : numeros.back();
}

// Returns -1 when there is no absence, because 0 is a possible place. The 64-bit result holds that
// -1 as well as any unsigned place.
int64_t DonnerDebutDerniereAbsenceEleve() {
  const uint32_t derniere = DonnerDerniereAbsenceEleve();
  return derniere == 0 ? -1 : int64_t(CopieAbsence(derniere).PlaceDebut);
}

void InitialiserOperationsAbsence() {
  InitialiserAbsence();
  TCrochetsAbsence& c = CrochetsAbsence();
  c.DemiJourneesBulletin.Installer("KorAbsence", CalculerDemiJourneesBulletin);
  // From here on SupprimerAbsenceCourante deletes the dependent records too. There is no
  // recursion, since SupprimerAbsence ends on the table's own deletion and not on this hook.
  c.SupprimerAbsence.Installer("KorAbsence", [] { SupprimerAbsence(); });
  // The class statistics count absences in the computation modes; a student is expected at the
  // courses of the window (mode 0).
  TServicesStatistiquesAbsences& statistiques = ServicesStatistiquesAbsences();
  statistiques.DureeAbsence.Installer("KorAbsence", [](uint8_t mode, int32_t de, int32_t a) {
    // The window is checked before its bounds become unsigned, where -1 would turn into the
    // highest place. A reversed window counts for nothing.
    return de < 0 || a < de ? 0.0 : DonnerDureeAbsenceMode(mode, uint32_t(de), uint32_t(a));
  });
  statistiques.AttenduEleve.Installer("KorAbsence", [](uint32_t eleve, int32_t de, int32_t a) {
    return de < 0 || a < de ? 0.0 : double(CompterCoursManquesEntre(eleve, uint32_t(de), uint32_t(a)));
  });
  // In the half-day modes, the current student is expected over the whole window: the length of
  // an absence of that student over the window, with no reason and no flag, its report-card
  // half-days computed as a new absence's are (the current record is put back after).
  statistiques.AttenduMode.Installer("KorAbsence", [](uint8_t mode, int32_t de, int32_t a) {
    if (de < 0 || a < de || TableAbsence().Xi() == nullptr || TableEleve().Xi() == nullptr) return 0.0;
    // `courante` is the table's own record in memory, not a copy, since the duration and half-day
    // calculations read the current absence. It is overwritten without being saved to the base, so
    // a return added between here and the restoration would leave the fictitious window as the
    // current absence.
    TArticleAbsence& courante = AbsenceCourante();
    const TArticleAbsence sauvee = courante;
    TArticleAbsence fenetre{};
    fenetre.PlaceDebut = uint32_t(de);
    fenetre.PlaceFin = uint32_t(a);
    fenetre.Eleve = TableEleve().NumeroCourant();
    courante = fenetre;
    // Must come after the window is in place, as the calculation reads its range and student from
    // the current record.
    courante.DemiJournees = CalculerDemiJourneesBulletin();  // what such an absence would store
    const double attendu = DonnerDureeAbsenceMode(mode, uint32_t(de), uint32_t(a));
    courante = sauvee;
    return attendu;
  });
  // The three flags of the per-reason counters, in the record's order: health, admissible,
  // out of school.
  statistiques.DrapeauxAbsence.Installer("KorAbsence", [] {
    const TArticleAbsence& a = AbsenceCourante();
    // One bit for each flag: an absence with Sante and HE set but not Recevable gives 1 + 4 = 5.
    return uint8_t((a.Sante != 0 ? 1 : 0) | (a.Recevable != 0 ? 2 : 0) | (a.HE != 0 ? 4 : 0));
  });
  InitialiserCalendrierAbsences();
}

}  // namespace korvale
