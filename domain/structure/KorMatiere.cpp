#include "domain/structure/KorMatiere.h"
#include "domain/structure/ImportAutreBase.h"

#include <string>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorMatiereReference.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_MATIERE(X)                                                                                  \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Libelle, champ::Texte) X(LibelleLong, champ::Texte)      \
      X(Marque, champ::Valeur) X(Valeur, champ::Valeur) X(MetaMatiere, champ::Reference(".MTM").Effacer())          \
          X(CodeSconet, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampMatiere, TArticleMatiere, CHAMPS_MATIERE)
#undef CHAMPS_MATIERE

namespace {
namespace CMa = ChampMatiere;

// Table files: the mark and the value are never stored.
inline constexpr TPlaceFichier PLACES_MATIERE_56[] = {{CMa::Ident}, {CMa::Code}, {CMa::Libelle}, {CMa::MetaMatiere}};
inline constexpr TPlaceFichier PLACES_MATIERE_124[] = {{CMa::Ident},       {CMa::Code},   {CMa::Libelle},
                                                       {CMa::LibelleLong}, Bourrage(2), {CMa::MetaMatiere}};
inline constexpr TPlaceFichier PLACES_MATIERE_132[] = {{CMa::Ident},       {CMa::Code},   {CMa::Libelle},
                                                       {CMa::LibelleLong}, Bourrage(2), {CMa::MetaMatiere},
                                                       {CMa::CodeSconet},  Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_MATIERE[] = {{{9, 0, 0, 0}, 56, PLACES_MATIERE_56},
                                                               {{10, 0, 1, 0}, 124, PLACES_MATIERE_124},
                                                               {{}, 132, PLACES_MATIERE_132}};
// Mono-files: the mark and the value, no SCONET code.
inline constexpr TPlaceFichier PLACES_MONO_MATIERE_64[] = {
    {CMa::Ident}, {CMa::Code}, {CMa::Libelle}, {CMa::Marque}, Bourrage(3), {CMa::Valeur}, {CMa::MetaMatiere}};
inline constexpr TPlaceFichier PLACES_MONO_MATIERE_128[] = {{CMa::Ident},  {CMa::Code},        {CMa::Libelle},
                                                            {CMa::LibelleLong}, {CMa::Marque}, Bourrage(1),
                                                            {CMa::Valeur}, {CMa::MetaMatiere}};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_MATIERE[] = {{{9, 0, 0, 0}, 64, PLACES_MONO_MATIERE_64},
                                                                    {{}, 128, PLACES_MONO_MATIERE_128}};
inline constexpr TCleTable CLES_MATIERE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleMatiere, Libelle, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleMatiere, Code, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleMatiere, Code, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleMatiere, MetaMatiere, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleMatiere, Marque, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticleMatiere, Code, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleMatiere, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_MATIERE[] = {
    {0x0201, CMa::Code}, {0x0202, CMa::Libelle}, {0x0203, CMa::MetaMatiere}};

void InitialiserOctetsMatiere(uint8_t* article) {
  InitialiserArticleMatiere(*reinterpret_cast<TArticleMatiere*>(article));
}

void CreerMatieresParDefautDansBrackets() {
  bool vide = false;
  TableMatiere().Parcourir([&vide] { return vide = EstMatiereVide(); });
  if (!vide) CreerMatiere("", "", 0, false, 0xFFFF);
}

// 0x0100: code (ShortString 16), label (30), the family's ident, colour, sub-subjects.
inline constexpr TChampRequete LU_CREATION_MATIERE[] = {lu::Texte(16), lu::Texte(30), lu::Reference(".MTM"), lu::Entier,
                                                        lu::Octet};
inline constexpr TChampRequete LU_FAMILLE_MATIERE[] = {lu::Reference(".MTM")};
inline constexpr TRequeteTable REQUETES_MATIERE[] = {
    {0x0100, LU_CREATION_MATIERE,
     [](TContexteRequete& r) { return CreerMatiere(r.Texte(1), r.Texte(0), r.Reference(2), r.U8(4) != 0, r.U32(3)); }},
    // The family changes, the answer stays 0 (as the clients have it).
    {0x0204, LU_FAMILLE_MATIERE,
     [](TContexteRequete& r) {
       uint32_t famille = r.Reference(0);
       return ModifierMetaMatiereMatiere(famille), false;
     },
     TFormeRequete::Parametre},
    {0x0205, {},
     [](TContexteRequete& r) {
       return ModifierMetaMatiereMatieres(r.Liste(), TContexteRequete::ReferenceDe(".MTM", r.Parametre())), true;
     },
     TFormeRequete::Liste},
    {0x0300, {}, RoutineFaite<SupprimerMatiere>, TFormeRequete::Parametre},
    {0x0301, {}, SupprimerTousRequete<SupprimerMatiere>},
    {0x0302, {}, SupprimerListeRequete<SupprimerMatiere>, TFormeRequete::Liste},
};
// A teachers' file's subjects are matched (ident, else label and code) or made.
uint32_t CreerMatiereFichierProfesseur(const uint8_t* article) {
  const TArticleMatiere a = ArticleDeOctets<TArticleMatiere>(article);
  return CreerMatiere(a.Libelle.Lire(), a.Code.Lire(), a.MetaMatiere, false, 0xFFFF) ? TableMatiere().IdentCourant()
                                                                                     : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_MATIERE = {.Extension = ".MAT",
                                                          .Code = 18,
                                                          .Compteur = 15,
                                                          .Famille = 0x17,
                                                          .RequetesChamps = CHAMPS_MODIFIES_MATIERE,
                                                          .TailleMemoire = sizeof(TArticleMatiere),
                                                          .Champs = CMa::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_MATIERE,
                                                          .Cles = CLES_MATIERE,
                                                          .Initialiser = InitialiserOctetsMatiere,
                                                          .CreerParDefaut = CreerMatieresParDefautDansBrackets,
                                                          .DispositionsMonoFichier = DISPOSITIONS_MONO_MATIERE,
                                                          .ApresChargement = VerifierMatieresApresChargement,
                                                          .Requetes = REQUETES_MATIERE,
                                                          .FichierProfesseur = TFichierProfesseur::Correspondances,
                                                          .CleFichierProfesseur = 2,
                                                          .CreerAbsentFichierProfesseur = CreerMatiereFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_MATIERE));

namespace {
bool CopierMatiere(uint32_t matiere, TArticleMatiere& a) {
  return matiere != 0 && TableMatiere().Xi() != nullptr && CopierArticleXi(TableMatiere().Xi(), matiere, &a);
}
bool EstFamilleValide(uint32_t famille) { return famille == 0 || EstMetaMatiere(famille); }
bool EstMatiereDeFamille(uint32_t matiere, const char* code) { return DonnerCodeMetaMatiereDeMatiere(matiere) == code; }

// Mono-files: a list written marks its subjects in the written copy only.
void InstallerMonoFichierMatiere(TTableDomaine& t) {
  TTableMonoFichier forme = t.FormeMonoFichier();
  auto ecrire = forme.Ecrire;
  forme.Ecrire = [ecrire](TFlux& flux, const TListePerimetre* liste) {
    if (liste == nullptr) return ecrire(flux, liste);
    std::vector<std::pair<uint32_t, uint8_t>> marques;
    for (int32_t ident : *liste)
      TableMatiere().SurIdent(uint32_t(ident), [&] {
        marques.emplace_back(TableMatiere().NumeroCourant(), MatiereCourante().Marque);
        MatiereCourante().Marque = 1;
        return ModifierXi(TableMatiere().Xi());
      });
    const bool ecrit = ecrire(flux, liste);
    for (const auto& [matiere, ancienne] : marques)
      TableMatiere().SurReference(matiere, [marque = ancienne] {
        MatiereCourante().Marque = marque;
        return ModifierXi(TableMatiere().Xi());
      });
    return ecrit;
  };
  EnregistrerTableMonoFichier(".MAT", std::move(forme));
}
}  // namespace

void InitialiserMatiere() {
  InitialiserMetaMatiere();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_MATIERE);
  InstallerMonoFichierMatiere(t);
  InitialiserMatiereReference();
  ImportsAutreBase().Installer(".MAT", "KorMatiere", [](const uint8_t* article, uint32_t numero, TImportateurAutreBase& i) {
    FusionnerMatiere(ArticleDeOctets<TArticleMatiere>(article), numero, i.Translateur);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_MATIERE, TableMatiere, DESCRIPTION_MATIERE, CMa)

void InitialiserArticleMatiere(TArticleMatiere& a) {
  a = TArticleMatiere{};
  a.Marque = 1;
  a.Valeur = VALEUR_MATIERE_PAR_DEFAUT;
}

// ---------------------------------------------------------------- changes

bool CreerMatiere(std::string_view libelle, std::string_view code, uint32_t metaMatiere, bool avecSousMatieres,
                  uint32_t couleur) {
  TTableDomaine& t = TableMatiere();
  if (t.Xi() == nullptr) return false;
  TArticleMatiere a;
  InitialiserArticleMatiere(a);
  a.Code.Ecrire(code);
  a.Libelle.Ecrire(libelle);
  a.MetaMatiere = EstMetaMatiere(metaMatiere) ? metaMatiere : 0;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  TTableDomaine::TPosition familles(TableMetaMatiere());
  bool cree = false;
  {
    TModificationBase modification;
    cree = t.Creer(OctetsArticle(a));
    if (cree) {
      const uint32_t matiere = t.NumeroCourant();
      const TArticleMatiere& m = MatiereCourante();
      if (m.MetaMatiere == 0 && !m.Code.EstVide() && !m.Libelle.EstVide()) AffecterMetaMatiereSelonReference(couleur);
      const auto& sousMatiere = CrochetsMatiere().CreerSousMatiere;
      if (avecSousMatieres && sousMatiere) {
        sousMatiere(matiere, TraduireCleOuDefaut("KorSousMatiereEcrit", "Ecrit"));
        sousMatiere(matiere, TraduireCleOuDefaut("KorSousMatiereOral", "Oral"));
      }
      LireArticleXi(t.Xi(), matiere);
    }
  }
  t.RepondreCreation(cree);
  return cree;
}

bool ModifierCodeSconetMatiere(std::string_view code) {
  if (!MatiereCouranteExiste()) return false;
  const std::string texte(code.substr(0, 6));
  if (const auto& ordre = CrochetsMatiere().OrdreModifierCodeSconet)
    return ordre(TableMatiere().NumeroCourant(), texte);
  return TableMatiere().ModifierTexte(CMa::CodeSconet, texte, OP_MODIFIER_ARTICLE);
}

bool ModifierMetaMatiereDeMatiere(uint32_t metaMatiere) {
  if (!EstFamilleValide(metaMatiere)) return false;
  return TableMatiere().ModifierChamp(CMa::MetaMatiere, &metaMatiere, 0x0203);
}

bool ModifierMetaMatiereMatiere(uint32_t& metaMatiere) {
  TTableDomaine& t = TableMatiere();
  if (!MatiereCouranteExiste() || MatiereCourante().MetaMatiere == metaMatiere) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x0204));
  TTableDomaine::TPosition familles(TableMetaMatiere());
  if (!EstFamilleValide(metaMatiere)) return false;
  TModificationBase modification;
  const uint32_t matiere = t.NumeroCourant(), ancienne = MatiereCourante().MetaMatiere;
  ModifierMetaMatiereDeMatiere(metaMatiere);
  const TCrochetsMatiere& c = CrochetsMatiere();
  c.RelationsNiveauxMetaMatiere.Executer(matiere, ancienne, metaMatiere);
  c.NiveauxMetaMatiereServices.Executer(matiere, ancienne, metaMatiere);
  c.HistoriqueMetaMatiere.Executer(matiere, ancienne, metaMatiere);
  LireArticleXi(t.Xi(), matiere);
  return false;
}

void ModifierMetaMatiereMatieres(TListeNumeros& liste, uint32_t metaMatiere) {
  if (!EstFamilleValide(metaMatiere)) return;
  TTableDomaine::TPosition familles(TableMetaMatiere());
  TableMatiere().TraiterListe(liste, 0x0205, [metaMatiere] {
    uint32_t famille = metaMatiere;
    ModifierMetaMatiereMatiere(famille);
    return true;
  });
}

bool SupprimerMatiere() {
  TTableDomaine& t = TableMatiere();
  if (!MatiereCouranteExiste() || EstMatiereVide()) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER));
  TModificationBase modification;
  const uint32_t matiere = t.NumeroCourant();
  const TCrochetsMatiere& c = CrochetsMatiere();
  // In this order; the coefficients, the sub-subjects and the students' subjects of every year
  // go at their step by their fields' rule.
  for (const char* dependants : {".COE", ".SSM"}) LibererReferencesDans(".MAT", matiere, dependants);
  c.SupprimerServices.Executer(matiere);
  LibererReferencesDans(".MAT", matiere, ".RME");
  for (const auto* etape : {&c.SupprimerDispenses, &c.RetirerDesCours, &c.SupprimerCorrespondancesImport})
    etape->Executer(matiere);
  if (LireArticleXi(t.Xi(), matiere)) t.Supprimer();
  SupprimerMetaMatieresNonUtilisees();
  return false;
}

