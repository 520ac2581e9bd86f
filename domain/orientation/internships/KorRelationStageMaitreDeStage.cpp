/*
 * Links internships to their masters, each link carrying an optional appreciation text, and builds
 * the text listing a student's companies with their masters. The description is registered at
 * start-up together with steps hooked into the deletion of internships and masters, so that both
 * clear their relations through one array order. Lookups by pair feed the appreciation reading,
 * and the masters of each internship feed the company list. Creations and deletions go through
 * orders, for which the entity supplies the reference check and the clean-up of the text.
 */
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"

#include <algorithm>

#include "domain/orders/OrdresKor_RelationStageMaitreDeStage.h"
#include "domain/orientation/internships/CrochetsStages.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/reference/KorTexteLong.h"
#include "foundation/text/ComparaisonChaines.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RELATION_STAGE_MAITRE_DE_STAGE)

namespace {
namespace CRM = ChampRelationStageMaitreDeStage;
using ARelationMaitre = TArticleRelationStageMaitreDeStage;
// Numbers of the second and third entries of CLES_RELATION_MAITRE, whose first entry is key 2, the
// position.
constexpr int32_t CLE_RSM_STAGE_MAITRE = 3, CLE_RSM_MAITRE_STAGE = 4;

const ARelationMaitre& RelationMaitreDe(const uint8_t* a) { return *reinterpret_cast<const ARelationMaitre*>(a); }

constexpr TChampTrace TRACE_RELATION_MAITRE[] = {
    {"Ident", CRM::Ident}, {"Stage", CRM::NumeroStage}, {"Maitre de Stage", CRM::NumeroMaitreDeStage}};
// The appreciation entry has neither Supprimer nor ZeroPerdu: 0 is a valid "none" there, and a
// lost text must not cost the relation itself, whereas a relation without its internship or master
// has no meaning.
constexpr TVerificateurTable VERIFICATEURS_RELATION_MAITRE[] = {
    {.Texte = "V\xE9rification RelationStageMaitreDeStage : Perte r\xE9" "f\xE9rence stage ",
     .Champ = CRM::NumeroStage, .Supprimer = &SupprimerVerifie<&SupprimerRelationStageMaitreDeStage>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationStageMaitreDeStage : Perte r\xE9" "f\xE9rence maitre de stage ",
     .Champ = CRM::NumeroMaitreDeStage, .Supprimer = &SupprimerVerifie<&SupprimerRelationStageMaitreDeStage>,
     .ZeroPerdu = true},
    {.Texte = "V\xE9rification RelationStageMaitreDeStage : Perte r\xE9" "f\xE9rence appreciation ",
     .Champ = CRM::NumeroAppreciation}};

// One item of a comma text whose quote is the space: written between two spaces, each space in
// it doubled, when it holds a blank, a control character or a comma.
std::string ElementVirgules(const std::string& element) {
  // Codes 1 to 32 cover the control characters and the space. Accented letters lie above 127 once
  // read as unsigned, so they do not by themselves cause quoting.
  const bool citer = std::any_of(element.begin(), element.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 1 && u <= 32) || c == ',';
  });
  if (!citer) return element;
  std::string texte = " ";
  // Doubling tells a space of the item from the single one that closes it: "Garage Nord" becomes "
  // Garage  Nord ", while "A,B" becomes " A,B " with its comma protected.
  for (char c : element) texte += c == ' ' ? std::string("  ") : std::string(1, c);
  return texte + " ";
}
}  // namespace

// Both pair keys are unique and mirror each other: the first serves the search by pair and the
// list of an internship's relations, the second the list of a master's.
inline constexpr TCleTable CLES_RELATION_MAITRE[] = {
    {false, {KORVALE_SEGMENT(ARelationMaitre, Position, ComparerEntiers)}},
    {true,
     {KORVALE_SEGMENT(ARelationMaitre, NumeroStage, ComparerCardinaux),
      KORVALE_SEGMENT(ARelationMaitre, NumeroMaitreDeStage, ComparerCardinaux)}},
    {true,
     {KORVALE_SEGMENT(ARelationMaitre, NumeroMaitreDeStage, ComparerCardinaux),
      KORVALE_SEGMENT(ARelationMaitre, NumeroStage, ComparerCardinaux)}}};
// 16 = four 4-byte fields; Position, the fifth field of the 20-byte article, is not counted.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_MAITRE[] = {{.Taille = 16}};
inline constexpr TDescriptionTable DESCRIPTION_RELATION_MAITRE = {.Extension = ".RSM",
                                                          .Nom = "RELATIONSTAGEMAITREDESTAGE",
                                                          .TailleMemoire = sizeof(ARelationMaitre),
                                                          .Champs = CRM::CHAMPS,
                                                          .Dispositions = DISPOSITIONS_RELATION_MAITRE,
                                                          .Cles = CLES_RELATION_MAITRE,
                                                          .ClePosition = 2 /* not the last key */,
                                                          .Depuis = {10, 0, 0, 0},
                                                          .Forme = TFormeDeclaration::Classe,
                                                          .Classe = "TNetRelationStageMaitreDeStage",
                                                          .NumerotationAutomatique = true,
                                                          .Verificateurs = VERIFICATEURS_RELATION_MAITRE,
                                                          .ChampsTrace = TRACE_RELATION_MAITRE};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_MAITRE));

