/*
 * Carries the punishment table: its record layouts for current and older files, its keys and
 * verifiers, the steps its orders add around a write, and the questions, walks and lists built on
 * it. Wrappers near the end build an order, fill its numbered parameters and execute it; the
 * entity methods then check references, derive fields and cascade to schedules and dossiers. Many
 * functions work on the current punishment, student, class or nature, so the caller must position
 * that table first. InitialiserPunition has to run before use, since it registers the table, the
 * orders and the hooks. Dossiers are reached through optional hooks, tested before they are
 * called.
 */
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/MotifsCommuns.h"

#include <algorithm>
#include <cmath>

#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "domain/orders/OrdresKor_Punition.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/schoollife/KorExclusionGrille.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "platform/AffichageMessage.h"

namespace korvale {

// The same list is registered in InitialiserPunition, so an order added to it is both instantiated
// and registered.
KORVALE_INSTANCIER_ORDRES(ORDRES_PUNITION)

namespace {
namespace CP = ChampPunition;
using TAP = TArticlePunition;
// Positions in CLES_PUNITION counted after two others: 1 is the ident and 2 the file position, so
// the second entry of that array is key 3. Inserting a key in the array shifts these numbers.
constexpr int32_t CLE_ELEVE_DATE = 3, CLE_ELEVE_NATURE_PLACE = 5, CLE_NATURE = 6;

// Views raw record bytes as a punishment without a copy or a size check; the bytes must be a whole
// memory record, not a file record, whose layout differs.
const TAP& PunitionDe(const uint8_t* article) { return *reinterpret_cast<const TAP*>(article); }
TAP& PunitionDe(uint8_t* article) { return *reinterpret_cast<TAP*>(article); }

// ---- Layouts: files from 10.0.0.0 hold the record as it stands (4 bytes unused after the nature);
// older ones held the execution, made into a schedule once each record is in the table.
#define PLACES_PUNITION_DEBUT {CP::Ident}, {CP::NumeroEleve}, {CP::NumeroNaturePunition}, Bourrage(4), {CP::DateDemande}
// These fields take 24 bytes: two references, two flags with 2 bytes of filling, then place,
// subject and duration. The head takes 24 as well.
#define PLACES_PUNITION_FIN                                                                                     \
  {CP::NumeroLettreType}, {CP::NumeroSMSType}, {CP::CourrierEnvoye}, {CP::SMSEnvoye}, Bourrage(2),             \
      {CP::PlaceExclusion}, {CP::NumeroMatiere}, {CP::DureePunition}
// Adds up to the 616 bytes declared in DISPOSITIONS_PUNITION: 24 + 8 + 4 + 256 + 296 + 24 + 4. The
// first 8 skipped bytes are the requester read by CompleterDemandeurVersion8. The 296 skipped from
// 292, and the last 4 at 612, belong to the old execution and are read by
// CreerProgrammationAncienne.
inline constexpr TPlaceFichier PLACES_PUNITION_8[] = {
    PLACES_PUNITION_DEBUT, Bourrage(8), {CP::NumeroObjetDossier}, {CP::CommentaireDemande}, Bourrage(296),
    PLACES_PUNITION_FIN, Bourrage(4)};
// Holds both requesters in place of the kind and ident pair, and adds 256 bytes of circumstance,
// which brings the record to 872. The execution's place is therefore at 868 instead of 612.
inline constexpr TPlaceFichier PLACES_PUNITION_9[] = {
    PLACES_PUNITION_DEBUT, {CP::NumeroAgentDemandeur}, {CP::NumeroProfesseurDemandeur}, {CP::NumeroObjetDossier},
    {CP::Circonstance}, {CP::CommentaireDemande}, Bourrage(296), PLACES_PUNITION_FIN, Bourrage(4)};
// Without the execution the record is 24 + 12 + 512 + 24 + 4 = 576 bytes. The final 4 bytes, once
// the execution's place, now hold the multiple detention flag and 3 bytes of filling.
inline constexpr TPlaceFichier PLACES_PUNITION[] = {
    PLACES_PUNITION_DEBUT, {CP::NumeroAgentDemandeur}, {CP::NumeroProfesseurDemandeur}, {CP::NumeroObjetDossier},
    {CP::Circonstance}, {CP::CommentaireDemande}, PLACES_PUNITION_FIN, {CP::RetenueMultiple}, Bourrage(3)};
#undef PLACES_PUNITION_DEBUT
#undef PLACES_PUNITION_FIN

// Version 8: a requester kind (byte 24: 0 none, 1 teacher, other values a staff member) and ident (28).
bool CompleterDemandeurVersion8(const uint8_t* fichier, uint8_t* memoire) {
  // Fills at most one of the two requesters. It has to run before
  // CreerProgrammationAncienne<EXECUTION_8>, which takes the supervisor from these same fields.
  TAP& p = PunitionDe(memoire);
  // Unchecked reads: a whole file record of this layout.
  const uint8_t genre = fichier[24];
  // The file holds an ident, whereas the record holds a reference, hence the translation through
  // the table of the kind read.
  const int32_t ident = static_cast<int32_t>(octets_le::LireU32(fichier + 28));
  if (genre == 1)
    p.NumeroProfesseurDemandeur = DonnerReferenceIdentFichier(".PRO", ident);
  else if (genre != 0)
    p.NumeroAgentDemandeur = DonnerReferenceIdentFichier(".AGE", ident);
  // A kind of 0 leaves both requesters as they were and still counts as a success.
  return true;
}

// Where an older layout kept the execution of the punishment.
struct TExecutionAncienne {
  // Byte offsets from the start of the file record, not of the memory record.
  uint16_t Date, Lieu, Commentaire, Realisation, Etat, Place;
  int16_t Agent, Professeur;  // -1: the version 8 requester supervises
};
// The offsets point into bytes that the matching layout skips with Bourrage. For instance the
// state at 584 lies in the stretch 292 to 587, and the place at 612 is the last 4 bytes of the
// 616.
inline constexpr TExecutionAncienne EXECUTION_8 = {292, 304, 316, 576, 584, 612, -1, -1};
inline constexpr TExecutionAncienne EXECUTION_9 = {552, 560, 572, 832, 840, 868, 564, 568};

// One instance per old layout, with its offsets fixed at compile time. The punishment's own fields
// come from the memory record, already converted, and the execution from the raw file bytes.
template <const TExecutionAncienne& E>
void CreerProgrammationAncienne(const uint8_t* fichier, const uint8_t* memoire) {
  // Reading the memory record gives the nature and requesters as references, ready to be copied to
  // the schedule.
  const TAP& p = PunitionDe(memoire);
  // The schedule needs the punishment's reference, not its ident. A record that did not make it
  // into the table gives 0 and gets no schedule.
  const uint32_t punition = TablePunition().DonnerReference(p.Ident);
  if (punition == 0) return;
  // Unchecked reads: a whole file record of this layout.
  const auto reference = [fichier](const char* extension, uint16_t offset) {
    return DonnerReferenceIdentFichier(extension, static_cast<int32_t>(octets_le::LireU32(fichier + offset)));
  };
  // The genre decides two things below: the duration is kept for a detention, and the comment is
  // dropped for an exclusion from class.
  const uint8_t genre = DonnerGenreNaturePunition(p.NumeroNaturePunition);
  TArticleProgrammationPunition m;
  InitialiserArticleProgrammationPunition(m);
  m.NumeroPunition = punition;
  m.DateExecution = octets_le::LireDouble(fichier + E.Date);
  m.Place = static_cast<int32_t>(octets_le::LireU32(fichier + E.Place));
  // Minutes become a fraction of a day: a detention of 90 minutes gives 90 / 1440 = 0.0625. Other
  // genres get 0, since their duration is not a number of minutes to serve.
  m.Duree = genre == GNP_Retenue ? p.DureePunition / 1440.0 : 0;
  m.NumeroLieuDossier = reference(".LDO", E.Lieu);
  // Settled at compile time, so that the -1 of version 8 is never used as an offset: cast to
  // uint16_t it would read at byte 65535, far beyond the record.
  if constexpr (E.Agent < 0) {
    m.NoAgentSurveillant = p.NumeroAgentDemandeur;
    m.NoProfesseurSurveillant = p.NumeroProfesseurDemandeur;
  } else {
    m.NoAgentSurveillant = reference(".AGE", uint16_t(E.Agent));
    m.NoProfesseurSurveillant = reference(".PRO", uint16_t(E.Professeur));
  }
  if (genre != GNP_ExclusionCours) m.Commentaire.Ecrire(LireTexteCourt(fichier + E.Commentaire, 255));
  m.DateRealisation = octets_le::LireDouble(fichier + E.Realisation);
  m._Etat = fichier[E.Etat];
  // The creation order moves the current records; this puts the punishment table back on its
  // record when the function ends.
  TTableDomaine::TPosition position(TablePunition());
  // No result is asked for, so a refused schedule is silent and the load goes on.
  CreerProgrammationPunitionSurModele(m, nullptr, 0);
}

// Ordered from the oldest version to the current one, the last entry having no version limit.
// Taille must equal the sum of the places: a wrong size would shift the records that follow in the
// file.
inline constexpr TDispositionFichier DISPOSITIONS_PUNITION[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 616, .Places = PLACES_PUNITION_8,
     .ApresLecture = CreerProgrammationAncienne<EXECUTION_8>, .Completer = CompleterDemandeurVersion8,
     .SuffixeClasse = "8_0_0"},
    {.Avant = {10, 0, 0, 0}, .Taille = 872, .Places = PLACES_PUNITION_9,
     .ApresLecture = CreerProgrammationAncienne<EXECUTION_9>, .SuffixeClasse = "9_0_0"},
    {.Taille = 576, .Places = PLACES_PUNITION}};

using TAPC = TArticlePunition;
// Keys 3 to 6 start with the field their searches fix, and the remaining segments give the order
// of the numbers returned. DonnerPunitionsEleve relies on key 3, DonnerExclusionsEleve on key 5
// and ParcourirPunitionsDeNature on key 6.
inline constexpr TCleTable CLES_PUNITION[] = {
    {false, {KORVALE_SEGMENT(TAPC, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TAPC, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(TAPC, DateDemande, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TAPC, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(TAPC, NumeroNaturePunition, ComparerCardinaux),
      KORVALE_SEGMENT(TAPC, DateDemande, ComparerReels)}},
    {false,
     {KORVALE_SEGMENT(TAPC, NumeroEleve, ComparerCardinaux), KORVALE_SEGMENT(TAPC, NumeroNaturePunition, ComparerCardinaux),
      KORVALE_SEGMENT(TAPC, PlaceExclusion, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(TAPC, NumeroNaturePunition, ComparerCardinaux), KORVALE_SEGMENT(TAPC, DateDemande, ComparerReels),
      KORVALE_SEGMENT(TAPC, NumeroEleve, ComparerCardinaux)}}};

// ---- Verifiers. A depersonalised punishment (student 0) is sound.
bool ProfesseurDemandeurSain(const uint8_t* a) { return EstReferenceSaineDiscipline(".PRO", PunitionDe(a).NumeroProfesseurDemandeur); }
// Answers sound while the teacher is lost, so that one broken record is reported by the teacher
// verifier alone. The staff member is judged once the teacher reference holds.
bool AgentDemandeurSain(const uint8_t* a) {
  return !ProfesseurDemandeurSain(a) || EstReferenceSaineDiscipline(".AGE", PunitionDe(a).NumeroAgentDemandeur);
}
// Both requesters go, whichever of the two was lost; the punishment itself stays.
void EffacerDemandeurs(uint8_t* a, int32_t) {
  PunitionDe(a).NumeroAgentDemandeur = 0;
  PunitionDe(a).NumeroProfesseurDemandeur = 0;
}
std::string TexteTracePunition(const uint8_t* a) { return DonnerTexteIdentificationPunition(PunitionDe(a)); }
TResultat* ComparerPunitions(const uint8_t* a, int32_t baseA, const uint8_t* b, int32_t baseB) {
  return ComparerPunitionAvecAutreBase(PunitionDe(a), baseA, PunitionDe(b), baseB);
}

// The literal is cut after \xE9 because f is a hexadecimal digit: written in one piece, the escape
// would swallow it and give another character.
#define TEXTE_VERIFICATION "V\xE9rification Punition : Perte r\xE9" "f\xE9rence "
// A lost student or nature deletes the punishment, as it means nothing without them, while a lost
// requester is blanked by EffacerDemandeurs. The last three accept an absent table, because a base
// may be loaded without it.
inline constexpr TVerificateurTable VERIFICATEURS_PUNITION[] = {
    {.Texte = TEXTE_VERIFICATION "\xE9l\xE8ve ", .Champ = CP::NumeroEleve, .Supprimer = SupprimerVerifie<&SupprimerPunition, true>},
    {.Texte = TEXTE_VERIFICATION "nature punition ", .Champ = CP::NumeroNaturePunition,
     .Supprimer = SupprimerVerifie<&SupprimerPunition, true>, .ZeroPerdu = true},
    {.Texte = TEXTE_VERIFICATION "professeur ", .Verifier = ProfesseurDemandeurSain, .Reparer = EffacerDemandeurs},
    {.Texte = TEXTE_VERIFICATION "agent ", .Verifier = AgentDemandeurSain, .Reparer = EffacerDemandeurs},
    {.Texte = TEXTE_VERIFICATION "objet dossier ", .Champ = CP::NumeroObjetDossier, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION "lettre type ", .Champ = CP::NumeroLettreType, .TableAbsenteSaine = true},
    {.Texte = TEXTE_VERIFICATION "SMS type ", .Champ = CP::NumeroSMSType, .TableAbsenteSaine = true}};
#undef TEXTE_VERIFICATION
}  // namespace

// Ties together the pieces above. ClePosition must stay the number of the file position key, which
// is the first entry of CLES_PUNITION.
inline constexpr TDescriptionTable DESCRIPTION_PUNITION = {.Extension = ".PUN",
                                                           .Nom = "PUNITION",
                                                           .Compteur = 126,
                                                           .TailleMemoire = sizeof(TAP),
                                                           .Champs = CP::CHAMPS,
                                                           .Dispositions = DISPOSITIONS_PUNITION,
                                                           .Cles = CLES_PUNITION,
                                                           .ClePosition = 2,
                                                           .ApresChargement = MettreAJourPunitionsApresChargement,
                                                           .Forme = TFormeDeclaration::Classe,
                                                           .Classe = "TNetPunition",
                                                           .Verificateurs = VERIFICATEURS_PUNITION,
                                                           .TexteTrace = TexteTracePunition,
                                                           .ComparerArticles = ComparerPunitions};
static_assert(EstDescriptionValide(DESCRIPTION_PUNITION));

// ---------------------------------------------------------------- the orders' own steps

namespace {
// A failed step of a cascade stops the deletion (code 9 with that failure).
void LeverSiEchec(TResultat* resultat) {
  // The exception takes over the result, so the caller must not touch it afterwards. A null result
  // counts as a success.
  if (resultat != nullptr && resultat->EstErreur()) throw TExceptionResultatParCode(IPtr<IResultat>(resultat));
}
TResultat* SupprimerDossiersDePunition(uint32_t punition, uint8_t genre) {
  // Without the hook there is nothing to delete, and the null returned passes LeverSiEchec as a
  // success.
  const auto& supprimer = CrochetsPunition().SupprimerDossiersPunition;
  return supprimer ? supprimer(punition, genre) : nullptr;
}
}  // namespace

void TEntitePunition::VerifierReferences(const uint8_t* modele) {
  // Stops at the first bad reference by throwing its code with the number concerned, so the order
  // of the tests decides which error the user sees when several are wrong.
  const TAP& p = PunitionDe(modele);
  // Zero is refused here although a stored punishment may have student 0: that state is reached by
  // depersonalising, not by creating.
  if (p.NumeroEleve == 0 || !ExisteDansTableDomaine(".ELE", p.NumeroEleve)) LeverExceptionResultatParCode(44, p.NumeroEleve);
  if (!EstNaturePunitionValide(p.NumeroNaturePunition)) LeverExceptionResultatParCode(110, p.NumeroNaturePunition);
  const struct {
    const char* Extension;
    uint32_t Numero;
    int32_t Code;
  } references[] = {{".AGE", p.NumeroAgentDemandeur, 111}, {".PRO", p.NumeroProfesseurDemandeur, 41},
                    {".ODO", p.NumeroObjetDossier, 112},   {".LTY", p.NumeroLettreType, 113},
                    {".STY", p.NumeroSMSType, 114},        {".MAT", p.NumeroMatiere, 27}};
  for (const auto& r : references)
    if (!ExisteDansTableDomaine(r.Extension, r.Numero)) LeverExceptionResultatParCode(r.Code, r.Numero);
}

void TEntitePunition::MettreAJourDependants(uint32_t punition, uint8_t genre) {
  // A failure on the schedules throws before the dossiers are touched. The genre is passed on, so
  // a check-only deletion also checks its dependants without deleting them.
  LeverSiEchec(SupprimerProgrammationsDePunition(punition, genre));
  LeverSiEchec(SupprimerDossiersDePunition(punition, genre));
}

void TEntiteDetruirePunition::MettreAJourDependants(uint32_t punition, uint8_t genre) {
  // Unlike the ordinary deletion, this one leaves the dossiers alone and removes the schedules
  // only.
  LeverSiEchec(SupprimerProgrammationsDePunition(punition, genre));
}

void TEntiteCreerPunition::PreparerModele(TSerializable& ordre, uint8_t* modele) {
  TAP& p = PunitionDe(modele);
  // Parameter 2 is the flag written by CreerPunition. The derivation must come before the record
  // is written, as it may replace the requester and the subject given by the caller.
  if (ordre.LireParametreBooleen(2)) AffecterDureeSelonCours(p);
  // The letter and SMS templates always come from the nature; values set by the caller in the
  // model are overwritten.
  p.NumeroLettreType = DonnerLettreTypeNaturePunition(p.NumeroNaturePunition);
  p.NumeroSMSType = DonnerSMSTypeNaturePunition(p.NumeroNaturePunition);
}

TResultat* TEntiteCreerPunition::ApresCreation(TSerializable&, uint32_t punition, uint8_t genre, TResultat* resultat) {
  // Nothing follows a check-only order or a failed creation, since there is no record to attach a
  // dossier or a schedule to.
  if (punition == 0 || genre == 1 || !EstPunitionValide(punition)) return resultat;
  TResultat* suite = nullptr;
  // A copy, because the orders run below may change the current record while its fields are still
  // needed.
  const TAP p = CopiePunition(punition);
  const auto& automatique = CrochetsPunition().EstObjetDossierAutomatique;
  const auto& dossier = CrochetsPunition().CreerDossierPourPunition;
  // A dossier is opened when the punishment has a dossier object, that object is an automatic one
  // and both hooks are present.
  if (p.NumeroObjetDossier != 0 && automatique && automatique(p.NumeroObjetDossier) && dossier)
    CumulerResultat(dossier(punition, genre), suite);
  // Gives the new punishment its first schedule, which keeps the rule that it has one from its
  // creation. The order is run here, as part of the creation, and not sent as a separate request.
  auto* programmation = Creer<TOrdreCreerProgrammationPunition>(genre);
  programmation->EcrireParametreCardinal(2, punition);
  CumulerResultat(ordres_entite::ExecuterIci(programmation), suite);
  // Failures of the dossier and of the schedule are gathered first, then attached to the
  // creation's result under this punishment. They do not undo the creation.
  if (suite != nullptr) CumulerResultatParCode(suite, resultat, {MODULE_PUNITION, 6, punition});
  return resultat;
}

namespace {
// Carries the former object from AvantChangement to ApresModificationOrdre. There is a single
// slot, so the two calls must follow each other for the same punishment.
uint32_t ObjetDossierAvantChangementPunition = 0;
}  // namespace

void TModifierObjetDossierPunition::AvantChangement(const uint8_t* article) {
  // Must be read before the write, as the record no longer holds the old object afterwards.
  ObjetDossierAvantChangementPunition = PunitionDe(article).NumeroObjetDossier;
}

void TModifierObjetDossierPunition::ApresModificationOrdre(TSerializable&, uint32_t punition, uint8_t genre) {
  // The hook receives the old object, and reads the new one from the punishment if it needs it.
  // Its failure is thrown and so fails the order.
  if (const auto& suivre = CrochetsPunition().ObjetDossierModifie)
    LeverSiEchec(suivre(punition, ObjetDossierAvantChangementPunition, genre));
}

void TModifierDureePunition::ApresModification(uint32_t punition) {
  const TAP p = CopiePunition(punition);
  // The duration is in minutes for a detention alone; for an exclusion it counts places, which
  // would make no sense on the schedule.
  if (DonnerGenreNaturePunition(p.NumeroNaturePunition) != GNP_Retenue) return;
  const int64_t unique = DonnerProgrammationUniquePunition(punition);
  // 0 means no schedule and -1 several. With several parts the total cannot be shared out, so
  // their durations are left as they are.
  if (unique <= 0) return;
  TTableDomaine& programmations = TableProgrammationPunition();
  TTableDomaine::TPosition position(programmations);
  // The schedule order works on the current schedule, hence the positioning first; the guard above
  // restores the former one. A change to 60 minutes writes 60 / 1440, about 0.0417.
  if (LireArticleXi(programmations.Xi(), uint32_t(unique)))
    ModifierDureeExecutionProgrammationPunition(p.DureePunition / 1440.0, nullptr, 0);
}

// Works from the place held in the article about to be written. For an exclusion, moving it
// therefore also replaces its subject and requester by those of the course at that place.
void TModifierPlaceExclusionPunition::AvantEcriture(uint8_t* article) { AffecterDureeSelonCours(PunitionDe(article)); }

void TModifierNumerosDemandeursPunition::AvantEcriture(uint8_t* article) {
  TAP& p = PunitionDe(article);
  // Runs on the new requesters, so the subject agrees with them in the same write.
  p.NumeroMatiere = DonnerMatiereSelonDemandeur(p);
}

void TDepersonnaliserPunition::AvantEcriture(uint8_t* article) {
  // The dossiers go first, while the record still names its student. The punishment being changed
  // must be the current one, since its number is taken from the table.
  IPtr<IResultat> dossiers(SupprimerDossiersDePunition(TablePunition().NumeroCourant(), 0));
  PunitionDe(article).NumeroEleve = 0;
}

// ---------------------------------------------------------------- table

bool EstReferenceSaineDiscipline(const char* extension, uint32_t numero) {
  // Zero means no reference. A table that is not there cannot prove a loss, so the reference is
  // kept rather than erased.
  return numero == 0 || DonnerTableDomaine(extension) == nullptr || ExisteDansTableDomaine(extension, numero);
}

// Meant to be called before a base is loaded. The functions given to the hooks run later, when a
// teacher, a student or the calendar changes.
void InitialiserPunition() {
  InitialiserNaturePunition();
  InitialiserFiltrePunitionsUnite();
  EnregistrerTableDomaine(DESCRIPTION_PUNITION);
  InitialiserProgrammationPunition();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_PUNITION)
  // A teacher who goes leaves the punishments he requested and the schedules he supervises.
  CrochetsProfesseur().RetirerDesPunitions.Enregistrer("KorPunition", [](uint32_t professeur) {
    // The numbers are collected before the walk, because the order changes the very field they
    // were selected on. Answering false carries on with the next one, and the staff requester is
    // passed back unchanged.
    TablePunition().ParcourirNumeros(DonnerPunitionsDeProfesseur(professeur), [] {
      ModifierNumerosDemandeursPunition(PunitionCourante().NumeroAgentDemandeur, 0, 0);
      return false;
    });
    // The same for the schedules, on the supervisor: the teacher becomes 0 and the staff member is
    // kept.
    TableProgrammationPunition().ParcourirNumeros(DonnerProgrammationsDeSurveillantProfesseur(professeur), [] {
      ModifierNumerosSurveillantsProgrammationPunition(ProgrammationPunitionCourante().NoAgentSurveillant, 0, nullptr, 0);
      return false;
    });
  });
  // A deleted student's punishments go with him (not when he moves to the history).
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorPunition", [](uint32_t eleve, bool historique) {
    // A move to the history leaves the list empty, and so the punishments in place. The list is a
    // named variable because the deletion edits it.
    std::vector<uint32_t> punitions = historique ? std::vector<uint32_t>() : DonnerPunitionsEleve(eleve);
    if (!punitions.empty()) SupprimerTableauPunitions(punitions, 0);
  });
  // The punishments follow the first week of the year, and widen the range of dated data.
  CrochetsCalendrier().DecalerDonnees.Enregistrer(
      "KorPunition", [](TDateTime ancienne, TDateTime) { DecalerPunitionsDebutAnnee(ancienne); });
  CrochetsCalendrier().PlageDates.Enregistrer("KorPunition", [](bool devoirs, TDateTime& premier, TDateTime& dernier) {
    // An empty table would give the starting bounds of DonnerDatesExtremesPunitions, which are not
    // dates, so the range is left untouched.
    if (devoirs || TablePunition().Xi() == nullptr || TablePunition().Nombre() == 0) return;
    TDateTime debut = 0, fin = 0;
    DonnerDatesExtremesPunitions(debut, fin);
    premier = std::min(premier, debut);
    dernier = std::max(dernier, fin);
  });
  CrochetsProfesseur().ReconstruireDemandeursPunitions.Enregistrer(
      "KorPunition", [] { CrochetsPunition().RafraichirDemandeurs.Executer(); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_PUNITION, TablePunition, DESCRIPTION_PUNITION, CP)

TAP CopiePunition(uint32_t punition) {
  // An invalid number gives a record full of zeros, which callers read as no student, no nature
  // and no requester.
  return EstPunitionValide(punition) ? CopieArticle<TAP>(TablePunition(), punition) : TAP{};
}

// ---------------------------------------------------------------- accessors

KORVALE_DEFINIR_ALIAS(ALIAS_PUNITION_NATURE, TablePunition, DESCRIPTION_PUNITION, CP)
std::string DonnerDateDemandePunition() {
  const double date = PunitionCourante().DateDemande;
  // Without a date the text is ten blanks, not an empty string.
  return date > 0 ? DateCourteVersTexte(date) : std::string(10, ' ');
}
std::string DonnerCommentaireDemandePunitionSurUneLigne() {
  return SurUneLigne(DonnerCommentaireDemandePunition());
}
std::string DonnerLibelleObjetDossierPunition() {
  const uint32_t objet = PunitionCourante().NumeroObjetDossier;
  const auto& libelle = CrochetsPunition().LibelleObjetDossier;
  // An absent hook and an absent object both give an empty text.
  return objet != 0 && libelle ? libelle(objet) : std::string();
}
std::string DonnerTexteDureeExclusion() {
  std::string texte;
  const int32_t duree = PunitionCourante().DureePunition;
  // The duration of an exclusion counts places of the timetable grid: 2 places with a step of 30
  // minutes give the text for 60 minutes. A detention's duration is already in minutes and must
  // not go through here.
  if (duree != 0) MinutesVersTexteDuree(duree * ParametresBase().GrilleHoraire.PasHoraire, texte);
  return texte;
}

namespace {
// The requester of a punishment: its teacher first, else its staff member (0: none).
struct TDemandeur {
  // At most one of the two is set when it comes from DemandeurDe.
  uint32_t Professeur = 0, Agent = 0;
};
TDemandeur DemandeurDe(const TAP& p) {
  // A teacher who no longer exists is skipped, and the staff member gets a chance instead of an
  // empty name.
  if (p.NumeroProfesseurDemandeur != 0 && ExisteDansTableDomaine(".PRO", p.NumeroProfesseurDemandeur))
    return {p.NumeroProfesseurDemandeur, 0};
  if (p.NumeroAgentDemandeur != 0 && ExisteDansTableDomaine(".AGE", p.NumeroAgentDemandeur))
    return {0, p.NumeroAgentDemandeur};
  return {};
}
std::string NomDemandeur(const TDemandeur& d) {
  // Expects a requester checked by DemandeurDe, as the staff record is copied without another
  // test.
  if (d.Professeur != 0) return DonnerNomProfesseurDeReference(d.Professeur, false, 0);
  return d.Agent != 0 ? CopieArticle<TArticleAgent>(TableAgent(), d.Agent).Nom.Lire() : std::string();
}
uint32_t FonctionDemandeur(const TDemandeur& d) {
  // Teachers share one function, while a staff member has his own, possibly 0.
  return d.Professeur != 0 ? DonnerFonctionProfesseur() : d.Agent != 0 ? DonnerFonctionDeAgent(d.Agent) : 0;
}
}  // namespace

std::string DonnerLibelleDemandeurPunitionCourante() {
  const TDemandeur d = DemandeurDe(PunitionCourante());
  if (d.Professeur == 0 && d.Agent == 0) return {};
  const uint32_t fonction = FonctionDemandeur(d);
  const std::string libelle = fonction != 0 ? DonnerLibelleFonction(fonction) : std::string();
  std::string texte = NomDemandeur(d);
  // A staff member without a function gets his bare name, without parentheses.
  if (d.Professeur != 0 || fonction != 0) texte += " (" + libelle + ")";
  return texte;
}
std::string DonnerCiviliteDemandeurPunition(uint32_t punition) {
  // An invalid punishment yields an empty record, hence no requester and an empty title.
  const TDemandeur d = DemandeurDe(CopiePunition(punition));
  if (d.Professeur != 0)
    return DonnerLibelleCivilite(CopieArticle<TArticleProfesseur>(TableProfesseur(), d.Professeur).Civilite);
  return d.Agent != 0 ? DonnerLibelleCivilite(CopieArticle<TArticleAgent>(TableAgent(), d.Agent).Civilite)
                      : std::string();
}
std::string DonnerNomDemandeurPunition(uint32_t punition) { return NomDemandeur(DemandeurDe(CopiePunition(punition))); }
std::string DonnerFonctionDemandeurPunition(uint32_t punition) {
  const uint32_t fonction = FonctionDemandeur(DemandeurDe(CopiePunition(punition)));
  return fonction != 0 ? DonnerLibelleFonction(fonction) : std::string();
}

std::string DonnerLibelleGenrePunition(uint8_t genre, bool formeLongue) {
  // The rows are indexed by the genre, so both tables must keep the order of the GNP values.
  static const char* const LONGS[][2] = {{"KorPunitionExclusionCours", "Exclusion de cours"},
                                         {"KorPunitionRetenue", "Retenue"},
                                         {"KorPunitionTIG", "Travail d'int\xE9r\xEAt g\xE9n\xE9ral"},
                                         {"KorPunitionDevoir", "Devoir suppl\xE9mentaire"},
                                         {"KorPunitionAutre", "Autre"}};
  static const char* const COURTS[][2] = {{"KorPunitionExclusion", "Exclusion"},
                                          {"KorPunitionRetenue", "Retenue"},
                                          {"KorPunitionTIG", "TIG"},
                                          {"KorPunitionDevoirs", "Devoirs"},
                                          {"KorPunitionDivers", "Divers"}};
  // The high bit is dropped before the lookup: 130 and 2 give the same label. A value past the
  // last genre gives an empty text and keeps the index inside the tables.
  const uint8_t g = genre % 128;
  if (g > GNP_Autre) return {};
  const auto& cle = formeLongue ? LONGS[g] : COURTS[g];
  return TraduireCleOuDefaut(cle[0], cle[1]);
}

std::string DonnerTexteIdentificationPunition(const TAP& p) {
  std::string eleve;
  // A depersonalised punishment, or one whose student is gone, keeps its ident in the text with an
  // empty name.
  if (ExisteDansTableDomaine(".ELE", p.NumeroEleve) && p.NumeroEleve != 0) {
    const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), p.NumeroEleve);
    eleve = e.Nom.Lire() + " " + e.Prenom.Lire();
  }
  return "Ident = " + std::to_string(p.Ident) + ";El\xE8ve = " + eleve + ";";
}

