#include "domain/orientation/internships/KorOffreDeStage.h"

#include "domain/orders/OrdresKor_OffreDeStage.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorTypeDeStage.h"
#include "domain/reference/KorTexteLong.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_OFFRE_DE_STAGE)

namespace {
namespace COS = ChampOffreDeStage;
using AOffre = TArticleOffreDeStage;
constexpr int32_t CLE_ENTREPRISE_TYPE = 3, CLE_TYPE_ENTREPRISE = 4;

const AOffre& OffreDe(const uint8_t* a) { return *reinterpret_cast<const AOffre*>(a); }
AOffre& OffreDe(uint8_t* a) { return *reinterpret_cast<AOffre*>(a); }
std::string DecrireOffreArticle(const uint8_t* a) {
  const AOffre& o = OffreDe(a);
  return "Ident = " + std::to_string(o.Ident) + ";Entreprise = " +
         DonnerRaisonSocialeEntrepriseDeReference(o.NumeroEntreprise) +
         ";TypeDeStage = " + DonnerLibelleTypeDeStageDeReference(o.NumeroTypeDeStage) + ";";
}
// An offer that lost its company or its type goes; a lost subject or text is cleared (writing the
// lost number back would let it name the next record that takes it).
constexpr TVerificateurTable VERIFICATEURS_OFFRE[] = {
    {.Texte = "V\xE9rification OffreDeStage : Perte r\xE9" "f\xE9rence entreprise ",
     .Champ = COS::NumeroEntreprise,
     .Supprimer = &SupprimerVerifie<&SupprimerOffreDeStage>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification OffreDeStage : Perte r\xE9" "f\xE9rence typedestage ",
     .Champ = COS::NumeroTypeDeStage,
     .Supprimer = &SupprimerVerifie<&SupprimerOffreDeStage>},
    {.Texte = "V\xE9rification OffreDeStage : Perte r\xE9" "f\xE9rence sujetdestage ",
     .Champ = COS::NumeroSujetDeStage},
    {.Texte = "V\xE9rification OffreDeStage (sujet) : Perte r\xE9" "f\xE9rence texte ",
     .Champ = COS::NumeroSujetDetaille},
    {.Texte = "V\xE9rification OffreDeStage (comment) : Perte r\xE9" "f\xE9rence texte ",
     .Champ = COS::NumeroCommentaire}};

// The offers whose field is `valeur`, in record order.
std::vector<uint32_t> OffresOu(uint32_t AOffre::*champ, uint32_t valeur) {
  TTableDomaine& table = TableOffreDeStage();
  TTableDomaine::TPosition position(table);
  return table.Numeros(0, [&] { return OffreDeStageCourante().*champ == valeur; });
}
}  // namespace