void AffecterMetaMatieresManquantes() {
  TableMatiere().Parcourir([] {
    if (!EstMatiereVide() && MatiereCourante().MetaMatiere == 0) AffecterMetaMatiereSelonReference(0xFFFF);
    return false;
  });
}

// ---------------------------------------------------------------- accessors

bool RechercherMatiereParLibelleEtCode(std::string_view libelle, std::string_view code) {
  TArticleMatiere modele{};
  modele.Libelle.Ecrire(libelle);
  modele.Code.Ecrire(code);
  return TableMatiere().Rechercher(2, OctetsArticle(modele));
}

bool EstMatiereVide() {
  return MatiereCouranteExiste() && MatiereCourante().Libelle.EstVide() && MatiereCourante().Code.EstVide();
}

std::string DonnerLibelleMatiereDeReference(uint32_t matiere, bool avecCode) {
  TArticleMatiere a{};
  if (!CopierMatiere(matiere, a)) return {};
  if (avecCode && !a.Code.EstVide()) return a.Code.Lire() + " - " + a.Libelle.Lire();
  return a.Libelle.Lire();
}

uint32_t DonnerCouleurMatiere() {
  const uint32_t famille = MatiereCouranteExiste() ? MatiereCourante().MetaMatiere : 0;
  if (famille == 0 || !LireArticleXi(TableMetaMatiere().Xi(), famille)) return COULEUR_MATIERE_SANS_FAMILLE;
  return MetaMatiereCourante().Couleur;
}
uint32_t DonnerCouleurMatiereDeReference(uint32_t matiere) {
  uint32_t couleur = COULEUR_MATIERE_SANS_FAMILLE;
  if (matiere != 0) TableMatiere().SurReference(matiere, [&] { return couleur = DonnerCouleurMatiere(), true; });
  return couleur;
}