bool EstPunitionNonModifiable() { return false; }

TResultat* ComparerPunitionAvecAutreBase(const TAP& premiere, int32_t basePremiere, const TAP& seconde,
                                         int32_t baseSeconde) {
  // Each field in the order of the record: a reference by the ident it names in its own base, a
  // date in the default date format, a flag as a text.
  TComparaisonDeuxBases c(premiere.Ident, basePremiere, baseSeconde);
  // The comparison starts at the student, which leaves out the fields before it: they identify the
  // record in its own base and may differ between two bases without being a change.
  c.Champs(std::span(CP::CHAMPS).subspan(CP::NumeroEleve), OctetsArticle(premiere), OctetsArticle(seconde));
  return c.Resultat();
}

// ---------------------------------------------------------------- walks

namespace {
// Reads the whole table with each record made current in turn; used for fields that no key begins
// with.
std::vector<uint32_t> PunitionsOu(const std::function<bool(const TAP&)>& garder) {
  return TablePunition().Numeros(0, [&] { return garder(PunitionCourante()); });
}
std::vector<uint32_t> ExclusionsEleveCourant() { return DonnerExclusionsEleve(TableEleve().NumeroCourant()); }
bool ParcourirFiltre(std::vector<uint32_t> numeros, const std::function<bool(const TAP&)>& garder,
                     const TTraitementPunition& traitement) {
  // The filter is applied before the walk starts, so a callback that edits a punishment cannot
  // change which ones are visited.
  std::erase_if(numeros, [&](uint32_t n) { return !garder(CopieArticle<TAP>(TablePunition(), n)); });
  return TablePunition().ParcourirNumeros(numeros, traitement);
}
}  // namespace

