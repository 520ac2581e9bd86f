/*
 * Keeps the table of past years' results, where a record ties a student, class, level, subject and
 * teacher to a year and holds two averages. Constant tables describe its fields, file layout,
 * keys, verifiers and requests; InitialiserHistorique registers them and installs the hooks
 * through which other tables ask about the history or have it follow their changes. Records form
 * families: sons carry the ident of their father record. The setters act on the current record of
 * the main base, so a search or walk has to position the table first. Walks make each record
 * current before calling the treatment, which stops them by answering true.
 */
#include "domain/grades/KorHistorique.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Resultat.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NetBase.h"
#include "netbase/NotificationsModification.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// References are stored as record numbers of the table named by the extension, while
// IdentHistoriquePere is a plain value because it holds an ident. Position is left out: it exists
// in memory and as a key, but has no place in the file record.
#define CHAMPS_HISTORIQUE(X)                                                                                \
  X(Ident, champ::Valeur) X(IdentHistoriquePere, champ::Valeur) X(EstPere, champ::Valeur)                  \
  X(Annee, champ::Valeur) X(NumeroEleve, champ::Reference(".ELE").Effacer()) X(NumeroMatiere, champ::Reference(".MAT").Effacer()) \
  X(NumeroMetaMatiere, champ::Reference(".MTM").Effacer()) X(NumeroProfesseur, champ::Reference(".PRO").Effacer())              \
  X(NumeroEtablissement, champ::Reference(".ETA").Effacer()) X(NumeroClasse, champ::Reference(".CLA").Effacer())               \
  X(NumeroNiveau, champ::Reference(".NIV").Effacer()) X(Occurrence, champ::Valeur) X(MoyenneEleve, champ::Valeur)     \
  X(MoyenneClasse, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampHistorique, TArticleHistorique, CHAMPS_HISTORIQUE)
#undef CHAMPS_HISTORIQUE

