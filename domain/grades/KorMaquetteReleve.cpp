#include "domain/grades/KorMaquetteReleve.h"

#include "domain/orders/KorOrdresMaquetteReleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FusionFichier.h"

namespace korvale {

#define CHAMPS_MAQUETTE_RELEVE(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Options, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampMaquetteReleve, TArticleMaquetteReleve, CHAMPS_MAQUETTE_RELEVE)
#undef CHAMPS_MAQUETTE_RELEVE

namespace {
using AMrq = TArticleMaquetteReleve;
constexpr int32_t CLE_LIBELLE_MAQUETTE = 2;
constexpr size_t TAILLE_FICHIER_MAQUETTE = 44;

constexpr TDispositionFichier DISPOSITIONS_MAQUETTE_RELEVE[] = {{{}, TAILLE_FICHIER_MAQUETTE, {}}};
constexpr TCleTable CLES_MAQUETTE_RELEVE[] = {{true, {KORVALE_SEGMENT(AMrq, Libelle, ComparerChainesSansCasse)}}};

void InitialiserOctetsMaquetteReleve(uint8_t* octets) {
  std::copy(OPTIONS_MAQUETTE_RELEVE_DEFAUT.begin(), OPTIONS_MAQUETTE_RELEVE_DEFAUT.end(),
            reinterpret_cast<AMrq*>(octets)->Options);
}
const uint8_t* Octets(const AMrq& a) { return reinterpret_cast<const uint8_t*>(&a); }
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MAQUETTE_RELEVE = {
    .Extension = ".MRQ", .Code = 7, .Compteur = 5, .TailleMemoire = sizeof(AMrq), .Champs = ChampMaquetteReleve::CHAMPS,
    .Dispositions = DISPOSITIONS_MAQUETTE_RELEVE, .Cles = CLES_MAQUETTE_RELEVE,
    .Initialiser = InitialiserOctetsMaquetteReleve, .CreerParDefaut = CreerArticlesParDefautMaquetteReleve,
    .Depuis = {9, 0, 0, 0}};
static_assert(EstDescriptionValide(DESCRIPTION_MAQUETTE_RELEVE));

void InitialiserMaquetteReleve() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MAQUETTE_RELEVE);
  InitialiserOrdresMaquetteReleve();
  t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                [](TFlux& flux, int32_t nombre, const TypeVersion&) {
                                  PasserArticlesMonoFichier(flux, nombre, TAILLE_FICHIER_MAQUETTE, true);
                                });
  // A class deleted template names none.
  t.DefinirCascadeSuppression([] { EffacerReferencesVers(".MRQ", TableMaquetteReleve().NumeroCourant()); });
  CrochetsClasse().DonnerMaquetteReleveStandard.Installer("KorMaquetteReleve", DonnerMaquetteReleveStandard);
}

TTableDomaine& TableMaquetteReleve() {
  return TableDomaineEnregistree(DESCRIPTION_MAQUETTE_RELEVE, InitialiserMaquetteReleve);
}
AMrq& MaquetteReleveCourante() { return ArticleDe<AMrq>(TableMaquetteReleve()); }

void InitialiserArticleMaquetteReleve(AMrq& article) {
  article = AMrq{};
  InitialiserOctetsMaquetteReleve(reinterpret_cast<uint8_t*>(&article));
}

std::string NomMaquetteReleveStandard() { return std::string(Traduire("KorMaquetteReleveStandard")).substr(0, 16); }

bool EstMaquetteReleveStandard() {
  const TTableDomaine& t = TableMaquetteReleve();
  return t.Xi() != nullptr && t.NumeroCourant() != 0 && MaquetteReleveCourante().Libelle.Lire() == NomMaquetteReleveStandard();
}

bool RechercherMaquetteReleveStandard() {
  TTableDomaine& t = TableMaquetteReleve();
  if (t.Xi() == nullptr) return false;
  AMrq modele{};
  modele.Libelle.Ecrire(NomMaquetteReleveStandard());
  return t.Rechercher(CLE_LIBELLE_MAQUETTE, Octets(modele));
}

bool RechercherMaquetteReleve(uint32_t ident) { return TableMaquetteReleve().RechercherParIdent(ident); }

uint32_t DonnerMaquetteReleveStandard() {
  TTableDomaine& t = TableMaquetteReleve();
  TTableDomaine::TPosition position(t);
  return RechercherMaquetteReleveStandard() ? t.NumeroCourant() : 0;
}

bool CreerMaquetteReleve(std::string_view libelle) {
  uint32_t ident = 0;
  const bool ok = ExecuterOrdreKorValeEtLire<TOrdreCreerMaquetteReleve>(
      [&ident](TOrdreCreerMaquetteReleve& o) { ident = o.IdentMaquetteReleve(); }, std::string(libelle.substr(0, 16)));
  return ok && RechercherMaquetteReleve(ident);
}

bool SupprimerMaquetteReleveCourante() {
  const TTableDomaine& t = TableMaquetteReleve();
  return !ExecuterOrdreKorVale<TOrdreSupprimerMaquetteReleve>(t.Xi() != nullptr ? t.NumeroCourant() : 0u);
}

void CreerArticlesParDefautMaquetteReleve() {
  TTableDomaine::TPosition position(TableMaquetteReleve());
  if (!RechercherMaquetteReleveStandard()) CreerMaquetteReleve(NomMaquetteReleveStandard());
}

uint32_t DonnerNumeroMaquetteReleve(uint32_t numero) {
  const TTableDomaine& t = TableMaquetteReleve();
  return t.Xi() != nullptr && numero != 0 ? t.DonnerIdent(numero) : 0;
}
std::string DonnerLibelleMaquetteReleve() { return MaquetteReleveCourante().Libelle.Lire(); }
std::string DonnerLibelleMaquetteReleveDe(uint32_t numero) {
  const TTableDomaine& t = TableMaquetteReleve();
  return t.Xi() != nullptr && t.Existe(numero) ? CopieArticle<AMrq>(t, numero).Libelle.Lire() : std::string();
}
bool ParcourirMaquettesReleve(const std::function<bool()>& traitement) {
  return TableMaquetteReleve().Xi() != nullptr && TableMaquetteReleve().Parcourir(traitement);
}

bool EcrireLibelleMaquetteReleve(std::string_view libelle) {
  return TableMaquetteReleve().ModifierTexte(ChampMaquetteReleve::Libelle, libelle.substr(0, 16), OP_MODIFIER_ARTICLE);
}
bool EcrireOptionMaquetteReleve(uint8_t option, bool valeur) {
  if (option >= NOMBRE_OPTIONS_MAQUETTE_RELEVE) return false;
  AMrq a = MaquetteReleveCourante();
  a.Options[option] = valeur ? 1 : 0;
  return TableMaquetteReleve().ModifierArticle(Octets(a), OP_MODIFIER_ARTICLE, false);
}

}  // namespace korvale
