/*
 * Describes and registers the table of student regimes: label, services bits, boarding flag and
 * SCONET code, with the older file layout and the merge of a single file's section.
 * `InitialiserRegimeEleve` registers the table, then installs its single-file reader, its deletion
 * cascade and the hooks other units call. Reads by number go through `LireRegime`, which works on
 * the current record and then restores the position. Questions of use walk the student table;
 * their result for all regimes is cached in `g_regimesUtilises`, which creation and deletion
 * empty.
 */
#include "domain/reference/KorRegimeEleve.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/orders/KorOrdresRegimeEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEnumeration.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/Traduction.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#define CHAMPS_REGIME_ELEVE(X)                                                                 \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Prestations, champ::Valeur) X(Internat, \
                                                                                  champ::Valeur) \
  X(CodeSconet, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampRegimeEleve, TArticleRegimeEleve, CHAMPS_REGIME_ELEVE)
#undef CHAMPS_REGIME_ELEVE

namespace {

constexpr int32_t CLE_LIBELLE_REGIME = 2;

std::string TexteRegimeInterne() { return TraduireCleOuDefaut("KorRegimeEleveInterne", "Interne"); }

// A 44-byte record: boarding when its label is exactly the boarders' text; no code.
bool CompleterRegimeAvant10(const uint8_t*, uint8_t* memoire) {
  auto& a = *reinterpret_cast<TArticleRegimeEleve*>(memoire);
  // Compares with the translated text, letter case included: where that text is "Interne", a label
  // "interne" gives no boarding.
  a.Internat = a.Libelle.Lire() == TexteRegimeInterne() ? 1 : 0;
  a.CodeSconet.Ecrire("");
  return true;
}

}  // namespace

// The record adds up to 44 bytes: ident 4, label 36, services 1, padding 3.
inline constexpr TPlaceFichier PLACES_REGIME_AVANT_10[] = {
    {ChampRegimeEleve::Ident, 0}, {ChampRegimeEleve::Libelle, 36}, {ChampRegimeEleve::Prestations, 0}, Bourrage(3)};
// Files before version 10 use the 44-byte form, later ones the 60-byte form. The single-file
// reader below tests the size 44 too, so the two must change together.
inline constexpr TDispositionFichier DISPOSITIONS_REGIME_ELEVE[] = {
    {.Avant = {10, 0, 0, 0}, .Taille = 44, .Places = PLACES_REGIME_AVANT_10, .Completer = CompleterRegimeAvant10},
    {{}, 60}};
// Labels are ordered without regard to case, whereas `EstLibelleRegimeInterne` compares them
// exactly.
inline constexpr TCleTable CLES_REGIME_ELEVE[] = {
    {true, {KORVALE_SEGMENT(TArticleRegimeEleve, Libelle, ComparerChainesSansCasse)}}};
// The boarding flag and the code are not in this list: the `Ecrire...Courant` routines write them,
// under 0x0203 and 0x0204.
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_REGIME_ELEVE[] = {{0x0201, ChampRegimeEleve::Libelle},
                                                              {0x0202, ChampRegimeEleve::Prestations}};
// The creation: label (51, length-prefixed), services byte, boarding byte.
inline constexpr TChampRequete LU_CREATION_REGIME[] = {lu::Texte(50), lu::Octet, lu::Octet};
// The argument numbers follow the order of `LU_CREATION_REGIME`; any non-zero boarding byte means
// a boarder.
inline constexpr TRequeteTable REQUETES_REGIME_ELEVE[] = {
    {OP_CREER, LU_CREATION_REGIME, [](TContexteRequete& r) { return CreerRegimeEleve(r.Texte(0), r.U8(1), r.U8(2) != 0); }}};
inline constexpr TDescriptionTable DESCRIPTION_REGIME_ELEVE = {
    .Extension = ".RGM", .Code = 31, .Compteur = 28, .Famille = 0x24, .RequetesChamps = CHAMPS_MODIFIES_REGIME_ELEVE,
    .TailleMemoire = sizeof(TArticleRegimeEleve), .Champs = ChampRegimeEleve::CHAMPS,
    .Dispositions = DISPOSITIONS_REGIME_ELEVE, .Cles = CLES_REGIME_ELEVE,
    .CreerParDefaut = CreerRegimesEleveParDefaut, .Requetes = REQUETES_REGIME_ELEVE};
