/*
 * Shows sanctions in a text list beside an entry panel, with one form class serving two screens:
 * the sanctions of chosen students and those of chosen classes. A refresh reads the side list's
 * selection, rebuilds the shared work table, recounts its rows, then restores or clears the
 * selection and updates the entry panel from it. Line N of the list is row N of that table, so
 * lines are turned into sanction numbers by position. Two display flags decide which screen the
 * hooks, the SMS functions and the refreshes act on. EnregistrerFicheAffSaisieSanction must run
 * before the hooks can reach this code.
 */
#include "screens/discipline/EcnAffListeSanction.h"

#include <algorithm>
#include <cmath>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/FicheLancementSMS.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/discipline/KorSMSDiscipline.h"
#include "screens/discipline/PublipostageSaisie.h"
#include "screens/general/EcnListesPretes.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/LigneCreationListe.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/people/EcnInformationsEleve.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "users/DroitsSession.h"

namespace korvale {

// Two instances of the same class: the first lists the sanctions of students, the second those of
// classes. They read one common work table, so its rows are those of the screen that rebuilt it
// last.
TFicheAffSaisieSanction* FicheAffSaisieSanction = nullptr;
TFicheAffSaisieSanction* FicheAffListeSanction = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffSaisieSanction);
KORVALE_VARIABLE_SUIVIE(FicheAffListeSanction);

namespace {

// The key under which this unit installs its hooks and its staff listener.
constexpr const char* UNITE_LISTE_SANCTIONS = "EcnAffListeSanction";
// Numbers of the students and classes side lists, as passed to DonnerSelectionListeAnnexe to read
// what is picked there.
constexpr uint8_t LISTE_ELEVES_SANCTIONS = 5;
constexpr uint8_t LISTE_CLASSES_SANCTIONS = 3;
// The floating photo window's slot of the sanctions screen.
constexpr int32_t kPhotoSanctions = 8;
// Set by the Afficher functions and cleared by the Masquer ones. A form can exist without being
// shown, so the code tests the flag together with the pointer before using a screen.
bool ecranSanctionsElevesAffiche = false;
bool ecranSanctionsClassesAffiche = false;

// The names here are the keys that DonnerTexteColonneSanction compares, so a column added without
// a branch there shows empty cells. The literals are UTF-8; some are cut in two, as in "\xA9"
// "cid", because a hexadecimal escape would otherwise swallow the following c, d or e as another
// digit.
const std::vector<TColonneTexte>& ColonnesSanctions() {
  static const std::vector<TColonneTexte> colonnes = {
      {"ColNomClasse", 50, "EcnAffListeSanctionColClasse", "Classe"},
      {"ColNomEleve", 100, "EcnAffListeSanctionColEleve", "\xC3\x89l\xC3\xA8ve"},
      {"ColDateSanction", 76, "EcnAffListeSanctionColDate", "D\xC3\xA9" "cid\xC3\xA9" "e le"},
      {"ColNatureSanction", 110, "EcnAffListeSanctionColSanction", "Sanction"},
      {"ColMotifSanction", 90, "EcnAffListeSanctionColMotif", "Motif"},
      {"ColDecideurSanction", 120, "EcnAffListeSanctionColDecideur", "D\xC3\xA9" "cideur"},
      {"ColPeriodeSanction", 190, "EcnAffListeSanctionColPeriode", "P\xC3\xA9riode"},
      {"ColDureeSanction", 70, "EcnAffListeSanctionColDuree", "Dur\xC3\xA9" "e"},
      {"ColSMS", 36, "EcnAffListeSanctionColSMS", "SMS"},
  };
  return colonnes;
}

// Derived from the column table so that the display manager and the declared columns keep the same
// names in the same order.
std::vector<std::string> NomsColonnesSanctions() {
  std::vector<std::string> noms;
  for (const TColonneTexte& c : ColonnesSanctions()) noms.push_back(c.Nom);
  return noms;
}

// A criterion's "..." button, after its count label.
TLigneFiche BoutonCritereSanction(const char* nom, const char* clic) {
  // The second argument is a handler name, which has to be a key of GestionnairesListeSanctions.
  return {nom, "TButton", "PanelCriteres", EmpilerLigne(0, 0).Taille(24, 21).EcartApres(16), {"", "..."}, {}, clNone, 0,
          {}, {{"OnClick", clic}}};
}

// One description builds both screens. The criteria panel and the docked entry area start hidden:
// ActualiserCriteresEtTitreSanctions shows the first for the class list, and
// ActualiserSaisieSanctionDepuisSelection shows the second when a selection can be edited. Control
// names are looked up by string in the constructor and in the criteria code, so a rename has to be
// made in both places.
const TDescriptionFiche& DescriptionListeSanctions() {
  static const TDescriptionFiche d = {
      {"FicheAffSaisieSanction", "TForm", "", Bornes(0, 0, 1100, 600),
       {"EcnAffListeSanctionTitreFenetre", "Sanctions"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"ClientWidth", "1100"}, {"ClientHeight", "600"}}},
      {"PanelAffSaisieSanction", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"PanelTitre", "TPanel", "PanelAffSaisieSanction", Aligner(alTop, 24), {}, TPoliceFiche(10, fsBold, "Arial"), clNone,
       0, {{"BevelOuter", "bvNone"}}},
      {"LabelTitre", "TLabel", "PanelTitre", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 17),
       {"EcnAffListeSanctionRecapitulatif", "  R\xC3\xA9" "capitulatif des sanctions"}, TPoliceFiche(10, fsBold, "Arial"),
       clNone, 0, {{"EndEllipsis", "True"}}},
      // A student's sanctions: the floating photo of the student.
      {"BtnPhoto", "TLumSpeedButton", "PanelTitre", EmpilerLigne(8, 2).Taille(44, 20).EcartApres(8),
       {"EcnAffListeSanctionPhoto", "Photo"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"GroupIndex", "8"}, {"AllowAllUp", "True"}, {"Hint", "Afficher la photo de l'\xC3\xA9l\xC3\xA8ve s\xC3\xA9lectionn\xC3\xA9"},
        {"ShowHint", "True"}},
       {{"OnClick", "BtnPhotoClick"}}},
      BoutonRespEtContacts("PanelTitre"),
      // The criteria of the class list: classes, deciders, natures.
      // On more lines in a narrow window.
      {"PanelCriteres", "TPanel", "PanelAffSaisieSanction", Aligner(alTop, 22).HauteurSelonContenu(), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"LabelClasses", "TLabel", "PanelCriteres", EmpilerLigne(8, 3).Taille(60, 16), {"EcnAffListeSanctionClasses", "Classes :"}},
      {"LabelClassesChoisies", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(170, 16).EcartApres(4)},
      BoutonCritereSanction("BtnSelectionClasses", "BtnSelectionClassesClick"),
      {"LabelDemandeur", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(64, 16).ALaLigneSiEtroit(), {"EcnAffListeSanctionDecideur", "Decideur"}},
      {"LabelDecideursChoisis", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(170, 16).EcartApres(4)},
      BoutonCritereSanction("BtnSelectionDemandeur", "BtnSelectionDemandeurClick"),
      {"LabelNature", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(64, 16).ALaLigneSiEtroit(), {"EcnAffListeSanctionNature", "Sanction"}},
      {"LabelNaturesChoisies", "TLabel", "PanelCriteres", EmpilerLigne(0, 3).Taille(170, 16).EcartApres(4)},
      BoutonCritereSanction("BtnSelctionNature", "BtnSelctionNatureClick"),
      // The entry area at the right: the entry panel's 550 pixels and their margins.
      {"PanelInterfaceDeSaisie", "TPanel", "PanelAffSaisieSanction", Aligner(alRight, 565), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
      {"ScrollBoxInterfaceDeSaisie", "TScrollBox", "PanelInterfaceDeSaisie", Aligner(alClient), {}, {}, clNone, 0,
       {{"BorderStyle", "bsNone"}}},
      {"PanelFondListe", "TPanel", "PanelAffSaisieSanction", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ListeSanction", "TLumSortedStringList", "PanelFondListe", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite,
       0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssBoth"}},
       {{"SurSelection", "ListeSanctionSurSelection"}}},
  };
  return d;
}

