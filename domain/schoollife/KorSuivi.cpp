/*
 * Keeps the follow-ups of absences, lateness, student events, meal absences and boarding absences:
 * what was sent, by whom, and the answer received. A follow-up names its source by kind and record
 * number, and GENRES_SOURCE gives the table of each kind for files, requests and deletions.
 * InitialiserSuivi registers the table and fills the hooks through which the source units reach
 * this code. Walks collect record numbers by key 2, then make each record current for a callback
 * that reads SuiviCourant. The creation routines here end in CreerSuivi, which checks the actions.
 */
#include "domain/schoollife/KorSuivi.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/Utilisateur.h"

namespace korvale {

// Source is a plain value because its table depends on GenreSource; SOURCE_SUIVI declares that
// link. The other references have a fixed table each.
#define CHAMPS_SUIVI(X)                                                                                            \
  X(Ident, champ::Valeur) X(Source, champ::Valeur) X(Complement, champ::Texte)                                    \
  X(LettreType, champ::Reference(".LTY").Effacer()) X(SMSType, champ::Reference(".STY").Effacer()) X(Commentaire, champ::Texte)       \
  X(Regle, champ::Valeur) X(GenreSource, champ::Valeur) X(Indicateur, champ::Valeur)                              \
  X(ActionEnvoi, champ::Reference(".ADS").Effacer()) X(AgentEnvoi, champ::Reference(".AGE").Effacer()) X(DateEnvoi, champ::Valeur)    \
  X(InterlocuteurEnvoi, champ::Texte) X(ActionReponse, champ::Reference(".ADS").Effacer())                                  \
  X(AgentReponse, champ::Reference(".AGE").Effacer()) X(DateReponse, champ::Valeur) X(InterlocuteurReponse, champ::Texte)   \
  X(RepereCourrier, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampSuivi, TArticleSuivi, CHAMPS_SUIVI)
#undef CHAMPS_SUIVI

namespace {
// A source's follow-ups go with it, whichever route deletes it (a meal absence whatever its meals'
// state: kept, they would follow the next meal absence of that number).
inline constexpr TGenreReference GENRES_SOURCE[] = {{GSS_Absence, ".ABE", TRegleSuppression::Cascade},
                                                    {GSS_Retard, ".RET", TRegleSuppression::Cascade},
                                                    {GSS_EvenementEleve, ".EVE", TRegleSuppression::Cascade},
                                                    {GSS_AbsenceRepas, ".ABR", TRegleSuppression::Cascade},
                                                    {GSS_AbsenceInternat, ".ABI", TRegleSuppression::Cascade}};
}  // namespace

// Null for a kind without a row. Callers test for it before they use a table.
const char* ExtensionSourceSuivi(uint8_t genre) { return TableDuGenre(GENRES_SOURCE, genre); }

namespace {
namespace CS = ChampSuivi;
using TAS = TArticleSuivi;
// First entry of CLES_SUIVI. Its leading segments are the kind and the source, so a prefix of 1
// selects a kind and a prefix of 2 one source.
constexpr int32_t CLE_SOURCE = 2;
// Right after the 4-byte ident, in the current and the older layout alike, which lets both share
// the same source translation.
constexpr uint32_t OFFSET_SOURCE_FICHIER = 4;

// The source's record for a file ident, in the table of the kind; a table no unit serves, or a
// kind that names none, keeps the value as it stands.
uint32_t SourceDeIdentFichier(uint8_t genre, uint32_t ident) {
  const char* extension = ExtensionSourceSuivi(genre);
  if (ident == 0 || extension == nullptr || DonnerTableDomaine(extension) == nullptr) return ident;
  return DonnerReferenceIdentFichier(extension, int32_t(ident));
}
uint32_t IdentDeSource(uint8_t genre, uint32_t source) {
  const char* extension = ExtensionSourceSuivi(genre);
  const TTableDomaine* t = extension == nullptr ? nullptr : DonnerTableDomaine(extension);
  // Mirror of the reading: 0, a kind without a table and a table not served leave the value
  // unchanged, so a record read under those conditions is written back with the same number.
  return source == 0 || t == nullptr ? source : t->DonnerIdent(source);
}
uint32_t SourceDeIdent(uint8_t genre, uint32_t ident) {
  const char* extension = ExtensionSourceSuivi(genre);
  // For requests. A kind without a table passes the ident through, and SourceExiste then refuses
  // it.
  return extension == nullptr ? ident : DonnerReferenceTableServie(extension, ident);
}
bool SourceExiste(uint8_t genre, uint32_t source) {
  const char* extension = ExtensionSourceSuivi(genre);
  // When the table is not served, a nonzero source is taken as existing, since its number is then
  // the ident kept as it came. A kind without a table is refused.
  return source != 0 && extension != nullptr &&
         (DonnerTableDomaine(extension) == nullptr || ExisteDansTableDomaine(extension, source));
}

// Every field but the source (the 4 bytes after the ident), whose ident the converters
// translate in the table of its kind. Files before 10.0.0.0: contacts within 24 bytes, the
// answer part earlier.
inline constexpr TPlaceFichier PLACES_SUIVI_COURANT[] = {
    {CS::Ident},         Bourrage(4),           {CS::Complement},   Bourrage(3),               {CS::LettreType},
    {CS::SMSType},       {CS::GenreSource},     {CS::Commentaire},  {CS::Regle},               {CS::Indicateur},
    Bourrage(6),         {CS::ActionEnvoi},     {CS::AgentEnvoi},   {CS::DateEnvoi},           {CS::InterlocuteurEnvoi},
    Bourrage(7),         {CS::ActionReponse},   {CS::AgentReponse}, {CS::DateReponse},         {CS::InterlocuteurReponse},
    Bourrage(7),         {CS::RepereCourrier},  Bourrage(3)};
// Besides the contacts cut to 24 bytes, the 7-byte gaps after each of them are absent, so the
// answer's action follows the sending contact directly.
inline constexpr TPlaceFichier PLACES_SUIVI_ANCIEN[] = {
    {CS::Ident},         Bourrage(4),           {CS::Complement},   Bourrage(3),               {CS::LettreType},
    {CS::SMSType},       {CS::GenreSource},     {CS::Commentaire},  {CS::Regle},               {CS::Indicateur},
    Bourrage(6),         {CS::ActionEnvoi},     {CS::AgentEnvoi},   {CS::DateEnvoi},           {CS::InterlocuteurEnvoi, 24},
    {CS::ActionReponse}, {CS::AgentReponse},    {CS::DateReponse},  {CS::InterlocuteurReponse, 24}, {CS::RepereCourrier},
    Bourrage(3)};
// Places without converters, for the converters' own calls to the field copy; the layouts
// registered with the table are in DISPOSITIONS_SUIVI.
inline constexpr TDispositionFichier CHAMPS_SUIVI_COURANT = {.Taille = TAILLE_FICHIER_SUIVI, .Places = PLACES_SUIVI_COURANT};
inline constexpr TDispositionFichier CHAMPS_SUIVI_ANCIEN = {.Taille = TAILLE_FICHIER_SUIVI_AVANT_10,
                                                            .Places = PLACES_SUIVI_ANCIEN};

bool LireSuivi(const uint8_t* fichier, uint8_t* memoire) {
  const bool ok = TableSuivi().VersMemoire(CHAMPS_SUIVI_COURANT, fichier, memoire, CM_Creation);
  TAS& a = *reinterpret_cast<TAS*>(memoire);
  // The kind must already be in memory, since it selects the table in which the ident is looked
  // up.
  a.Source = SourceDeIdentFichier(a.GenreSource, octets_le::LireU32(fichier + OFFSET_SOURCE_FICHIER));  // known size
  return ok;
}
// The older layout knows the kinds 0 to 3: another kind byte leaves the blank record's.
bool LireSuiviAncien(const uint8_t* fichier, uint8_t* memoire) {
  // Taken before the field copy, which overwrites it with the byte from the file.
  const uint8_t genreVierge = ArticleDeOctets<TAS>(memoire).GenreSource;
  const bool ok = TableSuivi().VersMemoire(CHAMPS_SUIVI_ANCIEN, fichier, memoire, CM_Creation);
  TAS& a = *reinterpret_cast<TAS*>(memoire);
  if (a.GenreSource > GSS_AbsenceRepas) a.GenreSource = genreVierge;
  // Comes after the kind is settled, so the ident is looked up for the kind kept and not for a
  // byte that was rejected.
  a.Source = SourceDeIdentFichier(a.GenreSource, octets_le::LireU32(fichier + OFFSET_SOURCE_FICHIER));  // known size
  return ok;
}
bool EcrireSuiviDans(const TDispositionFichier& disposition, const uint8_t* memoire, uint8_t* fichier) {
  const bool ok = TableSuivi().VersFichier(disposition, memoire, fichier, CM_Modification);
  const TAS& a = ArticleDeOctets<TAS>(memoire);
  // Both layouts mark these 4 bytes as padding, so the field copy leaves the source to this line.
  octets_le::EcrireU32(fichier + OFFSET_SOURCE_FICHIER, IdentDeSource(a.GenreSource, a.Source));
  return ok;
}
bool EcrireSuivi(const uint8_t* memoire, uint8_t* fichier) { return EcrireSuiviDans(CHAMPS_SUIVI_COURANT, memoire, fichier); }
// Bases are written in the current layout; a record asked in the older one keeps its 200 bytes.
bool EcrireSuiviAncien(const uint8_t* memoire, uint8_t* fichier) {
  return EcrireSuiviDans(CHAMPS_SUIVI_ANCIEN, memoire, fichier);
}
// The current layout must stay last: the description takes the last entry for mono-files.
inline constexpr TDispositionFichier DISPOSITIONS_SUIVI[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = TAILLE_FICHIER_SUIVI_AVANT_10, .Places = PLACES_SUIVI_ANCIEN,
     .Lire = LireSuiviAncien, .Ecrire = EcrireSuiviAncien},
    {.Taille = TAILLE_FICHIER_SUIVI, .Places = PLACES_SUIVI_COURANT, .Lire = LireSuivi, .Ecrire = EcrireSuivi}};
// Key 2 is unique over thirteen fields. A source may have several follow-ups as long as one of
// these differs, and texts that differ just by case count as equal. Regle, Indicateur, Complement
// and RepereCourrier are outside the key, so two records that differ in those alone collide. Keys
// 3, 4 and 5 are the position, the sending date and the letter's mark.
inline constexpr TCleTable CLES_SUIVI[] = {
    {true,
     {KORVALE_SEGMENT(TAS, GenreSource, ComparerOctets), KORVALE_SEGMENT(TAS, Source, ComparerCardinaux),
      KORVALE_SEGMENT(TAS, ActionEnvoi, ComparerCardinaux), KORVALE_SEGMENT(TAS, ActionReponse, ComparerCardinaux),
      KORVALE_SEGMENT(TAS, LettreType, ComparerCardinaux), KORVALE_SEGMENT(TAS, SMSType, ComparerCardinaux),
      KORVALE_SEGMENT(TAS, AgentEnvoi, ComparerCardinaux), KORVALE_SEGMENT(TAS, DateEnvoi, ComparerReels),
      KORVALE_SEGMENT(TAS, InterlocuteurEnvoi, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TAS, Commentaire, ComparerChainesSansCasse), KORVALE_SEGMENT(TAS, AgentReponse, ComparerCardinaux),
      KORVALE_SEGMENT(TAS, DateReponse, ComparerReels),
      KORVALE_SEGMENT(TAS, InterlocuteurReponse, ComparerChainesSansCasse)}},
    CLE_POSITION_TABLE,
    {false, {KORVALE_SEGMENT(TAS, DateEnvoi, ComparerReels)}},
    {false, {KORVALE_SEGMENT(TAS, RepereCourrier, ComparerChainesSansCasse)}}};
// 0x0208 and 0x020D are left out because the letter and SMS types arrive as idents and need a
// check; they have their own request rows.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_SUIVI[] = {
    {0x0201, CS::Regle},         {0x0202, CS::Commentaire},  {0x0203, CS::InterlocuteurEnvoi},
    {0x0204, CS::AgentEnvoi},    {0x0205, CS::ActionEnvoi},  {0x0206, CS::DateEnvoi},
    {0x0207, CS::Indicateur},    {0x0209, CS::ActionReponse}, {0x020A, CS::AgentReponse},
    {0x020B, CS::DateReponse},   {0x020C, CS::InterlocuteurReponse}};