static_assert(EstDescriptionValide(DESCRIPTION_REGIME_ELEVE));

namespace {

// Empty means "to be built": a built list holds at least the entry 0.
std::vector<uint32_t> g_regimesUtilises;

// The student table when the base holds it (none: no student refers to a regime).
TTableDomaine* ElevesDesRegimes() {
  TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  return eleves != nullptr && eleves->Xi() ? eleves : nullptr;
}

// Walks the students; `test` answers true to stop.
bool ChercherEleveRegime(const std::function<bool(const TArticleEleve&)>& test) {
  TTableDomaine* eleves = ElevesDesRegimes();
  if (eleves == nullptr) return false;
  bool trouve = false;
  eleves->Parcourir([&] {
    // The walk stops at the first true, so `trouve` is the answer of the last student tested; it
    // stays false for an empty table.
    trouve = test(ArticleDe<TArticleEleve>(*eleves));
    return trouve;
  });
  return trouve;
}

// Clears the regime from both schooling blocks of every student that had it.
void RetirerRegimeDesEleves(uint32_t numero) {
  TTableDomaine* eleves = ElevesDesRegimes();
  // 0 stands for "no regime"; without this test every student with an empty block would be
  // rewritten for nothing.
  if (eleves == nullptr || numero == 0) return;
  eleves->Parcourir([&] {
    // A copy, so that the table's record changes only through `ModifierArticle`.
    TArticleEleve a = ArticleDe<TArticleEleve>(*eleves);
    if (a.RegimePrecedent != numero && a.RegimeCourant != numero) return false;
    if (a.RegimePrecedent == numero) a.RegimePrecedent = 0;
    if (a.RegimeCourant == numero) a.RegimeCourant = 0;
    eleves->ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
    // False keeps the walk going: every student must be seen.
    return false;
  });
}

// Answers the empty value of the result's type (empty text, false) for number 0 or a missing
// record. `lecture` must return a value, not a reference into the record, because the position is
// restored on the way out.
template <class Lecture>
auto LireRegime(uint32_t numero, Lecture lecture) -> decltype(lecture(RegimeEleveCourant())) {
  TTableDomaine& t = TableRegimeEleve();
  TTableDomaine::TPosition position(t);
  if (numero == 0 || !LireArticleXi(t.Xi(), numero)) return {};
  return lecture(RegimeEleveCourant());
}

}  // namespace

namespace {
// The section of a base's single file: records of a teacher's file are skipped; a record whose
// label a regime holds already gives that regime its data (its own ident and position kept);
// the others are inserted with their idents by the engine's reader. A 44-byte record comes with
// no boarding flag here.
void InstallerMonoFichierRegimeEleve(TTableDomaine& t) {
  TTableMonoFichier forme = t.FormeMonoFichier();
  // The engine's own reader is kept by copy, since `forme.Lire` is replaced just below and still
  // needs it for the new records.
  auto lire = forme.Lire;
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    TTableDomaine& table = TableRegimeEleve();
    // The file's version chooses the record size, and with it how many bytes each turn takes from
    // the stream.
    const TDispositionFichier& disposition = table.DispositionMonoFichierDeVersion(version);
    std::vector<uint8_t> fichier(disposition.Taille);
    TFluxMemoire nouveaux;
    int32_t nombreNouveaux = 0;
    for (int32_t i = 0; i < nombre; ++i) {
      if (flux.Lire(fichier.data(), int32_t(fichier.size())) != int32_t(fichier.size()))
        throw EReadError("Erreur de lecture du flux");
      // Skipped only after its bytes are read, so that the stream stays in step with the next
      // record.
      if (EstModeFichierProfesseur()) continue;
      TArticleRegimeEleve lu{};
      table.InitialiserArticle(reinterpret_cast<uint8_t*>(&lu));
      table.VersMemoire(disposition, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 1);
      // The conversion of a 44-byte record may have set the flag from the label; here it is put
      // back to 0, so "Interne" from a single file does not become a boarding regime.
      if (disposition.Taille == 44) lu.Internat = 0;
      // The search moves the current record; the position is restored at the end of each turn.
      TTableDomaine::TPosition position(table);
      if (RechercherRegimeEleveParLibelle(lu.Libelle.Lire())) {
        ModifierRegimeEleve(lu);
        VerifierLectureFichier();
        continue;
      }
      // Kept in file form, not converted: the engine's reader converts it later with the same
      // `version`.
      nouveaux.Ecrire(fichier.data(), int32_t(fichier.size()));
      ++nombreNouveaux;
    }
    // Back to the start, or the reader would begin after the last byte written.
    nouveaux.DefinirPosition(0);
    // Runs after the loop, so the labels of the section are compared only with regimes held before
    // it.
    if (nombreNouveaux > 0) lire(nouveaux, nombreNouveaux, version);
  };
  EnregistrerTableMonoFichier(t.Description().Extension, std::move(forme));
}
}  // namespace