std::vector<uint32_t> DonnerExclusionsEleve(uint32_t eleve) {
  TAP modele{};
  modele.NumeroNaturePunition = DonnerNaturePunitionExclusionCours();
  // The search starts from the smallest possible place, so that no exclusion of this student is
  // missed, and the numbers come in order of place. The nature is fixed along with the student.
  modele.PlaceExclusion = INT32_MIN;
  return NumerosParChamp(TablePunition(), CLE_ELEVE_NATURE_PLACE, &TAP::NumeroEleve, eleve, modele,
                         &TAP::NumeroNaturePunition);
}

bool ParcourirPunitionsEleveCourant(const TTraitementPunition& traitement) {
  return ParcourirPunitionsEleve(TableEleve().NumeroCourant(), traitement);
}
bool ParcourirPunitionsDeNature(uint32_t nature, const TTraitementPunition& traitement) {
  return TablePunition().ParcourirNumeros(
      NumerosParChamp(TablePunition(), CLE_NATURE, &TAP::NumeroNaturePunition, nature), traitement);
}
bool ParcourirPunitionsDeNatureCourante(const TTraitementPunition& traitement) {
  return ParcourirPunitionsDeNature(TableNaturePunition().NumeroCourant(), traitement);
}
bool ParcourirPunitionsDObjetDossier(uint32_t objet, const TTraitementPunition& traitement) {
  // No key begins with the dossier object, so the whole table is read.
  return TablePunition().ParcourirNumeros(PunitionsOu([objet](const TAP& p) { return p.NumeroObjetDossier == objet; }),
                                          traitement);
}
bool ParcourirExclusionsEleveCourant(const TTraitementPunition& traitement) {
  return TablePunition().ParcourirNumeros(ExclusionsEleveCourant(), traitement);
}
bool ParcourirExclusionsEleveCourantEntrePlaces(int32_t premiere, int32_t derniere,
                                                const TTraitementPunition& traitement) {
  return ParcourirFiltre(
      ExclusionsEleveCourant(),
      [=](const TAP& p) { return p.PlaceExclusion >= premiere && p.PlaceExclusion <= derniere; }, traitement);
}
bool ParcourirExclusionsEleveCourantALaDate(TDateTime date, const TTraitementPunition& traitement) {
  // Compares the date of request, not the day of the excluded place, and compares it exactly: a
  // time part on one side alone prevents a match.
  return ParcourirFiltre(ExclusionsEleveCourant(), [=](const TAP& p) { return p.DateDemande == date; }, traitement);
}

