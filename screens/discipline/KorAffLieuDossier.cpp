#include "screens/discipline/KorAffLieuDossier.h"

#include "domain/schoollife/KorLieuDossier.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/MethodesChaine.h"

namespace korvale {

namespace {

void RemplirLieux(TComboBox& ComboBox, uint8_t genre) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  items.Add("", 0);
  if (!TableLieuDossier().Xi()) return;
  ParcourirLieuxDossierDuGenre(genre, [&] {
    const std::string nom = DonnerNomLieuDossierCourant();
    if (!nom.empty()) items.Add(PageDeCodeVersUTF8(nom, 1252), static_cast<intptr_t>(TableLieuDossier().NumeroCourant()));
    return false;
  });
}

constexpr TResultatEdition kLieuEnDouble{TIssueEdition::Refuse, "KorAffLieuDossierDejaDansListe",
                                         "Ce lieu est d\xE9j\xE0 dans la liste.", false};

}  // namespace

void TUtilitaireAffichageLieuDossierVieScolaire::Remplir(TComboBox& ComboBox) { RemplirLieux(ComboBox, GLD_VieScolaire); }
void TUtilitaireAffichageLieuDossierStage::Remplir(TComboBox& ComboBox) { RemplirLieux(ComboBox, GLD_Stage); }

std::string NettoyerLibelleDossier(const std::string& texte) {
  return TMethodesChaine::Rogner(texte).substr(0, LongueurLibelleDossier);
}

TResultatEdition EnregistrerLibelleLieuDossier(TGestionAffichageLieuDossier& g, bool creation, const std::string& texte) {
  const std::string libelle = NettoyerLibelleDossier(texte);
  if (libelle.empty()) return {};
  if (creation) {
    if (!CreerLieuDossier(g.Genre, libelle)) {
      TResultatEdition r = kLieuEnDouble;
      r.Bip = true;
      return r;
    }
    g.LieuCourant = TableLieuDossier().NumeroCourant();
    return {TIssueEdition::Fait};
  }
  return RenommerLieuDossier(libelle) ? TResultatEdition{TIssueEdition::Fait} : kLieuEnDouble;
}

TResultatEdition DemanderSuppressionLieuDossier() {
  if (EstLieuDossierUtilise())
    return {TIssueEdition::Refuse, "KorAffLieuDossierUtilise", "Ce lieu est utilis\xE9 : il ne peut pas \xEAtre supprim\xE9."};
  return {TIssueEdition::Question, "KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?"};
}

void SupprimerLieuDossierConfirme(TGestionAffichageLieuDossier& g) {
  SupprimerLieuDossier();
  g.LieuCourant = 0;
}

}  // namespace korvale