uint32_t DonnerMetaMatiereDeMatiere(uint32_t matiere) {
  TArticleMatiere a{};
  return CopierMatiere(matiere, a) ? a.MetaMatiere : 0;
}
std::string DonnerCodeMetaMatiereDeMatiere(uint32_t matiere) {
  TArticleMetaMatiere f{};
  const uint32_t famille = DonnerMetaMatiereDeMatiere(matiere);
  if (famille == 0 || TableMetaMatiere().Xi() == nullptr || !CopierArticleXi(TableMetaMatiere().Xi(), famille, &f))
    return {};
  return f.Code.Lire();
}
std::string DonnerCodeMetaMatiereDeMatiereCourante() {
  return MatiereCouranteExiste() ? DonnerCodeMetaMatiereDeMatiere(TableMatiere().NumeroCourant()) : std::string();
}
bool EstMatiereLV1(uint32_t matiere) { return EstMatiereDeFamille(matiere, "LV1"); }
bool EstMatiereLV2(uint32_t matiere) { return EstMatiereDeFamille(matiere, "LV2"); }
bool EstMatiereLV3(uint32_t matiere) { return EstMatiereDeFamille(matiere, "LV3"); }
bool EstMatiereLangueVivante(uint32_t matiere) {
  const std::string code = DonnerCodeMetaMatiereDeMatiere(matiere);
  return code == "LV1" || code == "LV2" || code == "LV3";
}