// Links the handler names written in the description to the methods. The keys must match the
// description's strings letter for letter, including the spelling of BtnSelctionNatureClick.
const TGestionnairesFiche& GestionnairesListeSanctions() {
  static const TGestionnairesFiche g = {
      {"ListeSanctionSurSelection", &TFicheAffSaisieSanction::ListeSanctionSurSelection},
      {"BtnPhotoClick", &TFicheAffSaisieSanction::BtnPhotoClick},
      {"BtnRespEtContactClick", &TFicheAffSaisieSanction::BtnRespEtContactClick},
      {"BtnSelectionClassesClick", &TFicheAffSaisieSanction::BtnSelectionClassesClick},
      {"BtnSelectionDemandeurClick", &TFicheAffSaisieSanction::BtnSelectionDemandeurClick},
      {"BtnSelctionNatureClick", &TFicheAffSaisieSanction::BtnSelctionNatureClick},
  };
  return g;
}

// A date of zero or less means no date and gives an empty cell.
std::string TexteDateSanction(double date) { return date > 0 ? DateCourteVersTexte(date) : std::string(); }

// The screen whose entry panel is shown: the student's, else the class list's.
TFicheAffSaisieSanction* EcranSanctionsAffiche() {
  // When both screens are flagged as shown, the student's wins. The SMS and entry hooks receive
  // null when neither is shown and have to test for it.
  if (ecranSanctionsElevesAffiche && FicheAffSaisieSanction) return FicheAffSaisieSanction;
  if (ecranSanctionsClassesAffiche && FicheAffListeSanction) return FicheAffListeSanction;
  return nullptr;
}

}  // namespace

