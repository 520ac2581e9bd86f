/*
 * Links school-life records (absences, lateness, exemptions, punishments, sanctions,
 * communications) to dossiers, converts those links between file and memory, and settles what goes
 * when a record or a dossier is deleted. The kind byte selects the table a link's record number
 * belongs to, so conversion, checking and comparison share one kind-to-extension lookup.
 * InitialiserElementDossier registers the table and installs the hooks through which absences,
 * lateness, exemptions and punishments reach this code. Deletion has two steps: the elements and
 * dossiers concerned are listed while the links still exist, then removed from those lists,
 * elements before dossiers.
 */
#include "domain/schoollife/KorElementDossier.h"

#include "domain/orders/OrdresKor_Dossier.h"

#include <algorithm>

#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"

namespace korvale {

// The array is indexed by TGenreElementDossier, so its order must follow the enum, as must CODES
// in VerifierReferences. Bit 7 is dropped first: 0x83 gives 3 and ".PUN", while 6 is past the end
// and gives null.
const char* DonnerExtensionGenreElementDossier(uint8_t genre) {
  static constexpr const char* EXTENSIONS[] = {".ABE", ".RET", ".DIS", ".PUN", ".SAN", ".CMO"};
  genre &= 0x7F;
  return genre < std::size(EXTENSIONS) ? EXTENSIONS[genre] : nullptr;
}

namespace {
using TAED = TArticleElementDossier;
// Key numbers count from 2 in CLES_ELEMENT_DOSSIER, because key 1 (the ident) is not listed there:
// its second entry is key 3, its third key 4.
constexpr int32_t CLE_DOSSIER_ELEMENT = 3, CLE_GENRE_ELEMENT = 4;
const TAED& ElementDe(const uint8_t* article) { return *reinterpret_cast<const TAED*>(article); }

// The filed record's ident and record number through its kind's table.
uint32_t ReferenceElementFichier(uint8_t genre, uint32_t ident) {
  return DonnerReferenceIdentFichierServie(DonnerExtensionGenreElementDossier(genre), ident);
}
// A kind without a table has no ident to look up and is written as 0.
uint32_t IdentElement(uint8_t genre, uint32_t numero) {
  const char* extension = DonnerExtensionGenreElementDossier(genre);
  return extension == nullptr ? 0 : DonnerIdentTableServie(extension, numero);
}

// Unchecked reads and writes: whole file and memory records of this layout (20 and 24 bytes).
bool LireElementDossier(const uint8_t* fichier, uint8_t* memoire) {
  // Position exists in memory only, hence 24 bytes against 20 on file. File offsets are 0 ident, 4
  // dossier, 8 kind, 12 record, 16 publication, 17 to 19 free bytes; neither direction touches
  // bytes 9 to 11.
  TAED& a = *reinterpret_cast<TAED*>(memoire);
  const TTableDomaine& t = TableElementDossier();
  a.Ident = octets_le::LireU32(fichier);
  a.NumeroDossier = DonnerReferenceIdentFichier(".DOS", int32_t(octets_le::LireU32(fichier + 4)));
  a.GenreElement = fichier[8];
  // The raw ident is kept in a local because the checks below must tell "no record filed" (0 on
  // file) from "record not found" (non-zero on file, 0 once converted).
  const uint32_t element = octets_le::LireU32(fichier + 12);
  a.NumeroElement = ReferenceElementFichier(a.GenreElement, element);
  a.PublicationWeb = fichier[16];
  std::copy_n(fichier + 17, 3, a.Libre21);
  // A lost reference is only noted. The function still answers true, so the element is loaded with
  // a 0 reference.
  if (a.NumeroDossier == 0) t.NoterErreurConversion("Dossier inexistant");
  if (element != 0 && a.NumeroElement == 0 && DonnerExtensionGenreElementDossier(a.GenreElement) != nullptr)
    t.NoterErreurConversion("Element dossier inexistant");
  return true;
}
// Mirror of LireElementDossier: record numbers go back to idents, at the same offsets. Any change
// to one layout must be made in both.
bool EcrireElementDossier(const uint8_t* memoire, uint8_t* fichier) {
  const TAED& a = ElementDe(memoire);
  const TTableDomaine& t = TableElementDossier();
  const uint32_t dossier = DonnerNumeroDossier(a.NumeroDossier);
  const uint32_t element = IdentElement(a.GenreElement, a.NumeroElement);
  octets_le::EcrireU32(fichier, a.Ident);
  octets_le::EcrireU32(fichier + 4, dossier);
  fichier[8] = a.GenreElement;
  octets_le::EcrireU32(fichier + 12, element);
  fichier[16] = a.PublicationWeb;
  std::copy_n(a.Libre21, 3, fichier + 17);
  if (dossier == 0) t.NoterErreurConversion("Dossier inexistant");
  // Unlike the read, this test does not spare kinds without a table: a kind 6 element carrying a
  // non-zero record number is written as 0 and noted as an error.
  if (a.NumeroElement != 0 && element == 0) t.NoterErreurConversion("Element dossier inexistant");
  return true;
}

inline constexpr TDispositionFichier DISPOSITIONS_ELEMENT_DOSSIER[] = {
    {.Taille = 20, .Lire = LireElementDossier, .Ecrire = EcrireElementDossier}};
// Key 4 puts the kind before the record number, so the elements filing one record are neighbours
// and can be read as one run.
inline constexpr TCleTable CLES_ELEMENT_DOSSIER[] = {
    {false, {KORVALE_SEGMENT(TAED, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TAED, NumeroDossier, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TAED, GenreElement, ComparerZonesMemoire), KORVALE_SEGMENT(TAED, NumeroElement, ComparerCardinaux)}}};

TResultat* ComparerElementsDossier(const uint8_t* a, int32_t baseA, const uint8_t* b, int32_t baseB) {
  return ComparerElementDossierAvecAutreBase(ElementDe(a), baseA, ElementDe(b), baseB);
}
}  // namespace

// ClePosition = 2 designates the Position key, the first entry of CLES_ELEMENT_DOSSIER; reordering
// the keys means changing this number and the CLE_ constants together.
inline constexpr TDescriptionTable DESCRIPTION_ELEMENT_DOSSIER = {.Extension = ".EDO",
                                                                  .Nom = "ELEMENTDOSSIER",
                                                                  .Compteur = 129,
                                                                  .TailleMemoire = sizeof(TAED),
                                                                  .Champs = ChampElementDossier::CHAMPS,
                                                                  .Dispositions = DISPOSITIONS_ELEMENT_DOSSIER,
                                                                  .Cles = CLES_ELEMENT_DOSSIER,
                                                                  .ClePosition = 2,
                                                                  .Forme = TFormeDeclaration::Classe,
                                                                  .Classe = "TNetElementDossier",
                                                                  .ComparerArticles = ComparerElementsDossier};
static_assert(EstDescriptionValide(DESCRIPTION_ELEMENT_DOSSIER));

namespace {
// Works from a list of numbers taken beforehand, so removing an element cannot upset the search
// that found it. What Supprimer returns is handed to the walk as its stop signal.
void SupprimerElements(const std::vector<uint32_t>& elements) {
  TableElementDossier().ParcourirNumeros(elements, [] { return TableElementDossier().Supprimer(); });
}
// Each dossier goes by its own order, run while it is the current one, since the order is given no
// dossier number. Returning false carries the walk on to the end of the list.
void SupprimerDossiers(const std::vector<uint32_t>& dossiers) {
  TableDossier().ParcourirNumeros(dossiers, [] {
    ExecuterOrdreEntite(Creer<TOrdreSupprimerDossier>(false, uint8_t{0}));
    return false;
  });
}

// A punishment's new subject: under an automatic subject its dossiers under the former subject
// take the new one (a dossier is made when none holds it); otherwise the dossiers holding it
// alone go, and so do its elements in larger dossiers. Each by its order, run here with `genre`.
TResultat* SuivreObjetDossierPunition(uint32_t punition, uint32_t ancien, uint8_t genre) {
  // A failing order raises its result (the change's code 9) through ExecuterDependantsIci.
  const uint32_t objet = CopiePunition(punition).NumeroObjetDossier;
  // The punishment already carries its new subject here; the former one is known only through
  // `ancien`. Subject 0 counts as not automatic.
  const bool automatique = objet != 0 && DonnerDossierAutomatiqueObjetDossier(objet);
  if (!EstElementDansUnDossier(GED_Punition, punition))
    return automatique ? CreerDossierPourPunition(punition, genre) : nullptr;
  // Only dossiers still under `ancien` are changed; one that holds the punishment under some other
  // subject keeps it.
  if (automatique) {
    ordres_entite::ExecuterDependantsIci<TOrdreModifierObjetDossierTableauDossiers>(
        DonnerDossiersDeElementAvecObjet(punition, GED_Punition, ancien), genre,
        [objet](TSerializable& o) { o.EcrireParametreCardinal(2, objet); });
    return nullptr;
  }
  // Both lists are taken before either order runs, as they depend on element counts that deletions
  // change. With the punishment alone in dossier A and beside an absence in dossier B, `seuls`
  // holds A and `partages` holds the punishment's element in B; the absence stays filed.
  const std::vector<uint32_t> seuls = DonnerDossiersUniquesDeElement(punition, GED_Punition);
  const std::vector<uint32_t> partages = DonnerElementsDeElementDansDossiersMultiples(punition, GED_Punition);
  ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauDossiers>(seuls, genre, [](TSerializable&) {});
  ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauDElementsDossier>(partages, genre, [](TSerializable&) {});
  return nullptr;
}
}  // namespace

// The dossier is checked first, so when both references are bad the caller gets code 115.
void TEntiteElementDossier::VerifierReferences(const uint8_t* modele) {
  const TAED& e = ElementDe(modele);
  if (!EstDossier(e.NumeroDossier)) LeverExceptionResultatParCode(115, e.NumeroDossier);
  // Parallel to EXTENSIONS: a missing punishment (kind 3) raises code 109. The null test on the
  // extension is also what keeps the index within these six entries, since kind 6 and above have
  // no extension.
  static constexpr int32_t CODES[] = {116, 117, 118, 109, 119, 120};
  const uint8_t genre = e.GenreElement & 0x7F;
  const char* extension = DonnerExtensionGenreElementDossier(genre);
  if (extension != nullptr && e.NumeroElement != 0 && !ExisteDansTableDomaine(extension, e.NumeroElement))
    LeverExceptionResultatParCode(CODES[genre], e.NumeroElement);
}

// Publishing an element publishes its dossier too, because the flag must be set on both. It works
// one way: withdrawing an element's publication returns at once and leaves the dossier as it was.
void TModifierPublicationWebElementDossier::ApresModification(uint32_t element) {
  const TAED e = CopieArticle<TAED>(TableElementDossier(), element);
  if (e.PublicationWeb == 0 || !EstDossier(e.NumeroDossier) || DonnerPublicationWebDossier(e.NumeroDossier)) return;
  // The order receives no dossier number and acts on the current dossier, so the element's dossier
  // is made current first; `position` keeps the caller's place in the table.
  TTableDomaine::TPosition position(TableDossier());
  LireArticleXi(TableDossier().Xi(), e.NumeroDossier);
  auto* ordre = Creer<TOrdreModifierPublicationWebDossier>(uint8_t{0});
  ordre->EcrireParametreBooleen(2, true);
  ordre->EcrireParametreBooleen(3, false);
  IPtr<IResultat> r(ordres_entite::ExecuterIci(ordre));
  // A refused dossier change is raised as an exception, so the caller cannot take the element's
  // change for complete.
  if (r && r->EstErreur()) throw TExceptionResultatParCode(r);
}

void InitialiserElementDossier() {
  EnregistrerTableDomaine(DESCRIPTION_ELEMENT_DOSSIER);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_ELEMENT_DOSSIER)
  // A dossier's elements go with it.
  TableDossier().DefinirCascadeSuppression(
      [] { SupprimerElements(DonnerElementsDossier(TableDossier().NumeroCourant())); });
  // The record units call these hooks when one of their records is deleted, each lambda fixing the
  // kind. The punishment needs its own hooks further down, because
  // SupprimerElementsDossierDeElement does nothing for that kind.
  CrochetsAbsence().SupprimerElementsDossier.Installer(
      "KorElementDossier", [](uint32_t absence) { SupprimerElementsDossierDeElement(GED_Absence, absence); });
  CrochetsRetard().SupprimerElementsDossier.Installer(
      "KorElementDossier", [](uint32_t retard) { SupprimerElementsDossierDeElement(GED_Retard, retard); });
  CrochetsDispense().SupprimerElementsDossier.Installer(
      "KorElementDossier", [](uint32_t dispense) { SupprimerElementsDossierDeElement(GED_Dispense, dispense); });
  TCrochetsPunition& p = CrochetsPunition();
  p.ADossier.Installer("KorElementDossier", [](uint32_t punition) { return EstElementDansUnDossier(GED_Punition, punition); });
  p.ObjetDossierModifie.Installer("KorElementDossier", SuivreObjetDossierPunition);
  p.SupprimerDossiersPunition.Installer("KorElementDossier", [](uint32_t punition, uint8_t genre) -> TResultat* {
    if (genre == 1) return nullptr;  // a check only
    // The lists must be made before anything is removed: a dossier qualifies by holding exactly
    // one element, which is no longer true once SupprimerElements has run.
    const TSuppressionElement s = PreparerSuppressionPunition(punition);
    SupprimerElements(s.Elements);
    SupprimerDossiers(s.Dossiers);
    return nullptr;
  });
}