inline constexpr TDispositionFichier DISPOSITIONS_OFFRE_DE_STAGE[] = {{.Taille = 28}};
inline constexpr TCleTable CLES_OFFRE_DE_STAGE[] = {
    {false, {KORVALE_SEGMENT(AOffre, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(AOffre, NumeroEntreprise, ComparerCardinaux),
      KORVALE_SEGMENT(AOffre, NumeroTypeDeStage, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(AOffre, NumeroTypeDeStage, ComparerCardinaux),
      KORVALE_SEGMENT(AOffre, NumeroEntreprise, ComparerCardinaux)}}};
inline constexpr TDescriptionTable DESCRIPTION_OFFRE_DE_STAGE = {.Extension = ".ODS",
                                                                .Nom = "OffreDeStage",
                                                                .TailleMemoire = sizeof(AOffre),
                                                                .Champs = COS::CHAMPS,
                                                                .Dispositions = DISPOSITIONS_OFFRE_DE_STAGE,
                                                                .Cles = CLES_OFFRE_DE_STAGE,
                                                                .ClePosition = 2 /* not the last key */,
                                                                .Depuis = {10, 0, 0, 0},
                                                                .Forme = TFormeDeclaration::Classe,
                                                                .Classe = "TNetOffreDeStage",
                                                                .NumerotationAutomatique = true,
                                                                .Verificateurs = VERIFICATEURS_OFFRE,
                                                                .TexteTrace = &DecrireOffreArticle};
static_assert(EstDescriptionValide(DESCRIPTION_OFFRE_DE_STAGE));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteOffreDeStage::PreparerModele(TSerializable&, uint8_t* modele) { OffreDe(modele).Nombre = 1; }

void TEntiteOffreDeStage::VerifierReferences(const uint8_t* modele) {
  const AOffre& o = OffreDe(modele);
  if (!ExisteEntreprise(o.NumeroEntreprise)) LeverExceptionResultatParCode(108, o.NumeroEntreprise);
  if (!ExisteTypeDeStage(o.NumeroTypeDeStage)) LeverExceptionResultatParCode(122, o.NumeroTypeDeStage);
  if (o.NumeroSujetDeStage != 0 && !ExisteSujetDeStage(o.NumeroSujetDeStage))
    LeverExceptionResultatParCode(123, o.NumeroSujetDeStage);
  for (uint32_t texte : {o.NumeroSujetDetaille, o.NumeroCommentaire})
    if (texte != 0 && !ExisteTexteLong(texte)) LeverExceptionResultatParCode(126, texte);
}

void TEntiteOffreDeStage::NettoyerAvantSuppression(const uint8_t* article) {
  for (uint32_t texte : {OffreDe(article).NumeroSujetDetaille, OffreDe(article).NumeroCommentaire})
    if (texte != 0) SupprimerTexteLong(texte);
}

void TModifierSujetDeStageOffreDeStage::ApresModification(uint32_t offre) {
  CrochetsStages().SujetDeOffreModifie.Executer(offre, CopieArticle<AOffre>(TableOffreDeStage(), offre).NumeroSujetDeStage,
                                                uint8_t{0});
}

// ---------------------------------------------------------------- table

void InitialiserOffreDeStage() {
  InitialiserEntreprise();
  InitialiserSujetDeStage();
  InitialiserTypeDeStage();
  EnregistrerTableDomaine(DESCRIPTION_OFFRE_DE_STAGE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_OFFRE_DE_STAGE)
  // An offer needs its company and its type: neither goes while it names them.
  CrochetsStages().Necessaire.Enregistrer("KorOffreDeStage",
                                          [](std::string_view extension, uint32_t numero, bool& necessaire) {
                                            if (extension == ".ETR")
                                              necessaire = necessaire || !DonnerOffresDeStageDeEntreprise(numero).empty();
                                            if (extension == ".TDS")
                                              necessaire = necessaire || !DonnerOffresDeStageDuTypeDeStage(numero).empty();
                                          });
}

KORVALE_DEFINIR_ALIAS(ALIAS_OFFRE_DE_STAGE, TableOffreDeStage, DESCRIPTION_OFFRE_DE_STAGE, COS)

std::vector<uint32_t> DonnerOffresDeStageDuSujetDeStage(uint32_t sujet) {
  return OffresOu(&AOffre::NumeroSujetDeStage, sujet);
}

bool EstOffreDeStageDisponible() {
  const TTableDomaine& table = TableOffreDeStage();
  const auto& nombreStages = CrochetsStages().NombreStagesDeOffre;
  const int64_t stages = nombreStages ? int64_t(nombreStages(table.NumeroCourant())) : 0;
  return int64_t(OffreDeStageCourante().Nombre) - stages > 0;
}
bool ExisteOffreDeStageDisponibleDuTypeDeStage(uint32_t type) {
  for (uint32_t offre : DonnerOffresDeStageDuTypeDeStage(type))
    if (EstOffreDeStageDisponibleDeReference(offre)) return true;
  return false;
}
KORVALE_DEFINIR_ALIAS(ALIAS_OFFRE_DE_STAGE_LIBELLES, TableOffreDeStage, DESCRIPTION_OFFRE_DE_STAGE, COS)
std::string DonnerSujetDetailleOffreDeStage(bool surUneLigne) {
  std::string texte;
  if (OffreDeStageCourante().NumeroSujetDetaille != 0) LireTexteLong(OffreDeStageCourante().NumeroSujetDetaille, texte);
  if (surUneLigne)
    for (size_t p; (p = texte.find("\r\n")) != std::string::npos;) texte.replace(p, 2, " ");
  return texte;
}

// ---------------------------------------------------------------- through the orders

bool CreerOffreDeStage(uint32_t entreprise, uint32_t type, uint32_t sujet, uint8_t genre,
                       IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerOffreDeStage>(genre);
  ordre->EcrireParametreCardinal(2, entreprise);
  ordre->EcrireParametreCardinal(3, type);
  ordre->EcrireParametreCardinal(4, sujet);
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerOffreDeStageSurModele(const AOffre& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(Creer<TOrdreCreerOffreDeStageSurModele>(OctetsArticle(modele), genre), resultat);
}
bool ModifierSujetDeStageOffreDeStage(uint32_t sujet, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierSujetDeStageOffreDeStage>(sujet, genre, resultat);
}
bool ModifierTypeDeStageOffreDeStage(uint32_t type, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierTypeDeStageOffreDeStage>(type, genre, resultat);
}
bool ModifierNombreOffreDeStage(int32_t nombre, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ModifierChampEntite<TModifierNombreOffreDeStage>(nombre, genre, resultat);
}
bool SupprimerOffresDeStage(const std::vector<uint32_t>& offres, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(offres));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauOffresDeStage>(tableau.get(), genre), resultat);
}

}  // namespace korvale