// ---------------------------------------------------------------- counts and lists

namespace {
uint32_t CompterEleveCourant(const std::function<bool(const TAP&)>& garder) {
  uint32_t n = 0;
  // Counts through copies, so the current punishment stays what it was for the caller.
  for (uint32_t p : DonnerPunitionsEleve(TableEleve().NumeroCourant()))
    if (garder(CopieArticle<TAP>(TablePunition(), p))) ++n;
  return n;
}
}  // namespace

uint32_t CompterPunitionsEleveCourant() {
  return CompterEleveCourant([](const TAP&) { return true; });
}
uint32_t CompterPunitionsEleveEntreDates(TDateTime debut, TDateTime fin) {
  // Both bounds are included. An end date without a time excludes a request made later that same
  // day: 45000.5 is beyond 45000.
  return CompterEleveCourant([=](const TAP& p) { return p.DateDemande >= debut && p.DateDemande <= fin; });
}
uint32_t CompterPunitionsHorsExclusionEleveEntreDates(TDateTime debut, TDateTime fin) {
  // Excludes a single nature, found once before the count rather than for each record.
  const uint32_t exclusion = DonnerNaturePunitionDuGenre(GNP_ExclusionCours);
  return CompterEleveCourant([=](const TAP& p) {
    return p.DateDemande >= debut && p.DateDemande <= fin && p.NumeroNaturePunition != exclusion;
  });
}
uint32_t CompterExclusionsEleveCourantEntreDates(TDateTime debut, TDateTime fin) {
  uint32_t n = 0;
  for (uint32_t e : ExclusionsEleveCourant()) {
    // The date is that of the excluded place and not of the request, unlike in the counts above.
    const TDateTime date = DonnerDateDePlace(CopieArticle<TAP>(TablePunition(), e).PlaceExclusion);
    if (date >= debut && date <= fin) ++n;
  }
  return n;
}