// Parameters 2 to 5 of the order are dossier, kind, record and publication, in that order. The new
// element's number has to be read before Free gives up the order.
TResultat* CreerElementDossier(uint32_t dossier, uint8_t genre, uint32_t element, bool publie, uint8_t genreOrdre,
                               uint32_t* cree) {
  auto* ordre = Creer<TOrdreCreerElementDossier>(genreOrdre);
  ordre->EcrireParametreCardinal(2, dossier);
  ordre->EcrireParametreInteger(3, genre);
  ordre->EcrireParametreCardinal(4, element);
  ordre->EcrireParametreBooleen(5, publie);
  TResultat* resultat = ordre->Executer(Comportement<TComportementLocal>());
  if (cree != nullptr) *cree = ordre->DonnerArticle();
  ordre->Free();
  return resultat;
}

KORVALE_DEFINIR_ALIAS(ALIAS_ELEMENT_DOSSIER, TableElementDossier,
                      DESCRIPTION_ELEMENT_DOSSIER, ChampElementDossier)

bool RechercherElementDossierDeElement(uint32_t element, uint8_t genre) {
  TTableDomaine& t = TableElementDossier();
  // Without an open table the answer is "not found" rather than a search.
  if (t.Xi() == nullptr) return false;
  TAED modele{};
  modele.GenreElement = genre;
  modele.NumeroElement = element;
  // The search may stop on the next entry in key order when there is no exact match: looking for
  // absence 50 can land on absence 51 or on a lateness. Kind and record are therefore compared
  // again, the kind as a whole byte, bit 7 included.
  return t.RechercherDepuis(CLE_GENRE_ELEMENT, OctetsArticle(modele)) && ElementDossierCourant().GenreElement == genre &&
         ElementDossierCourant().NumeroElement == element;
}