namespace {
namespace CH = ChampHistorique;
using AH = TArticleHistorique;
// CLES_HISTORIQUE starts at key 2, so a key's number is its index there plus 2: the year key has
// index 1 and number 3. Inserting or reordering an entry means changing these constants and
// ClePosition too.
constexpr int32_t CLE_ANNEE = 3, CLE_ELEVE = 4, CLE_PERE = 5, CLE_ELEVE_ANNEE = 6, CLE_CLASSE = 7;
// The setters pass these codes with their change, and the request table below uses the same
// values, so a local change and a received one carry one code. The two average codes have no row
// of their own among the requests.
constexpr uint16_t OP_PERE = 0x0201, OP_CLASSE = 0x0202, OP_META_MATIERE = 0x0203, OP_NIVEAU = 0x0204,
                   OP_ELEVE = 0x0205, OP_PROFESSEUR = 0x0206, OP_MOYENNE_ELEVE = 0x0207, OP_MOYENNE_CLASSE = 0x0208,
                   OP_PURGER = 0x0301;

// The order fixes the byte offsets that CreerHistoriqueRecu reads directly. EstPere takes one byte
// at 8, and the three bytes of padding bring Annee to 12, the student to 16, the subject to 20,
// and so on up to the level at 40. Moving a place here without changing those offsets would check
// the wrong fields.
constexpr TPlaceFichier PLACES_HISTORIQUE[] = {
    {CH::Ident},         {CH::IdentHistoriquePere}, {CH::EstPere},           Bourrage(3),
    {CH::Annee},         {CH::NumeroEleve},         {CH::NumeroMatiere},     {CH::NumeroMetaMatiere},
    {CH::NumeroProfesseur}, {CH::NumeroEtablissement}, {CH::NumeroClasse},   {CH::NumeroNiveau},
    {CH::Occurrence},    {CH::MoyenneEleve},        {CH::MoyenneClasse}};
constexpr TDispositionFichier DISPOSITIONS_HISTORIQUE[] = {{{}, 52, PLACES_HISTORIQUE}};
#define SEGMENT_HISTORIQUE(champ, comparer) KORVALE_SEGMENT(AH, champ, comparer)
// Two orders matter to the code below. Years descend in the two student keys, so a model must hold
// the greatest year to land ahead of a student's records, whereas they ascend in the class key. In
// the father key EstPere descends, which puts a father (1) ahead of its sons (0) within the
// family.
constexpr TCleTable CLES_HISTORIQUE[] = {
    {false, {SEGMENT_HISTORIQUE(Position, ComparerEntiers)}},
    {true,
     {SEGMENT_HISTORIQUE(Annee, ComparerCardinaux), SEGMENT_HISTORIQUE(NumeroNiveau, ComparerCardinaux),
      SEGMENT_HISTORIQUE(NumeroEleve, ComparerCardinaux), SEGMENT_HISTORIQUE(NumeroMetaMatiere, ComparerCardinaux),
      SEGMENT_HISTORIQUE(NumeroMatiere, ComparerCardinaux), SEGMENT_HISTORIQUE(NumeroProfesseur, ComparerCardinaux),
      SEGMENT_HISTORIQUE(NumeroClasse, ComparerCardinaux)}},
    {false,
     {SEGMENT_HISTORIQUE(NumeroEleve, ComparerCardinaux), SEGMENT_HISTORIQUE(NumeroNiveau, ComparerCardinaux),
      SEGMENT_HISTORIQUE(NumeroMetaMatiere, ComparerCardinaux), SEGMENT_HISTORIQUE(NumeroMatiere, ComparerCardinaux),
      SEGMENT_HISTORIQUE(NumeroProfesseur, ComparerCardinaux), SEGMENT_HISTORIQUE(NumeroClasse, ComparerCardinaux),
      SEGMENT_HISTORIQUE(Annee, ComparerCardinauxDecroissant)}},
    {false,
     {SEGMENT_HISTORIQUE(IdentHistoriquePere, ComparerCardinaux), SEGMENT_HISTORIQUE(EstPere, ComparerOctetsDecroissant),
      SEGMENT_HISTORIQUE(Ident, ComparerCardinaux)}},
    {false, {SEGMENT_HISTORIQUE(NumeroEleve, ComparerCardinaux), SEGMENT_HISTORIQUE(Annee, ComparerCardinauxDecroissant)}},
    {false, {SEGMENT_HISTORIQUE(NumeroClasse, ComparerCardinaux), SEGMENT_HISTORIQUE(Annee, ComparerCardinaux)}}};
#undef SEGMENT_HISTORIQUE
constexpr TRequeteChampTable CHAMPS_MODIFIES_HISTORIQUE[] = {{OP_MOYENNE_ELEVE, CH::MoyenneEleve},
                                                             {OP_MOYENNE_CLASSE, CH::MoyenneClasse}};

// ---- Verifiers: a record that lost its student, father, class, teacher, subject or meta-subject goes.
bool PereExiste(const uint8_t* a) {
  const AH h = ArticleDeOctets<AH>(a);
  // A father names itself, so it needs no lookup. Any other record needs its father to be present,
  // and an ident of 0 never counts as present.
  return h.IdentHistoriquePere == h.Ident || ExisteHistorique(h.IdentHistoriquePere);
}
std::string TraceHistorique(const uint8_t* a) { return DecrireHistorique(ArticleDeOctets<AH>(a)); }
// Only the student check sets ZeroPerdu, because a record may have no subject or teacher but is
// worthless without a student. The literals are cut after \xE9 where the next letter is a
// hexadecimal digit: left joined, the f would be read as part of the escape.
constexpr TVerificateurTable VERIFICATEURS_HISTORIQUE[] = {
    {.Texte = "V\xE9rification Historique : Perte r\xE9" "f\xE9rence \xE9l\xE8ve ", .Champ = CH::NumeroEleve,
     .SupprimerArticle = true, .ZeroPerdu = true},
    {.Texte = "V\xE9rification Historique : Perte r\xE9" "f\xE9rence historique ", .Verifier = PereExiste,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification Historique : Perte r\xE9" "f\xE9rence classe ", .Champ = CH::NumeroClasse,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification Historique : Perte r\xE9" "f\xE9rence professeur ", .Champ = CH::NumeroProfesseur,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification Historique : Perte r\xE9" "f\xE9rence matiere ", .Champ = CH::NumeroMatiere,
     .SupprimerArticle = true},
    {.Texte = "V\xE9rification Historique : Perte r\xE9" "f\xE9rence MetaMatiere ", .Champ = CH::NumeroMetaMatiere,
     .SupprimerArticle = true}};

// Declared ahead because the table description takes its address before the definition appears.
TResultat* ComparerHistoriques(const uint8_t* article1, int32_t base1, const uint8_t* article2, int32_t base2);

// ---- Requests ----
// 0x0100: a whole file record. Its level, student, meta-subject and class must designate records,
// and its father, subject, teacher and school too when given; a conversion would clear them.
bool CreerHistoriqueRecu(TContexteRequete& r) {
  const uint8_t* f = r.Octets(0);  // a file record of the current layout (checked length)
  // Checks the reference at a byte offset of the raw file record. An ident of 0 passes only where
  // the reference is optional; any other value must resolve in its table. This is done before
  // conversion, since afterwards an unknown ident and an absent one would both read as 0.
  const auto existe = [f](size_t offset, const char* extension, bool requis) {
    const uint32_t ident = octets_le::LireU32(f + offset);
    if (ident == 0) return !requis;
    const TTableDomaine* t = DonnerTableDomaine(extension);
    return t != nullptr && t->DonnerReference(ident) != 0;
  };
  const uint32_t pere = octets_le::LireU32(f + 4);
  if (!existe(40, ".NIV", true) || !existe(16, ".ELE", true) || !existe(24, ".MTM", true) ||
      !existe(36, ".CLA", true) || !existe(20, ".MAT", false) || !existe(28, ".PRO", false) ||
      !existe(32, ".ETA", false) || (pere != 0 && !ExisteHistorique(pere))) {
    // The refusal is signalled to the table as well as returned, as CreerHistorique does for a
    // base other than the main one.
    r.Table().RefuserCreation();
    return false;
  }
  AH a{};
  r.Table().VersMemoire(r.Table().DispositionCourante(), f, reinterpret_cast<uint8_t*>(&a), CM_Modification);
  return CreerHistorique(a);
}
// 0x0200: a whole file record; its father, like 0x0201's, must designate a history record or be
// the record's own ident.
bool ModifierHistoriqueRecu(TContexteRequete& r) {
  TTableDomaine& t = r.Table();
  // Starts from the current record rather than an empty one, so that whatever the file record does
  // not carry keeps its value.
  AH a = ArticleDe<AH>(t);
  if (!t.VersMemoire(t.DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Modification))
    return false;
  // The ident and position of the record being modified replace whatever was received, so the
  // request cannot turn it into another record or move it. The father test that follows relies on
  // this: a record may name itself, and that is judged against its real ident.
  const uint32_t ident = t.IdentCourant();
  a.Ident = ident;
  a.Position = ArticleDe<AH>(t).Position;
  return (a.IdentHistoriquePere == ident || ExisteHistorique(a.IdentHistoriquePere)) && ModifierHistorique(a);
}
// 0x0202 to 0x0206: an ident turned into a record number of its table (0 when it names none).
// The student is refused instead of cleared: a record without its student is deleted by the next
// verification, so a mistyped ident would lose it.
template <bool (*Modifier)(uint32_t), const char* Extension>
bool ModifierReferenceRecue(TContexteRequete& r) {
  const TTableDomaine* t = DonnerTableDomaine(Extension);
  const uint32_t numero = t != nullptr ? t->DonnerReference(r.Ident(0)) : 0;
  // Extension is a character pointer, so the string_view is what makes this compare the text and
  // not two addresses.
  if (Extension == std::string_view(".ELE") && numero == 0) return false;
  return Modifier(numero);
}
// Named arrays are needed because a string literal cannot be a template argument.
constexpr char CLA[] = ".CLA", MTM[] = ".MTM", NIV[] = ".NIV", ELE[] = ".ELE", PRO[] = ".PRO";
// 0x0301: the class's ident and the year; refused for a class that is not there.
constexpr TChampRequete LU_PURGE_HISTORIQUE[] = {lu::Reference(".CLA"), lu::Entier};
// The father row passes the received ident straight on, since that field stores an ident. The
// class, meta-subject, level, student and teacher rows go through ModifierReferenceRecue, because
// their fields store record numbers that the sender's ident must first be turned into.
constexpr TRequeteTable REQUETES_HISTORIQUE[] = {
    {0x0000, {}, Refuser},
    {0x0100, lu::UN_ARTICLE, CreerHistoriqueRecu},
    {0x0200, lu::UN_ARTICLE, ModifierHistoriqueRecu, TFormeRequete::Parametre},
    {OP_PERE, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierPereHistorique(r.Ident(0)); },
     TFormeRequete::Parametre},
    {OP_CLASSE, lu::UN_ENTIER, ModifierReferenceRecue<ModifierClasseHistorique, CLA>, TFormeRequete::Parametre},
    {OP_META_MATIERE, lu::UN_ENTIER, ModifierReferenceRecue<ModifierMetaMatiereHistorique, MTM>,
     TFormeRequete::Parametre},
    {OP_NIVEAU, lu::UN_ENTIER, ModifierReferenceRecue<ModifierNiveauHistorique, NIV>, TFormeRequete::Parametre},
    {OP_ELEVE, lu::UN_ENTIER, ModifierReferenceRecue<ModifierEleveHistorique, ELE>, TFormeRequete::Parametre},
    {OP_PROFESSEUR, lu::UN_ENTIER, ModifierReferenceRecue<ModifierProfesseurHistorique, PRO>,
     TFormeRequete::Parametre},
    {OP_PURGER, LU_PURGE_HISTORIQUE,
     [](TContexteRequete& r) {
       // PurgerHistoriqueClasse returns nothing, so an unknown class is the one case in which this
       // request answers false.
       if (r.Reference(0) == 0) return false;
       PurgerHistoriqueClasse(r.Reference(0), static_cast<int32_t>(r.Ident(1)));
       return true;
     }},
};
}  // namespace

