#include "domain/structure/KorMetaMatiere.h"

#include <algorithm>
#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/SuppressionAvecConfirmation.h"
#include "foundation/objects/Version.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "platform/AffichageMessage.h"

namespace korvale {

const TMatiereStandard MATIERES_STANDARD[28] = {
    {"FRANCAIS", "FRANCAIS"},
    {"MATHEMATIQUES", "MATHEMATIQUES"},
    {"LV1", "PREMIERE LANGUE VIVANTE"},
    {"SVT", "SCIENCES DE LA VIE ET DE LA TERRE"},
    {"PHYSIQUE-CHIMIE", "PHYSIQUE-CHIMIE"},
    {"EPS", "EDUCATION PHYSIQUE ET SPORTIVE"},
    {"ARTS PLASTIQUES", "ARTS PLASTIQUES"},
    {"EDUCATION MUSICALE", "EDUCATION MUSICALE"},
    {"TECHNOLOGIE", "TECHNOLOGIE"},
    {"LV2", "DEUXIEME LANGUE VIVANTE"},
    {"LATIN", "OPTION FACULTATIVE"},
    {"GREC", "OPTION FACULTATIVE"},
    {"LANGUE REGIONALE", "OPTION FACULTATIVE"},
    {"HISTOIRE-GEOGRAPHIE", "HISTOIRE-GEOGRAPHIE"},
    {"EDUCATION CIVIQUE", "EDUCATION CIVIQUE"},
    {"SCIENCES PHYSIQUES", "SCIENCES PHYSIQUES"},
    {"VIE SOCIALE ET PROFESSIONNELLE", "VIE SOCIALE ET PROFESSIONNELLE"},
    {"EDUCATION ARTISTIQUE", "EDUCATION ARTISTIQUE"},
    {"HIST-GEO-ED.CIVIQUE", "HISTOIRE GEOGRAPHIE - EDUCATION CIVIQUE"},
    {"ECONOMIE FAMILIALE ET SOCIALE", "ECONOMIE FAMILIALE ET SOCIALE"},
    {"EDUCATION SOCIO-CULTURELLE", "EDUCATION SOCIO-CULTURELLE"},
    {"SCIENCES BIOLOGIQUES", "SCIENCES BIOLOGIQUES"},
    {"SECT.TECHN.AGRIC.TERT.", "SECTEURS TECHNIQUES, AGRICOLES, ACTIV. TERTIAIRES"},
    {"DECOUV. PROFESSION. 6H", "DECOUVERTE PROFESSIONNELLE 6H"},
    {"DECOUV. PROFESSION. 3H", "OPTION FACULTATIVE"},
    {"VIE SCOLAIRE", "VIE SCOLAIRE"},
    {"B2I", "B2I"},
    {"NIVEAU A2 EN LANGUE ETRANGERE", "NIVEAU A2 EN LANGUE"},
};

const char* DonnerLibelleMatiereStandard(std::string_view code) {
  for (const TMatiereStandard& m : MATIERES_STANDARD)
    if (code == m.Code) return m.Libelle;
  return nullptr;
}

#define CHAMPS_META_MATIERE(X)                                                                  \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) X(Utilisateur, champ::Valeur) \
      X(Couleur, champ::Valeur) X(Rang, champ::Valeur) X(Affichage, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampMetaMatiere, TArticleMetaMatiere, CHAMPS_META_MATIERE)
#undef CHAMPS_META_MATIERE

namespace {
namespace CF = ChampMetaMatiere;

// The table file holds neither the rank nor the display flag; a mono-file does.
inline constexpr TPlaceFichier PLACES_META_MATIERE[] = {{CF::Ident}, {CF::Code}, {CF::Libelle},
                                                        {CF::Utilisateur}, Bourrage(1), {CF::Couleur}};
inline constexpr TPlaceFichier PLACES_MONO_META_MATIERE[] = {
    {CF::Ident}, {CF::Code}, {CF::Libelle}, {CF::Utilisateur}, Bourrage(1), {CF::Couleur}, {CF::Rang},
    {CF::Affichage}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_META_MATIERE[] = {{.Taille = 92, .Places = PLACES_META_MATIERE}};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_META_MATIERE[] = {
    {.Taille = 100, .Places = PLACES_MONO_META_MATIERE}};
inline constexpr TCleTable CLES_META_MATIERE[] = {
    {true, {KORVALE_SEGMENT(TArticleMetaMatiere, Code, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticleMetaMatiere, Rang, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleMetaMatiere, Code, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_META_MATIERE[] = {
    {0x0201, CF::Code}, {0x0202, CF::Couleur}, {0x0203, CF::Couleur, true, true}};

void InitialiserOctetsMetaMatiere(uint8_t* article) {
  InitialiserArticleMetaMatiere(*reinterpret_cast<TArticleMetaMatiere*>(article));
}

void CreerMetaMatieresParDefautDansBrackets() {
  for (const TMatiereStandard& m : MATIERES_STANDARD)
    if (DonnerReferenceMetaMatiereDeCode(m.Code) == 0) CreerMetaMatiere(m.Code, m.Libelle, 0);
}

// 0x0100: code (ShortString 30), label (50), user flag.
inline constexpr TChampRequete LU_CREATION_META_MATIERE[] = {lu::Texte(30), lu::Texte(50), lu::Octet};
inline constexpr TRequeteTable REQUETES_META_MATIERE[] = {
    {0x0100, LU_CREATION_META_MATIERE,
     [](TContexteRequete& r) { return CreerMetaMatiere(r.Texte(0), r.Texte(1), r.U8(2)); }},
    {0x0300, {}, RoutineFaite<SupprimerMetaMatiere>, TFormeRequete::Parametre},
    {0x0301, {}, SupprimerTousRequete<SupprimerMetaMatiere>},
    {0x0302, {}, SupprimerListeRequete<SupprimerMetaMatiere>, TFormeRequete::Liste},
};
// A teachers' file: each family matched by ident, else code; one the base lacks is made.
uint32_t CreerMetaMatiereFichierProfesseur(const uint8_t* article) {
  const TArticleMetaMatiere a = ArticleDeOctets<TArticleMetaMatiere>(article);
  return CreerMetaMatiere(a.Code.Lire(), a.Libelle.Lire(), a.Utilisateur) ? TableMetaMatiere().IdentCourant() : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_META_MATIERE = {
    .Extension = ".MTM",
    .Code = 16,
    .Compteur = 13,
    .Famille = 0x15,
    .RequetesChamps = CHAMPS_MODIFIES_META_MATIERE,
    .TailleMemoire = sizeof(TArticleMetaMatiere),
    .Champs = CF::CHAMPS,
    .Dispositions = DISPOSITIONS_META_MATIERE,
    .Cles = CLES_META_MATIERE,
    .Initialiser = InitialiserOctetsMetaMatiere,
    .CreerParDefaut = CreerMetaMatieresParDefautDansBrackets,
    .DispositionsMonoFichier = DISPOSITIONS_MONO_META_MATIERE,
    .ApresChargement = VerifierMetaMatieresApresChargement,
    .Requetes = REQUETES_META_MATIERE,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerMetaMatiereFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_META_MATIERE));

namespace {

// The families of key 3 in order (record numbers).
std::vector<uint32_t> MetaMatieresParRang() {
  return TableMetaMatiere().Numeros(3);
}
void AffecterRangs(const std::vector<uint32_t>& familles, bool tous) {
  uint32_t rang = 0;
  for (uint32_t famille : familles)
    TableMetaMatiere().SurReference(famille, [&] {
      ++rang;
      return (tous || MetaMatiereCourante().Rang == RANG_META_MATIERE_AUCUN) && AffecterRangMetaMatiere(rang);
    });
}
}  // namespace

void InitialiserMetaMatiere() {
  EnregistrerTableDomaine(DESCRIPTION_META_MATIERE);
}

KORVALE_DEFINIR_ALIAS(ALIAS_META_MATIERE, TableMetaMatiere, DESCRIPTION_META_MATIERE, CF)

void InitialiserArticleMetaMatiere(TArticleMetaMatiere& a) {
  a = TArticleMetaMatiere{};
  a.Rang = RANG_META_MATIERE_AUCUN;
  a.Affichage = 1;
  a.Utilisateur = 1;
  a.Couleur = COULEUR_META_MATIERE_PAR_DEFAUT;
}

// ---------------------------------------------------------------- changes

bool CreerMetaMatiere(std::string_view code, std::string_view libelle, uint8_t utilisateur) {
  TTableDomaine& t = TableMetaMatiere();
  if (t.Xi() == nullptr) return false;
  TArticleMetaMatiere a;
  InitialiserArticleMetaMatiere(a);
  a.Code.Ecrire(code);
  a.Libelle.Ecrire(libelle);
  a.Utilisateur = utilisateur;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  {
    TModificationBase modification;
    cree = t.Creer(OctetsArticle(a));
    if (cree) {
      const uint32_t famille = t.NumeroCourant();
      CrochetsMetaMatiere().FamilleCreee.Executer(famille);
      LireArticleXi(t.Xi(), famille);
    }
  }
  t.RepondreCreation(cree);
  return cree;
}

void ModifierCouleurMetaMatieres(TListeNumeros& liste, uint32_t couleur) {
  TableMetaMatiere().ModifierChampListe(liste, CF::Couleur, &couleur, 0x0203);
}

bool AffecterRangMetaMatiere(uint32_t rang) {
  if (!MetaMatiereCouranteExiste()) return false;
  MetaMatiereCourante().Rang = rang;
  return TableMetaMatiere().EcrireEnMemoire();
}
bool AffecterAffichageMetaMatiere(uint8_t valeur) {
  if (!MetaMatiereCouranteExiste()) return false;
  MetaMatiereCourante().Affichage = valeur;
  return TableMetaMatiere().EcrireEnMemoire();
}

bool SupprimerMetaMatiere() {
  TTableDomaine& t = TableMetaMatiere();
  if (!MetaMatiereCouranteExiste() || EstMetaMatiereStandardCourante()) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER));
  TModificationBase modification;
  const uint32_t famille = t.NumeroCourant();
  const uint32_t rang = MetaMatiereCourante().Rang;
  // Its subjects are left without family, then its level links go.
  ParcourirMatieresDeMetaMatiere(famille, [] {
    uint32_t aucune = 0;
    ModifierMetaMatiereMatiere(aucune);
    return false;
  });
  CrochetsMetaMatiere().FamilleSupprimee.Executer(famille);
  if (LireArticleXi(t.Xi(), famille)) t.Supprimer();
  DecalerRangsMetaMatieres(rang);
  return false;
}

void SupprimerMetaMatieresNonUtilisees() {
  TListeNumerosLocale liste;
  for (uint32_t famille : TableMetaMatiere().Numeros(1, [] { return !EstMetaMatiereProtegee(); }))
    AjouterEnFinDeListeNumeros(famille, liste.liste);
  SupprimerMetaMatieres(liste.liste);
}

bool SupprimerMetaMatieresAvecConfirmation(TListeNumeros& liste) {
  static constexpr TTextesSuppressionAvecConfirmation TEXTES = {
      {"KorMetaMatierePasSupprimeeCarUtilisee", "Cette \xE9quivalence est utilis\xE9" "e : elle ne sera pas supprim\xE9" "e."},
      {"KorMetaMatierePasSupprimeeCarUtilisees",
       "Ces \xE9quivalences sont utilis\xE9" "es : elles ne seront pas supprim\xE9" "es."},
      {"KorMetaMatiereEquivalence", "\xE9quivalence(s)"},
      {"KorMetaMatiereEquivalenceNonSupprimee", "ne sera pas supprim\xE9" "e."},
      {"KorMetaMatiereEquivalencesNonSupprimees", " ne seront pas supprim\xE9" "es."},
      {"KorMetaMatiereSupprimerResteSelection", "Voulez-vous supprimer les autres \xE9quivalences ?"},
      {"KorMetaMatiereConfirmerSuppressionSelection", "Voulez-vous supprimer les \xE9quivalences s\xE9lectionn\xE9" "es ?"}};
  return SupprimerSelectionAvecConfirmation(liste, EstMetaMatiereProtegeeDeReference, SupprimerMetaMatieres, TEXTES,
                                            TListeApresSuppression::Supprimes);
}

// ---------------------------------------------------------------- display ranks

void RenumeroterMetaMatieres() {
  TTableDomaine& t = TableMetaMatiere();
  if (t.Xi() == nullptr) return;
  bool aucunRang = true;
  t.Parcourir([&] { return aucunRang = MetaMatiereCourante().Rang == RANG_META_MATIERE_AUCUN, !aucunRang; });
  if (aucunRang) {
    AffecterRangs(t.Numeros(2), true);
  } else {
    AffecterRangs(MetaMatieresParRang(), false);
  }
}

void DecalerRangsMetaMatieres(uint32_t rang) {
  if (rang == RANG_META_MATIERE_AUCUN) return;
  TableMetaMatiere().Parcourir([rang] {
    const uint32_t r = MetaMatiereCourante().Rang;
    if (r != RANG_META_MATIERE_AUCUN && r > rang) AffecterRangMetaMatiere(r - 1);
    return false;
  });
}

bool RangsMetaMatieresIncoherents() {
  bool premier = true, incoherents = false;
  uint32_t precedent = 0;
  TableMetaMatiere().Parcourir(
      [&] {
        const uint32_t r = MetaMatiereCourante().Rang;
        if (r == RANG_META_MATIERE_AUCUN) return true;
        incoherents = premier ? r == 0 : r == precedent;
        premier = false;
        precedent = r;
        return incoherents;
      },
      3);
  return incoherents;
}

// ---------------------------------------------------------------- accessors

uint32_t DonnerReferenceMetaMatiereDeCode(std::string_view code) {
  TTableDomaine& t = TableMetaMatiere();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  return PositionnerMetaMatiereSurCode(code) ? t.NumeroCourant() : 0;
}

bool EstMetaMatiereStandardCourante() { return MetaMatiereCourante().Utilisateur == 0; }

bool EstMetaMatiereUtilisee() {
  const uint32_t famille = TableMetaMatiere().NumeroCourant();
  const auto& historique = CrochetsMetaMatiere().DansHistorique;
  const auto& brevet = CrochetsMetaMatiere().DansAppreciationsBrevet;
  return ExisteMatiereDeMetaMatiere(famille) || (historique && historique(famille)) || (brevet && brevet(famille));
}
bool EstMetaMatiereProtegee() { return EstMetaMatiereStandardCourante() || EstMetaMatiereUtilisee(); }

std::string DonnerLibelleMetaMatiere(bool avecCode) {
  std::string libelle = MetaMatiereCourante().Libelle.Lire();
  if (avecCode && libelle == "OPTION FACULTATIVE") libelle = (libelle + " " + DonnerCodeMetaMatiere()).substr(0, 81);
  return libelle;
}
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_META_MATIERE_DE_REFERENCE, TableMetaMatiere)

bool ParcourirMetaMatieresDeRang(uint32_t de, uint32_t a, const std::function<bool()>& traitement) {
  bool resultat = false;
  TableMetaMatiere().Parcourir(
      [&] {
        const uint32_t r = MetaMatiereCourante().Rang;
        if (r < de) return false;
        if (r > a) return true;
        return resultat = traitement();
      },
      3);
  return resultat;
}

namespace {
std::vector<uint32_t> MetaMatieresDuProfesseurDansClasse(uint32_t professeur, uint32_t classe) {
  std::vector<uint32_t> familles;
  const auto& matieres = CrochetsMetaMatiere().MatieresDuProfesseurDansClasse;
  if (!matieres) return familles;
  for (uint32_t matiere : matieres(professeur, classe))
    if (const uint32_t famille = DonnerMetaMatiereDeMatiere(matiere)) familles.push_back(famille);
  std::sort(familles.begin(), familles.end());
  familles.erase(std::unique(familles.begin(), familles.end()), familles.end());
  return familles;
}
}  // namespace

bool ParcourirMetaMatieresDuProfesseurDansClasse(uint32_t professeur, uint32_t classe,
                                                 const std::function<bool()>& traitement) {
  return TableMetaMatiere().ParcourirNumeros(MetaMatieresDuProfesseurDansClasse(professeur, classe), traitement);
}

bool EstMetaMatiereEnseigneeParProfesseurDansClasse(uint32_t professeur, uint32_t classe) {
  const std::vector<uint32_t> familles = MetaMatieresDuProfesseurDansClasse(professeur, classe);
  return std::binary_search(familles.begin(), familles.end(), TableMetaMatiere().NumeroCourant());
}

// ---------------------------------------------------------------- load

void VerifierMetaMatieresApresChargement() {
  TTableDomaine& t = TableMetaMatiere();
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (t.Xi() == nullptr || base == nullptr) return;
  if (base->EstOperationEnCours(OP_Conversion) && RangsMetaMatieresIncoherents()) {
    AffecterRangs(t.Numeros(2), true);
  }
  MettreAJourMetaMatieresStandard(base->DonnerVersionFichier());
}

void MettreAJourMetaMatieresStandard(const TypeVersion& version) {
  TTableDomaine& t = TableMetaMatiere();
  if (t.Xi() == nullptr) return;
  std::vector<const char*> codes;
  if (EstVersionAnterieureANumeros(version, 8, 0, 0, 15, 4)) codes.push_back("VIE SCOLAIRE");
  if (EstVersionAnterieureANumeros(version, 9, 0, 1, 0, 4)) codes.insert(codes.end(), {"B2I", "NIVEAU A2 EN LANGUE ETRANGERE"});
  TTableDomaine::TPosition position(t);
  for (const char* code : codes)
    if (PositionnerMetaMatiereSurCode(code)) {
      TArticleMetaMatiere a = MetaMatiereCourante();
      a.Libelle.Ecrire(DonnerLibelleMatiereStandard(code));
      a.Utilisateur = 0;
      ModifierArticleMetaMatiere(a);
    }
}

}  // namespace korvale