uint32_t CompterPunitionsClasseEntreDates(TDateTime debut, TDateTime fin) {
  uint32_t n = 0;
  ParcourirElevesDeClasse(TableClasse().NumeroCourant(), false, debut, fin, [&] {
    // Relies on the walk making each student current, since the count it calls works on the
    // current student. The class must be current beforehand.
    n += CompterPunitionsEleveEntreDates(debut, fin);
    return false;
  });
  return n;
}

// Counts exclusions that fall in an open half-day during which the student has no course.
// Exclusions are recognised by genre, so several natures of that genre are counted.
uint32_t CompterExclusionsSansCoursEleveEntreDates(uint32_t eleve, TDateTime debut, TDateTime fin) {
  uint32_t n = 0;
  // -1 is no real day, so the first exclusion kept always asks the calendar.
  int32_t jour = -1, demiJournee = -1;
  bool ouvree = false;
  for (uint32_t numero : DonnerPunitionsEleve(eleve)) {
    const TAP p = CopieArticle<TAP>(TablePunition(), numero);
    if (DonnerGenreNaturePunition(p.NumeroNaturePunition) != GNP_ExclusionCours) continue;
    const TDateTime date = DonnerDateDePlace(p.PlaceExclusion);
    if (date < debut || date > fin) continue;
    // The half-day is asked once per change of day or half-day.
    const int32_t j = JourEntier(date), d = EstPlaceApresMidi(p.PlaceExclusion) ? 1 : 0;
    // Two exclusions on the same morning ask once; one in the morning and one in the afternoon ask
    // twice. The memory covers just the previous exclusion, so the result does not depend on the
    // order.
    if (j != jour || d != demiJournee) {
      jour = j;
      demiJournee = d;
      ouvree = EstDemiJourneeOuvreeDate(d, true, date);
    }
    int32_t decalage = 0;
    // The course search is left out on a closed half-day, as its absence would mean nothing there.
    if (ouvree && DonnerCoursEleveALaPlace(eleve, p.PlaceExclusion, decalage) == 0) ++n;
  }
  return n;
}