// The display manager over the work table: row N of the list is row N of the table, in the order
// the rows were built.
class TGestionSanctionsAffichees : public TGestionAffichageEnMemoire {
 public:
  TGestionSanctionsAffichees() : TGestionAffichageEnMemoire(NomsColonnesSanctions()) {}
  // The count is a snapshot of the work table, so this has to be called again after each rebuild;
  // ActualiserListeSanctions does so before it refreshes the lines.
  void CompterLignes() override { NombreLignes = int32_t(LignesSanctionsAffichees().size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    const auto& lignes = LignesSanctionsAffichees();
    // Positions start at 1: position 1 reads lignes[0]. Position 0 or one past the last row gives
    // an empty text instead of reading outside the table.
    texte = position >= 1 && position <= lignes.size() ? DonnerTexteColonneSanction(nom, lignes[position - 1]) : "";
  }
};

// Three cases: no student gives an invitation to select one, several give a general title, and
// exactly one gives the student's name. The fallback texts are Windows-1252, unlike the UTF-8
// column titles above, so the caller converts the result for the screen.
std::string DonnerTitreListeSanctionsEleves(const std::vector<uint32_t>& eleves) {
  if (eleves.empty())
    return "  " + TraduireCleOuDefaut("EcnAffListeSanctionSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  if (eleves.size() > 1)
    return "  " + TraduireCleOuDefaut("EcnAffListeSanctionElevesSelectionnes", "Sanctions des \xE9l\xE8ves s\xE9lectionn\xE9s");
  return "  " + TraduireCleOuDefaut("EcnAffListeSanctionSanctionDe", "Sanctions de") + " " +
         DonnerNomEleveDeReference(eleves.front(), 3);
}

// With the default texts, 12 rows give "Liste des sanctions (12 sanctions)" after two leading
// spaces.
std::string DonnerTitreListeSanctions(size_t lignes) {
  return "  " + TraduireCleOuDefaut("EcnAffListeSanctionTitre", "Liste des sanctions") + " (" + std::to_string(lignes) + " " +
         TraduireCleOuDefaut("EcnAffListeSanctionSanctions", "sanctions") + ")";
}

// Number 0 is a selectable entry without an agent: it counts in the size of the selection but adds
// no name to the list.
TTexteCritere DonnerTexteCritereDecideurs(const std::vector<uint32_t>& agents) {
  std::vector<std::string> noms;
  for (uint32_t a : agents)
    if (a != 0) noms.push_back(DonnerNomAgentDeArticle(a));
  // The extra 1 stands for entry 0, so that the selection and the total are counted alike. With 20
  // listed agents the total is 21; when the agents' table is not served it is 1.
  const size_t total = (EstTableServie(".AGE") ? CompterAgentsListes() : 0) + 1;
  return DonnerTexteCritere(agents.size(), total, noms, "EcnAffListeSanctionTous", "Tous");
}

// Follows the same counting rule as the deciders: entry 0 is counted in both the selection and the
// total, but is not named.
TTexteCritere DonnerTexteCritereNatures(const std::vector<uint32_t>& natures) {
  std::vector<std::string> noms;
  for (uint32_t n : natures)
    if (n != 0) {
      // DonnerNomNatureSanction takes a sanction record, so a blank one is made to carry just the
      // nature number.
      TArticleSanction s{};
      s.NumeroNatureSanction = n;
      noms.push_back(DonnerNomNatureSanction(s));
    }
  return DonnerTexteCritere(natures.size(), DonnerNombreNatureSanction() + 1, noms, "EcnAffListeSanctionToutes", "Toutes");
}

// Matches the column by name, not by position, so the columns can be reordered freely. An unknown
// name gives an empty text.
std::string DonnerTexteColonneSanction(const std::string& colonne, const TLigneSanctionAffichee& l) {
  if (colonne == "ColNomClasse") return l.NomClasse;
  if (colonne == "ColNomEleve") return l.NomEleve;
  if (colonne == "ColDateSanction") return TexteDateSanction(l.DateDecision);
  if (colonne == "ColNatureSanction") return l.LibelleNature;
  if (colonne == "ColMotifSanction") return l.LibelleMotif;
  if (colonne == "ColDecideurSanction") return l.NomDecideur;
  if (colonne == "ColPeriodeSanction") return l.TextePeriode;
  // A duration of zero shows nothing, even if the row holds a duration text.
  if (colonne == "ColDureeSanction") return l.Duree > 0 ? l.TexteDuree : std::string();
  // The cell is a mark that an SMS was sent: any non-zero value gives "Oui", and zero leaves it
  // empty.
  if (colonne == "ColSMS") return l.SMSEnvoye != 0 ? TraduireCleOuDefaut("EcnAffListeSanctionOui", "Oui") : std::string();
  return {};
}

// Builds either screen in its student form; AfficherListeSanctionsClasses later sets ModeClasses
// on the class one. The controls are created first by ConstruireFiche, since the pointers, the
// docking and the column declaration that follow all need them.
TFicheAffSaisieSanction::TFicheAffSaisieSanction(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionSanctionsAffichees>()) {
  ConstruireFiche(*this, DescriptionListeSanctions(), GestionnairesListeSanctions());
  PanelAffSaisieSanction = &ControleFiche<TPanel>(*this, "PanelAffSaisieSanction");
  PanelInterfaceDeSaisie = &ControleFiche<TPanel>(*this, "PanelInterfaceDeSaisie");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  ListeSanction = &ControleFiche<TLumSortedStringList>(*this, "ListeSanction");
  ScrollBoxInterfaceDeSaisie = &ControleFiche<TScrollBox>(*this, "ScrollBoxInterfaceDeSaisie");
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhoto");
  BtnRespEtContact = &ControleFiche<TLumSpeedButton>(*this, "BtnRespEtContact");
  // Paired with RetirerBoutonPhoto in the destructor, so that the registration does not outlive
  // the button.
  EnregistrerBoutonPhoto(BtnPhoto);
  // Created without an owner component, because the unique_ptr alone owns it. The callbacks set
  // below may capture this, since the entry form is a member and does not outlive the screen.
  Saisie = std::make_unique<TFicheSaisieSanction>(nullptr);
  Saisie->Hote = lhsEleve;
  Saisie->RepeindreListe = [this] { ListeSanction->Liste()->InvaliderListe(); };
  // A free function, not a capture of this: it finds the shown screen itself when called.
  Saisie->EnvoyerSMS = EnvoyerSMSSanction;
  Saisie->ChangerModeAffichage = [this](uint8_t mode) { ChangerModeAffichage(mode); };
  // The panel goes into the scroll box straight away, as the initial mode is 1, and then stays
  // hidden until a selection can be edited.
  DockerSaisieDiscipline(*Saisie, *Saisie->PanelFondSaisie, *ScrollBoxInterfaceDeSaisie, ModeAffichage);
  Saisie->PanelFondSaisie->SetVisible(false);
  // A click on the creation line makes the sanctions at once; the panel then edits them.
  TOptionsColonnesTexte options;
  // Fills the options with the creation line and its action, so it has to come before
  // DeclarerColonnesTexte, which receives them.
  PreparerLigneCreationImmediate(options, *ListeSanction->Liste(),
                                 TexteCleVersEcran("EcnAffListeSanctionNouvelle", "Nouvelle"),
                                 [this] { CreerSanctionsEleves(); });
  DeclarerColonnesTexte(*ListeSanction, *gestion_, ColonnesSanctions(), options);
  // No sort key is applied: the lines must stay in work table order, because a line number is used
  // directly as a row index when cells are drawn and selections are read.
  ListeSanction->SetNombreTris(0);
  Criteres = FiltreSanctions();
}

TFicheAffSaisieSanction::~TFicheAffSaisieSanction() {
  // Undoes the registration made in the constructor while the button still exists.
  RetirerBoutonPhoto(BtnPhoto);
  // The docked panel goes home before its host goes.
  if (Saisie) DockerEmpile(*Saisie, *Saisie->PanelFondSaisie, *Saisie, Empiler(5, 0).Taille(550, 0).ReduireAuContenu());
  ListeSanction->Liste()->ViderSelection();
}

bool TFicheAffSaisieSanction::DonnerSanctionsSelectionnees(std::vector<uint32_t>& sanctions) const {
  sanctions.clear();
  const auto& lignes = LignesSanctionsAffichees();
  TLumStringList& l = *ListeSanction->Liste();
  // Selected lines are numbered from 1, as are the lines themselves.
  for (int32_t n = 1; n <= l.DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t ligne = l.DonnerLigneSelectionnee(n);
    // Skips a line that has no row in the work table, such as a line number left beyond the end of
    // a shorter table.
    if (ligne >= 1 && size_t(ligne) <= lignes.size()) sanctions.push_back(lignes[size_t(ligne) - 1].Sanction);
  }
  std::sort(sanctions.begin(), sanctions.end());
  sanctions.erase(std::unique(sanctions.begin(), sanctions.end()), sanctions.end());
  return true;
}

// Replaces the selection instead of adding to it. Sanctions missing from the work table are passed
// over. The entry panel is not updated here, so callers do that afterwards.
void TFicheAffSaisieSanction::SelectionnerSanctions(const std::vector<uint32_t>& sanctions) {
  TLumStringList& l = *ListeSanction->Liste();
  l.ViderSelection();
  for (uint32_t s : sanctions) {
    const int32_t i = LigneDeSanction(s);
    if (i >= 0) l.AjouterLigneSelectionnee(i + 1);
  }
  l.InvaliderListe();
}

// With reconstruire false, the work table is kept as it stands and just the columns, the row count
// and the display are refreshed. The class list takes its rows from Criteres and the student list
// from Eleves, so the caller must set these before asking for a rebuild.
void TFicheAffSaisieSanction::ActualiserListeSanctions(bool reconstruire) {
  TLumStringList& l = *ListeSanction->Liste();
  std::vector<uint32_t> gardees;
  // Read before the rebuild, while the line numbers still point to the rows they were selected on.
  // Sanction numbers stay valid across a rebuild; line numbers do not.
  if (GarderSelection) DonnerSanctionsSelectionnees(gardees);
  if (reconstruire && ModeClasses) {
    ConstruireLignesSanctionsClasses(Criteres);
  } else if (reconstruire) {
    std::vector<TEleveEtClasse> eleves;
    for (uint32_t e : Eleves) eleves.push_back({e, DonnerClasseAnnuelleDeEleve(e)});
    ConstruireLignesSanctionsEleves(eleves);
  }
  // A student's list offers its creation line to a user who enters sanctions, once a student is
  // chosen.
  OffrirLigneCreation(l, !ModeClasses && !Eleves.empty() && AvecDroitSaisieSanctions());
  // The student column would repeat one name on each row when a single student is shown, so it
  // appears from two students on, or in the class list.
  l.DefinirColonneVisibleParNom("ColNomEleve", ModeClasses || Eleves.size() > 1);
  l.DefinirColonneVisibleParNom("ColNomClasse", ModeClasses);
  gestion_->CompterLignes();
  // After a rebuild the old line numbers could designate other sanctions, so they are dropped.
  // Unless GarderSelection is set, nothing is then selected and the entry panel hides.
  if (reconstruire) l.ViderSelection();
  if (GarderSelection) SelectionnerSanctions(gardees);
  ActualiserLignesTexte(l, *gestion_);
  ActualiserSaisieSanctionDepuisSelection();
  l.InvaliderListe();
}

// Eleves is stored first because the rebuild, the creation line and EleveUnique read it.
void TFicheAffSaisieSanction::ActualiserListeElevesSanctions(const std::vector<uint32_t>& eleves) {
  Eleves = eleves;
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreListeSanctionsEleves(eleves)));
  ActualiserListeSanctions(true);
  // The floating photo and the guardians-and-contacts sheet follow the one student shown.
  BtnPhoto->SetVisible(true);
  BtnPhoto->SetEnabled(AvecDroitPhotosEleves());
  // The photo follows the selection just when its window already exists; it is not created here.
  // With no student or several, EleveUnique passes 0.
  if (FichePhotoCreee()) AfficherFichePhoto(EleveUnique(), kPhotoSanctions);
  BtnRespEtContact->SetVisible(true);
  if (ecranSanctionsElevesAffiche && this == FicheAffSaisieSanction)
    AfficherFicheRespEtContacts(BtnRespEtContact, kContactsSanctions, EleveUnique());
}

