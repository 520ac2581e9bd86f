/*
 * Declares the pillar table, registers it with the element and competence tables and their orders,
 * and answers which pillars exist, which are special and how their evaluation is laid out. Lookups
 * first check `PiliersPresents`, so without a usable table they give false, 0 or an empty result.
 * A special pillar is found by translating its key and looking that text up by name; the column
 * and mask rules compare against the number found. Deleting a pillar removes its class relations
 * and its elements, and each element's own order then deletes its competences.
 */
#include "domain/competences/OutilsCompetences.h"
#include "domain/competences/KorPilierDeCompetence.h"

#include <bitset>

#include "domain/competences/OrdresKor_Competences.h"
#include "foundation/text/Traduction.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_PILIER_DE_COMPETENCE)
KORVALE_INSTANCIER_ORDRES(ORDRES_ELEMENT_PILIER_DE_COMPETENCE)
KORVALE_INSTANCIER_ORDRES(ORDRES_COMPETENCE)

namespace {

namespace ChampPilier = champ_pilier;

using APilier = TArticlePilierDeCompetence;
// Key 1 is the ident, so these entries are keys 2 (position), 3 (name, unique) and 4 (name, then
// label). `CLE_NOM` and `ClePosition` hold such numbers: inserting or moving an entry changes what
// they designate.
constexpr TCleTable CLES_PILIER[] = {
    {false, {KORVALE_SEGMENT(APilier, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(APilier, Nom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(APilier, Nom, ComparerChainesSansCasse), KORVALE_SEGMENT(APilier, Libelle, ComparerChainesSansCasse)}}};
constexpr int32_t CLE_NOM = 3;
// The memory record less `Position`: 276 - 4 = 272 bytes, that is 4 for the ident, 1 + 10 for the
// name, 1 + 255 for the label and 1 for `Inutilise`.
constexpr TDispositionFichier DISPOSITIONS_PILIER[] = {{{}, 272}};

constexpr TDescriptionTable DESCRIPTION_PILIER = {
    .Extension = ".PIL", .Nom = "PILIERDECOMPETENCE", .TailleMemoire = sizeof(APilier), .Champs = ChampPilier::CHAMPS,
    .Dispositions = DISPOSITIONS_PILIER, .Cles = CLES_PILIER, .ClePosition = 2 /* not the last key */, .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe, .Classe = "TNetPilierDeCompetence", .NumerotationAutomatique = true};
static_assert(EstDescriptionValide(DESCRIPTION_PILIER));
static_assert(EstDescriptionValide(referentiel_competence::DESCRIPTION<TTableElementPilierDeCompetence>));
static_assert(EstDescriptionValide(referentiel_competence::DESCRIPTION<TTableCompetence>));

// Null until the table is registered. `PiliersPresents` also wants a non-null `Xi()`, which `Lire`
// hands to `CopierArticleXi`.
TTableDomaine* TablePiliers() { return DonnerTableDomaine(".PIL"); }
bool PiliersPresents() { return TablePiliers() != nullptr && TablePiliers()->Xi() != nullptr; }

// The name of a special pillar: the text of its key, a default when the dictionary has none.
std::string NomParticulier(const char* cle, const char* defaut) {
  return TraduireCleOuDefaut(cle, defaut).substr(0, 255);
}

// Exact comparison, case included, with texts translated at each call: what counts as special
// follows the dictionary in use.
bool EstNomParticulier(const std::string& nom) {
  return nom == TParametragePilierDeCompetence::NomPilierB2ICollege() ||
         nom == TParametragePilierDeCompetence::NomPilierB2ILycee() ||
         nom == TParametragePilierDeCompetence::NomPilierLVEA2();
}


}  // namespace

TTableDomaine& TablePilierDeCompetence() {
  // A call made before the start-up registration registers the whole referential, since the
  // dereference below needs ".PIL" to be there.
  if (TablePiliers() == nullptr) InitialiserReferentielCompetences();
  return *TablePiliers();
}

// ---- Routines ----

bool RechercherPilierDeCompetence(uint32_t ident) { return PiliersPresents() && TablePiliers()->RechercherParIdent(ident); }
uint32_t DonnerReferencePilierDeCompetence(uint32_t ident) { return PiliersPresents() ? TablePiliers()->DonnerReference(ident) : 0; }
uint32_t DonnerNumeroPilierDeCompetence(uint32_t reference) { return PiliersPresents() ? TablePiliers()->DonnerIdent(reference) : 0; }

bool RechercherPilierDeCompetenceParNom(std::string_view nom) {
  if (!PiliersPresents()) return false;
  APilier modele{};
  modele.Nom.Ecrire(nom);
  return TablePiliers()->Rechercher(CLE_NOM, reinterpret_cast<const uint8_t*>(&modele));
}

bool EstPilierDeCompetence(uint32_t reference) { return reference != 0 && PiliersPresents() && TablePiliers()->Existe(reference); }

bool EstPilierCourantParticulier() {
  // The current number is checked first, as it need not designate an existing record.
  return PiliersPresents() && TablePiliers()->Existe(TablePiliers()->NumeroCourant()) &&
         TPilierDeCompetence::EstPilierParticulier(TablePiliers()->NumeroCourant());
}

// ---- TPilierDeCompetence ----

uint32_t TPilierDeCompetence::RechercherParNom(std::string_view nom) {
  if (!PiliersPresents()) return 0;
  TTableDomaine& table = *TablePiliers();
  // Puts the table back on its former record when the function returns, whichever return is taken.
  TTableDomaine::TPosition position(table);
  APilier modele{};
  modele.Nom.Ecrire(nom);
  if (!table.RechercherDepuis(CLE_NOM, reinterpret_cast<const uint8_t*>(&modele))) return 0;
  const APilier& trouve = ArticleDe<APilier>(table);
  // The key ignores case, so the bytes decide. The length byte is compared along with the
  // characters: for a stored "LVEA2" six bytes, 5 and then the letters, while a stored "lvea2"
  // gives 0 for the same search. One candidate is enough because key 3 admits a single record per
  // name whatever its case.
  return std::equal(trouve.Nom.Octets, trouve.Nom.Octets + 1 + trouve.Nom.Octets[0], modele.Nom.Octets)
             ? table.NumeroCourant()
             : 0;
}

bool TPilierDeCompetence::Lire(uint32_t pilier, APilier& article) {
  // Cleared first, so that for a pillar that does not exist the caller gets zeros and empty texts,
  // not its previous record.
  article = APilier{};
  return EstPilierDeCompetence(pilier) && CopierArticleXi(TablePiliers()->Xi(), pilier, &article);
}

bool TPilierDeCompetence::EstPilierParticulier(uint32_t pilier) {
  APilier a;
  return Lire(pilier, a) && EstNomParticulier(a.Nom.Lire());
}

void TPilierDeCompetence::InitialiserArticle(APilier& article) { article = APilier{}; }

std::vector<uint32_t> TPilierDeCompetence::DonnerListePiliers() {
  std::vector<uint32_t> piliers;
  // The walk makes each record current in turn; the false after the comma lets it go on to the
  // next.
  if (PiliersPresents()) TablePiliers()->Parcourir([&] { return piliers.push_back(TablePiliers()->NumeroCourant()), false; }, CLE_NOM);
  return piliers;
}

std::string TPilierDeCompetence::DonnerNom(uint32_t pilier) {
  APilier a;
  return Lire(pilier, a) ? a.Nom.Lire() : std::string();
}

std::string TPilierDeCompetence::DonnerLibelle(uint32_t pilier) {
  APilier a;
  return Lire(pilier, a) ? a.Libelle.Lire() : std::string();
}

std::string TPilierDeCompetence::DonnerTexteListePiliers(const std::vector<uint32_t>& piliers) {
  std::string texte;
  // A number that cannot be read adds an empty label but keeps its separator, as in "A, , C".
  for (size_t i = 0; i < piliers.size(); ++i) texte += (i ? ", " : "") + DonnerLibelle(piliers[i]);
  return texte;
}

// ---- TParametragePilierDeCompetence ----

std::string TParametragePilierDeCompetence::NomPilierB2ICollege() {
  return NomParticulier("KorPilierDeCompetenceB2ICollege", "B2ICollege");
}
std::string TParametragePilierDeCompetence::NomPilierB2ILycee() {
  return NomParticulier("KorPilierDeCompetenceB2ILycee", "B2ILycee");
}
std::string TParametragePilierDeCompetence::NomPilierLVEA2() {
  return NomParticulier("KorPilierDeCompetenceLVEA2", "LVEA2");
}
uint32_t TParametragePilierDeCompetence::DonnerPilierB2ICollege() {
  return TPilierDeCompetence::RechercherParNom(NomPilierB2ICollege());
}
uint32_t TParametragePilierDeCompetence::DonnerPilierB2ILycee() {
  return TPilierDeCompetence::RechercherParNom(NomPilierB2ILycee());
}
uint32_t TParametragePilierDeCompetence::DonnerPilierLVEA2() {
  return TPilierDeCompetence::RechercherParNom(NomPilierLVEA2());
}

std::vector<uint32_t> TParametragePilierDeCompetence::DonnerPiliersParticuliersCollege() {
  std::vector<uint32_t> piliers;
  // 0 stands for a special pillar the base does not have, and must not reach the caller as a
  // record number.
  for (uint32_t p : {DonnerPilierB2ICollege(), DonnerPilierLVEA2()})
    if (p != 0) piliers.push_back(p);
  return piliers;
}

std::vector<uint32_t> TParametragePilierDeCompetence::DonnerPiliersParticuliersLycee() {
  std::vector<uint32_t> piliers;
  if (const uint32_t p = DonnerPilierB2ILycee()) piliers.push_back(p);
  return piliers;
}

int32_t TParametragePilierDeCompetence::DonnerNombreEvaluationsPermises(uint32_t pilier) {
  return int32_t(std::bitset<8>(DonnerMasqueEvaluationsPermises(pilier)).count());
}

int32_t TParametragePilierDeCompetence::DonnerNombreColonnesEvaluation(uint32_t pilier, uint8_t decoupage) {
  // A B2I pillar takes 1 + 1 (validation date) + 1 (single permitted value) = 3 columns whatever
  // the division. The others take 1 without class, 1 + 1 + 3 = 5 in trimesters, 1 + 1 + 2 = 4 in
  // semesters and 2 for another division. Number 0 passes for B2I while either B2I pillar is
  // missing, and then gives 3.
  int32_t colonnes = 1 + (AvecDateValidation(pilier) ? 1 : 0);
  if (EstPilierB2I(pilier)) return colonnes + DonnerNombreEvaluationsPermises(pilier);
  if (decoupage == 0) return colonnes;
  return colonnes + 1 + (decoupage == 1 ? 3 : decoupage == 2 ? 2 : 0);
}

int32_t TParametragePilierDeCompetence::DonnerOrdreEvaluation(uint8_t valeur) {
  // Indexed by value: value 0 has rank 2, value 1 rank 0. Bit 7 is dropped first, so 0x81 ranks
  // like 1; values above 4 share rank 5.
  static constexpr int32_t RANGS[] = {2, 0, 1, 3, 4};
  const uint8_t v = valeur & 0x7F;
  return v < 5 ? RANGS[v] : 5;
}

std::string TParametragePilierDeCompetence::DonnerLibelleEvaluation(uint8_t valeur, bool avecNonRempli) {
  // Rows are indexed by `TypeEvaluationCompetence`, so both must keep the same order. Values
  // outside 1 to 4 take row 0 when `avecNonRempli` is set, and give an empty text otherwise.
  static constexpr const char* CLES[][2] = {{"KorEvaluationCompetenceNonRempli", "Non rempli"},
                                            {"KorEvaluationCompetenceAcquis", "Acquis"},
                                            {"KorEvaluationCompetenceNonAcquis", "Non acquis"},
                                            {"KorEvaluationCompetenceAbsent", "Absent"},
                                            {"KorEvaluationCompetenceNonEvalue", "Non \xE9valu\xE9"}};
  if (valeur >= 1 && valeur <= 4) return TraduireCleOuDefaut(CLES[valeur][0], CLES[valeur][1]);
  return avecNonRempli ? TraduireCleOuDefaut(CLES[0][0], CLES[0][1]) : std::string();
}

// ---- The pillars' orders ----

bool TEntitePilierDeCompetence::EstModificationInterdite(const uint8_t* article) {
  return EstNomParticulier(ArticleDeOctets<APilier>(article).Nom.Lire());
}

namespace {
// The children of a record being deleted, each through its own deletion order run here. Once
// the parent's own protection let it go, its children are deleted whatever theirs (they are
// protected exactly when it is).
template <class TOrdreSupprimer>
void SupprimerEnfants(const std::vector<uint32_t>& enfants, uint8_t genre) {
  // The list was built before the first deletion, so removing records does not disturb the loop.
  // Each result is checked before the next child is touched.
  for (uint32_t enfant : enfants) {
    auto* ordre = Creer<TOrdreSupprimer>(true, genre);
    ordre->DefinirArticle(enfant);
    competences::LeverSiErreur(ordres_entite::ExecuterIci(ordre));
  }
}
}  // namespace

void TEntitePilierDeCompetence::MettreAJourDependants(uint32_t pilier, uint8_t genre) {
  // The hook may have nothing installed; the elements are then deleted alone.
  if (SuppressionRelationsClassesPilier())
    competences::LeverSiErreur(SuppressionRelationsClassesPilier()(pilier, genre));
  SupprimerEnfants<TOrdreSupprimerElementPilierDeCompetence>(TElementPilierDeCompetence::DonnerElementsPilier(pilier),
                                                             genre);
}

void TOrdresElementPilierDeCompetence::MettreAJourDependants(uint32_t element, uint8_t genre) {
  // Second stage of the cascade: the element deletions started for a pillar come here for their
  // competences.
  SupprimerEnfants<TOrdreSupprimerCompetence>(TCompetence::DonnerCompetencesElement(element), genre);
}

TCrochetUnique<TResultat*(uint32_t pilier, uint8_t genre)>& SuppressionRelationsClassesPilier() {
  // Built on the first call, so code that runs during static initialisation finds it ready
  // whatever the order of the sources. Callers share this one object through the reference.
  static TCrochetUnique<TResultat*(uint32_t pilier, uint8_t genre)> crochet{"SuppressionRelationsClassesPilier"};
  return crochet;
}

// ---- Wrappers ----

bool CreerPilierDeCompetence(const std::string& libelle, const std::string& code, uint8_t genre,
                             IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerPilierDeCompetence>(genre);
  // The label is parameter 2 and the code parameter 3, the reverse of the record's field order.
  // Only the label is cut here, to the 255 characters `Libelle` can hold.
  ordre->EcrireParametreString(2, libelle.substr(0, 255));
  ordre->EcrireParametreString(3, code);
  return ExecuterCreationEntite(ordre, resultat);
}

bool CreerElementPilierDeCompetenceSurModele(const TArticleElementPilierDeCompetence& modele, uint8_t genre,
                                            IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(
      Creer<TOrdreCreerElementPilierDeCompetenceSurModele>(reinterpret_cast<const uint8_t*>(&modele), genre), resultat);
}

bool CreerCompetenceParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterOrdreEntite(Creer<TOrdreCreerCompetenceParDefaut>(genre), resultat);
}

bool CreerCompetenceSurModele(const TArticleCompetence& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerCompetenceSurModele>(reinterpret_cast<const uint8_t*>(&modele), genre),
                                resultat);
}

// ---- Start-up ----

void InitialiserReferentielCompetences() {
  // The three levels are registered together, so the fallback in `TablePilierDeCompetence` also
  // brings in the elements and competences.
  EnregistrerTableDomaine(DESCRIPTION_PILIER);
  EnregistrerTableDomaine(referentiel_competence::DESCRIPTION<TTableElementPilierDeCompetence>);
  EnregistrerTableDomaine(referentiel_competence::DESCRIPTION<TTableCompetence>);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_PILIER_DE_COMPETENCE)
  KORVALE_ENREGISTRER_ORDRES(ORDRES_ELEMENT_PILIER_DE_COMPETENCE)
  KORVALE_ENREGISTRER_ORDRES(ORDRES_COMPETENCE)
}

KORVALE_ATTEINDRE_CROCHETS(KorPilierDeCompetence_SuppressionRelationsClassesPilier, SuppressionRelationsClassesPilier())

}  // namespace korvale