std::vector<uint32_t> DonnerPunitionsEleve(uint32_t eleve) {
  // Depersonalised punishments all have student 0; without this test they would be returned as the
  // punishments of one student.
  if (eleve == 0) return {};
  TAP modele{};
  // Starts the search below any real date, so undated punishments, with date 0, are included. The
  // numbers come in order of request date.
  modele.DateDemande = -1e300;
  return NumerosParChamp(TablePunition(), CLE_ELEVE_DATE, &TAP::NumeroEleve, eleve, modele);
}
std::vector<uint32_t> DonnerPunitionsDeProfesseur(uint32_t professeur) {
  // Reads the whole table. With 0 it returns the punishments that have no teacher as requester.
  return PunitionsOu([professeur](const TAP& p) { return p.NumeroProfesseurDemandeur == professeur; });
}
std::vector<uint32_t> DonnerPunitionsSansSMSType(const std::vector<uint32_t>& punitions) {
  std::vector<uint32_t> sans;
  for (uint32_t p : punitions)
    if (EstPunitionValide(p) && CopiePunition(p).NumeroSMSType == 0) sans.push_back(p);
  return sans;
}

void DonnerDatesExtremesPunitions(TDateTime& premiere, TDateTime& derniere) {
  // Starts above any date so that the first record replaces it. On an empty table the bounds
  // remain 2^63 and 0, so the caller has to test for that case.
  premiere = std::ldexp(1.0, 63);
  derniere = 0;
  TablePunition().Parcourir([&] {
    premiere = std::min(premiere, PunitionCourante().DateDemande);
    derniere = std::max(derniere, PunitionCourante().DateDemande);
    return false;
  });
}

bool EstObjetDossierPunitionAvecDossier() {
  const uint32_t objet = PunitionCourante().NumeroObjetDossier;
  const auto& automatique = CrochetsPunition().EstObjetDossierAutomatique;
  // Without the hook no object counts as automatic, and no dossier is expected.
  return objet != 0 && automatique && automatique(objet);
}
bool DoitCreerDossierPunition() {
  const auto& aDossier = CrochetsPunition().ADossier;
  // Without the ADossier hook the punishment is taken to have no dossier yet.
  return EstObjetDossierPunitionAvecDossier() && !(aDossier && aDossier(TablePunition().NumeroCourant()));
}

// ---------------------------------------------------------------- course-derived fields

namespace {
// The student's course at an annual place, with its subject and first teacher; `decalage` the
// weekly place less the course's first place.
struct TCoursExclusion {
  // Everything at 0 means no course was found. Fin is the first place after the course, so Fin
  // less Place is what remains of it.
  uint32_t Cours = 0, Matiere = 0, Professeur = 0;
  int32_t Debut = 0, Fin = 0, Place = 0;  // weekly places: the course's first, its end, the exclusion's
};
TCoursExclusion CoursALaPlace(uint32_t eleve, int32_t place) {
  TCoursExclusion c;
  if (eleve == 0) return c;
  int32_t decalage = 0;
  // Looking for the course may move the current student; this restores the one the caller was on.
  TTableDomaine::TPosition position(TableEleve());
  c.Cours = DonnerCoursEleveALaPlace(eleve, place, decalage);
  if (c.Cours == 0) return c;
  const TArticleCours cours = CopieArticle<TArticleCours>(TableCours(), c.Cours);
  const std::vector<uint32_t> professeurs = DonnerProfesseursDeCoursDeReference(c.Cours);
  c.Matiere = cours.Matiere;
  // The first teacher stands for the course when it has several; a course without any gives 0.
  c.Professeur = professeurs.empty() ? 0 : professeurs.front();
  c.Debut = int32_t(cours.Place);
  c.Fin = int32_t(cours.Place + cours.Duree);
  // The exclusion's place is rebuilt on the weekly scale of the course: a course starting at 10
  // with an offset of 1 gives 11.
  c.Place = c.Debut + decalage;
  return c;
}
}  // namespace

