#include "exchange/bases/FicheTransfertHistorique.h"

#include "foundation/text/ChaineUnicode.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace {
constexpr int32_t NOMBRE_LIGNES_INFOS = 7, HAUTEUR_LIGNE = 20, LARGEUR_LIBELLE = 190, LARGEUR_VALEUR = 230;

std::string Utf8(const std::string& texte) { return PageDeCodeVersUTF8(texte, 1252); }

// The form, then the list's rows (a label and a value per row, one pattern), then the buttons.
const TDescriptionFiche& DescriptionTransfertHistorique() {
  static const TDescriptionFiche description = [] {
    const int32_t hauteurListe = NOMBRE_LIGNES_INFOS * HAUTEUR_LIGNE;
    TDescriptionFiche d = {
        {"FicheTransfertHistorique", "TForm", "", Bornes(0, 0, 450, 120 + hauteurListe + 41), {}, {}, clNone, 0,
         {{"BorderStyle", "bsDialog"}}},
        {"LabelPrincipal", "TLabel", "", Bornes(8, 10, 300, 17), {"", "Importation des moyennes de la base de l'année"},
         TPoliceFiche(0, fsBold)},
        {"LabelAnnee", "TLabel", "", Bornes(316, 10, 120, 17), {}, TPoliceFiche(0, fsBold)},
        {"PanelSeparateur", "TPanel", "", Bornes(8, 38, LARGEUR_LIBELLE + LARGEUR_VALEUR + 4, 22),
         {"", "Caractéristiques de la base à importer"}, {}, clNone, 0, {{"BevelOuter", "bvLowered"}}},
        {"ListeInfos", "TPanel", "", Bornes(8, 68, LARGEUR_LIBELLE + LARGEUR_VALEUR + 4, hauteurListe + 2), {}, {},
         clWhite, 0, {{"BevelOuter", "bvLowered"}}},
    };
    for (int32_t i = 0; i < NOMBRE_LIGNES_INFOS; ++i) {
      const std::string n = std::to_string(i);
      d.push_back({"LibelleInfo" + n, "TLabel", "ListeInfos", Bornes(1, 1 + i * HAUTEUR_LIGNE, LARGEUR_LIBELLE, HAUTEUR_LIGNE - 1),
                   {}, TPoliceFiche(0, fsBold), clBtnFace, 0, {{"AutoSize", "False"}}});
      d.push_back({"ValeurInfo" + n, "TLabel", "ListeInfos",
                   Bornes(LARGEUR_LIBELLE + 3, 1 + i * HAUTEUR_LIGNE, LARGEUR_VALEUR, HAUTEUR_LIGNE - 1), {}, {}, clNone, 0,
                   {{"AutoSize", "False"}}});
    }
    d.push_back({"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
    d.push_back({"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"", "Valider"}, {}, clNone, 0,
                 {{"ModalResult", "mrOk"}}});
    d.push_back({"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
                 {{"ModalResult", "mrCancel"}}});
    return d;
  }();
  return description;
}
}  // namespace

TFicheTransfertHistorique::TFicheTransfertHistorique(TComponent* owner, const TContenuTransfertHistorique& contenu)
    : TForm(owner) {
  ConstruireFiche(*this, DescriptionTransfertHistorique());
  SetCaption(Utf8(contenu.Caption));
  ControleFiche<TLabel>(*this, "LabelAnnee").SetCaption(Utf8(contenu.LabelAnnee));
  for (size_t i = 0; i < contenu.ListeInfos.size() && i < size_t(NOMBRE_LIGNES_INFOS); ++i) {
    ControleFiche<TLabel>(*this, "LibelleInfo" + std::to_string(i)).SetCaption(" " + Utf8(contenu.ListeInfos[i].first));
    ControleFiche<TLabel>(*this, "ValeurInfo" + std::to_string(i)).SetCaption(" " + Utf8(contenu.ListeInfos[i].second));
  }
}

void InstallerFicheTransfertHistorique() {
  static const TGestionnairesFiche aucun;
  EnregistrerDescriptionFiche("FicheTransfertHistorique", DescriptionTransfertHistorique(), aucun);
  ConfirmationTransfertHistorique().Installer("FicheTransfertHistorique", [](const TContenuTransfertHistorique& contenu) {
    TFicheTransfertHistorique fiche(nullptr, contenu);
    return fiche.ShowModal() == mrOk;
  });
}

}  // namespace korvale
