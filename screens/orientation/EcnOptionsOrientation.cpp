#include "screens/orientation/EcnOptionsOrientation.h"

#include <algorithm>

#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "foundation/system/GardeValeur.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnSpecialiteOrientation.h"
#include "toolkit/ui/BackendFenetres.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheOptionsOrientation* FicheOptionsOrientation = nullptr;

namespace {

constexpr int32_t kHauteurBandeBouton = 31;

TLigneFiche PanneauBouton(const char* panneau, const char* bouton, TLibelleFiche titre, int32_t points,
                          const char* clic) {
  return {bouton, "TButton", panneau, EmpilerLigne(0, 3).Taille(TPlacement::Reste, TPlacement::Reste), titre,
          TPoliceFiche(points, fsBold, "Arial"), clNone, 0, {{"TabStop", "False"}}, {{"OnClick", clic}}};
}

const TDescriptionFiche& DescriptionOptionsOrientation() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheOptionsOrientation", "TForm", "", Calculer("PlacerFicheOptionsOrientation", 0, 0, 330, 330), {"", "Edition "},
         TPoliceFiche(10, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsSingle"}, {"Position", "poScreenCenter"}}},
        {"ListeEdition", "TLumSortedStringList", "", Empiler(0, 0).Taille(0, 200), {}, TPoliceFiche(8, fsBold, "Arial"),
         clWhite, 0,
         {{"NombreTris", "1"},
          {"FixedCols", "0"},
          {"DefaultRowHeight", "19"},
          {"ScrollBars", "ssVertical"},
          {"LumOptions", "AvecMultiSelec,AvecCreation,AvecSuppression,AvecModification"},
          {"ShowLumHint", "True"}},
         {{"SurAccederAuPremier", "ListeEditionSurAccederAuPremier"},
          {"SurAvancer", "ListeEditionSurAvancer"},
          {"SurSelection", "ListeEditionSurSelection"},
          {"SurSuppression", "ListeEditionSurSuppression"},
          {"SurSauverPointeurs", "ListeEditionSurSauverPointeurs"},
          {"SurRestaurerPointeurs", "ListeEditionSurRestaurerPointeurs"},
          {"SurTrierColonnes", "ListeEditionSurTrierColonnes"},
          {"SurParseur", "ListeEditionSurParseur"},
          {"SurAccederInfoFantome", "ListeEditionSurAccederInfoFantome"}}},
    };
    // From the list down: the never-used options, the selected options, closing.
    for (const char* panneau : {"PanelBtn2", "PanelBtn1", "PanelQuitter"})
      d.push_back({panneau, "TPanel", "", Empiler(0, 0).Taille(TPlacement::Reste, kHauteurBandeBouton), {}, {}, clNone, 0,
                   {{"BevelOuter", "bvNone"}}});
    d.push_back(PanneauBouton("PanelBtn2", "Button2",
                              {"EcnLstEditionSupprimerOptionsJamaisUtilisees", "Supprimer les options jamais utilis\xC3\xA9" "es"},
                              8, "Button2Click"));
    d.push_back(PanneauBouton("PanelBtn1", "Button1",
                              {"EcnLstEditionSupprimerOptionsSelectionnees", "Supprimer les options s\xC3\xA9lectionn\xC3\xA9" "es"},
                              8, "Button1Click"));
    d.push_back(PanneauBouton("PanelQuitter", "BtnQuitter", {"EcnLstEditionFermer", "Fermer"}, 10, "BtnQuitterClick"));
    return d;
  }();
  return description;
}

using FOO = TFicheOptionsOrientation;
const TGestionnairesFiche& GestionnairesOptionsOrientation() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeEditionSurAccederAuPremier", &FOO::ListeEditionSurAccederAuPremier},
      {"ListeEditionSurAvancer", &FOO::ListeEditionSurAvancer},
      {"ListeEditionSurSelection", &FOO::ListeEditionSurSelection},
      {"ListeEditionSurSuppression", &FOO::ListeEditionSurSuppression},
      {"ListeEditionSurSauverPointeurs", &FOO::ListeEditionSurSauverPointeurs},
      {"ListeEditionSurRestaurerPointeurs", &FOO::ListeEditionSurRestaurerPointeurs},
      {"ListeEditionSurTrierColonnes", &FOO::ListeEditionSurTrierColonnes},
      {"ListeEditionSurParseur", &FOO::ListeEditionSurParseur},
      {"ListeEditionSurAccederInfoFantome", &FOO::ListeEditionSurAccederInfoFantome},
      {"Button1Click", &FOO::Button1Click},
      {"Button2Click", &FOO::Button2Click},
      {"BtnQuitterClick", &FOO::BtnQuitterClick},
      PlaceurFenetre<FOO>("PlacerFicheOptionsOrientation", [](FOO& f) { return f.PlacerFiche(); }),
  };
  return gestionnaires;
}