void AffecterDureeSelonCours(TAP& punition) {
  // Applies to the one nature reserved for exclusions from class. The test on 0 stops a punishment
  // without a nature from matching when no such nature exists.
  if (punition.NumeroNaturePunition == 0 || punition.NumeroNaturePunition != DonnerNaturePunitionExclusionCours()) return;
  // A base without courses cannot tell who was teaching, so the requester and the subject already
  // given are kept and the duration is one place.
  if (TableCours().Xi() == nullptr || TableCours().Nombre() == 0) {
    punition.DureePunition = 1;
    return;
  }
  const TCoursExclusion c = CoursALaPlace(punition.NumeroEleve, punition.PlaceExclusion);
  // Assigned even when no course was found: the subject and both requesters then become 0.
  punition.NumeroMatiere = c.Matiere;
  punition.NumeroProfesseurDemandeur = c.Professeur;
  punition.NumeroAgentDemandeur = 0;
  if (c.Cours == 0)
    punition.DureePunition = 1;
  else if (c.Fin >= c.Place)
    punition.DureePunition = std::max(c.Fin - c.Place, 1);
}

uint32_t DonnerCoursExclusionCourante(uint32_t& matiere, uint32_t& professeur) {
  const TAP& p = PunitionCourante();
  // The fields are taken from the current record before anything moves; without a course, all
  // three answers are 0.
  const TCoursExclusion c = CoursALaPlace(p.NumeroEleve, p.PlaceExclusion);
  matiere = c.Matiere;
  professeur = c.Professeur;
  return c.Cours;
}

uint32_t DonnerMatiereSelonDemandeur(const TAP& p) {
  // The subject is derived only for an exclusion requested by a teacher. Otherwise the one already
  // in the record is returned unchanged.
  if (p.NumeroProfesseurDemandeur == 0 || DonnerGenreNaturePunition(p.NumeroNaturePunition) != GNP_ExclusionCours)
    return p.NumeroMatiere;
  const TCoursExclusion c = CoursALaPlace(p.NumeroEleve, p.PlaceExclusion);
  // A teacher who does not teach the course at that place gets subject 0, so the record does not
  // credit him with someone else's subject.
  return c.Cours != 0 && EstProfesseurDeCoursDeReference(p.NumeroProfesseurDemandeur, c.Cours) ? c.Matiere : 0;
}

// ---------------------------------------------------------------- maintenance

bool EstPunitionADepersonnaliser() {
  // This question may write: an undated punishment first gets the first day of the school year.
  // Left at 0, its date would make it look more than a year old at once.
  if (PunitionCourante().DateDemande == 0)
    ModifierDateDemandePunition(JourEntier(ParametresBase().DebutAnneeScolaire), 0);
  const TAP& p = PunitionCourante();
  // The comparison is strict and counts the time: with a request date of 45000, the answer is
  // still no at 45364 and yes at 45364.5. A punishment without a student is already
  // depersonalised.
  return p.NumeroEleve != 0 && MaintenantCalendrier() > p.DateDemande + 364;
}

uint32_t DepersonnaliserAvecConfirmation(std::vector<uint32_t>& anciens, const TTextesDepersonnalisation& textes,
                                         const std::function<void(std::vector<uint32_t>&)>& depersonnaliser) {
  // No question is asked when there is nothing to do.
  if (anciens.empty()) return 0;
  if (AfficherMessage(true, TraduireCleOuDefaut(textes.CleQuestion, textes.Question), "", kmConfirmation,
                      BoutonsOuiNon) != ReponseOui)
    return 0;
  // Works on a copy, so the caller's list stays whole. The function given is expected to leave in
  // it the records really treated, which is what SurTableau does, and the number shown is then
  // that of the successes.
  std::vector<uint32_t> faits = anciens;
  depersonnaliser(faits);
  const uint32_t nombre = uint32_t(faits.size());
  AfficherMessage(true, std::to_string(nombre) + " " + TraduireCleOuDefaut(textes.CleNombre, textes.Nombre), "",
                  kmInformation, bmOk);
  return nombre;
}

// Collects first and changes afterwards, so the table is not depersonalised in the middle of its
// own walk.
uint32_t DepersonnaliserPunitionsAnciennes() {
  std::vector<uint32_t> anciennes;
  TablePunition().Parcourir([&] {
    if (EstPunitionADepersonnaliser()) anciennes.push_back(TablePunition().NumeroCourant());
    return false;
  });
  // The literal is cut after \xE9 because the e that follows is a hexadecimal digit and would be
  // read as part of the escape.
  static constexpr TTextesDepersonnalisation TEXTES = {
      "KorPunitionConfimerDepersonnalisationDesPunitions",
      "Des punitions datent de plus d'un an. Les d\xE9personnaliser ?",
      "KorPunitionNombrePunitionsDepersonnalisees", "punition(s) d\xE9personnalis\xE9" "e(s)"};
  return DepersonnaliserAvecConfirmation(anciennes, TEXTES,
                                         [](std::vector<uint32_t>& faites) { DepersonnaliserTableauPunitions(faites, 0); });
}

// Runs once the table is loaded. The corrections by version come before the refresh of the
// filters, and the conversion steps after it. Numbers are listed before each walk, since the
// orders inside modify the records.
void MettreAJourPunitionsApresChargement() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr || TablePunition().Xi() == nullptr) return;
  const TypeVersion version = base->DonnerVersionFichier();
  TTableDomaine& t = TablePunition();
  // The user is asked for the base of index 0 alone, so opening further bases does not repeat the
  // question.
  if (base->DonnerIndex() == 0) DepersonnaliserPunitionsAnciennes();
  if (EstVersionAnterieure(version, {9, 0, 0, 0}))
    t.ParcourirNumeros(t.Numeros(), [] {
      // Files before version 9 could hold an exclusion of duration 0; it becomes one place, the
      // minimum that AffecterDureeSelonCours also gives.
      if (DonnerGenrePunitionCourante() == GNP_ExclusionCours && PunitionCourante().DureePunition == 0)
        ModifierDureePunition(1, 0);
      return false;
    });
  if (EstVersionAnterieure(version, {9, 0, 0, 8}) && CrochetsPunition().CreerDossierPourPunition)
    t.ParcourirNumeros(t.Numeros(), [&] {
      if (EstObjetDossierPunitionAvecDossier())
        IPtr<IResultat> r(CrochetsPunition().CreerDossierPourPunition(t.NumeroCourant(), 0));
      return false;
    });
  CrochetsPunition().RafraichirFiltres.Executer();
  if (base->EstOperationEnCours(OP_Conversion)) {
    const uint32_t exclusion = DonnerNaturePunitionExclusionCours();
    t.ParcourirNumeros(t.Numeros(), [&] {
      const TAP& p = PunitionCourante();
      // Brings an exclusion filed under another nature back to the reserved one, provided it has a
      // place or a subject. Without either, nothing ties it to a class and its nature is kept.
      if (exclusion != 0 && p.NumeroNaturePunition != exclusion && DonnerGenrePunitionCourante() == GNP_ExclusionCours &&
          (p.PlaceExclusion != 0 || p.NumeroMatiere != 0))
        ModifierNaturePunitionPunition(exclusion, 0);
      // Restores the rule of at least one schedule per punishment. -1 means there are several, so
      // only an exact 0 creates one, with the default values.
      if (DonnerProgrammationUniquePunition(t.NumeroCourant()) == 0) {
        TArticleProgrammationPunition m;
        InitialiserArticleProgrammationPunition(m);
        m.NumeroPunition = t.NumeroCourant();
        CreerProgrammationPunitionSurModele(m, nullptr, 0);
      }
      return false;
    });
  }
}

