/*
 * Runs a modal dialog that gathers one company's fields in memory and saves them only after the
 * dialog has closed with OK. SaisirEntreprise drives the sequence: it shows the window, copies the
 * record and the identified number out of it, queues the window for release, then passes the
 * copies to EnregistrerSaisieEntreprise. Meanwhile the handlers copy the controls into Article in
 * the base's encoding, and a non-zero EntrepriseIdentifiee closes the dialog early. Layout and
 * events are tied together by strings, so control and handler names must agree between the
 * description, the handler table and the constructor.
 */
#include "screens/orientation/EcnAffSaisieEntreprise.h"

#include "domain/reference/KorPays.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnAffIdentificationEnregistrement.h"
#include "screens/orientation/KorAffDomaineProfessionnel.h"
#include "screens/orientation/LignesSaisieStage.h"
#include "screens/people/EcnCivilite.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheSaisieEntreprise* FicheSaisieEntreprise = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSaisieEntreprise);

// ---------------------------------------------------------------- the rules

void RemplirListesEntreprise(TComboBox& Noms, TComboBox& CodesPostaux, TComboBox& Villes) {
  for (TComboBox* c : {&Noms, &CodesPostaux, &Villes}) {
    c->Items().Clear();
    c->Items().Add("", 0);
  }
  if (TableEntreprise().Xi())
    TableEntreprise().Parcourir(
        [&] {
          const TArticleEntreprise& e = EntrepriseCourante();
          // Each text has its own list and its own emptiness test, so a company without a postcode
          // still contributes its name and city.
          const std::pair<TComboBox*, std::string> valeurs[] = {
              {&Noms, e.RaisonSociale.Lire()}, {&CodesPostaux, e.CodePostal.Lire()}, {&Villes, e.Ville.Lire()}};
          for (const auto& [combo, texte] : valeurs)
            if (!texte.empty()) combo->Items().Add(TexteBaseVersEcran(texte), 0);
          // False lets the walk go on to the next company.
          return false;
        },
        3);
  // The names stay in the order the walk delivered them; only these two lists are gathered out of
  // order and need sorting.
  TUtilitaireAffichageTableEnComboBox::TrierElements(CodesPostaux.Items());
  TUtilitaireAffichageTableEnComboBox::TrierElements(Villes.Items());
}

TIssueSaisieEntreprise EnregistrerSaisieEntreprise(const TArticleEntreprise& article, uint32_t identifiee) {
  // An identified company wins over everything typed: the article is not even read, so that
  // company's fields stay as they were.
  if (identifiee != 0) return {identifiee};
  const std::string nom = article.RaisonSociale.Lire();
  if (nom.empty()) return {};
  TTableDomaine& table = TableEntreprise();
  // A refused creation is taken as a possible duplicate. The lookup's result counts only if the
  // stored name equals the first 50 characters typed: were it to stop on "DUPONT SA" for "DUPONT",
  // the comparison would fail and the answer would be 0. The number is read last, because it is
  // that of the record the lookup made current.
  if (!CreerEntreprise(nom)) return {PositionnerEntrepriseSurRaisonSociale(nom) &&
                                             EntrepriseCourante().RaisonSociale.Lire() == nom.substr(0, 50)
                                         ? table.NumeroCourant()
                                         : 0};
  // Taken before the update below, so the answer does not depend on which record that call leaves
  // current.
  const uint32_t cree = table.NumeroCourant();
  // The typed article supplies the fields, but the window never sets Position or Ident. Both are
  // copied from the record just created; otherwise the update would receive their blank defaults.
  TArticleEntreprise modele = article;
  const TArticleEntreprise& courant = EntrepriseCourante();
  modele.Position = courant.Position;
  modele.Ident = courant.Ident;
  // The new number is returned even when the update fails; the second member then tells the caller
  // that only the name was stored.
  return {cree, !ModifierEntrepriseSurModele(modele)};
}

// ---------------------------------------------------------------- the window