// 0x0100: the 280-byte creation record, references as idents: the source's kind and ident, the
// two actions, the letter and SMS types, the two agents, the two dates, the two correspondents,
// the comment, the rule, the flag and the letter's mark.
inline constexpr TChampRequete LU_CREATION_SUIVI[] = {
    lu::Octet,          lu::Bourrage(3),    lu::Entier,         lu::Reference(".ADS"), lu::Reference(".ADS"),
    lu::Entier,         lu::Entier,         lu::Reference(".AGE"), lu::Reference(".AGE"), lu::Reel,
    lu::Reel,           lu::Texte(80),      lu::Texte(80),      lu::Texte(50),         lu::Octet,
    lu::Octet,          lu::Texte(12),      lu::Bourrage(4)};
bool CreerSuiviRecu(TContexteRequete& r) {
  TAS a{};
  a.GenreSource = r.U8(0);
  a.Source = SourceDeIdent(a.GenreSource, r.U32(2));
  // Checked here because CreerSuivi does not look at the source.
  if (!SourceExiste(a.GenreSource, a.Source)) return false;
  if (!r.ReferencesConnues({3, 4, 7, 8})) return false;  // an action or agent that names no record
  a.ActionEnvoi = r.Reference(3);
  a.ActionReponse = r.Reference(4);
  a.AgentEnvoi = r.Reference(7);
  a.AgentReponse = r.Reference(8);
  // Unlike an action or an agent, an unknown letter or SMS type does not refuse the creation: it
  // becomes 0 and the follow-up is created without it.
  a.LettreType = ReferenceTypeCourrier(".LTY", r.U32(5));
  a.SMSType = ReferenceTypeCourrier(".STY", r.U32(6));
  a.DateEnvoi = r.Reel(9);
  a.DateReponse = r.Reel(10);
  a.InterlocuteurEnvoi.Ecrire(r.Texte(11));
  a.InterlocuteurReponse.Ecrire(r.Texte(12));
  a.Commentaire.Ecrire(r.Texte(13));
  a.Regle = r.U8(14);
  a.Indicateur = r.U8(15);
  a.RepereCourrier.Ecrire(r.Texte(16));
  return CreerSuivi(a);
}