// Base of the lists, counts and walks by record below. The result has one number per element, so a
// record filed twice in a dossier gives two.
std::vector<uint32_t> DonnerElementsDeElement(uint32_t element, uint8_t genre) {
  if (TableElementDossier().Xi() == nullptr) return {};
  TAED modele{};
  modele.NumeroElement = element;
  return NumerosParChamp(TableElementDossier(), CLE_GENRE_ELEMENT, &TAED::GenreElement, genre, modele,
                         &TAED::NumeroElement);
}
namespace {
// The distinct dossiers of the elements filing a record, in record-number order.
std::vector<uint32_t> DossiersDeElement(uint8_t genre, uint32_t element) {
  std::vector<uint32_t> dossiers;
  for (uint32_t e : DonnerElementsDeElement(element, genre))
    dossiers.push_back(CopieArticle<TAED>(TableElementDossier(), e).NumeroDossier);
  // std::unique drops only adjacent repeats, so the sort must come first: 9, 4, 9 becomes 4, 9, 9
  // and then 4, 9.
  std::sort(dossiers.begin(), dossiers.end());
  dossiers.erase(std::unique(dossiers.begin(), dossiers.end()), dossiers.end());
  return dossiers;
}
uint32_t CompterElementsDe(uint32_t dossier) { return uint32_t(DonnerElementsDossier(dossier).size()); }
}  // namespace