namespace {

const TDescriptionFiche& DescriptionSaisieEntreprise() {
  static const TDescriptionFiche description = [] {
    // Accented letters are written as UTF-8 bytes in hex escapes. The literal is cut after \xA9
    // because the next letter, a, is also a hex digit and would be read as part of the escape.
    TDescriptionFiche d = {
        {"FicheSaisieEntreprise", "TForm", "", Bornes(0, 0, 440, 330).ReduireAuContenu(),
         {"EcnAffSaisieEntrepriseTitreCreationEntreprise", "Cr\xC3\xA9" "ation d'une entreprise"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}}},
    };
    AjouterLigneSaisieStage(d, "LigneRaisonSociale", "LabelRaisonSociale",
                            {"EcnAffSaisieEntrepriseRaisonSociale", "* Raison Sociale"},
                            ComboSaisieStage("CBRaisonSociale", true,
                                             {{"OnExit", "CBRaisonSocialeExit"}}));
    // The address: its label beside the four lines stacked.
    d.push_back({"LigneAdresse", "TPanel", "", Empiler(4, 8).Taille(TPlacement::Reste, 4 * (20 + 2)), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"LabelAdresse", "TLabel", "LigneAdresse", EmpilerLigne(0, 0).Taille(LargeurEtiquetteSaisieStage, 16),
                 {"KorConstAdresse", "Adresse"}});
    d.push_back({"PanelLignesAdresse", "TPanel", "LigneAdresse",
                 EmpilerLigne(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    // The names run from LumPanelAdresse1 to LumPanelAdresse4, and the constructor adds 1 to its
    // index to find them. The row above reserves 4 * (20 + 2) = 88 for their height, so another
    // number of lines means changing both places.
    for (int i = 1; i <= 4; ++i)
      d.push_back(PanneauSaisieStage("LumPanelAdresse" + std::to_string(i), "PanelLignesAdresse", i,
                                     {{"OnMouseDown", "LumPanelAdresseMouseDown"}, {"OnMouseUp", "LumPanelAdresseMouseUp"}}));
    AjouterLigneSaisieStage(d, "LigneCodePostal", "LabelCodePostal", {"EcnAffSaisieEntrepriseCodePostal", "Code Postal"},
                            ComboSaisieStage("ComboBoxCodePostal", true,
                                             {{"OnChange", "ComboBoxCodePostalChange"}, {"OnEnter", "ComboEnter"}}));
    AjouterLigneSaisieStage(d, "LigneVille", "LabelVille", {"EcnAffSaisieEntrepriseVille", "Ville"},
                            ComboSaisieStage("ComboBoxVille", true,
                                             {{"OnChange", "ComboBoxVilleChange"}, {"OnEnter", "ComboEnter"}}));
    // Postcode and city pass true and their text is read back; country and activity pass false,
    // and what is read back is the number of the selected record.
    AjouterLigneSaisieStage(d, "LignePays", "LabelPays", {"KorConstPays", "Pays"},
                            ComboSaisieStage("ComboBoxPays", false,
                                             {{"OnChange", "ComboBoxPaysChange"}, {"OnEnter", "ComboEnter"}}),
                            "BtnPays", "BtnPaysClick");
    AjouterLigneSaisieStage(d, "LigneActivite", "LabelActivite", {"KorConstActivite", "Activit\xC3\xA9"},
                            ComboSaisieStage("ComboBoxActivite", false,
                                             {{"OnChange", "ComboBoxActiviteChange"}, {"OnEnter", "ComboEnter"}}),
                            "BtnActivite", "BtnActiviteClick");
    // BtnAnnuler and BtnValider have to come from this footer, since no other entry declares them
    // and the constructor looks both up.
    AjouterPiedSaisieStage(d, {"EcnAffSaisieEntrepriseSaisieObligatoire", "(*) Saisie obligatoire."}, "BtnValiderClick");
    return d;
  }();
  return description;
}

using FSE = TFicheSaisieEntreprise;
// Each handler name used in the description needs its entry here, under exactly the same spelling.
const TGestionnairesFiche& GestionnairesSaisieEntreprise() {
  static const TGestionnairesFiche gestionnaires = {
      {"CBRaisonSocialeExit", &FSE::CBRaisonSocialeExit},
      {"LumPanelAdresseMouseDown", &FSE::LumPanelAdresseMouseDown},
      {"LumPanelAdresseMouseUp", &FSE::LumPanelAdresseMouseUp},
      {"ComboEnter", &FSE::ComboEnter},
      {"ComboBoxCodePostalChange", &FSE::ComboBoxCodePostalChange},
      {"ComboBoxVilleChange", &FSE::ComboBoxVilleChange},
      {"ComboBoxPaysChange", &FSE::ComboBoxPaysChange},
      {"ComboBoxActiviteChange", &FSE::ComboBoxActiviteChange},
      {"BtnPaysClick", &FSE::BtnPaysClick},
      {"BtnActiviteClick", &FSE::BtnActiviteClick},
      {"BtnValiderClick", &FSE::BtnValiderClick},
  };
  return gestionnaires;
}

}  // namespace

TFicheSaisieEntreprise::TFicheSaisieEntreprise(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist only once this call has built them, so the lookups and list filling below
  // must follow it.
  ConstruireFiche(*this, DescriptionSaisieEntreprise(), GestionnairesSaisieEntreprise());
  CBRaisonSociale = &ControleFiche<TComboBox>(*this, "CBRaisonSociale");
  for (int i = 0; i < 4; ++i)
    LumPanelAdresse[i] = &ControleFiche<TLumPanel>(*this, "LumPanelAdresse" + std::to_string(i + 1));
  ComboBoxCodePostal = &ControleFiche<TComboBox>(*this, "ComboBoxCodePostal");
  ComboBoxVille = &ControleFiche<TComboBox>(*this, "ComboBoxVille");
  ComboBoxPays = &ControleFiche<TComboBox>(*this, "ComboBoxPays");
  ComboBoxActivite = &ControleFiche<TComboBox>(*this, "ComboBoxActivite");
  BtnPays = &ControleFiche<TButton>(*this, "BtnPays");
  BtnActivite = &ControleFiche<TButton>(*this, "BtnActivite");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  // The same limits, 50, 30 and 10, are applied again by substr in the handlers that store these
  // texts; change them together.
  CBRaisonSociale->MaxLength = 50;
  ComboBoxVille->MaxLength = 30;
  ComboBoxCodePostal->MaxLength = 10;
  TUtilitaireAffichagePays::Remplir(*ComboBoxPays);
  TUtilitaireAffichageDomaineProfessionnel::Remplir(*ComboBoxActivite);
  RemplirListesEntreprise(*CBRaisonSociale, *ComboBoxCodePostal, *ComboBoxVille);
}

TFicheSaisieEntreprise::~TFicheSaisieEntreprise() {
  // Tested first so that destroying an older window does not clear the pointer to a newer one.
  if (FicheSaisieEntreprise == this) FicheSaisieEntreprise = nullptr;
}

void TFicheSaisieEntreprise::DefinirEtatValider() {
  // Setting ModalResult is what ends the modal loop. SaisirEntreprise also calls this before
  // showing the window, when no company is identified and the name is empty, which merely disables
  // the button.
  if (EntrepriseIdentifiee != 0) {
    ModalResult = mrOk;
    return;
  }
  BtnValider->SetEnabled(!Article.RaisonSociale.Lire().empty());
}

void TFicheSaisieEntreprise::CBRaisonSocialeExit(TComponent*) {
  // The text is converted before it is cut: in UTF-8 an é takes two bytes, so cutting first could
  // split a letter or keep fewer than 50 characters.
  Article.RaisonSociale.Ecrire(TexteEcranVersBase(CBRaisonSociale->Text()).substr(0, 50));
  // Clicking the cancel button takes the focus from the name first. Testing the pointer here
  // closes the dialog before the identification window can open.
  if (PointeurSurControle(*BtnAnnuler)) {
    ModalResult = mrCancel;
    return;
  }
  // The identification window and the address entry wait for the focus to have moved.
  Application().PostToComponent(this, [this] { ApresRaisonSociale(); });
}

void TFicheSaisieEntreprise::ApresRaisonSociale() {
  // This call was posted, so the dialog may have been closed in the meantime; nothing must then
  // open over it.
  if (ModalResult != mrNone) return;
  const std::string nom = Article.RaisonSociale.Lire();
  // The user is asked only when there are candidates and no company has been taken yet. A result
  // of 0 falls through to the address, as if there had been no candidate.
  if (EntrepriseIdentifiee == 0 && !DonnerCandidatsEntreprise(nom).empty())
    EntrepriseIdentifiee = IdentifierEntreprise(nom);
  if (EntrepriseIdentifiee == 0) SaisirAdresse(1);
  DefinirEtatValider();
}

void TFicheSaisieEntreprise::Dispatch(TMessage& m) {
  // Enter is taken here before the form's own dialog key handling. When Entree declines, the
  // message goes on to TForm unchanged.
  if (m.Msg == CM_DIALOGKEY && m.WParam == VK_RETURN && Entree()) {
    m.Result = 1;
    return;
  }
  TForm::Dispatch(m);
}

bool TFicheSaisieEntreprise::Entree() {
  const TWinControl* focus = Screen().FocusedWindow();
  if (focus == nullptr) return false;
  // ContainsControl rather than a plain comparison, because the focused window may be a child of
  // the combo box.
  if (CBRaisonSociale->ContainsControl(focus)) {
    // Leaving the name starts the first address line.
    SelectNext(CBRaisonSociale, true, true);
    return true;
  }
  TWinControl* suivant = nullptr;
  if (ComboBoxCodePostal->ContainsControl(focus)) suivant = ComboBoxVille;
  else if (ComboBoxVille->ContainsControl(focus)) suivant = ComboBoxPays;
  else if (ComboBoxPays->ContainsControl(focus)) suivant = ComboBoxActivite;
  else if (ComboBoxActivite->ContainsControl(focus))
    suivant = BtnValider->Enabled() ? static_cast<TWinControl*>(BtnValider) : CBRaisonSociale;
  // With the focus elsewhere, Enter keeps its usual effect. Once a target is found the key counts
  // as handled, even if that target cannot take the focus.
  if (suivant == nullptr) return false;
  if (suivant->CanFocus()) suivant->SetFocus();
  return true;
}

void TFicheSaisieEntreprise::LumPanelAdresseMouseDown(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  auto* panel = dynamic_cast<TLumPanel*>(Sender);
  // Taking the focus on the press lets the control being left run its exit handler before the
  // release starts the address entry.
  if (panel && panel->CanFocus()) panel->SetFocus();
}

void TFicheSaisieEntreprise::LumPanelAdresseMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t, int32_t) {
  // A true answer from TerminerSaisieEnCours uses up the click. If the name still has the focus,
  // no address entry starts either.
  if (TerminerSaisieEnCours(false) || CBRaisonSociale->Focused()) return;
  for (int i = 0; i < 4; ++i)
    if (Sender == LumPanelAdresse[i]) SaisirAdresse(i + 1);
}

void TFicheSaisieEntreprise::SaisirAdresse(int32_t ligne) {
  if (ligne < 1 || ligne > 4) return;
  // The line entry below returns only when the user has finished it, and ApresRaisonSociale
  // updates the button after that. Setting it here makes the button right during the entry.
  if (ligne == 1) BtnValider->SetEnabled(!Article.RaisonSociale.Lire().empty());
  TTexteCourt<32>* champs[] = {&Article.Adresse1, &Article.Adresse2, &Article.Adresse3, &Article.Adresse4};
  TLumPanel* panel = LumPanelAdresse[ligne - 1];
  bool suivante = false;
  if (!SaisirTexteDansPanneau(*panel, 32, *champs[ligne - 1], suivante)) return;
  if (!suivante) return;
  // Each completed line calls the next, so starting at 2 runs 2, 3, 4 and then the postcode. The
  // range check at the top bounds the recursion.
  if (ligne < 4) return SaisirAdresse(ligne + 1);
  if (ComboBoxCodePostal->CanFocus()) ComboBoxCodePostal->SetFocus();
}

// Reaching one of the lists ends an address line still being typed.
void TFicheSaisieEntreprise::ComboEnter(TComponent*) { TerminerSaisieEnCours(false); }

void TFicheSaisieEntreprise::ComboBoxCodePostalChange(TComponent*) {
  Article.CodePostal.Ecrire(TexteEcranVersBase(ComboBoxCodePostal->Text()).substr(0, 10));
}
void TFicheSaisieEntreprise::ComboBoxVilleChange(TComponent*) {
  Article.Ville.Ecrire(TexteEcranVersBase(ComboBoxVille->Text()).substr(0, 30));
}
void TFicheSaisieEntreprise::ComboBoxPaysChange(TComponent*) {
  Article.NumeroPays = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*ComboBoxPays);
}
void TFicheSaisieEntreprise::ComboBoxActiviteChange(TComponent*) {
  Article.NumeroDomaineProfessionnel = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*ComboBoxActivite);
}