// The default creation succeeds without adding a record, as a base starts without follow-ups, and
// the deletion of a list by request is refused.
inline constexpr TRequeteTable REQUETES_SUIVI[] = {
    {OP_CREER_PAR_DEFAUT, {}, [](TContexteRequete&) { return true; }},
    {OP_CREER, LU_CREATION_SUIVI, CreerSuiviRecu},
    // 0x0208: the letter type's ident (an unknown one gives 0, which empties the mark too).
    {0x0208, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierLettreTypeSuivi(ReferenceTypeCourrier(".LTY", r.U32(0))); },
     TFormeRequete::Parametre},
    // 0x020D: the SMS type's ident, the same way.
    {0x020D, lu::UN_ENTIER,
     [](TContexteRequete& r) { return ModifierSMSTypeSuivi(ReferenceTypeCourrier(".STY", r.U32(0))); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};

inline constexpr TReferenceParGenre SOURCE_SUIVI = {CS::GenreSource, CS::Source, GENRES_SOURCE};
}  // namespace

// The table code is 102 but the counter is 103, so neither can stand in for the other.
// SupprimerSuivisSansSource is attached as the step after loading, when sources have been
// translated and those that failed can be told by their 0.
inline constexpr TDescriptionTable DESCRIPTION_SUIVI = {.Extension = ".SUI",
                                                        .Code = 102,
                                                        .Compteur = 103,
                                                        .Famille = 0x66,
                                                        .RequetesChamps = CHAMPS_MODIFIES_SUIVI,
                                                        .TailleMemoire = sizeof(TAS),
                                                        .Champs = CS::CHAMPS,
                                                        .Dispositions = DISPOSITIONS_SUIVI,
                                                        .Cles = CLES_SUIVI,
                                                        .ClePosition = 3,
                                                        .CreerParDefaut = [] {},
                                                        // Mono-files hold the current layout whatever their version.
                                                        .DispositionsMonoFichier = std::span(DISPOSITIONS_SUIVI).last<1>(),
                                                        .ApresChargement = SupprimerSuivisSansSource,
                                                        .Requetes = REQUETES_SUIVI,
                                                        .ReferenceParGenre = &SOURCE_SUIVI};