bool ParcourirMatieresDeMetaMatiere(uint32_t metaMatiere, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableMatiere();
  return t.ParcourirNumeros(NumerosParChamp(t, 4, &TArticleMatiere::MetaMatiere, metaMatiere), traitement);
}

bool ExisteMatiereDeMetaMatiere(uint32_t metaMatiere) {
  return metaMatiere != 0 && ParcourirMatieresDeMetaMatiere(metaMatiere, [] { return true; });
}

uint32_t DonnerNumeroMatiereParLibelleEtCode(std::string_view code, std::string_view libelle) {
  TTableDomaine& t = TableMatiere();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  TArticleMatiere modele{};
  modele.Libelle.Ecrire(libelle);
  modele.Code.Ecrire(code);
  if (t.Rechercher(2, OctetsArticle(modele))) return t.IdentCourant();
  if (!code.empty() || !t.RechercherDepuis(2, OctetsArticle(modele))) return 0;
  // An empty code names the subject of that label when it is the only one.
  if (MatiereCourante().Libelle.Lire() != modele.Libelle.Lire()) return 0;
  const uint32_t ident = t.IdentCourant();
  if (LireSuivantXi(t.Xi(), 2) && MatiereCourante().Libelle.Lire() == modele.Libelle.Lire()) return 0;
  return ident;
}

void FusionnerMatiere(const TArticleMatiere& article, uint32_t numero, TTranslateurCle& translateur) {
  TTableDomaine& t = TableMatiere();
  if (t.Xi() == nullptr) return;
  TTableDomaine::TPosition position(t);
  if (t.Rechercher(2, OctetsArticle(article))) translateur.AjouterTraduction(".MAT", numero, t.NumeroCourant());
}

// ---------------------------------------------------------------- load

void VerifierMatieresApresChargement() {
  // A base converted from an older version: the subjects without family get one.
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base != nullptr && base->EstOperationEnCours(OP_Conversion)) AffecterMetaMatieresManquantes();
}

}  // namespace korvale