void InitialiserRegimeEleve() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_REGIME_ELEVE);
  InstallerMonoFichierRegimeEleve(t);
  // Works on the current record, the regime being deleted: students lose their reference to it,
  // then the cached list is dropped because it may name it.
  t.DefinirCascadeSuppression([] {
    RetirerRegimeDesEleves(TableRegimeEleve().NumeroCourant());
    g_regimesUtilises.clear();
  });
  const std::string unite = "KorRegimeEleve";
  // Meals at midday with the half-board, in the evening too with the lodging.
  ServicesEleve().RepasRegime.Installer(unite, [](uint32_t regime) -> uint8_t {
    // Bit 0 is the midday meal and bit 1 the evening one: a regime with both services gives 3.
    return uint8_t((EstRegimeAvecDemiPension(regime) ? 1 : 0) | (EstRegimeAvecHebergement(regime) ? 2 : 0));
  });
  ServicesEleve().LibelleRegime.Installer(unite, [](uint32_t regime) { return DonnerLibelleRegimeEleve(regime); });
  // A regime value of an older mono-file becomes a regime without services, a boarding one when
  // its label is the boarders' text exactly.
  CreationRegimeEnumeration().Installer(unite, [](const std::string& libelle, bool interne) {
    return CreerRegimeEleve(libelle, 0, interne);
  });
  InitialiserOrdresRegimeEleve();
}

KORVALE_DEFINIR_ALIAS(ALIAS_REGIME_ELEVE, TableRegimeEleve, DESCRIPTION_REGIME_ELEVE, ChampRegimeEleve)

uint32_t DonnerIdentRegimeEleveDeLibelle(std::string_view libelle) {
  TTableDomaine::TPosition position(TableRegimeEleve());
  // The ident is read before `position` goes out of scope and restores the previous record.
  return RechercherRegimeEleveParLibelle(libelle) ? RegimeEleveCourant().Ident : 0;
}
std::string DonnerLibelleRegimeEleve(uint32_t numero) {
  return LireRegime(numero, [](const TArticleRegimeEleve& a) { return a.Libelle.Lire(); });
}
std::string DonnerLibelleRegimeEleveCourant(bool internatSeulement) {
  TTableDomaine& t = TableRegimeEleve();
  if (!t.Existe(t.NumeroCourant())) return std::string();
  const std::string libelle = RegimeEleveCourant().Libelle.Lire();
  if (!internatSeulement) return libelle;
  // Compares the first seven characters with a fixed word, not with the translated text: "Internes
  // filles" passes, "Externe" does not. A shorter label is simply no match.
  std::string debut = libelle.substr(0, 7);
  // The cast matters: `toupper` is undefined for the negative values that accented letters can
  // take in a `char`.
  for (char& c : debut) c = char(std::toupper(static_cast<unsigned char>(c)));
  return debut == "INTERNE" ? libelle : std::string();
}
std::string DonnerCodeInternatRegimeEleve(uint32_t numero) {
  return EstRegimeInternat(numero) ? TraduireCleOuDefaut("KorConstCodeInternat", "I") : std::string();
}