static_assert(EstDescriptionValide(DESCRIPTION_SUIVI));

namespace {
// The follow-ups of a record in key 2 order.
std::vector<uint32_t> SuivisDe(uint8_t genre, uint32_t source) {
  // The model needs just the two fields compared. The numbers come back as a list of their own, so
  // a caller can delete the records while going through it.
  TAS modele{};
  modele.GenreSource = genre;
  modele.Source = source;
  return TableSuivi().NumerosPrefixeCle(CLE_SOURCE, &modele, 2);
}
uint32_t SourceCourante(uint8_t genre) {
  const char* extension = ExtensionSourceSuivi(genre);
  return extension == nullptr ? 0 : DonnerNumeroCourantTableDomaine(extension);
}
uint8_t GenreLettre(const TAS& s) {
  // 0 stands both for a follow-up without a letter and for a hook that is not installed.
  const auto& genre = CrochetsSuivi().GenreLettreType;
  return s.LettreType == 0 || !genre ? 0 : genre(s.LettreType);
}
bool GardeParLettre(const TAS& s, TFiltreLettres filtre) {
  // Because a missing letter has kind 0, such a follow-up passes AutresLettres and Lettres0A2 and
  // fails Lettres14A16.
  const uint8_t g = GenreLettre(s);
  switch (filtre) {
    case TFiltreLettres::Lettres14A16: return g >= 14 && g <= 16;
    case TFiltreLettres::AutresLettres: return g < 14 || g > 16;
    case TFiltreLettres::Lettres0A2: return g <= 2;
    default: return true;
  }
}
bool ACourrier(const TAS& s) { return s.LettreType != 0 || s.SMSType != 0; }
// One answer field is enough: a date alone, or a correspondent alone, makes it answered.
bool AReponse(const TAS& s) {
  return s.DateReponse > 0 || s.ActionReponse != 0 || s.AgentReponse != 0 || !s.InterlocuteurReponse.Lire().empty();
}
// The comment, agents, dates and correspondents are not considered: a follow-up with just a
// comment is still empty.
bool EstSuiviVide(const TAS& s) { return s.ActionEnvoi == 0 && s.ActionReponse == 0 && !ACourrier(s); }
bool RepasValide(uint32_t absenceRepas) {
  // Without the hook no meal absence is valid, so CreerSuiviVide creates nothing for that kind.
  const auto& valide = CrochetsSuivi().RepasValide;
  return absenceRepas != 0 && valide && valide(absenceRepas);
}

// Follow-ups set aside by the absences and lateness that re-create a record, by token.
std::map<uint32_t, std::vector<TAS>>& SuivisMisDeCote() {
  // Shared by MettreDeCote and RecreerMisDeCote; the copies stay here between the two calls, while
  // the source record is being replaced.
  static std::map<uint32_t, std::vector<TAS>> suivis;
  return suivis;
}
uint32_t MettreDeCote(uint8_t genre, uint32_t source, bool envois) {
  std::vector<TAS> copies = CopierSuivisDeSource(genre, source, envois);
  // Token 0 means nothing was set aside. Real tokens start at 1.
  if (copies.empty()) return 0;
  auto& suivis = SuivisMisDeCote();
  // One more than the highest token waiting: with 1 and 3 in the map, the next is 4. Once the map
  // is empty, numbering starts again at 1.
  const uint32_t jeton = suivis.empty() ? 1 : suivis.rbegin()->first + 1;
  suivis[jeton] = std::move(copies);
  return jeton;
}
void RecreerMisDeCote(uint32_t jeton, uint32_t source) {
  auto& suivis = SuivisMisDeCote();
  const auto it = suivis.find(jeton);
  if (it == suivis.end()) return;
  const std::vector<TAS> copies = std::move(it->second);
  // Each token serves once: its entry leaves the map before the records are created again. An
  // unknown token, 0 included, does nothing.
  suivis.erase(it);
  RecreerSuivisSurSource(copies, source);
}

void ImporterSuiviOctets(const uint8_t* article, uint32_t, TImportateurAutreBase& importateur) {
  ImporterSuivi(ArticleDeOctets<TAS>(article), importateur);
}

// What the absences, lateness and student events left for the follow-ups to fill.
void InstallerCrochetsSources() {
  // The source units call hooks and so need not know the follow-ups. Absences set aside every
  // follow-up (the flag is false), while lateness passes its own choice. Student events receive
  // just the creation of a blank follow-up.
  const char* unite = "KorSuivi";
  TCrochetsAbsence& a = CrochetsAbsence();
  a.CreerSuivi.Installer(unite, [](uint32_t absence) { CreerSuiviVide(GSS_Absence, absence); });
  a.SupprimerSuivis.Installer(unite, [](uint32_t absence) { SupprimerSuivisDeSource(GSS_Absence, absence); });
  a.DeplacerSuivis.Installer(unite, [](uint32_t de, uint32_t vers) { CopierSuivisAbsence(de, vers); });
  a.CompterLettresSuivis.Installer(
      unite, [](uint32_t absence) { return int32_t(CompterLettresSuivisEvenement(GSS_Absence, absence, false)); });
  a.ASuiviRepondu.Installer(unite, [](uint32_t absence) { return SourceASuiviAvecReponse(GSS_Absence, absence); });
  a.MettreSuivisDeCote.Installer(unite, [](uint32_t absence) { return MettreDeCote(GSS_Absence, absence, false); });
  a.RecreerSuivis.Installer(unite, RecreerMisDeCote);
  TCrochetsRetard& r = CrochetsRetard();
  r.CreerSuivi.Installer(unite, [](uint32_t retard) { CreerSuiviVide(GSS_Retard, retard); });
  r.CompterLettresSuivis.Installer(
      unite, [](uint32_t retard) { return int32_t(CompterLettresSuivisEvenement(GSS_Retard, retard, false)); });
  r.ASuiviAvecReponse.Installer(unite, [](uint32_t retard) { return SourceASuiviAvecReponse(GSS_Retard, retard); });
  r.MettreSuivisDeCote.Installer(unite,
                                 [](uint32_t retard, bool envois) { return MettreDeCote(GSS_Retard, retard, envois); });
  r.RecreerSuivis.Installer(unite, RecreerMisDeCote);
  TCrochetsEvenementEleve& e = CrochetsEvenementEleve();
  e.CreerSuiviVide.Enregistrer(unite, [](uint32_t evenement) { CreerSuiviVide(GSS_EvenementEleve, evenement); });
}
}  // namespace