bool QuestionOptions(const char* cle, const char* defaut) {
  return AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmConfirmation, 1 | 2) == reponseOui;
}

void MessageOptions(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}

uint32_t SpecialiteCouranteOptions() {
  TTableDomaine& t = TableSpecialite();
  const uint32_t n = t.Xi() ? t.NumeroCourant() : 0;
  return n != 0 && t.Existe(n) ? n : 0;
}

}  // namespace

TFicheOptionsOrientation::TFicheOptionsOrientation(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionOptionsOrientation(), GestionnairesOptionsOrientation());
  ListeEdition = &ControleFiche<TLumSortedStringList>(*this, "ListeEdition");
  Button1 = &ControleFiche<TButton>(*this, "Button1");
  Button2 = &ControleFiche<TButton>(*this, "Button2");
  BtnQuitter = &ControleFiche<TButton>(*this, "BtnQuitter");
  Preparer();
}

TFicheOptionsOrientation::~TFicheOptionsOrientation() {
  if (FicheOptionsOrientation == this) FicheOptionsOrientation = nullptr;
}

void TFicheOptionsOrientation::Preparer() {
  Specialite = SpecialiteCouranteOptions();
  std::string titre = TexteCleVersEcran("EcnLstEditionSelectionDesOptions", "S\xE9lection des options de ");
  if (Specialite != 0)
    titre += TexteBaseVersEcran(CopieArticle<TArticleSpecialite>(TableSpecialite(), Specialite).Libelle.Lire());
  SetCaption(titre);
  Creation.Vider();
  Lignes = RemplirLignesOptions(Specialite);
  DeclarerColonnes();
  Button1->SetEnabled(false);
  Button2->SetEnabled(true);
  ActualiserLignes();
}

void TFicheOptionsOrientation::DeclarerColonnes() {
  TLumStringList& l = *ListeEdition->Liste();
  l.SupprimerColonnes();
  l.SetFixedRows(0);
  l.AjouterColonne(
      "0", 23,
      [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), 0);
      },
      nullptr,
      [this](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        const TMarqueOption m = DonnerMarqueOption(OptionDeLigne(rang_), Cibles());
        if (m != TMarqueOption::Aucune)
          DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), m == TMarqueOption::Complete ? 0 : 1);
      },
      [this](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
        if (liste->ModeAction() == ModeCreation) {
          continuer = true;
          return;
        }
        EditerLien(row, continuer);
      },
      "");
  static const char* const kTitres[3][2] = {
      {"EcnLstEditionOpt1", "Option 1"}, {"EcnLstEditionOpt2", "Option 2"}, {"EcnLstEditionOpt3", "Option 3"}};
  for (int32_t c = 1; c <= 3; ++c) {
    const char* cle = kTitres[c - 1][0];
    const char* defaut = kTitres[c - 1][1];
    TPeintreColonne creation;
    if (c == 1) {
      creation = PeintreCreationListeSelection([this] { return Creation.EnCours ? Creation.Libelles[0] : std::string(); });
    } else {
      creation = PeintreTexteListeSelection([this, c] { return Creation.EnCours ? Creation.Libelles[c - 1] : std::string(); });
    }
    l.AjouterColonne(
        std::to_string(c), 100,
        [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
          PeindreTitreListe(liste, r, TexteCleVersEcran(cle, defaut));
        },
        creation, PeintreTexteListeSelection([this, c] { return DonnerLibellesOption(OptionDeLigne(rang_)).Libelles[c - 1]; }),
        [this, c](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
          EditerLibelle(liste, c, col, row, touche, continuer);
        },
        "");
  }
  l.SetRowCount(std::max(l.RowCount(), 3));
  l.SetFixedRows(2);
  ListeEdition->DefinirColonneTri(1, "1");
}

void TFicheOptionsOrientation::ActualiserLignes() {
  TLumStringList& l = *ListeEdition->Liste();
  l.DefinirNombreLignes(int32_t(Lignes.size()), 1, 0);
  Dimensionner();
  l.InvaliderListe();
}