// ---------------------------------------------------------------- through the orders

namespace {
// An array order over a copy of `punitions`; afterwards the records the order kept (its
// failures) leave `punitions`.
template <class O, class F>
bool SurTableau(std::vector<uint32_t>& punitions, uint8_t genre, IPtr<IResultatParCode>* resultat, F&& parametrer) {
  // Kept here as well as given to the order, because it is read again after the execution to find
  // what the order left in it.
  TPossede<TArrayOfNumero> tableau(new TArrayOfNumero(true, false));
  for (uint32_t p : punitions) tableau->Ajouter(p);
  auto* ordre = Creer<O>(tableau.get(), genre);
  parametrer(*ordre);
  const bool succes = ExecuterOrdreEntite(ordre, resultat);
  // If 5, 8 and 9 were given and the order leaves 8 in its array, `punitions` ends as 5 and 9.
  // Callers thus get the records treated, and must keep their own copy if they need the full list.
  std::erase_if(punitions, [&](uint32_t p) {
    for (int32_t i = 0; i < tableau->DonnerNombreElements(); ++i)
      if (tableau->DonnerElement(i) == p) return true;
    return false;
  });
  return succes;
}
template <class O, class F>
bool SurPunitionCourante(uint8_t genre, IPtr<IResultatParCode>* resultat, F&& parametrer) {
  // Acts on the current punishment, which the caller must have set. The function given fills the
  // parameters from number 2 on, before the execution.
  auto* ordre = Creer<O>(genre);
  parametrer(*ordre);
  return ExecuterOrdreEntite(ordre, resultat);
}
}  // namespace

bool CreerPunition(const TAP& punition, bool affecterDureeSelonCours, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerPunition>(OctetsArticle(punition), genre);
  // Read back by TEntiteCreerPunition::PreparerModele under the same number 2; the two must change
  // together.
  ordre->EcrireParametreBooleen(2, affecterDureeSelonCours);
  return ExecuterCreationEntite(ordre, resultat);
}
bool ModifierNaturePunitionPunition(uint32_t nature, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierNaturePunitionPunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, nature); });
}
bool ModifierObjetDossierPunition(uint32_t objet, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierObjetDossierPunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, objet); });
}
bool ModifierLettreTypePunition(uint32_t lettreType, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierLettreTypePunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, lettreType); });
}
bool ModifierSMSTypePunition(uint32_t smsType, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierSMSTypePunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, smsType); });
}
bool ModifierSMSTypeTableauPunitions(std::vector<uint32_t>& punitions, uint32_t smsType, uint8_t genre,
                                     IPtr<IResultatParCode>* resultat) {
  return SurTableau<TOrdreModifierSMSTypeTableauPunitions>(
      punitions, genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, smsType); });
}
bool ModifierPlaceExclusionPunition(int32_t place, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // The cast keeps the bits of a signed place: -1 travels as 4294967295, and the reader has to
  // convert it back to a signed value.
  return SurPunitionCourante<TOrdreModifierPlaceExclusionPunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, uint32_t(place)); });
}
bool ModifierPlaceExclusionPunitionDeNumero(uint32_t punition, int32_t place, uint8_t genre,
                                            IPtr<IResultatParCode>* resultat) {
  // Makes the given punishment current for the call, then uses the version that works on the
  // current one.
  return SurArticleEntite<TEntitePunition>(punition, resultat,
                                           [&] { return ModifierPlaceExclusionPunition(place, genre, resultat); });
}
bool ModifierDureePunition(int32_t duree, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierDureePunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreCardinal(2, uint32_t(duree)); });
}
bool ModifierDureePunitionDeNumero(uint32_t punition, int32_t duree, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurArticleEntite<TEntitePunition>(punition, resultat,
                                           [&] { return ModifierDureePunition(duree, genre, resultat); });
}
bool ModifierPlaceEtDureeExclusion(int32_t place, int32_t duree, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // Both values travel in one order, so the place and its duration change together, with the
  // duration chosen by the caller.
  return SurPunitionCourante<TOrdreModifierPlaceEtDureeExclusion>(genre, resultat, [&](TSerializable& o) {
    o.EcrireParametreCardinal(2, uint32_t(place));
    o.EcrireParametreCardinal(3, uint32_t(duree));
  });
}
bool ModifierDateDemandePunition(TDateTime date, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierDateDemandePunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreDateTime(2, date); });
}
bool ModifierNumerosDemandeursPunition(uint32_t agent, uint32_t professeur, uint8_t genre,
                                       IPtr<IResultatParCode>* resultat) {
  // The agent is parameter 2 and the teacher 3, as in the array version below.
  // TModifierNumerosDemandeursPunition then brings the subject into line.
  return SurPunitionCourante<TOrdreModifierNumerosDemandeursPunition>(genre, resultat, [&](TSerializable& o) {
    o.EcrireParametreCardinal(2, agent);
    o.EcrireParametreCardinal(3, professeur);
  });
}
bool ModifierNumerosDemandeursTableauPunitions(std::vector<uint32_t>& punitions, uint32_t agent, uint32_t professeur,
                                               uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurTableau<TOrdreModifierNumerosDemandeursTableauPunitions>(punitions, genre, resultat, [&](TSerializable& o) {
    o.EcrireParametreCardinal(2, agent);
    o.EcrireParametreCardinal(3, professeur);
  });
}
bool ModifierEtatSMSEnvoyeDePunition(bool envoye, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return SurPunitionCourante<TOrdreModifierEtatSMSEnvoyeDePunition>(
      genre, resultat, [&](TSerializable& o) { o.EcrireParametreBooleen(2, envoye); });
}
bool ModifierEtatSMSEnvoyeDuTableauPunitions(std::vector<uint32_t>& punitions, bool envoye, uint8_t genre,
                                             IPtr<IResultatParCode>* resultat) {
  return SurTableau<TOrdreModifierEtatSMSEnvoyeDuTableauPunitions>(
      punitions, genre, resultat, [&](TSerializable& o) { o.EcrireParametreBooleen(2, envoye); });
}
bool DepersonnaliserTableauPunitions(std::vector<uint32_t>& punitions, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // On return the list holds the punishments really depersonalised;
  // DepersonnaliserAvecConfirmation counts them from it.
  return SurTableau<TOrdreDepersonnaliserTableauPunitions>(punitions, genre, resultat, [](TSerializable&) {});
}
bool SupprimerPunitionDeNumero(uint32_t punition, bool forcerSiParDefaut, uint8_t genre,
                               IPtr<IResultatParCode>* resultat) {
  return SurArticleEntite<TEntitePunition>(punition, resultat,
                                           [&] { return SupprimerPunition(forcerSiParDefaut, genre, resultat); });
}
bool SupprimerTableauPunitions(std::vector<uint32_t>& punitions, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // After the call the list holds the numbers of deleted punishments, which must no longer be used
  // to read the table.
  return SurTableau<TOrdreSupprimerTableauPunitions>(punitions, genre, resultat, [](TSerializable&) {});
}
bool SupprimerPunitionsEleveCourant(IPtr<IResultatParCode>* resultat) {
  std::vector<uint32_t> punitions = DonnerPunitionsEleve(TableEleve().NumeroCourant());
  // Having nothing to delete is a success, and no order is sent.
  return punitions.empty() || SupprimerTableauPunitions(punitions, 0, resultat);
}

}  // namespace korvale