void InitialiserSuivi() {
  EnregistrerTableDomaine(DESCRIPTION_SUIVI);
  InstallerCrochetsSources();
  ImportsAutreBase().Installer(".SUI", "KorSuivi", ImporterSuiviOctets);
}

KORVALE_DEFINIR_ALIAS(ALIAS_SUIVI, TableSuivi, DESCRIPTION_SUIVI, CS)

// ---- Creation, changes, deletion ----

bool CreerSuivi(const TAS& article) {
  // A follow-up without actions is accepted. Otherwise at least one of the two must exist: a
  // sending action 5 that exists with an answer action 12 that does not is accepted, while 12
  // alone is refused through RefuserCreation. The source is not checked here, so callers holding
  // an uncertain one must test it first.
  TTableDomaine& t = TableSuivi();
  if (t.Xi() == nullptr) return false;
  // While no unit serves the actions, an action stands as it is.
  const TTableDomaine* actions = DonnerTableDomaine(".ADS");
  const auto existe = [actions](uint32_t action) { return action != 0 && (actions == nullptr || actions->Existe(action)); };
  const bool sansAction = article.ActionEnvoi == 0 && article.ActionReponse == 0;
  if (!sansAction && !existe(article.ActionReponse) && !existe(article.ActionEnvoi)) {
    t.RefuserCreation();
    return false;
  }
  return t.Creer(OctetsArticle(article));
}

bool CreerSuiviVide(uint8_t genre, uint32_t source) {
  // This check belongs to blank follow-ups; CreerSuivi does not make it. A second blank one for
  // the same source is refused, since all its key 2 fields would be equal.
  if (genre == GSS_AbsenceRepas && !RepasValide(source)) return false;
  TAS a{};
  a.GenreSource = genre;
  a.Source = source;
  return CreerSuivi(a);
}
void CreerSuiviAbsenceCourante() { CreerSuiviVide(GSS_Absence, SourceCourante(GSS_Absence)); }
void CreerSuiviRetardCourant() { CreerSuiviVide(GSS_Retard, SourceCourante(GSS_Retard)); }
void CreerSuiviEvenementEleveCourant() { CreerSuiviVide(GSS_EvenementEleve, SourceCourante(GSS_EvenementEleve)); }
void CreerSuiviAbsenceRepasCourante() { CreerSuiviVide(GSS_AbsenceRepas, SourceCourante(GSS_AbsenceRepas)); }