uint32_t CompterElementsDossierCourant() { return CompterElementsDe(TableDossier().NumeroCourant()); }
uint32_t CompterElementsDeElement(uint8_t genre, uint32_t element) {
  return uint32_t(DonnerElementsDeElement(element, genre).size());
}
// Differs from CompterElementsDeElement when a record is filed twice in one dossier: two elements,
// one dossier.
uint32_t CompterDossiersDeElement(uint8_t genre, uint32_t element) {
  return uint32_t(DossiersDeElement(genre, element).size());
}
bool EstElementDansUnDossier(uint8_t genre, uint32_t element) { return !DonnerElementsDeElement(element, genre).empty(); }
// The walk answers true as soon as its step does, so it stops at the first sanction.
bool DossierCourantContientSanction() {
  return ParcourirElementsDossierCourant([] { return ElementDossierCourant().GenreElement == GED_Sanction; });
}

bool ParcourirElementsDossierCourant(const std::function<bool()>& traitement) {
  return ParcourirElementsDossier(TableDossier().NumeroCourant(), traitement);
}
bool ParcourirElementsDeElement(uint8_t genre, uint32_t element, const std::function<bool()>& traitement) {
  return TableElementDossier().ParcourirNumeros(DonnerElementsDeElement(element, genre), traitement);
}
bool ParcourirDossiersDeElement(uint8_t genre, uint32_t element, const std::function<bool()>& traitement) {
  return TableDossier().ParcourirNumeros(DossiersDeElement(genre, element), traitement);
}