// ---------------------------------------------------------------- the orders' own steps

void TEntiteRelationStageMaitreDeStage::VerifierReferences(const uint8_t* modele) {
  // The first failure decides the code, in the order 128, 127, 126. The appreciation is optional,
  // so 0 skips its test.
  const ARelationMaitre& r = RelationMaitreDe(modele);
  if (!ExisteStage(r.NumeroStage)) LeverExceptionResultatParCode(128, r.NumeroStage);
  if (!ExisteMaitreDeStage(r.NumeroMaitreDeStage)) LeverExceptionResultatParCode(127, r.NumeroMaitreDeStage);
  if (r.NumeroAppreciation != 0 && !ExisteTexteLong(r.NumeroAppreciation))
    LeverExceptionResultatParCode(126, r.NumeroAppreciation);
}

void TEntiteRelationStageMaitreDeStage::NettoyerAvantSuppression(const uint8_t* article) {
  // The relation holds the number of its text, so the text has to go while the article can still
  // be read; otherwise it would stay behind with nothing pointing to it.
  if (const uint32_t texte = RelationMaitreDe(article).NumeroAppreciation; texte != 0) SupprimerTexteLong(texte);
}

// ---------------------------------------------------------------- table

void InitialiserRelationStageMaitreDeStage() {
  // The three tables this one refers to are set up before it is registered.
  InitialiserStage();
  InitialiserMaitreDeStage();
  InitialiserTexteLong();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_MAITRE);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RELATION_STAGE_MAITRE_DE_STAGE)
  // An internship's and a master's relations go before them, with their deletion's genre.
  const auto supprimer = [](std::vector<uint32_t> relations, uint8_t genre) {
    ordres_entite::ExecuterDependantsIci<TOrdreSupprimerTableauRelationsStageMaitreDeStage>(relations, genre,
                                                                                           [](TSerializable&) {});
  };
  // The helper is captured by copy because the registered step outlives this function; a reference
  // to the local would dangle. The list is read when the step runs, so it holds the relations of
  // that moment.
  CrochetsStages().SupprimerDependantsStage.Enregistrer(
      "KorRelationStageMaitreDeStage",
      [supprimer](uint32_t stage, uint8_t genre) { supprimer(DonnerRelationsDuStage(stage), genre); });
  CrochetsStages().SupprimerDependantsMaitre.Enregistrer(
      "KorRelationStageMaitreDeStage",
      [supprimer](uint32_t maitre, uint8_t genre) { supprimer(DonnerRelationsDuMaitreDeStage(maitre), genre); });
  // An older base's student master: related to the internship made for him.
  CrochetsStages().LierMaitreStage.Installer("KorRelationStageMaitreDeStage", [](uint32_t stage, uint32_t maitre) {
    // A master number without a record is skipped here instead of sending a creation that would
    // answer 127.
    if (ExisteMaitreDeStage(maitre)) CreerRelationStageMaitreDeStage(stage, maitre, 0);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_STAGE_MAITRE_DE_STAGE, TableRelationStageMaitreDeStage,
                      DESCRIPTION_RELATION_MAITRE, CRM)

bool PositionnerRelationStageMaitreDeStage(uint32_t stage, uint32_t maitre) {
  // Position, Ident and the appreciation stay 0: key 3 compares the internship and the master
  // only.
  ARelationMaitre modele{};
  modele.NumeroStage = stage;
  modele.NumeroMaitreDeStage = maitre;
  return TableRelationStageMaitreDeStage().Rechercher(CLE_RSM_STAGE_MAITRE, OctetsArticle(modele));
}
uint32_t DonnerRelationStageMaitreDeStage(uint32_t stage, uint32_t maitre) {
  if (stage == 0 || maitre == 0) return 0;
  TTableDomaine& table = TableRelationStageMaitreDeStage();
  // Guards the table's current position around the search, so that asking for a number does not
  // move the caller's record. NumeroCourant is read before the guard ends.
  TTableDomaine::TPosition position(table);
  return PositionnerRelationStageMaitreDeStage(stage, maitre) ? table.NumeroCourant() : 0;
}
std::vector<uint32_t> DonnerMaitresDeStageDuStage(uint32_t stage) {
  std::vector<uint32_t> maitres;
  for (uint32_t r : DonnerRelationsDuStage(stage))
    maitres.push_back(CopieArticle<ARelationMaitre>(TableRelationStageMaitreDeStage(), r).NumeroMaitreDeStage);
  return maitres;
}
std::string DonnerAppreciationMaitreDeStage(uint32_t stage, uint32_t maitre, bool surUneLigne) {
  const uint32_t relation = DonnerRelationStageMaitreDeStage(stage, maitre);
  std::string texte;
  if (relation == 0) return texte;
  const uint32_t appreciation = CopieArticle<ARelationMaitre>(TableRelationStageMaitreDeStage(), relation).NumeroAppreciation;
  // A pair without a relation and a relation without an appreciation both give an empty text, so
  // the caller cannot tell them apart.
  if (appreciation != 0) LireTexteLong(appreciation, texte);
  if (surUneLigne)
    for (size_t p; (p = texte.find("\r\n")) != std::string::npos;) texte.replace(p, 2, " ");
  return texte;
}

std::string DonnerListeEntrepriseMaitreDeStageDeLEleve(uint32_t eleve, bool tousLesStages) {
  // The companies and masters in the order found, each once.
  std::vector<uint32_t> entreprises, maitres;
  // A linear search instead of a sorted set, because the order of first appearance decides the
  // order of the masters inside the brackets.
  const auto ajouter = [](std::vector<uint32_t>& liste, uint32_t valeur) {
    if (std::find(liste.begin(), liste.end(), valeur) == liste.end()) liste.push_back(valeur);
  };
  for (uint32_t stage : tousLesStages ? DonnerStagesDeEleve(eleve) : DonnerStagesNonInterrompusDeEleve(eleve)) {
    const uint32_t entreprise = CopieArticle<TArticleStage>(TableStage(), stage).NumeroEntreprise;
    for (uint32_t maitre : DonnerMaitresDeStageDuStage(stage)) {
      ajouter(entreprises, entreprise);
      ajouter(maitres, maitre);
    }
    // Needed for an internship without a master, whose company the inner loop never adds; for the
    // others the value is already there and nothing changes.
    ajouter(entreprises, entreprise);
  }
  // One item per company, sorted without case, duplicates dropped.
  std::vector<std::string> elements;
  for (uint32_t entreprise : entreprises) {
    std::string element = DonnerRaisonSocialeEntrepriseDeReference(entreprise);
    bool premier = true;
    for (uint32_t maitre : maitres) {
      // Masters are grouped by the company on their own record, not by the internship that led to
      // them. One whose company is not among those gathered appears nowhere in the text.
      if (DonnerEntrepriseMaitreDeStage(maitre) != entreprise) continue;
      // Company "Nord" with masters "X" and "Y" gives "Nord (X ,Y)"; without a master no bracket
      // is opened, and premier, still true, keeps the closing one out.
      element += (premier ? " (" : " ,") + DonnerCiviliteNomPrenomsMaitreDeStageDeReference(maitre, false);
      premier = false;
    }
    if (!premier) element += ")";
    // The vector stays sorted at each insertion, so the place found is also where an equal item
    // would be. Of "NORD" and "Nord" the first met is kept; two companies of the same name both
    // remain if their masters make the items differ.
    const auto place = std::lower_bound(elements.begin(), elements.end(), element, [](const std::string& a, const std::string& b) {
      return ComparerTextesSansCasse(a, b) < 0;
    });
    if (place == elements.end() || ComparerTextesSansCasse(*place, element) != 0) elements.insert(place, element);
  }
  // A single empty item would otherwise give an empty text, the same as no company at all; two
  // spaces are an empty item between its quotes.
  if (elements.size() == 1 && elements[0].empty()) return "  ";
  std::string texte;
  // "Atelier" and "Nord (X)" give "Atelier, Nord  (X) ": the space after the comma is the opening
  // quote, not a separator. With no item the text is empty.
  for (size_t i = 0; i < elements.size(); ++i) texte += (i == 0 ? "" : ",") + ElementVirgules(elements[i]);
  return texte;
}

// ---------------------------------------------------------------- through the orders

bool CreerRelationStageMaitreDeStage(uint32_t stage, uint32_t maitre, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerRelationStageMaitreDeStage>(genre);
  // The numbers must match the order's own parameters: 2 is the internship, 3 the master.
  ordre->EcrireParametreCardinal(2, stage);
  ordre->EcrireParametreCardinal(3, maitre);
  return ExecuterCreationEntite(ordre, resultat);
}
bool CreerRelationStageMaitreDeStageSurModele(const ARelationMaitre& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  // The whole article travels as bytes, so unlike the creation by pair this one can carry an
  // appreciation number, which VerifierReferences tests when it is not 0.
  return ExecuterCreationEntite(Creer<TOrdreCreerRelationStageMaitreDeStageSurModele>(OctetsArticle(modele), genre),
                                resultat);
}
bool SupprimerRelationsStageMaitreDeStage(const std::vector<uint32_t>& relations, uint8_t genre,
                                          IPtr<IResultatParCode>* resultat) {
  // Owned here and only lent to the order through get(), so it must stay in scope until the
  // execution returns.
  TPossede<TArrayOfNumero> tableau(ordres_entite::TableauDeNumeros(relations));
  return ExecuterOrdreEntite(Creer<TOrdreSupprimerTableauRelationsStageMaitreDeStage>(tableau.get(), genre), resultat);
}

}  // namespace korvale
