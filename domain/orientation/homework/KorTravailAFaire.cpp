/*
 * Keeps the homework set by course contents and turns due dates into readable labels. The constant
 * tables describe the record, its keys and its requests; initialisation then registers the table
 * and ties it to its neighbours through hooks. Document links are dropped through a hook run from
 * the table's deletion, and the contents learn through two others whether they have homework, at
 * all or for a given date. Those two answers rest on the same walk by content, which relies on the
 * order of the unique key.
 */
#include "domain/orientation/homework/KorTravailAFaire.h"

#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// `Contenu` carries the cascade rule, unlike the teacher of a homework template, whose reference
// is only cleared: a homework has no use without its content.
#define CHAMPS_TRAVAIL_A_FAIRE(X)                                                                        \
  X(Ident, champ::Valeur) X(Date, champ::Valeur) X(Texte, champ::Texte) X(Genre, champ::Valeur)         \
  X(Contenu, champ::Reference(".CDC").Cascade())
KORVALE_CHAMPS_TABLE(ChampTravailAFaire, TArticleTravailAFaire, CHAMPS_TRAVAIL_A_FAIRE)
#undef CHAMPS_TRAVAIL_A_FAIRE

namespace {
namespace ChpTAF = ChampTravailAFaire;
using TArticleTAF = TArticleTravailAFaire;

// Both numbers are places in `CLES_TRAVAIL`, counted from 2. Inserting or moving a key there
// shifts them, and `ClePosition` below with them.
inline constexpr int32_t CLE_CONTENU_TEXTE = 2;
inline constexpr int32_t CLE_CONTENU_DATE = 5;
// 4 + 4 + 8 + 256 + 1 + 3 + 4 = 280 bytes, the text taking its length byte and 255 characters.
inline constexpr TPlaceFichier PLACES_TRAVAIL[] = {{ChpTAF::Ident}, Bourrage(4), {ChpTAF::Date},   {ChpTAF::Texte},
                                                   {ChpTAF::Genre}, Bourrage(3), {ChpTAF::Contenu}};
inline constexpr TDispositionFichier DISPOSITIONS_TRAVAIL[] = {
    {.Taille = TAILLE_FICHIER_TRAVAIL_A_FAIRE, .Places = PLACES_TRAVAIL}};
// Key 2 (content, text), 3 the file position, 4 the due date, 5 (content, date, text) unique.
inline constexpr TCleTable CLES_TRAVAIL[] = {
    {false,
     {KORVALE_SEGMENT(TArticleTAF, Contenu, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleTAF, Texte, ComparerChainesSansCasse)}},
    CLE_POSITION_TABLE,
    {false, {KORVALE_SEGMENT(TArticleTAF, Date, ComparerReels)}},
    {true,
     {KORVALE_SEGMENT(TArticleTAF, Contenu, ComparerCardinaux), KORVALE_SEGMENT(TArticleTAF, Date, ComparerReels),
      KORVALE_SEGMENT(TArticleTAF, Texte, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_TRAVAIL[] = {{0x0201, ChpTAF::Texte}, {0x0202, ChpTAF::Date}};

// Padding counts as a place too: the content is argument 4, after date 0, text 1, kind 2 and
// padding 3.
inline constexpr TChampRequete LU_CREATION_TRAVAIL[] = {lu::Reel, lu::Texte(255), lu::Octet, lu::Bourrage(3),
                                                        lu::Reference(".CDC")};
// The three deletions share one routine that always answers false. A walk using it as its step
// would stop after the first homework if it answered true.
inline constexpr TRequeteTable REQUETES_TRAVAIL[] = {
    {OP_CREER, LU_CREATION_TRAVAIL,
     [](TContexteRequete& r) { return CreerTravailAFaire(r.Texte(1), r.U8(2), r.Reference(4), r.Reel(0)); }},
    {OP_SUPPRIMER, {}, RoutineFaite<SupprimerTravailAFaireCourant>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, SupprimerTousRequete<SupprimerTravailAFaireCourant>},
    {0x0302, {}, SupprimerIdentsRequete<SupprimerTravailAFaireCourant>}};

// The names of the days (Monday first) and months: translation key and built-in text, long then
// short.
struct TNomCalendrier {
  const char* Cle;
  const char* Long;
  const char* Court;
};
inline constexpr TNomCalendrier JOURS[] = {
    {"KorJourLundi", "lundi", "lun."},       {"KorJourMardi", "mardi", "mar."}, {"KorJourMercredi", "mercredi", "mer."},
    {"KorJourJeudi", "jeudi", "jeu."},       {"KorJourVendredi", "vendredi", "ven."},
    {"KorJourSamedi", "samedi", "sam."},     {"KorJourDimanche", "dimanche", "dim."}};
// Some literals are cut after the accent because a hexadecimal escape runs on over every
// hexadecimal digit: the "c" of "cembre" would otherwise be read as part of the character code.
inline constexpr TNomCalendrier MOIS[] = {
    {"KorMoisJanvier", "janvier", "janv."},  {"KorMoisFevrier", "f\xE9vrier", "f\xE9vr."},
    {"KorMoisMars", "mars", "mars"},         {"KorMoisAvril", "avril", "avr."},
    {"KorMoisMai", "mai", "mai"},            {"KorMoisJuin", "juin", "juin"},
    {"KorMoisJuillet", "juillet", "juil."},  {"KorMoisAout", "ao\xFBt", "ao\xFBt"},
    {"KorMoisSeptembre", "septembre", "sept."}, {"KorMoisOctobre", "octobre", "oct."},
    {"KorMoisNovembre", "novembre", "nov."}, {"KorMoisDecembre", "d\xE9" "cembre", "d\xE9" "c."}};
// The short form has a translation key of its own, made by adding "Court": "KorMoisJanvier" gives
// "janvier" and "KorMoisJanvierCourt" gives "janv." when the language has neither.
std::string NomCalendrier(const TNomCalendrier& nom, bool longs) {
  return longs ? TraduireCleOuDefaut(nom.Cle, nom.Long) : TraduireCleOuDefaut(std::string(nom.Cle) + "Court", nom.Court);
}
// A teachers' file's homework: matched by ident, else by content and text, else created.
uint32_t CreerTravailFichierProfesseur(const uint8_t* article) {
  const TArticleTAF a = ArticleDeOctets<TArticleTAF>(article);
  // Creation is refused when key 5 is already taken; the answer is then 0, not the ident of
  // whichever record happens to be current.
  return CreerTravailAFaire(a.Texte.Lire(), a.Genre, a.Contenu, a.Date) ? TableTravailAFaire().IdentCourant() : 0;
}
}  // namespace

// `ClePosition` 3 is the second entry of `CLES_TRAVAIL`. A teachers' file falls back on key 2,
// which leaves the date out, so a homework whose due date has changed is still matched by its
// text.
inline constexpr TDescriptionTable DESCRIPTION_TRAVAIL_A_FAIRE = {
    .Extension = ".TAF",
    .Code = 141,
    .Compteur = 145,
    .Famille = 0x93,
    .RequetesChamps = CHAMPS_MODIFIES_TRAVAIL,
    .TailleMemoire = sizeof(TArticleTAF),
    .Champs = ChpTAF::CHAMPS,
    .Dispositions = DISPOSITIONS_TRAVAIL,
    .Cles = CLES_TRAVAIL,
    .ClePosition = 3,
    .CreerParDefaut = [] {},  // a base starts without homework
    .Requetes = REQUETES_TRAVAIL,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_CONTENU_TEXTE,
    .CreerAbsentFichierProfesseur = CreerTravailFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_TRAVAIL_A_FAIRE));

void InitialiserTravailAFaire() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_TRAVAIL_A_FAIRE);
  // Runs while the homework is still there and current, since the links are looked up by its
  // record number.
  t.DefinirCascadeSuppression(
      [] { CrochetsTravailAFaire().SupprimerLiens.Executer(TableTravailAFaire().NumeroCourant()); });
  TCrochetsContenuDeCours& contenus = CrochetsContenuDeCours();
  // Several tables may answer this hook in turn: a true left by an earlier one is kept, and the
  // count is then not even made.
  contenus.Dependants.Enregistrer("KorTravailAFaire", [](uint32_t contenu, bool& utilise) {
    utilise = utilise || NombreTravauxAFaireDuContenuDeCours(contenu) > 0;
  });
  // The walk makes each homework current before the step and answers true at the first equal date.
  // Dates are compared exactly, and date 0 finds homework without a due date.
  contenus.ATravailPourDate.Installer("KorTravailAFaire", [](uint32_t contenu, double date) {
    return ParcourirTravauxAFaireDuContenuDeCours(contenu, [date] { return TravailAFaireCourant().Date == date; });
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_TRAVAIL_A_FAIRE, TableTravailAFaire, DESCRIPTION_TRAVAIL_A_FAIRE, ChpTAF)

bool CreerTravailAFaire(std::string_view texte, uint8_t genre, uint32_t contenu, double date) {
  // The table refuses the record when key 5 is taken: for one content and date, "Exercices" and
  // "exercices" clash, while the same text for another date is accepted.
  TArticleTAF a{};
  a.Texte.Ecrire(texte);
  a.Genre = genre;
  a.Contenu = contenu;
  a.Date = date;
  return TableTravailAFaire().Creer(OctetsArticle(a));
}

bool ParcourirTravauxAFaireDuContenuDeCours(uint32_t contenu, const std::function<bool()>& traitement) {
  // Answers false, as does a walk that no step stops.
  if (TableTravailAFaire().Xi() == nullptr) return false;
  // Date 0 and an empty text make the lowest entry of key 5 for this content. For content 12 the
  // walk starts at (12, 0, ""), goes through its undated homework, then the dated ones, and ends
  // at the first record of another content.
  TArticleTAF modele{};
  modele.Contenu = contenu;
  return TableTravailAFaire().ParcourirDepuis(
      CLE_CONTENU_DATE, OctetsArticle(modele),
      [contenu](const uint8_t* octets) { return ArticleDeOctets<TArticleTAF>(octets).Contenu == contenu; },
      traitement);
}
// The count goes through the walk above, so a change to that walk also changes whether a content
// is reported as used.
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_TRAVAIL_A_FAIRE_COMPTES, TableTravailAFaire)

std::string DonnerNomMois(int32_t mois, bool longs) {
  // Months count from 1 and the array from 0: 1 reads January, while 0 or 13 would read outside
  // the array without this test.
  return mois >= 1 && mois <= 12 ? NomCalendrier(MOIS[mois - 1], longs) : std::string();
}

std::string DonnerNomJour(int32_t jour, bool longs) {
  return jour >= 1 && jour <= 7 ? NomCalendrier(JOURS[jour - 1], longs) : std::string();
}

KORVALE_DEFINIR_ALIAS(ALIAS_TRAVAIL_A_FAIRE_DATE, TableTravailAFaire, DESCRIPTION_TRAVAIL_A_FAIRE, ChpTAF)

std::string DonnerLibelleDate(double date, bool longs) {
  // Written as a negation so that a date that is not a number is turned away as well.
  if (!(date > 0)) return {};
  const TDateDecodee d = DecoderDate(date);
  // The day number has no leading zero and the year is left out.
  return DonnerNomJour(JourDeSemaineIso(date), longs) + " " + std::to_string(d.Jour) + " " +
         DonnerNomMois(d.Mois, longs);
}

}  // namespace korvale