bool ModifierCommentaireSuivi(std::string_view texte) {
  // Cut at 50 bytes, the width the creation request gives the comment.
  return TableSuivi().ModifierTexte(CS::Commentaire, texte.substr(0, 50), 0x0202);
}
namespace {
// Letter and SMS types are checked as their tables are served (an ident stands for itself while
// no unit serves them); the record is rewritten whole.
bool ModifierTypeCourrierSuivi(const char* extension, uint32_t TAS::*champ, uint32_t valeur, uint16_t operation) {
  TTableDomaine& t = TableSuivi();
  // Needs an open table, a current record and a type that is accepted for its table; otherwise
  // nothing changes.
  if (t.Xi() == nullptr || t.NumeroCourant() == 0 || !ExisteTypeCourrier(extension, valeur)) return false;
  TAS a = SuiviCourant();
  // The record is packed: the field reached through the member pointer may be unaligned, so it
  // is written by copy.
  std::memcpy(reinterpret_cast<char*>(&(a.*champ)), &valeur, sizeof valeur);
  // The mark belongs to the letter, so it is cleared in the same rewrite. Changing the letter type
  // to another nonzero one keeps it.
  if (champ == &TAS::LettreType && valeur == 0) a.RepereCourrier.Ecrire("");
  return t.ModifierArticle(OctetsArticle(a), operation);
}
}  // namespace

bool ModifierLettreTypeSuivi(uint32_t lettreType) {
  return ModifierTypeCourrierSuivi(".LTY", &TAS::LettreType, lettreType, 0x0208);
}
bool ModifierSMSTypeSuivi(uint32_t smsType) { return ModifierTypeCourrierSuivi(".STY", &TAS::SMSType, smsType, 0x020D); }

// ---- Walks, searches, counts ----

bool ParcourirSuivisEvenementsEleves(const std::function<bool()>& traitement) {
  TAS modele{};
  modele.GenreSource = GSS_EvenementEleve;
  // A prefix of one segment takes the kind alone, so the follow-ups of every student event come
  // out grouped by event.
  const std::vector<uint32_t> numeros = TableSuivi().NumerosPrefixeCle(CLE_SOURCE, &modele, 1);
  bool dernier = false;
  TableSuivi().ParcourirNumeros(numeros, [&] { return dernier = traitement(); });
  return dernier;
}

bool ParcourirSuivisDeSource(uint8_t genre, uint32_t source, TFiltreLettres filtre,
                             const std::function<bool()>& traitement) {
  bool dernier = false;
  // The numbers are gathered before the first call, so the treatment may delete records. True from
  // the treatment ends the walk. A record set aside by the filter answers false to go on and
  // leaves `dernier` as it was; a source without follow-ups gives false.
  TableSuivi().ParcourirNumeros(SuivisDe(genre, source), [&] {
    if (!GardeParLettre(SuiviCourant(), filtre)) return false;
    return dernier = traitement();
  });
  return dernier;
}
bool ParcourirSuivisSourceCourante(uint8_t genre, TFiltreLettres filtre, const std::function<bool()>& traitement) {
  return ParcourirSuivisDeSource(genre, SourceCourante(genre), filtre, traitement);
}
bool ParcourirSuivisAbsenceCourante(const std::function<bool()>& traitement) {
  return ParcourirSuivisSourceCourante(GSS_Absence, TFiltreLettres::Toutes, traitement);
}
bool ParcourirSuivisRetardCourant(const std::function<bool()>& traitement) {
  return ParcourirSuivisSourceCourante(GSS_Retard, TFiltreLettres::Toutes, traitement);
}
bool ParcourirSuivisEvenementEleveCourant(const std::function<bool()>& traitement) {
  return ParcourirSuivisSourceCourante(GSS_EvenementEleve, TFiltreLettres::Toutes, traitement);
}

uint32_t DonnerPremierSuiviDeSource(uint32_t source, uint8_t genre) {
  // First in key 2 order, which puts the lowest sending action first and not the earliest date.
  // The parameters are the source, then the kind, the reverse of the neighbouring routines.
  const std::vector<uint32_t> suivis = SuivisDe(genre, source);
  return suivis.empty() ? 0 : suivis.front();
}

// A source without follow-ups answers 0 (not the flag of the next source's first follow-up).
uint8_t EstSuiviDeSourceRegle(uint8_t genre, uint32_t source) {
  const uint32_t premier = DonnerPremierSuiviDeSource(source, genre);
  return premier == 0 ? 0 : CopieArticle<TAS>(TableSuivi(), premier).Regle;
}

bool SourceASuiviAvecReponse(uint8_t genre, uint32_t source) {
  // Both conditions must hold in one record: a letter without an answer and an answer without a
  // letter do not add up.
  return ParcourirSuivisDeSource(genre, source, TFiltreLettres::Toutes,
                                 [] { return ACourrier(SuiviCourant()) && AReponse(SuiviCourant()); });
}