// Gathers the tables above into the single constant that InitialiserHistorique registers.
// ClePosition 2 designates the first entry of CLES_HISTORIQUE, the one sorted on Position.
inline constexpr TDescriptionTable DESCRIPTION_HISTORIQUE = {.Extension = ".HIS",
                                                             .Nom = "HISTORIQUE",
                                                             .Code = -1,
                                                             .Compteur = 94,
                                                             .Famille = 0x5E,
                                                             .RequetesChamps = CHAMPS_MODIFIES_HISTORIQUE,
                                                             .TailleMemoire = sizeof(AH),
                                                             .Champs = CH::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_HISTORIQUE,
                                                             .Cles = CLES_HISTORIQUE,
                                                             .ClePosition = 2,
                                                             .Forme = TFormeDeclaration::Classe,
                                                             .Classe = "TNetHistorique",
                                                             .Verificateurs = VERIFICATEURS_HISTORIQUE,
                                                             .TexteTrace = TraceHistorique,
                                                             .CleEcriture = CLE_PERE,
                                                             .Requetes = REQUETES_HISTORIQUE,
                                                             .ComparerArticles = ComparerHistoriques};
// An inconsistent description stops the build here instead of failing when the table is
// registered.
static_assert(EstDescriptionValide(DESCRIPTION_HISTORIQUE));