// Reads the current record without checking that there is one; the forms by number do check.
bool EstRegimeCourantAvecDemiPension() { return (RegimeEleveCourant().Prestations & PRESTATION_DEMI_PENSION) != 0; }
bool EstRegimeCourantAvecHebergement() { return (RegimeEleveCourant().Prestations & PRESTATION_HEBERGEMENT) != 0; }
bool EstRegimeEleveAvecPrestation(uint32_t numero, uint32_t bit) {
  // `bit` is a position, not a mask, and the services fill one byte, hence the limit of 7.
  if (bit > 7) return false;
  // The shift binds before the `&`: services 2 with bit 1 gives 2 >> 1 & 1 = 1, true.
  return LireRegime(numero, [&](const TArticleRegimeEleve& a) { return (a.Prestations >> bit & 1) != 0; });
}
bool EstRegimeAvecDemiPension(uint32_t numero) { return EstRegimeEleveAvecPrestation(numero, 0); }
bool EstRegimeAvecHebergement(uint32_t numero) { return EstRegimeEleveAvecPrestation(numero, 1); }
bool EstRegimeInternat(uint32_t numero) {
  return LireRegime(numero, [](const TArticleRegimeEleve& a) { return a.Internat != 0; });
}

bool CreerRegimeEleve(std::string_view libelle, uint8_t prestations, bool internat) {
  // Zeroed first, so a new regime starts with an empty SCONET code.
  TArticleRegimeEleve a{};
  a.Libelle.Ecrire(libelle);
  a.Prestations = prestations;
  a.Internat = internat ? 1 : 0;
  const bool cree = TableRegimeEleve().Creer(reinterpret_cast<const uint8_t*>(&a));
  if (cree) g_regimesUtilises.clear();
  return cree;
}

void CreerRegimesEleveParDefaut() {
  // Only for an empty table, so a second call adds nothing.
  if (TableRegimeEleve().Nombre() != 0) return;
  CreerRegimeEleve(TraduireCleOuDefaut("KorRegimeEleveDemiPensionnaire", "Demi-pensionnaire"),
                   PRESTATION_DEMI_PENSION, false);
  CreerRegimeEleve(TraduireCleOuDefaut("KorRegimeEleveExterne", "Externe"), 0, false);
  // Uses the very text that `EstLibelleRegimeInterne` and the old files' conversion compare with;
  // another label here would break that match.
  CreerRegimeEleve(TexteRegimeInterne(), PRESTATION_DEMI_PENSION | PRESTATION_HEBERGEMENT, true);
}

bool EstLibelleRegimeInterne(std::string_view libelle) { return libelle == TexteRegimeInterne(); }

// Goes through an order that names the regime by its ident, while
// `EcrireInternatRegimeEleveCourant` writes the field of the current record directly. False when
// no record is current.
bool ModifierInternatRegimeEleve(bool internat) {
  TTableDomaine& t = TableRegimeEleve();
  return t.Existe(t.NumeroCourant()) && ExecuterOrdreInternatRegimeEleve(t.IdentCourant(), internat);
}
bool ModifierCodeSconetRegimeEleve(std::string_view code) {
  TTableDomaine& t = TableRegimeEleve();
  // Longer codes are cut to two characters, shorter ones pass unchanged.
  return t.Existe(t.NumeroCourant()) && ExecuterOrdreCodeSconetRegimeEleve(t.IdentCourant(), code.substr(0, 2));
}
bool EcrireInternatRegimeEleveCourant(bool internat) {
  const uint8_t valeur = internat ? 1 : 0;
  return TableRegimeEleve().ModifierChamp(ChampRegimeEleve::Internat, &valeur, 0x0203);
}
bool EcrireCodeSconetRegimeEleveCourant(std::string_view code) {
  return TableRegimeEleve().ModifierTexte(ChampRegimeEleve::CodeSconet, code.substr(0, 2), 0x0204);
}