// Refuses at once in the class list, without a student, without the entry right or when the nature
// table gives no data. Otherwise one sanction is created for each student in Eleves.
bool TFicheAffSaisieSanction::CreerSanctionsEleves() {
  if (ModeClasses || Eleves.empty() || !AvecDroitSaisieSanctions() || TableNatureSanction().Xi() == nullptr) return false;
  const std::vector<uint32_t> natures = TableNatureSanction().Numeros();
  const auto avertissement = std::find_if(natures.begin(), natures.end(),
                                          [](uint32_t n) { return DonnerGenreNatureSanction(n) == GNS_Avertissement; });
  // Takes the first nature of the warning kind, else the first nature, else 0. For natures 4, 7
  // and 9 where 7 is a warning, the choice is 7; without a warning it is 4.
  const uint32_t nature = avertissement != natures.end() ? *avertissement : natures.empty() ? 0 : natures.front();
  bool toutes = true;
  const std::vector<uint32_t> creees = CreerPourChaqueEleve(Eleves, [nature](uint32_t eleve, uint32_t& cree) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.NumeroNatureSanction = nature;
    // The whole part drops the time of day: 45000.75 becomes 45000, so the sanction is dated by
    // day.
    s.DateSanction = std::floor(MaintenantCalendrier());
    if (!CreerSanction(s)) return false;
    // The new sanction's number is the table's current one, so it is read right after the
    // creation, before another access can move it.
    cree = TableSanction().NumeroCourant();
    return true;
  }, toutes);
  // The new sanctions have no line until the rebuild, so selecting them has to come after it; the
  // panel is then updated because SelectionnerSanctions leaves it alone.
  ActualiserListeSanctions(true);
  SelectionnerSanctions(creees);
  ActualiserSaisieSanctionDepuisSelection();
  // An empty result counts as a failure too. Sanctions that were created before or after a refusal
  // are still listed and selected.
  return toutes && !creees.empty();
}