void TFicheOptionsOrientation::Dimensionner() {
  TLumStringList& l = *ListeEdition->Liste();
  // 8 to 12 rows, the title and creation rows included; a scroll bar for the others.
  const int32_t lignes = std::clamp(l.RowCount(), 8, 12);
  const int32_t tri = ListeEdition->NombreTris() > 0 ? ListeEdition->PanneauTri()->Height() : 0;
  hauteurListe_ = tri + lignes * (l.DefaultRowHeight() + 1) + 4;
  DefinirTailleEmpilee(*this, *ListeEdition, 0, hauteurListe_);
  ReplacerControles(*this);
}

TRect TFicheOptionsOrientation::PlacerFiche() {
  // As wide as the list's columns (with its scroll bar when the rows pass its height), as high as
  // the list and the three button strips.
  const int32_t cadreX = Width() - ClientWidth(), cadreY = Height() - ClientHeight();
  const TPoint liste = ListeEdition->TailleContenu(4000, hauteurListe_);
  return Bounds(Left(), Top(), liste.X + cadreX, hauteurListe_ + 3 * kHauteurBandeBouton + cadreY);
}

void TFicheOptionsOrientation::Reconstruire() {
  Lignes = RemplirLignesOptions(Specialite);
  TrierLignesOptions(Lignes, ListeEdition->DonnerColonneTri(1), Specialite);
  ListeEdition->Liste()->ViderSelection();
  Button1->SetEnabled(false);
  ActualiserLignes();
}

uint32_t TFicheOptionsOrientation::OptionDeLigne(int32_t ligne) const {
  return ligne >= 1 && ligne <= int32_t(Lignes.size()) ? Lignes[size_t(ligne) - 1].Numero : 0;
}

std::vector<uint32_t> TFicheOptionsOrientation::OptionsSelectionnees() const {
  std::vector<uint32_t> options;
  const TLumStringList& l = *ListeEdition->Liste();
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n)
    if (const uint32_t o = OptionDeLigne(l.DonnerLigneSelectionnee(n))) options.push_back(o);
  return options;
}

std::vector<uint32_t> TFicheOptionsOrientation::Cibles() const {
  if (FicheSpecialiteOrientation != nullptr) return FicheSpecialiteOrientation->SpecialitesSelectionnees();
  return Specialite != 0 ? std::vector<uint32_t>{Specialite} : std::vector<uint32_t>{};
}

void TFicheOptionsOrientation::Refuser(TypeToucheDeValidation& touche) {
  Bip();
  MessageOptions("EcnLstSelectionLibelleDejaDansListe", "Ce libell\xE9 est d\xE9j\xE0 dans la liste.");
  touche = tvAucune;
}

void TFicheOptionsOrientation::EditerLien(int32_t row, bool& continuer) {
  continuer = false;
  const int32_t ligne = row - ListeEdition->Liste()->FixedRows() + 1;
  if (const uint32_t option = OptionDeLigne(ligne)) {
    BasculerLienOption(option, Cibles());
    ListeEdition->Liste()->InvaliderLigne(row);
  }
}

void TFicheOptionsOrientation::AjouterLigne(uint32_t option) {
  Lignes.push_back({option, 0});
  TrierLignesOptions(Lignes, ListeEdition->DonnerColonneTri(1), Specialite);
  ActualiserLignes();
}

void TFicheOptionsOrientation::EditerLibelle(TLumStringList* liste, int32_t colonne, int32_t col, int32_t row,
                                             TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  if (liste->ModeAction() == ModeCreation) {
    if (colonne == 3 && Creation.EnCours) {
      const TIssueCreationOption issue = AtteindreColonne3Option(Creation);
      if (issue == TIssueCreationOption::Creee) return AjouterLigne(Creation.Creee);
      if (issue == TIssueCreationOption::Refusee) Refuser(touche);
    }
    if (colonne > 1 && !Creation.EnCours) return;
    std::string texte;
    if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurLibelleOption, false, false, nullptr, touche,
                                texte) ||
        (colonne == 1 && texte.empty())) {
      Creation.Vider();
      liste->InvaliderLigne(row);
      return;
    }
    const TIssueCreationOption issue = SaisirCreationOption(Creation, colonne, TexteEcranVersBase(texte));
    if (issue == TIssueCreationOption::Continuer) {
      continuer = true;
      liste->InvaliderLigne(row);
    } else if (issue == TIssueCreationOption::Creee) {
      AjouterLigne(Creation.Creee);
    } else {
      Refuser(touche);
      liste->InvaliderLigne(row);
    }
    return;
  }
  const uint32_t option = OptionDeLigne(row - liste->FixedRows() + 1);
  if (option == 0 || !EstColonneOptionSaisissable(option, colonne)) return;
  std::string texte = TexteBaseVersEcran(DonnerLibellesOption(option).Libelles[colonne - 1]);
  if (!SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, LongueurLibelleOption, true, false, nullptr, touche, texte))
    return;
  if (colonne == 1 && texte.empty()) return;
  if (!ModifierLibelleOption(option, colonne, TexteEcranVersBase(texte))) return Refuser(touche);
  ActualiserLignes();
}