void TFicheSaisieEntreprise::BtnPaysClick(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  // The choice comes back through PaysCourant, and 0 leaves the country as it was. The list is
  // refilled in either case, since the editor may have changed its content.
  if (ChoisirPays(true) && PaysCourant != 0) Article.NumeroPays = PaysCourant;
  TUtilitaireAffichagePays::RemplirEtSelectionner(Article.NumeroPays, *ComboBoxPays);
}

void TFicheSaisieEntreprise::BtnActiviteClick(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  uint32_t domaine = 0;
  // Here the choice comes back through the argument, and 0 is accepted once the call answers true.
  if (ChoisirDomaineProfessionnel(domaine)) Article.NumeroDomaineProfessionnel = domaine;
  TUtilitaireAffichageDomaineProfessionnel::RemplirEtSelectionner(Article.NumeroDomaineProfessionnel, *ComboBoxActivite);
}

void TFicheSaisieEntreprise::BtnValiderClick(TComponent*) {
  // Ended before closing, because SaisirEntreprise copies Article as soon as ShowModal returns.
  TerminerSaisieEnCours(false);
  ModalResult = mrOk;
}

// ---------------------------------------------------------------- opener

bool SaisirEntreprise(uint32_t& Entreprise) {
  Entreprise = 0;
  // A closed window is merely queued for release. One still waiting is taken off the queue and
  // deleted before the pointer is overwritten.
  if (RetirerFicheALiberer(FicheSaisieEntreprise)) delete FicheSaisieEntreprise;
  FicheSaisieEntreprise = new TFicheSaisieEntreprise(&Application());
  TFicheSaisieEntreprise* f = FicheSaisieEntreprise;
  f->DefinirEtatValider();
  const TModalResult resultat = f->ShowModal();
  // Both values are copied while the window still exists; after it is queued, its members must no
  // longer be relied on.
  const TArticleEntreprise article = f->Article;
  const uint32_t identifiee = f->EntrepriseIdentifiee;
  AjouterFicheALiberer(f, FicheSaisieEntreprise);
  if (resultat != mrOk) return false;
  const TIssueSaisieEntreprise issue = EnregistrerSaisieEntreprise(article, identifiee);
  Entreprise = issue.Entreprise;
  // The fallback text uses Windows-1252 bytes (\xE9 for é), unlike the UTF-8 captions of the
  // description.
  if (issue.ModeleRefuse)
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnAffSaisieEntrepriseModificationImpossible",
                                        "L'entreprise a \xE9t\xE9 cr\xE9\xE9" "e avec son nom seul : ses autres "
                                        "informations n'ont pas pu \xEAtre enregistr\xE9" "es."),
                    "", kmInformation, bmOk);
  // True can come with a company of 0, for example after a refused creation without an exact
  // match, so callers must test the number as well.
  return true;
}

void EnregistrerFicheSaisieEntreprise() {
  // Registers the layout and its handlers without creating a window.
  EnregistrerDescriptionFiche("FicheSaisieEntreprise", DescriptionSaisieEntreprise(), GestionnairesSaisieEntreprise());
}

}  // namespace korvale