namespace {

// The writers change the main base alone.
bool EstBasePrincipale() { return IndiceBaseCourante() == 0 && TableHistorique().Xi() != nullptr; }

// For the fields that hold a 32-bit reference: the value is handed over by address, so its width
// has to match the field's. The current record is the one changed, and the answer is false outside
// the main base.
bool ModifierChampHistorique(int16_t champ, uint32_t valeur, uint16_t operation) {
  return EstBasePrincipale() && TableHistorique().ModifierChamp(champ, &valeur, operation);
}

// Walks key `cle` from `modele` while `tantQue` holds, handing `traitement` the records `garder`
// keeps and, unless `tous`, only the fathers.
bool ParcourirHistoriques(int32_t cle, const AH& modele, const std::function<bool(const AH&)>& tantQue,
                          const std::function<bool(const AH&)>& garder, bool tous,
                          const TTraitementHistorique& traitement) {
  TTableDomaine& t = TableHistorique();
  if (t.Xi() == nullptr) return false;
  // tantQue and garder play different parts. The first ends the walk as soon as it fails, so it
  // may only test what the key's order keeps together; the second merely skips a record. A
  // treatment that answers true stops the walk.
  return t.ParcourirDepuis(
      cle, OctetsArticle(modele), [&](const uint8_t* a) { return tantQue(ArticleDeOctets<AH>(a)); },
      [&] {
        const AH& h = HistoriqueCourant();
        if (!garder(h) || (!tous && h.EstPere == 0)) return false;
        return traitement();
      });
}
// Key 3 from the year (every record for TOUTES_ANNEES), keeping those `garder` accepts.
bool ParcourirAnnee(int32_t annee, const std::function<bool(const AH&)>& garder, bool tous,
                    const TTraitementHistorique& traitement) {
  // The other fields stay 0, so the model sorts ahead of every record of its year. For 2021 the
  // walk begins at the first record of 2021 and ends at the first one of 2022. For all the years
  // it begins at year 0 and nothing ends it early.
  AH m{};
  m.Annee = annee == TOUTES_ANNEES ? 0 : annee;
  return ParcourirHistoriques(
      CLE_ANNEE, m, [annee](const AH& h) { return annee == TOUTES_ANNEES || h.Annee == annee; }, garder, tous,
      traitement);
}
bool DeLAnnee(const AH& h, int32_t annee) { return annee == TOUTES_ANNEES || h.Annee == annee; }

// Whether a record refers to `numero` in field `champ` (walk stopped by the first).
bool ExisteReference(uint32_t AH::*champ, uint32_t numero) {
  // Zero means no reference, so it is refused before the walk: otherwise a record with an empty
  // field would count as a match.
  if (numero == 0 || TableHistorique().Xi() == nullptr) return false;
  return TableHistorique().Parcourir([&] { return HistoriqueCourant().*champ == numero; });
}

// The setter on every record whose field `champ` holds `numero`.
void ModifierTous(uint32_t AH::*champ, uint32_t numero, bool (*modifier)(uint32_t), uint32_t valeur) {
  // Without the test on 0, every record whose field is empty would receive the new value.
  if (numero == 0 || TableHistorique().Xi() == nullptr) return;
  // The walk makes each record current, which is what the setter acts on. Its answer is ignored
  // and false is returned so that all the matching records are reached; outside the main base the
  // setters refuse and nothing changes.
  TableHistorique().Parcourir([&] {
    if (HistoriqueCourant().*champ == numero) modifier(valeur);
    return false;
  });
}

std::string TexteBooleen(uint8_t valeur) { return valeur != 0 ? "True" : "False"; }

// Lists the differences between two versions of a record taken from two bases. Plain values are
// compared as text. References go through Reference with their table's extension, because the same
// student or class may have different record numbers in the two bases. The father is compared
// directly, being an ident already.
TResultat* ComparerHistoriques(const uint8_t* article1, int32_t base1, const uint8_t* article2, int32_t base2) {
  const AH a = ArticleDeOctets<AH>(article1);
  const AH b = ArticleDeOctets<AH>(article2);
  TComparaisonDeuxBases c(a.Ident, base1, base2);
  c.Champ("IdentHistoriquePere", std::to_string(a.IdentHistoriquePere), std::to_string(b.IdentHistoriquePere));
  c.Champ("EstPere", TexteBooleen(a.EstPere), TexteBooleen(b.EstPere));
  c.Champ("Annee", std::to_string(a.Annee), std::to_string(b.Annee));
  const std::tuple<const char*, uint32_t AH::*, const char*> references[] = {
      {"NumeroEleve(Ident)", &AH::NumeroEleve, ".ELE"},
      {"NumeroMatiere(Ident)", &AH::NumeroMatiere, ".MAT"},
      {"NumeroMetaMatiere(Ident)", &AH::NumeroMetaMatiere, ".MTM"},
      {"NumeroProfesseur(Ident)", &AH::NumeroProfesseur, ".PRO"},
      {"NumeroEtablissement(Ident)", &AH::NumeroEtablissement, ".ETA"},
      {"NumeroClasse(Ident)", &AH::NumeroClasse, ".CLA"},
      {"NumeroNiveau(Ident)", &AH::NumeroNiveau, ".NIV"}};
  for (const auto& [nom, champ, extension] : references) c.Reference(nom, extension, a.*champ, b.*champ);
  c.Champ("Occurrence", std::to_string(a.Occurrence), std::to_string(b.Occurrence));
  c.Champ("MoyenneEleve", std::to_string(a.MoyenneEleve), std::to_string(b.MoyenneEleve));
  c.Champ("MoyenneClasse", std::to_string(a.MoyenneClasse), std::to_string(b.MoyenneClasse));
  return c.Resultat();
}

}  // namespace