bool TFicheOptionsOrientation::ListeEditionSurAccederAuPremier(TComponent*, TListCoord c) {
  rang_ = c.Y - ListeEdition->Liste()->FixedRows() + 1;
  return OptionDeLigne(rang_) != 0;
}
bool TFicheOptionsOrientation::ListeEditionSurAvancer(TComponent*, TListCoord) {
  ++rang_;
  return OptionDeLigne(rang_) != 0;
}
void TFicheOptionsOrientation::ListeEditionSurSauverPointeurs(TComponent*) { rangSauve_ = rang_; }
void TFicheOptionsOrientation::ListeEditionSurRestaurerPointeurs(TComponent*) { rang_ = rangSauve_; }

void TFicheOptionsOrientation::ListeEditionSurSelection(TComponent*) {
  Button1->SetEnabled(ListeEdition->Liste()->DonnerNombreLignesSelectionnees() > 0);
}

void TFicheOptionsOrientation::ListeEditionSurSuppression(TComponent*) { Button1Click(nullptr); }

void TFicheOptionsOrientation::ListeEditionSurTrierColonnes(TLumSortedStringList* liste, TypeTrisChanges) {
  if (tri_) return;
  TGardeDrapeau garde(tri_);
  const std::string colonne = liste->DonnerColonneTri(1);
  const std::string tri = TrierLignesOptions(Lignes, colonne, Specialite);
  if (tri != colonne) liste->DefinirColonneTri(1, tri);
  ActualiserLignes();
}

int32_t TFicheOptionsOrientation::ListeEditionSurParseur(TComponent*, const std::string& texte) {
  return RechercherLigneOption(Lignes, TexteEcranVersBase(texte));
}

std::string TFicheOptionsOrientation::ListeEditionSurAccederInfoFantome(TComponent*, int32_t, int32_t ARow) {
  return TexteBaseVersEcran(DonnerBulleOption(OptionDeLigne(ARow - ListeEdition->Liste()->FixedRows() + 1)));
}

void TFicheOptionsOrientation::Button1Click(TComponent*) {
  const std::vector<uint32_t> options = OptionsSelectionnees();
  if (options.empty()) return;
  SupprimerOptionsChoisies(
      options,
      [] {
        return QuestionOptions("EcnLstEditionSupprOptionsSelec", "Voulez-vous supprimer les options s\xE9lectionn\xE9" "es ?");
      },
      [](uint32_t) {
        MessageOptions("EcnLstSelectionSuppressionImpossibleLibelleOr",
                       "Suppression impossible : ce libell\xE9 est utilis\xE9.");
      });
  Reconstruire();
}

void TFicheOptionsOrientation::Button2Click(TComponent*) {
  if (!QuestionOptions("EcnLstEditionSupprOptionsNonUtilisees",
                       "Voulez-vous supprimer les options qui ne sont jamais utilis\xE9" "es ?"))
    return;
  SupprimerOptionsOrientationNonUtilisees();
  Reconstruire();
}

void TFicheOptionsOrientation::BtnQuitterClick(TComponent*) { ModalResult = mrOk; }

void EditerOptionsOrientation() { AfficherFicheModaleALiberer(FicheOptionsOrientation); }

void InitialiserOptionsOrientation() {
  EnregistrerDescriptionFiche("FicheOptionsOrientation", DescriptionOptionsOrientation(), GestionnairesOptionsOrientation());
  CrochetsEcrans().EditerOptionsOrientation.Installer("EcnOptionsOrientation", EditerOptionsOrientation);
}

}  // namespace korvale