std::vector<uint32_t> DonnerDossiersDeElementAvecObjet(uint32_t element, uint8_t genre, uint32_t objet) {
  std::vector<uint32_t> dossiers = DossiersDeElement(genre, element);
  std::erase_if(dossiers, [objet](uint32_t d) { return DonnerObjetDossierDeDossier(d) != objet; });
  return dossiers;
}
// No removal of repeats is needed: a dossier with a single element can be reached by only one
// element of the list.
std::vector<uint32_t> DonnerDossiersUniquesDeElement(uint32_t element, uint8_t genre) {
  std::vector<uint32_t> dossiers;
  for (uint32_t e : DonnerElementsDeElement(element, genre)) {
    const uint32_t dossier = CopieArticle<TAED>(TableElementDossier(), e).NumeroDossier;
    if (CompterElementsDe(dossier) == 1) dossiers.push_back(dossier);
  }
  return dossiers;
}
// Complement of DonnerDossiersUniquesDeElement: each element of the record either sits alone in
// its dossier or is returned here.
std::vector<uint32_t> DonnerElementsDeElementDansDossiersMultiples(uint32_t element, uint8_t genre) {
  std::vector<uint32_t> elements = DonnerElementsDeElement(element, genre);
  std::erase_if(elements, [](uint32_t e) {
    return CompterElementsDe(CopieArticle<TAED>(TableElementDossier(), e).NumeroDossier) <= 1;
  });
  return elements;
}

namespace {
// Takes every element but only some dossiers. For subject 7, with the record alone in A (subject
// 7), alone in B (subject 9) and among three elements in C (subject 7), Elements has three entries
// and Dossiers only A. B remains, emptied.
TSuppressionElement PreparerSuppression(uint8_t genre, uint32_t numero, uint32_t objet) {
  TSuppressionElement s;
  for (uint32_t e : DonnerElementsDeElement(numero, genre)) {
    s.Elements.push_back(e);
    const uint32_t dossier = CopieArticle<TAED>(TableElementDossier(), e).NumeroDossier;
    if (CompterElementsDe(dossier) == 1 && DonnerObjetDossierDeDossier(dossier) == objet) s.Dossiers.push_back(dossier);
  }
  return s;
}
}  // namespace