// Registers the table, then installs the hooks. Each hook calls present when it is used and not at
// start-up, since the table may not be open yet or may have been closed; without an open table the
// questions answer false and the moves do nothing. The hooks capture present by value because the
// local lambda ends with this function.
void InitialiserHistorique() {
  EnregistrerTableDomaine(DESCRIPTION_HISTORIQUE);
  const char* unite = "KorHistorique";
  const auto present = [] { return TableHistorique().Xi() != nullptr; };
  CrochetsClasse().AHistorique.Installer(unite, [present](uint32_t c) { return present() && ExisteHistoriqueClasse(c); });
  CrochetsProfesseur().AHistorique.Installer(unite,
                                             [present](uint32_t p) { return present() && ExisteHistoriqueProfesseur(p); });
  CrochetsNiveau().NiveauDansHistorique.Installer(unite,
                                                  [present](uint32_t n) { return present() && ExisteHistoriqueNiveau(n); });
  CrochetsMetaMatiere().DansHistorique.Installer(
      unite, [present](uint32_t m) { return present() && ExisteHistoriqueMetaMatiere(m); });
  EtablissementDansHistorique().Installer(
      unite, [present](uint32_t e) { return present() && ExisteHistoriqueEtablissement(e); });
  ServicesEleve().AHistoriqueAnneesPrecedentes.Installer(
      unite, [present](uint32_t e) { return present() && ExisteHistoriqueEleve(e); });
  // Every record of the first student, whatever its year, is given to the second.
  ServicesEleve().TransfererHistoriqueEleve.Installer(unite, [present](uint32_t de, uint32_t vers) {
    if (present()) ModifierTous(&AH::NumeroEleve, de, ModifierEleveHistorique, vers);
  });
  CrochetsClasse().DeplacerHistorique.Enregistrer(unite, [present](uint32_t de, uint32_t vers) {
    if (present()) ModifierTous(&AH::NumeroClasse, de, ModifierClasseHistorique, vers);
  });
  CrochetsProfesseur().DeplacerHistorique.Enregistrer(unite, [present](uint32_t de, uint32_t vers) {
    if (present()) ModifierTous(&AH::NumeroProfesseur, de, ModifierProfesseurHistorique, vers);
  });
  // The level is stored in each history record as well as in the class, so a class that changes
  // level takes the records of all its years along. The old level is not needed, since the records
  // are found by class.
  CrochetsClasse().NiveauChange.Enregistrer(unite, [present](uint32_t classe, uint32_t, uint32_t nouveau) {
    if (present()) ModifierTous(&AH::NumeroClasse, classe, ModifierNiveauHistorique, nouveau);
  });
  // With the historique flag set, the history records are left alone.
  ServicesEleve().DonneesEleveSupprimees.Enregistrer(unite, [present](uint32_t eleve, bool historique) {
    if (present() && !historique) SupprimerHistoriquesEleve(eleve);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_HISTORIQUE, TableHistorique, DESCRIPTION_HISTORIQUE, CH)

void InitialiserArticleHistorique(AH& article) { article = AH{}; }
// Zero is answered without a lookup, so a caller for whom an empty reference is acceptable must
// test for 0 itself, as CreerHistoriqueRecu does for the father.
bool ExisteHistorique(uint32_t ident) {
  TTableDomaine& t = TableHistorique();
  if (ident == 0 || t.Xi() == nullptr) return false;
  return t.DonnerReference(ident) != 0;
}

// ---------------------------------------------------------------- writers

bool CreerHistorique(const AH& article) {
  TTableDomaine& t = TableHistorique();
  if (!EstBasePrincipale()) {
    // The refusal can only be signalled to a table that is open; with none, the false answer is
    // all the caller gets.
    if (t.Xi() != nullptr) t.RefuserCreation();
    return false;
  }
  return t.Creer(OctetsArticle(article));
}

bool ModifierHistorique(const AH& article) {
  return EstBasePrincipale() && TableHistorique().ModifierArticle(OctetsArticle(article));
}

bool ModifierPereHistorique(uint32_t ident) {
  if (!EstBasePrincipale()) return false;
  TTableDomaine& t = TableHistorique();
  // Needs a current record that exists. A record may become its own father: record 12 accepts 12
  // without a lookup, but accepts 40 only if a history record has ident 40.
  if (!t.Existe(t.NumeroCourant()) || (ident != t.IdentCourant() && !ExisteHistorique(ident))) return false;
  return t.ModifierChamp(CH::IdentHistoriquePere, &ident, OP_PERE);
}
// This setter and the other reference setters store a record number without checking that it
// exists. Received requests are resolved beforehand by ModifierReferenceRecue; other callers must
// pass a valid number, or 0 for none.
bool ModifierClasseHistorique(uint32_t classe) { return ModifierChampHistorique(CH::NumeroClasse, classe, OP_CLASSE); }
bool ModifierMetaMatiereHistorique(uint32_t metaMatiere) {
  return ModifierChampHistorique(CH::NumeroMetaMatiere, metaMatiere, OP_META_MATIERE);
}
bool ModifierNiveauHistorique(uint32_t niveau) { return ModifierChampHistorique(CH::NumeroNiveau, niveau, OP_NIVEAU); }
bool ModifierEleveHistorique(uint32_t eleve) { return ModifierChampHistorique(CH::NumeroEleve, eleve, OP_ELEVE); }
bool ModifierProfesseurHistorique(uint32_t professeur) {
  return ModifierChampHistorique(CH::NumeroProfesseur, professeur, OP_PROFESSEUR);
}
// The averages are 16-bit, so these two setters pass the address of their own parameter and do not
// use ModifierChampHistorique, whose value is 32-bit.
bool ModifierMoyenneEleveHistorique(uint16_t note) {
  return EstBasePrincipale() && TableHistorique().ModifierChamp(CH::MoyenneEleve, &note, OP_MOYENNE_ELEVE);
}
bool ModifierMoyenneClasseHistorique(uint16_t note) {
  return EstBasePrincipale() && TableHistorique().ModifierChamp(CH::MoyenneClasse, &note, OP_MOYENNE_CLASSE);
}
bool SupprimerHistorique() { return EstBasePrincipale() && TableHistorique().Supprimer(); }

bool SupprimerHistoriqueParIdent(uint32_t ident) {
  return EstBasePrincipale() && TableHistorique().SupprimerDeIdent(ident);
}
bool SupprimerHistoriqueDeReference(uint32_t numero) {
  // The lambda answers true whatever the deletion gave, so the result does not tell whether the
  // record was really deleted.
  return EstBasePrincipale() && TableHistorique().SurReference(numero, [] { return SupprimerHistorique(), true; });
}
// Works from record numbers gathered beforehand, so no walk is under way while the records
// disappear. A single modification object covers the whole list.
void SupprimerTableauHistoriques(const std::vector<uint32_t>& numeros) {
  if (!EstBasePrincipale()) return;
  TModificationBase modification;
  for (uint32_t n : numeros) SupprimerHistoriqueDeReference(n);
}
void SupprimerHistoriquesEleve(uint32_t eleve) {
  if (eleve == 0 || TableHistorique().Xi() == nullptr) return;
  AH m{};
  m.NumeroEleve = eleve;
  SupprimerTableauHistoriques(
      TableHistorique().NumerosDepuis(CLE_ELEVE_ANNEE, &m, [eleve](const uint8_t* a) {
        return ArticleDeOctets<AH>(a).NumeroEleve == eleve;
      }));
}

void PurgerHistoriqueClasse(uint32_t classe, int32_t annee) {
  TTableDomaine& t = TableHistorique();
  if (!EstBasePrincipale()) return;
  TTraitementEnCours traitement(t.CodeRequete(OP_PURGER));
  // The class has to be made current, because ParcourirHistoriquesClasse takes its class from the
  // table's position and the level is read from the same record. The previous position is kept by
  // this object. A class that cannot be read ends the purge before anything is deleted.
  TTableDomaine::TPosition positionClasse(TableClasse());
  if (!LireArticleXi(TableClasse().Xi(), classe)) return;
  const uint32_t niveau = ClasseCourante().Niveau;
  // Read now along with the level, because the clean-up at the end may delete the class itself.
  const bool quatrieme = EstClasseDeQuatrieme(classe);
  TModificationBase modification;
  std::set<uint32_t> eleves;
  ParcourirHistoriquesClasse(
      [&] {
        // The student is noted before the deletion, while the history record can still be read.
        // The set keeps a student with several records in the class down to one entry, so the
        // assessments below are handled once. The walk is asked for sons as well as fathers.
        eleves.insert(HistoriqueCourant().NumeroEleve);
        SupprimerHistorique();
        return false;
      },
      annee, true);
  if (quatrieme && TableAppreciationBrevet().Xi() != nullptr) {
    TTableDomaine::TPosition positionEleve(TableEleve());
    // The assessments are walked for the current student, hence the read first; a student no
    // longer in the table is passed over.
    for (uint32_t eleve : eleves)
      if (LireArticleXi(TableEleve().Xi(), eleve))
        ParcourirAppreciationsBrevetDeEleve(SupprimerAppreciationsBrevetEleveSansService, niveau);
  }
  // What only the history kept goes with its last record.
  TableEleve().Parcourir([] {
    const TArticleEleve& e = EleveCourant();
    // The clean-up covers the whole tables and not just the purged class. Only records marked as
    // historical are candidates, so a current student without any history stays. The same two
    // conditions hold for the teachers and classes below.
    if (e.Historique != 0 && !ExisteHistoriqueEleve(TableEleve().NumeroCourant())) SupprimerEleve();
    return false;
  });
  TableProfesseur().Parcourir([] {
    if (ProfesseurCourant().Historique != 0 && !ExisteHistoriqueProfesseur(TableProfesseur().NumeroCourant()))
      SupprimerProfesseur();
    return false;
  });
  TableClasse().Parcourir([] {
    if (ClasseCourante().Historique != 0 && !ExisteHistoriqueClasse(TableClasse().NumeroCourant())) SupprimerClasse();
    return false;
  });
}

// ---------------------------------------------------------------- searches

bool RechercherHistoriquePere() {
  TTableDomaine& t = TableHistorique();
  // Moves the current record to the father, so a caller that still needs the son must save the
  // position, as ChampDuPere does. A father names itself and is therefore found again.
  return t.Xi() != nullptr && t.RechercherParIdent(HistoriqueCourant().IdentHistoriquePere);
}
// The key holds only the student and the year, so when several records share both, nothing here
// says whether a father or a son is found.
bool RechercherHistoriqueEleveAnnee(int32_t annee, uint32_t eleve) {
  AH m{};
  m.Annee = annee;
  m.NumeroEleve = eleve;
  return TableHistorique().Xi() != nullptr && TableHistorique().Rechercher(CLE_ELEVE_ANNEE, OctetsArticle(m));
}
bool RechercherHistoriqueClasseAnnee(int32_t annee, uint32_t classe) {
  AH m{};
  m.Annee = annee;
  m.NumeroClasse = classe;
  return TableHistorique().Xi() != nullptr && TableHistorique().Rechercher(CLE_CLASSE, OctetsArticle(m));
}
std::string DonnerDerniereAnneeHistoriqueEleve(uint32_t eleve) {
  AH m{};
  m.NumeroEleve = eleve;
  m.Annee = -1;  // the most recent first: the key's years descend
  const std::vector<uint32_t> numeros = TableHistorique().NumerosDepuis(
      CLE_ELEVE_ANNEE, &m, [eleve](const uint8_t* a) { return ArticleDeOctets<AH>(a).NumeroEleve == eleve; });
  // With records for 2019 and 2021, the model's -1 compares as the greatest unsigned year and
  // sorts ahead of both; the first number is then the 2021 record and the text is "2021 - 2022". A
  // student without records gives an empty text.
  return numeros.empty() ? std::string() : TexteAnneeHistorique(CopieArticle<AH>(TableHistorique(), numeros.front()).Annee);
}

// ---------------------------------------------------------------- walks

bool ParcourirHistoriquesAnnee(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  return ParcourirAnnee(annee, [](const AH&) { return true; }, tous, traitement);
}

// Walks the records of the current student of the student table. The year comes last in this key,
// after level, subject, teacher and class, so the records of one year are scattered among the
// others. It can therefore only filter: used as a stop condition, it would end the walk at the
// first record of another year.
bool ParcourirHistoriquesEleve(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  AH m{};
  m.NumeroEleve = DonnerNumeroCourantTableDomaine(".ELE");
  m.Annee = -1;
  return ParcourirHistoriques(
      CLE_ELEVE, m, [&](const AH& h) { return h.NumeroEleve == m.NumeroEleve; },
      [annee](const AH& h) { return DeLAnnee(h, annee); }, tous, traitement);
}

// The current teacher has no key, so the year's records are walked and filtered. When only fathers
// are wanted, a son is still kept if its father names no teacher, for that teacher would otherwise
// not be found through the father. The father test is made here and true is passed for tous,
// because the shared walk would have dropped such sons.
bool ParcourirHistoriquesProfesseur(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  const uint32_t professeur = DonnerNumeroCourantTableDomaine(".PRO");
  return ParcourirAnnee(
      annee, [professeur](const AH& h) { return h.NumeroProfesseur == professeur; }, true,
      [&] { return (tous || HistoriqueCourant().EstPere != 0 || DonnerProfesseurPereHistorique() == 0) && traitement(); });
}

// Here the year directly follows the class in the key and ascends, so it can bound the walk. For
// 2020 the model lands on the class's first record of that year and the walk ends at 2021 or at
// the next class; for all the years it starts at 0.
bool ParcourirHistoriquesClasse(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  AH m{};
  m.NumeroClasse = DonnerNumeroCourantTableDomaine(".CLA");
  m.Annee = annee == TOUTES_ANNEES ? 0 : annee;
  return ParcourirHistoriques(
      CLE_CLASSE, m, [&](const AH& h) { return h.NumeroClasse == m.NumeroClasse && DeLAnnee(h, annee); },
      [](const AH&) { return true; }, tous, traitement);
}

bool ParcourirHistoriquesNiveau(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  const uint32_t niveau = DonnerNumeroCourantTableDomaine(".NIV");
  return ParcourirAnnee(annee, [niveau](const AH& h) { return h.NumeroNiveau == niveau; }, tous, traitement);
}

bool ParcourirHistoriquesMetaMatiere(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  const uint32_t metaMatiere = DonnerNumeroCourantTableDomaine(".MTM");
  return ParcourirAnnee(annee, [metaMatiere](const AH& h) { return h.NumeroMetaMatiere == metaMatiere; }, tous,
                        traitement);
}

// Same rule as for teachers: when only fathers are asked for, a son counts too if its father has
// no subject.
bool ParcourirHistoriquesMatiere(const TTraitementHistorique& traitement, int32_t annee, bool tous) {
  const uint32_t matiere = DonnerNumeroCourantTableDomaine(".MAT");
  return ParcourirAnnee(
      annee, [matiere](const AH& h) { return h.NumeroMatiere == matiere; }, true,
      [&] { return (tous || HistoriqueCourant().EstPere != 0 || DonnerMatierePereHistorique() == 0) && traitement(); });
}

// Can start from the father or from a son, as both carry the same father ident. Take father 12
// with sons 13 and 14: the key orders them (12, 1, 12), (12, 0, 13), (12, 0, 14). The model (12,
// 0, 0) falls just after the father, so the walk gives 13 and 14 and ends at the next family.
bool ParcourirFilsHistorique(const TTraitementHistorique& traitement) {
  AH m{};
  m.IdentHistoriquePere = HistoriqueCourant().IdentHistoriquePere;
  return ParcourirHistoriques(
      CLE_PERE, m, [&](const AH& h) { return h.IdentHistoriquePere == m.IdentHistoriquePere && h.EstPere == 0; },
      [](const AH&) { return true; }, true, traitement);
}

// ---------------------------------------------------------------- other routines

namespace {
// Reads one field of the current record's father, or zero when there is no table or no father. The
// value is copied out before the position object is destroyed, so the son is current again for the
// caller; the teacher and subject walks depend on that between their father test and their
// treatment.
template <class Champ>
Champ ChampDuPere(Champ AH::*champ) {
  TTableDomaine& t = TableHistorique();
  if (t.Xi() == nullptr) return Champ{};
  TTableDomaine::TPosition position(t);
  return RechercherHistoriquePere() ? HistoriqueCourant().*champ : Champ{};
}
int32_t CompterAnneesPeres(const std::function<bool(const AH&)>& garder) {
  // Several fathers share a year, and the set counts it once: three fathers in 2020 and one in
  // 2021 give 2.
  std::set<int32_t> annees;
  TableHistorique().Parcourir([&] {
    const AH& h = HistoriqueCourant();
    if (h.EstPere != 0 && garder(h)) annees.insert(h.Annee);
    return false;
  });
  return static_cast<int32_t>(annees.size());
}
}  // namespace

uint32_t DonnerProfesseurPereHistorique() { return ChampDuPere(&AH::NumeroProfesseur); }
uint32_t DonnerMatierePereHistorique() { return ChampDuPere(&AH::NumeroMatiere); }

int32_t DonnerNombreAnneesHistorique() {
  return CompterAnneesPeres([](const AH&) { return true; });
}
int32_t DonnerNombreAnneesHistoriqueClasse() {
  const uint32_t classe = DonnerNumeroCourantTableDomaine(".CLA");
  return CompterAnneesPeres([classe](const AH& h) { return h.NumeroClasse == classe; });
}

namespace {
// Whether a record of key `cle` (whose first segment is `champ`) holds `numero` there: the
// first record at or after the model (`annee` in the key's year segment) tells.
bool ExisteSurCle(int32_t cle, uint32_t AH::*champ, uint32_t numero, int32_t annee) {
  TTableDomaine& t = TableHistorique();
  if (numero == 0 || t.Xi() == nullptr) return false;
  TTableDomaine::TPosition position(t);
  AH m{};
  m.*champ = numero;
  m.Annee = annee;
  // The search stops at the first record at or after the model, which may belong to another owner.
  // If class 5 has no history, it can land on class 7, and comparing the field turns that into
  // false. The position object puts the caller's record back.
  return t.RechercherDepuis(cle, OctetsArticle(m)) && HistoriqueCourant().*champ == numero;
}
}  // namespace

// Key 6 holds the years descending: the model starts above every year.
bool ExisteHistoriqueEleve(uint32_t eleve) { return ExisteSurCle(CLE_ELEVE_ANNEE, &AH::NumeroEleve, eleve, -1); }
// No key begins with the teacher, so this walks the table until a match, as do the tests for
// level, meta-subject and school. The student and class tests need a single key search.
bool ExisteHistoriqueProfesseur(uint32_t professeur) { return ExisteReference(&AH::NumeroProfesseur, professeur); }
bool ExisteHistoriqueClasse(uint32_t classe) { return ExisteSurCle(CLE_CLASSE, &AH::NumeroClasse, classe, 0); }
bool ExisteHistoriqueNiveau(uint32_t niveau) { return ExisteReference(&AH::NumeroNiveau, niveau); }
bool ExisteHistoriqueMetaMatiere(uint32_t metaMatiere) { return ExisteReference(&AH::NumeroMetaMatiere, metaMatiere); }
bool ExisteHistoriqueEtablissement(uint32_t etablissement) {
  return ExisteReference(&AH::NumeroEtablissement, etablissement);
}

// This function and the four after it change every history record, of whatever year, that refers
// to the current record of another table. That table must therefore be positioned first. With
// student 8 current, ModifierEleveHistoriquesEleve(3) gives all the records of student 8 to
// student 3.
void ModifierMetaMatiereHistoriquesMatiere(uint32_t metaMatiere) {
  ModifierTous(&AH::NumeroMatiere, DonnerNumeroCourantTableDomaine(".MAT"), ModifierMetaMatiereHistorique, metaMatiere);
}
void ModifierNiveauHistoriquesClasse(uint32_t niveau) {
  ModifierTous(&AH::NumeroClasse, DonnerNumeroCourantTableDomaine(".CLA"), ModifierNiveauHistorique, niveau);
}
void ModifierEleveHistoriquesEleve(uint32_t eleve) {
  ModifierTous(&AH::NumeroEleve, DonnerNumeroCourantTableDomaine(".ELE"), ModifierEleveHistorique, eleve);
}
void ModifierProfesseurHistoriquesProfesseur(uint32_t professeur) {
  ModifierTous(&AH::NumeroProfesseur, DonnerNumeroCourantTableDomaine(".PRO"), ModifierProfesseurHistorique, professeur);
}
void ModifierClasseHistoriquesClasse(uint32_t classe) {
  ModifierTous(&AH::NumeroClasse, DonnerNumeroCourantTableDomaine(".CLA"), ModifierClasseHistorique, classe);
}

// The range is tested in its negated form so that a value that is not a number, for which every
// comparison is false, also gives 1. The two functions below treat year 1 as no usable date.
int32_t AnneeDeDate(TDateTime date) {
  // Dates the calendar holds: years 1 to 9999.
  if (!(date > -693594.0 && date < 2958466.0)) return 1;
  return DecoderDate(date).Annee;
}
// Compares calendar years and ignores the day and month. If the school year begins in September
// 2023, any date in 2022 qualifies and one in January 2023 does not. An unusable date gives false.
bool EstAnneePrecedente(TDateTime date) {
  const int32_t annee = AnneeDeDate(date);
  return annee != 1 && AnneeDeDate(ParametresBase().DebutAnneeScolaire) == annee + 1;
}
// With the same start in 2023, the dates of 2021 qualify.
bool EstAnneeAvantPrecedente(TDateTime date) {
  const int32_t annee = AnneeDeDate(date);
  return annee != 1 && AnneeDeDate(ParametresBase().DebutAnneeScolaire) == annee + 2;
}
std::string TexteAnneeHistorique(int32_t annee) { return std::to_string(annee) + " - " + std::to_string(annee + 1); }
KORVALE_DEFINIR_ALIAS(ALIAS_HISTORIQUE_ANNEE, TableHistorique, DESCRIPTION_HISTORIQUE, CH)
std::string TexteAnneesHistorique() {
  // The set removes duplicates and sorts the years upwards, so fathers in 2021, 2020 and 2021 give
  // "2020 - 2021, 2021 - 2022". Sons are not counted.
  std::set<int32_t> annees;
  TableHistorique().Parcourir([&] {
    if (HistoriqueCourant().EstPere != 0) annees.insert(HistoriqueCourant().Annee);
    return false;
  });
  std::string texte;
  for (int32_t annee : annees) texte += (texte.empty() ? "" : ", ") + TexteAnneeHistorique(annee);
  return texte;
}

// Builds the text that TraceHistorique gives the table for its traces. The class, teacher and
// subject are looked up by record number to show names. The literal is cut after \xE9 because the
// following e is a hexadecimal digit and would be taken into the escape.
std::string DecrireHistorique(const AH& a) {
  return "Ident = " + std::to_string(a.Ident) + ";Ann\xE9" "e = " + std::to_string(a.Annee) +
         ";Classe = " + DonnerNomClasseDeReference(a.NumeroClasse) +
         ";Professeur = " + DonnerCiviliteNomProfesseurDeReference(a.NumeroProfesseur, false, false) +
         ";Matiere = " + DonnerLibelleMatiereDeReference(a.NumeroMatiere, false) + ";";
}

}  // namespace korvale