// The photo and contacts windows describe a single person, so several students are treated like
// none.
uint32_t TFicheAffSaisieSanction::EleveUnique() const { return Eleves.size() == 1 ? Eleves.front() : 0; }

void TFicheAffSaisieSanction::BtnPhotoClick(TComponent*) { BasculerFichePhoto(*BtnPhoto, EleveUnique(), kPhotoSanctions); }

void TFicheAffSaisieSanction::BtnRespEtContactClick(TComponent*) {
  BasculerFicheRespEtContacts(*BtnRespEtContact, kContactsSanctions, EleveUnique());
}

// The mode is held both here and in the entry form, and the two must stay equal. The panel is
// docked again for the new mode before the visibilities are worked out from it.
void TFicheAffSaisieSanction::ChangerModeAffichage(uint8_t mode) {
  ModeAffichage = mode;
  Saisie->ModeAffichage = mode;
  DockerSaisieDiscipline(*Saisie, *Saisie->PanelFondSaisie, *ScrollBoxInterfaceDeSaisie, mode);
  ActualiserSaisieSanctionDepuisSelection();
}

// Brings the entry panel in line with the selection; each change of selection, mode or rows ends
// here. The panel shows when the mode is not 0, something is selected and the selected sanctions
// have their nature in common, since the mask must contain MSA_Nature. A mixed selection therefore
// hides it.
void TFicheAffSaisieSanction::ActualiserSaisieSanctionDepuisSelection() {
  std::vector<uint32_t> selection;
  DonnerSanctionsSelectionnees(selection);
  const uint32_t masque = selection.empty() ? 0 : CalculerMasqueCommunSanctions(selection);
  const bool visible = ModeAffichage != 0 && !selection.empty() && (masque & MSA_Nature) != 0;
  Saisie->Affiche = visible;
  Saisie->Hote = ModeClasses ? lhsListe : lhsEleve;
  if (visible) {
    TLumStringList& l = *ListeSanction->Liste();
    // The current line when it is selected, else the first selected one.
    int32_t courante = l.Courant().Y - l.FixedRows() + 1;
    // Y counts the fixed header rows: with one header row, Y = 3 gives 3 - 1 + 1 = 3, the third
    // data line. The current line can lie outside the selection, in which case the panel would
    // show a sanction that is not being edited, hence the fallback.
    if (!l.EstLigneDonneeSelectionnee(courante)) courante = l.DonnerLigneSelectionnee(1);
    const auto& lignes = LignesSanctionsAffichees();
    if (courante >= 1 && size_t(courante) <= lignes.size())
      Saisie->AfficherSaisieSanction(lignes[size_t(courante) - 1], selection, masque);
  }
  Saisie->PanelFondSaisie->SetVisible(visible && ModeAffichage != 0);
  // The docked area belongs to mode 1 and the floating window to mode 2; the panel holding the
  // fields is common to both, so at most one of the two containers is visible.
  PanelInterfaceDeSaisie->SetVisible(visible && ModeAffichage == 1);
  Saisie->SetVisible(visible && ModeAffichage == 2);
  DisposerPanneauSaisie();
  ReplacerControles(*Saisie);
}

