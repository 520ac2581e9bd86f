#include "screens/discipline/KorAffObjetDossier.h"

#include "domain/reference/UtilitaireTelephone.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"

namespace korvale {

uint8_t CategorieCombo = CategorieDossierAucune;
bool AvecLigneVide = false;

namespace {

void AjouterObjets(TItemsCombo& items, uint8_t genre) {
  if (!TableObjetDossier().Xi()) return;
  ParcourirObjetsDossierDuGenre(genre, [&] {
    const std::string nom = DonnerNomObjetDossierCourant();
    if (!nom.empty()) items.Add(PageDeCodeVersUTF8(nom, 1252), static_cast<intptr_t>(TableObjetDossier().NumeroCourant()));
    return false;
  });
}

// The refusals of a label already used, by kind (the follow-up events say "event").
TResultatEdition ObjetEnDouble(uint8_t genre) {
  if (genre == GOD_SuiviStage)
    return {TIssueEdition::Refuse, "KorAffObjetDossierEvenementDejaDansListe", "Cet \xE9v\xE9nement est d\xE9j\xE0 dans la liste.",
            true};
  return {TIssueEdition::Refuse, "KorAffObjetDossierMotifDejaDansListe", "Ce motif est d\xE9j\xE0 dans la liste.", true};
}

// No subject of the kind holds exactly `libelle` (other than `sauf`).
bool LibelleLibre(uint8_t genre, const std::string& libelle, uint32_t sauf) {
  TTableDomaine::TPosition position(TableObjetDossier());
  const uint32_t trouve = RechercherObjetDossierDeNom(genre, libelle);
  return trouve == 0 || trouve == sauf;
}

}  // namespace

void RemplirComboCategoriesDossier(TComboBox& ComboBox, bool AvecChoix) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  if (AvecChoix)
    items.Add(TraduireCleOuDefaut("EcnCreationDossierChoisirCategorie", "Choisissez une cat\xC3\xA9gorie"),
              CategorieDossierAucune);
  for (uint8_t categorie = GOD_Comportement; categorie <= GOD_Divers; ++categorie)
    items.Add(PageDeCodeVersUTF8(DonnerLibelleGenreObjetDossier(categorie), 1252), categorie);
}

uint8_t DonnerCategorieSelectionnee(const TComboBox& ComboBox) {
  if (ComboBox.ItemIndex() < 0) return CategorieDossierAucune;
  return uint8_t(TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(ComboBox));
}

void TUtilitaireAffichageObjetDossierVieScolaire::Remplir(TComboBox& ComboBox) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  if (AvecLigneVide) items.Add("", 0);
  if (CategorieCombo == CategorieDossierAucune) return;
  AjouterObjets(items, CategorieCombo);
}

void TUtilitaireAffichageEvenementSuiviStage::Remplir(TComboBox& ComboBox) {
  ComboBox.Items().Clear();
  AjouterObjets(ComboBox.Items(), GOD_SuiviStage);
}

TArticleObjetDossier NouvelArticleObjetDossier(uint8_t genre) {
  TArticleObjetDossier a{};
  a.Genre = genre;
  a.Couleur = int32_t(genre == GOD_SuiviStage ? CouleurNouvelEvenementSuivi : clWhite);
  return a;
}

bool EstObjetDossierFixe() { return EstObjetDossierCourrierEnvoye(); }

TColor DonnerCouleurLibelleObjetDossier(bool fixe, bool selectionne) {
  return fixe && !selectionne ? CouleurObjetDossierFixe : clWhite;
}

TResultatEdition EnregistrerLibelleObjetDossier(TGestionAffichageObjetDossier& g, bool creation, const std::string& texte) {
  const std::string libelle = NettoyerLibelleDossier(texte);
  if (libelle.empty()) return {};
  if (creation) {
    if (!LibelleLibre(g.Genre, libelle, 0)) return ObjetEnDouble(g.Genre);
    TArticleObjetDossier a = NouvelArticleObjetDossier(g.Genre);
    a.Nom.Ecrire(libelle);
    if (!CreerObjetDossier(a)) return {TIssueEdition::Refuse, "", "", true};
    g.ObjetCourant = TableObjetDossier().NumeroCourant();
    return {TIssueEdition::Fait};
  }
  if (EstObjetDossierFixe()) return {};
  TArticleObjetDossier a = ObjetDossierCourant();
  if (!SontLibellesDifferents(a.Nom.Lire(), libelle)) return {};
  const uint32_t courant = TableObjetDossier().NumeroCourant();
  if (!LibelleLibre(g.Genre, libelle, courant)) return ObjetEnDouble(g.Genre);
  a.Nom.Ecrire(libelle);
  if (!ModifierObjetDossier(a)) return {TIssueEdition::Refuse, "", "", true};
  return {TIssueEdition::Fait};
}

TResultatEdition DemanderSuppressionObjetDossier(uint8_t genre) {
  const bool evenement = genre == GOD_SuiviStage;
  if (EstObjetDossierUtilise())
    return evenement ? TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierImpossibleSupprimerUtiliseSuiviStage",
                                        "Cet \xE9v\xE9nement est utilis\xE9 par un suivi de stage : il ne peut pas \xEAtre supprim\xE9."}
                     : TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierImpossibleSupprimerMotifUtilise",
                                        "Ce motif est utilis\xE9 : il ne peut pas \xEAtre supprim\xE9."};
  if (EstObjetDossierFixe())
    return evenement ? TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierSuppressionImpossibleEvenement",
                                        "Cet \xE9v\xE9nement ne peut pas \xEAtre supprim\xE9."}
                     : TResultatEdition{TIssueEdition::Refuse, "KorAffObjetDossierSuppressionImpossibleMotif",
                                        "Ce motif ne peut pas \xEAtre supprim\xE9."};
  return {TIssueEdition::Question, "KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"};
}

void SupprimerObjetDossierConfirme(TGestionAffichageObjetDossier& g) {
  SupprimerObjetDossier();
  g.ObjetCourant = 0;
}

}  // namespace korvale