uint32_t CompterSuivisDeSource(uint8_t genre, uint32_t source, TFiltreLettres filtre, bool avecActionSeulement) {
  uint32_t n = 0;
  ParcourirSuivisDeSource(genre, source, filtre, [&] {
    const TAS& s = SuiviCourant();
    // The whole \"or\" is the condition of the choice between 1 and 0. Without the restriction
    // each record that passed the filter counts; with it, one of the two actions must be set.
    n += !avecActionSeulement || s.ActionEnvoi != 0 || s.ActionReponse != 0 ? 1 : 0;
    return false;
  });
  return n;
}
uint32_t CompterSuivisAbsenceCourante() { return CompterSuivisDeSource(GSS_Absence, SourceCourante(GSS_Absence)); }
uint32_t CompterSuivisRetardCourant() { return CompterSuivisDeSource(GSS_Retard, SourceCourante(GSS_Retard)); }

uint32_t CompterLettresSuivisEvenement(uint8_t genre, uint32_t source, bool sansCertaines) {
  if (ExtensionSourceSuivi(genre) == nullptr) return 0;
  uint32_t n = 0;
  ParcourirSuivisDeSource(genre, source, TFiltreLettres::Toutes, [&] {
    const TAS& s = SuiviCourant();
    const uint8_t g = GenreLettre(s);
    // With `sansCertaines`, letters of kinds 13 to 16 and 21 are left out: a source with letters
    // of kinds 5, 14 and 21 gives 1 instead of 3. If the letter hook is not installed the kinds
    // read as 0 and none is left out.
    const bool ecartee = sansCertaines && ((g >= 13 && g <= 16) || g == 21);
    n += s.LettreType != 0 && !ecartee ? 1 : 0;
    return false;
  });
  return n;
}

uint32_t CompterSuivisSMSDeSource(uint8_t genre, uint32_t source) {
  const uint32_t sms = DonnerTableDomaine(".ADS") == nullptr ? 0 : DonnerActionSMSDeSuivi();
  uint32_t n = 0;
  ParcourirSuivisDeSource(genre, source, TFiltreLettres::Toutes, [&] {
    // The test on `sms` matters: when the actions are not served it is 0, and follow-ups without a
    // sending action would otherwise match.
    n += sms != 0 && SuiviCourant().ActionEnvoi == sms && SuiviCourant().SMSType != 0 ? 1 : 0;
    return false;
  });
  return n;
}

uint32_t DonnerDernierSuiviDeSource(uint8_t genre, uint32_t source, TFiltreLettres filtre, bool courrier) {
  uint32_t meilleur = 0;
  double date = 0;
  ParcourirSuivisDeSource(genre, source, filtre, [&] {
    const TAS& s = SuiviCourant();
    // The date starts at 0 and must be exceeded, so an undated follow-up is not chosen and, of two
    // with the same date, the first in key order stays. `courrier` asks for a letter or SMS type
    // instead of a sending action.
    if ((courrier ? ACourrier(s) : s.ActionEnvoi != 0) && s.DateEnvoi > date) {
      meilleur = TableSuivi().NumeroCourant();
      date = s.DateEnvoi;
    }
    return false;
  });
  return meilleur;
}
uint32_t DonnerDernierSuiviActionRetardCourant() {
  return DonnerDernierSuiviDeSource(GSS_Retard, SourceCourante(GSS_Retard), TFiltreLettres::Toutes, false);
}

// ---- Bulk changes ----

void SupprimerListeSuivis(const std::vector<uint32_t>& numeros) {
  if (numeros.empty()) return;
  // Lives until the last deletion, so the whole list falls within one modification; an empty list
  // returns before opening it.
  TModificationBase modification;
  for (uint32_t n : numeros) SupprimerSuiviDeReference(n);
}
void SupprimerSuivisDeSource(uint8_t genre, uint32_t source) {
  if (TableSuivi().Xi() != nullptr) SupprimerListeSuivis(SuivisDe(genre, source));
}
void SupprimerSuivisAbsenceCourante() { SupprimerSuivisDeSource(GSS_Absence, SourceCourante(GSS_Absence)); }
void SupprimerSuivisRetardCourant() { SupprimerSuivisDeSource(GSS_Retard, SourceCourante(GSS_Retard)); }

void SupprimerSuivisSansSource() {
  // Nothing is deleted in the teacher's file mode, nor unless the hook is installed and asks for
  // it. Even then just the follow-ups whose source is 0 go; one whose number is set is left alone.
  if (EstModeFichierProfesseur()) return;
  const auto& demandee = CrochetsSuivi().SuppressionOrphelinsDemandee;
  if (!demandee || !demandee()) return;
  ParcourirSuivis([] { return SuiviCourant().Source == 0 && SupprimerSuivi(); });
}