// The controls are placed a first time so that the entry area is laid out from current sizes, then
// again because that layout can change the space left to the list. Outside mode 1, or with the
// area hidden, one pass is enough.
void TFicheAffSaisieSanction::DisposerPanneauSaisie() {
  ReplacerControles(*this);
  if (ModeAffichage != 1 || !PanelInterfaceDeSaisie->Visible()) return;
  DisposerZoneSaisieDiscipline(*Saisie, *Saisie->PanelFondSaisie, *PanelInterfaceDeSaisie,
                               ControleFiche<TControl>(*this, "PanelAffSaisieSanction"));
  ReplacerControles(*this);
}

// Refills the given rows in place, without rebuilding the table, so their line numbers hold. The
// final call passes false for that reason: it recounts and repaints but does not clear the
// selection just made.
void TFicheAffSaisieSanction::RafraichirLignesSanctions(const std::vector<uint32_t>& sanctions) {
  TLumStringList& l = *ListeSanction->Liste();
  l.ViderSelection();
  for (uint32_t s : sanctions) {
    RemplirLigneDeSanction(s);
    const int32_t i = LigneDeSanction(s);
    if (i >= 0) l.AjouterLigneSelectionnee(i + 1);
  }
  ActualiserSaisieSanctionDepuisSelection();
  ActualiserListeSanctions(false);
}

void TFicheAffSaisieSanction::ListeSanctionSurSelection(TComponent*) { ActualiserSaisieSanctionDepuisSelection(); }

// The classes are those of the classes side list.
void TFicheAffSaisieSanction::BtnSelectionClassesClick(TComponent*) {
  // The list is rebuilt just when the choice window reports a choice; otherwise it stays as it is.
  // The two handlers below work the same way.
  if (ChoisirClassesCochees()) ActualiserListeSanctionsClasses();
}
// The deciders and natures are the sanctions' filter's, which the list reads.
void TFicheAffSaisieSanction::BtnSelectionDemandeurClick(TComponent*) {
  if (ChoisirNumerosTries(FiltreSanctions().Agents, ChoisirDecideursSanctions)) ActualiserListeSanctionsClasses();
}
void TFicheAffSaisieSanction::BtnSelctionNatureClick(TComponent*) {
  if (ChoisirNumerosTries(FiltreSanctions().Natures, ChoisirNaturesSanctions)) ActualiserListeSanctionsClasses();
}