// Reads the subject from the punishment itself, so it has to be called before the punishment is
// deleted. A sanction's subject is passed in by the caller instead.
TSuppressionElement PreparerSuppressionPunition(uint32_t punition) {
  return PreparerSuppression(GED_Punition, punition, CopiePunition(punition).NumeroObjetDossier);
}
TSuppressionElement PreparerSuppressionSanction(uint32_t sanction, uint32_t objetSanction) {
  return PreparerSuppression(GED_Sanction, sanction, objetSanction);
}

TSuppressionDossier PreparerSuppressionDossier(uint32_t dossier) {
  TSuppressionDossier s;
  // Indexing creates the entry, so the three lists exist even when empty and readers can look them
  // up by name.
  for (const char* nom : {"punition", "sanction", "communication"}) s.Listes[nom];
  for (uint32_t e : DonnerElementsDossier(dossier)) {
    s.Elements.push_back(e);
    const TAED a = CopieArticle<TAED>(TableElementDossier(), e);
    // Absences, lateness and exemptions (kinds 0 to 2) lose only their filing, never the record.
    // The count must be exactly 1, this dossier itself: a record also filed elsewhere survives.
    if (a.NumeroElement == 0 || a.GenreElement <= GED_Dispense || CompterDossiersDeElement(a.GenreElement, a.NumeroElement) != 1)
      continue;
    if (a.GenreElement == GED_Punition) {
      if (EstPunitionValide(a.NumeroElement) &&
          DonnerDossierAutomatiqueObjetDossier(CopiePunition(a.NumeroElement).NumeroObjetDossier))
        s.Listes["punition"].push_back(a.NumeroElement);
    } else if (a.GenreElement == GED_Sanction || a.GenreElement == GED_Communication) {
      const char* extension = DonnerExtensionGenreElementDossier(a.GenreElement);
      if (ExisteDansTableDomaine(extension, a.NumeroElement))
        s.Listes[a.GenreElement == GED_Sanction ? "sanction" : "communication"].push_back(a.NumeroElement);
    }
  }
  return s;
}

// Counts from the same preparation as the deletion, so the number announced follows the same
// rules.
uint32_t CompterPunitionsLieesDossierCourant() {
  return uint32_t(PreparerSuppressionDossier(TableDossier().NumeroCourant()).Listes["punition"].size());
}

// For kinds other than sanction only the elements go; a dossier left empty by this stays.
// `objetSanction` matters for sanctions alone.
void SupprimerElementsDossierDeElement(uint8_t genre, uint32_t element, uint32_t objetSanction) {
  if (genre == GED_Punition || TableElementDossier().Xi() == nullptr) return;
  TSuppressionElement s;
  if (genre == GED_Sanction)
    s = PreparerSuppressionSanction(element, objetSanction);
  else
    s.Elements = DonnerElementsDeElement(element, genre);
  if (s.Elements.empty()) return;
  // Opened after the empty test, so nothing to delete means no modification; it spans both
  // deletions below.
  TModificationBase modification;
  // Elements go before dossiers because the list includes those of the dossiers to be removed; the
  // other way round, the dossier cascade would delete them first and leave stale numbers in the
  // list.
  SupprimerElements(s.Elements);
  SupprimerDossiers(s.Dossiers);
}

TResultat* ComparerElementDossierAvecAutreBase(const TAED& premier, int32_t basePremier, const TAED& second,
                                               int32_t baseSecond) {
  TComparaisonDeuxBases c(premier.Ident, basePremier, baseSecond);
  c.Reference("NumeroDossier(Ident)", ".DOS", premier.NumeroDossier, second.NumeroDossier);
  if (premier.GenreElement != second.GenreElement) c.Difference("Article1.GenreElement <> Article2.GenreElement");
  // The first element's kind picks the table for this comparison; a kind without a table has no
  // record to compare.
  if (const char* extension = DonnerExtensionGenreElementDossier(premier.GenreElement))
    c.Reference("NumeroElement(Ident)", extension, premier.NumeroElement, second.NumeroElement);
  // Compared as true or false, so two different non-zero bytes count as equal.
  c.Champ("PublicationWeb", premier.PublicationWeb != 0 ? "True" : "False", second.PublicationWeb != 0 ? "True" : "False");
  return c.Resultat();
}

}  // namespace korvale