namespace {
// `bit` is a mask here (1 midday, 2 evening), unlike the position that
// `EstRegimeEleveAvecPrestation` takes.
void AppliquerRepasRegimeAuxEleves(uint8_t bit, bool courantSeulement) {
  TTableDomaine& t = TableRegimeEleve();
  const uint32_t numero = t.NumeroCourant();
  TTableDomaine* eleves = ElevesDesRegimes();
  if (!t.Existe(numero) || eleves == nullptr) return;
  const bool avec = (RegimeEleveCourant().Prestations & bit) != 0;
  TTableauIndices idents;
  eleves->Parcourir([&] {
    const TArticleEleve& a = ArticleDe<TArticleEleve>(*eleves);
    // One test for both blocks, so a student holding the regime in each is listed once.
    if (a.RegimeCourant == numero || (!courantSeulement && a.RegimePrecedent == numero)) idents.Ajouter(a.Ident);
    return false;
  });
  // No order is sent for an empty list.
  if (idents.DonnerNombre() == 0) return;
  TValeursOrdreEleve valeurs;
  // The order's values point to the local `idents`, so it must be run and freed before this
  // routine returns.
  valeurs.Eleves = &idents;
  valeurs.Valeur = avec ? 1 : 0;
  TOrdreReseauKorVale* ordre = bit == 1 ? static_cast<TOrdreReseauKorVale*>(Creer<TOrdreModifierRepasMidiTableauEleves>(valeurs))
                                        : Creer<TOrdreModifierRepasSoirTableauEleves>(valeurs);
  ordre->Executer();  // its errors are not the caller's
  ordre->Free();
}
}  // namespace

void AppliquerRepasMidiRegimeAuxEleves(bool courantSeulement) { AppliquerRepasRegimeAuxEleves(1, courantSeulement); }
void AppliquerRepasSoirRegimeAuxEleves(bool courantSeulement) { AppliquerRepasRegimeAuxEleves(2, courantSeulement); }

bool EstRegimeEleveReference() {
  TTableDomaine& t = TableRegimeEleve();
  const uint32_t numero = t.NumeroCourant();
  if (!t.Existe(numero)) return false;
  // Wider than `EstRegimeEleveUtilise`: a regime held only in a student's previous block counts
  // here but not there.
  return ChercherEleveRegime(
      [&](const TArticleEleve& a) { return a.RegimePrecedent == numero || a.RegimeCourant == numero; });
}

bool EstRegimeEleveUtilise(uint32_t numero) {
  // Number 0 is let through on purpose: it asks whether some student has no current regime.
  if (numero != 0 && !TableRegimeEleve().Existe(numero)) return false;
  return ChercherEleveRegime([&](const TArticleEleve& a) { return a.RegimeCourant == numero; });
}

// Each regime costs a walk of the students, hence the cache. A caller that needs the students'
// latest regimes passes `forcer`. The reference is to the shared list, which the next creation or
// deletion empties.
const std::vector<uint32_t>& ActualiserRegimesUtilises(bool forcer) {
  if (!forcer && !g_regimesUtilises.empty()) return g_regimesUtilises;
  // The entry 0 is put in without a test, whether or not a student lacks a regime.
  g_regimesUtilises.assign(1, 0);
  if (TableRegimeEleve().Xi())
    ParcourirRegimesEleve([] {
      const uint32_t numero = TableRegimeEleve().NumeroCourant();
      if (EstRegimeEleveUtilise(numero)) g_regimesUtilises.push_back(numero);
      return false;
    });
  // Sorted from the second entry, leaving 0 in front: used regimes 3 and 1 give {0, 1, 3}.
  std::sort(g_regimesUtilises.begin() + 1, g_regimesUtilises.end());
  return g_regimesUtilises;
}

int32_t CompterRegimesEleveUtilises() {
  int32_t n = 0;
  // Here "no regime" counts only when a student is in that case: with regimes 1 and 3 used and no
  // student without one, the answer is 2, while the cached list has 3 entries.
  if (EstRegimeEleveUtilise(0)) ++n;
  ParcourirRegimesEleve([&] {
    n += EstRegimeEleveUtilise(TableRegimeEleve().NumeroCourant()) ? 1 : 0;
    return false;
  });
  return n;
}

// The list's order decides which one is answered. 0 can be a real answer (a student without a
// regime), so only `trouve` tells it from a failure.
uint32_t DonnerPremierRegimeEleveUtilise(const std::vector<uint32_t>& liste, bool& trouve) {
  for (uint32_t numero : liste)
    if (EstRegimeEleveUtilise(numero)) {
      trouve = true;
      return numero;
    }
  trouve = false;
  return 0;
}

int32_t CompterRegimesEleveUtilisesDeListe(const std::vector<uint32_t>& liste) {
  // Repeated numbers count each time: {3, 3} gives 2 when regime 3 is used.
  return int32_t(std::count_if(liste.begin(), liste.end(), [](uint32_t n) { return EstRegimeEleveUtilise(n); }));
}

}  // namespace korvale