// Gathers the criteria, shows them in the labels, then rebuilds the class list. The order matters:
// the rebuild reads Criteres, and the title needs the rows it produces.
void TFicheAffSaisieSanction::ActualiserCriteresEtTitreSanctions(const std::vector<uint32_t>& classes) {
  // The deciders and natures of the sanctions' filter; the dates over the school year; the
  // classes picked in the classes list.
  const TFiltreSanctions& filtre = FiltreSanctions();
  // Copied at each refresh because the choice windows change the common filter, not this screen's
  // Criteres.
  Criteres.Agents = filtre.Agents;
  Criteres.Natures = filtre.Natures;
  Criteres.Debut = ParametresBase().DebutAnneeScolaire;
  Criteres.Fin = ParametresBase().FinAnneeScolaire;
  Criteres.Classes = classes;
  // Sorting this copy makes the class names in the label follow the class numbers rather than the
  // order of picking.
  std::sort(Criteres.Classes.begin(), Criteres.Classes.end());
  std::vector<std::string> noms;
  for (uint32_t c : Criteres.Classes) noms.push_back(CopieArticle<TArticleClasse>(TableClasse(), c).Nom.Lire());
  // The label shows the short text and its hint carries the longer advice text of the same
  // criterion.
  const auto afficher = [this](const char* nom, const TTexteCritere& t) {
    TLabel& label = ControleFiche<TLabel>(*this, nom);
    label.SetCaption(TexteBaseVersEcran(t.Texte));
    label.Hint = TexteBaseVersEcran(t.Conseil);
  };
  afficher("LabelClassesChoisies", DonnerTexteCritere(classes.size(), DonnerNombreClasses(), noms,
                                                      "EcnAffRecapRepasAbsRetToutes", "Toutes"));
  afficher("LabelDecideursChoisis", DonnerTexteCritereDecideurs(Criteres.Agents));
  afficher("LabelNaturesChoisies", DonnerTexteCritereNatures(Criteres.Natures));
  ControleFiche<TPanel>(*this, "PanelCriteres").SetVisible(true);
  BtnPhoto->SetVisible(false);
  BtnRespEtContact->SetVisible(false);
  ActualiserListeSanctions(true);
  // Set after the rebuild, as the count in the title is the size of the new work table.
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreListeSanctions(LignesSanctionsAffichees().size())));
  // The criteria panel may have just become visible, so the controls are placed again to make room
  // for it.
  ReplacerControles(*this);
}

// The student's screen holds the floating photo window while it is shown.
void AfficherListeSanctionsEleves() {
  // The flag is set first because RafraichirListesSanctions tests it, and the photo window is
  // created before the refresh so that the refresh can fill it with the student shown.
  ecranSanctionsElevesAffiche = FicheAffSaisieSanction != nullptr;
  CreerFichePhoto();
  RafraichirListesSanctions();
}
void MasquerListeSanctionsEleves() {
  // Freed just when this screen was shown, so a repeated call does not close a photo window that
  // another screen may hold. The flag is cleared after both tests.
  if (ecranSanctionsElevesAffiche) LibererFichePhoto();
  if (ecranSanctionsElevesAffiche) MasquerFicheRespEtContacts(kContactsSanctions);
  ecranSanctionsElevesAffiche = false;
  if (FicheAffSaisieSanction) FicheAffSaisieSanction->Saisie->Affiche = false;
}
// Refreshes whichever screens are shown. The class list comes last, so when both are shown the
// common work table ends up holding its rows.
void RafraichirListesSanctions() {
  if (ecranSanctionsElevesAffiche && FicheAffSaisieSanction)
    FicheAffSaisieSanction->ActualiserListeElevesSanctions(DonnerSelectionListeAnnexe(LISTE_ELEVES_SANCTIONS));
  ActualiserListeSanctionsClasses();
}

void AfficherListeSanctionsClasses() {
  ecranSanctionsClassesAffiche = FicheAffListeSanction != nullptr;
  // The constructor leaves ModeClasses false, so it is set here before the first refresh, which
  // would otherwise build the rows from Eleves.
  if (FicheAffListeSanction) FicheAffListeSanction->ModeClasses = true;
  ActualiserListeSanctionsClasses();
}
void MasquerListeSanctionsClasses() {
  ecranSanctionsClassesAffiche = false;
  if (FicheAffListeSanction) FicheAffListeSanction->Saisie->Affiche = false;
}
// Does nothing unless the class list is shown, so callers need no test of their own.
void ActualiserListeSanctionsClasses() {
  if (ecranSanctionsClassesAffiche && FicheAffListeSanction)
    FicheAffListeSanction->ActualiserCriteresEtTitreSanctions(DonnerSelectionListeAnnexe(LISTE_CLASSES_SANCTIONS));
}

// Sends for the sanctions selected on the shown screen, and does nothing when neither is shown.
// The entry panel supplies the host and whether an SMS type is chosen, judged by a non-empty
// caption.
void EnvoyerSMSSanction() {
  TFicheAffSaisieSanction* f = EcranSanctionsAffiche();
  if (f == nullptr) return;
  TDemandeSMSDiscipline d;
  d.Genre = gsdSanction;
  f->DonnerSanctionsSelectionnees(d.Elements);
  d.ListeClassesAffichee = f == FicheAffListeSanction;
  d.HoteEleve = f->Saisie->Hote == lhsEleve;
  d.AvecTypeSMS = !f->Saisie->LumPanelSMSType->Caption().empty();
  // Kept apart from the request so that the rows refreshed afterwards are those selected before
  // the sending.
  const std::vector<uint32_t> selection = d.Elements;
  EnvoyerSMSDiscipline(d);
  // Whatever the result, the selected rows show their marks as they now are.
  if (!d.ListeClassesAffichee) f->RafraichirLignesSanctions(selection);
}