void AnnulerReponseSuivi() {
  TTableDomaine& t = TableSuivi();
  if (t.Xi() == nullptr || t.NumeroCourant() == 0) return;
  TAS a = SuiviCourant();
  // Without a sending action the answer is what the follow-up was for, so the record goes, even if
  // it has a letter or a comment. With one, the four answer fields are emptied and the sending
  // part stays.
  if (a.ActionEnvoi == 0) {
    SupprimerSuivi();
    return;
  }
  a.ActionReponse = 0;
  a.AgentReponse = 0;
  a.DateReponse = 0;
  a.InterlocuteurReponse.Ecrire("");
  ModifierSuivi(a);
}

std::vector<TAS> CopierSuivisDeSource(uint8_t genre, uint32_t source, bool envois) {
  std::vector<TAS> copies;
  ParcourirSuivisDeSource(genre, source, TFiltreLettres::Toutes, [&] {
    const TAS& s = SuiviCourant();
    // With `envois`, keeps follow-ups that have a sending action, a letter or an SMS and drops
    // those with just an answer. Records are copied whole, so the list outlives the deletion of
    // the originals.
    if (!envois || s.ActionEnvoi != 0 || ACourrier(s)) copies.push_back(s);
    return false;
  });
  return copies;
}

void RecreerSuivisSurSource(const std::vector<TAS>& suivis, uint32_t source) {
  // Each record is taken by value so that its source can be replaced without touching the caller's
  // list. A refused creation does not stop the following ones.
  for (TAS s : suivis) {
    s.Source = source;
    CreerSuivi(s);
  }
}

void CopierSuivisAbsence(uint32_t de, uint32_t vers) {
  // The sending filter stays off so that a follow-up with just an answer action is copied too; the
  // empty ones are removed next. The originals remain on the first absence.
  std::vector<TAS> copies = CopierSuivisDeSource(GSS_Absence, de, false);
  std::erase_if(copies, EstSuiviVide);
  RecreerSuivisSurSource(copies, vers);
}

void RecreerSuivisDepuisTable(const std::vector<TAS>& suivis) {
  // The source is tested here since CreerSuivi would accept one that is gone.
  for (const TAS& s : suivis)
    if (SourceExiste(s.GenreSource, s.Source)) CreerSuivi(s);
}

bool EnregistrerSMSEnvoye(uint8_t genre, uint32_t source, uint32_t smsType, std::string_view destinataire) {
  TAS a{};
  a.GenreSource = genre;
  a.Source = source;
  // If the actions are not served this is 0, and the record passes CreerSuivi as a follow-up
  // without action. The agent likewise falls back to 0.
  a.ActionEnvoi = DonnerTableDomaine(".ADS") == nullptr ? 0 : DonnerActionSMSDeSuivi();
  a.AgentEnvoi = DonnerTableDomaine(".AGE") == nullptr ? 0 : DonnerArticleAgentDeUtilisateur(G_CodeUtilisateurConnecte);
  a.InterlocuteurEnvoi.Ecrire(destinataire.substr(0, 80));
  a.SMSType = smsType;
  // The sending date is part of key 2, so the same message to the same recipient at another moment
  // makes a separate follow-up.
  a.DateEnvoi = MaintenantCalendrier();
  return CreerSuivi(a);
}

void EnregistrerSMSEnvoyesEleve(uint8_t genre, uint32_t source, uint32_t smsType) {
  const auto& destinataires = CrochetsSuivi().DestinatairesSMSEleveCourant;
  if (!destinataires) return;
  // One follow-up per recipient; a refusal for one does not keep the others from being recorded.
  for (const std::string& d : destinataires()) EnregistrerSMSEnvoye(genre, source, smsType, d);
}

bool ImporterSuivi(const TAS& autre, TImportateurAutreBase& importateur) {
  // Kinds above GSS_Retard are not imported.
  if (autre.GenreSource > GSS_Retard) return false;
  TAS a = autre;
  // A reference that is 0 stays 0; one that the translator does not know stops the import.
  // The record is packed: each reference is translated by value and stored back, never through a
  // reference to the (possibly unaligned) field.
  bool connues = true;
  const auto traduire = [&importateur, &connues](const char* table, uint32_t valeur) -> uint32_t {
    if (valeur == 0) return 0;
    const uint32_t traduite = TraduireReferenceImport(importateur.Translateur, table, valeur);
    if (traduite == 0) connues = false;
    return traduite;
  };
  // Tested apart because the translator lets 0 through as a reference left empty, which a source
  // may not be.
  if (a.Source == 0) return false;
  a.Source = traduire(ExtensionSourceSuivi(a.GenreSource), a.Source);
  a.ActionEnvoi = traduire(".ADS", a.ActionEnvoi);
  a.AgentEnvoi = traduire(".AGE", a.AgentEnvoi);
  a.ActionReponse = traduire(".ADS", a.ActionReponse);
  a.AgentReponse = traduire(".AGE", a.AgentReponse);
  // Placed before the letter and SMS types on purpose of order: an unknown source, action or agent
  // stops the import, whereas an unknown type translated below becomes 0 and the follow-up is
  // still created.
  if (!connues) return false;
  a.LettreType = traduire(".LTY", a.LettreType);
  a.SMSType = traduire(".STY", a.SMSType);
  return CreerSuivi(a);
}

}  // namespace korvale