// With the class lists shown, the request leaves without elements and no panel is updated.
// Otherwise the elements come from the selected punishments of the student's screen.
void EnvoyerSMSPunition() {
  TCrochetsEcrans& c = CrochetsEcrans();
  TDemandeSMSDiscipline d;
  d.Genre = gsdPunition;
  d.ListeClassesAffichee = AppelerCrochetEcran(c.ListesPunitionsSanctionsAffichees);
  TFicheSaisiePunition* saisie = nullptr;
  if (!d.ListeClassesAffichee) {
    if (FicheAffSaisiePunition == nullptr) return;
    FicheAffSaisiePunition->DonnerPunitionsSelectionnees(d.Elements);
    saisie = FicheAffSaisiePunition->Saisie.get();
    d.HoteEleve = saisie->Hote == lhpEleve;
    d.AvecTypeSMS = !saisie->LumPanelSMSType->Caption().empty();
  }
  // The panel and rows change just after a successful sending, so a failed one leaves the SMS
  // button's type panel enabled for another try.
  if (!EnvoyerSMSDiscipline(d) || saisie == nullptr) return;
  saisie->LabelSMSEnvoye->SetCaption(TexteCleVersEcran("EcnSaisiePunitionSMSEnvoyeLe", "SMS envoy\xE9"));
  saisie->LumPanelSMSType->SetEnabled(false);
  for (uint32_t p : d.Elements) RemplirLignesPunition(p);
  saisie->RafraichirLigneSaisiePunition();
}

void LancerSMSPunitionsSanctions() {
  // The selected elements of the class list shown, sanctions first.
  TGenreSMSDiscipline genre = gsdSanction;
  std::vector<uint32_t> elements;
  // The sanction class list has priority; the punishment list is used when the sanction list is
  // not shown, and without either the function returns before opening anything.
  TFicheAffSaisieSanction* sanctions = ecranSanctionsClassesAffiche ? FicheAffListeSanction : nullptr;
  if (sanctions) {
    sanctions->DonnerSanctionsSelectionnees(elements);
  } else if (FicheAffListePunition) {
    genre = gsdPunition;
    FicheAffListePunition->DonnerPunitionsSelectionnees(elements);
  } else {
    return;
  }
  std::vector<TLigneLancementSMS> lignes;
  // One line per element, even when several concern the same student, so that each keeps its own
  // number for the marks written back.
  for (uint32_t e : elements) lignes.push_back({DonnerEleveElementSMS(genre, e), DonnerSMSTypeElementSMS(genre, e), e});
  // The callback notes the sent messages group by group on the elements each group covers. It
  // captures the kind by value, so it does not depend on this function's local variable.
  LancerEnvoiSMS(lignes, true, [genre](const std::vector<TGroupeLancementSMS>& groupes) {
    for (const TGroupeLancementSMS& g : groupes) NoterSMSEnvoyesDiscipline(genre, g.Eleve, g.SMSType, g.Lignes, g.Personnes);
  });
  if (sanctions) {
    // Both branches fill the rows again from the elements so that the list shows the new SMS
    // marks.
    sanctions->RafraichirLignesSanctions(elements);
  } else {
    for (uint32_t p : elements) RemplirLignesPunition(p);
    FicheAffListePunition->ListePunition->Liste()->InvaliderListe();
  }
}

// Registers the form descriptions and installs the hooks through which other screens reach this
// one without calling it directly.
void EnregistrerFicheAffSaisieSanction() {
  EnregistrerDescriptionFiche("FicheAffSaisieSanction", DescriptionListeSanctions(), GestionnairesListeSanctions());
  EnregistrerFicheSaisieSanction();
  InitialiserDureesProposees();
  TCrochetsEcrans& c = CrochetsEcrans();
  c.ActualiserListeSanctionSurSelection.Installer(UNITE_LISTE_SANCTIONS, RafraichirListesSanctions);
  c.ActualiserSaisieSanctions.Installer(UNITE_LISTE_SANCTIONS, [](bool avecListes) {
    if (TFicheAffSaisieSanction* f = EcranSanctionsAffiche()) f->Saisie->DisposerSaisieSanction(avecListes);
  });
  c.LancerSMSListesPunitionsSanctions.Installer(UNITE_LISTE_SANCTIONS, LancerSMSPunitionsSanctions);
  c.EnvoyerSMSPunitionCourante.Installer(UNITE_LISTE_SANCTIONS, EnvoyerSMSPunition);
  // True when a sanction screen is shown with at least one sanction selected; the emptiness test
  // decides, as the selection method itself returns true.
  c.SaisieSanctionEnModeSMS.Installer(UNITE_LISTE_SANCTIONS, [] {
    std::vector<uint32_t> sanctions;
    TFicheAffSaisieSanction* f = EcranSanctionsAffiche();
    return f && f->DonnerSanctionsSelectionnees(sanctions) && !sanctions.empty();
  });
  c.EnvoyerSMSSanctionCourante.Installer(UNITE_LISTE_SANCTIONS, EnvoyerSMSSanction);
  // The deciders' lists follow the staff.
  CrochetsAgent().ListeAgentsSanctionsModifiee.Enregistrer(UNITE_LISTE_SANCTIONS, [] {
    // Both forms hold their own entry panel, so each has its deciders refilled, shown or not. The
    // class list is refreshed next because its deciders label uses the agents' names and their
    // number.
    for (TFicheAffSaisieSanction* f : {FicheAffSaisieSanction, FicheAffListeSanction})
      if (f) f->Saisie->RemplirDecideurs();
    ActualiserListeSanctionsClasses();
  });
}

}  // namespace korvale
