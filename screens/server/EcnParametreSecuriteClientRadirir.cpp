/*
 * Builds the security parameters screen and keeps it in step with one parameters text.
 * LireTexteParametres spreads that text over the slider, the boxes and the vector Plages;
 * ConstruireTexteParametres makes it again from the same state, and Signaler hands it to the host
 * after a user's change. The four address lists hold no ranges of their own: each shows the part
 * of Plages that its Tag selects, so a change of Plages or of a Tag must be followed by
 * ReconstruireListes. The flag remplissage_ keeps the screen quiet while code, not the user, sets
 * the controls.
 */
#include "screens/server/EcnParametreSecuriteClientRadirir.h"

#include <algorithm>
#include <tuple>

#include "foundation/text/ChaineUnicode.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/BlackListageClientRadirir.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

// The current screen, set by EmbarquerParametresSecurite and put back to null by the destructor.
// It still points to the form after LibererParametresSecurite, until that form is really
// destroyed.
TFicheParametreSecuriteClientRadirir* FicheParametreSecurite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreSecurite);

namespace {

// The key is only the end of the full one: "NiveauFaible" is looked up as
// "EcnParametreSecuriteClientRadirirNiveauFaible". The description table below writes its keys in
// full, so the two forms must not be mixed.
std::string TexteEcranSecurite(const char* cle, const char* defaut) {
  return DialogsTexte(std::string("EcnParametreSecuriteClientRadirir") + cle, defaut);
}

// The order counts: the index of a name here is also the index used by Listes(i) and gestions_[i].
// Moving one entry means changing the description, the constructor and Listes together.
const char* const NomsListes[] = {"LumStringListAdressesPrivilegieesClient", "LumStringListAdresseInterditeCLient",
                                  "LumStringListSaisissezIPPosteNet", "LumStringListSaisissezIPPosteRelais"};

using P = TLigneFiche::TPaires;
// Shared by the four lists, so a change here reaches them all. They start with their two fixed
// rows only; the rows of ranges come later, from ReconstruireListes.
const P Liste = {{"FixedCols", "0"}, {"FixedRows", "2"}, {"RowCount", "2"},
                 {"DefaultRowHeight", "17"}, {"LumOptions", "AvecCreation,AvecSuppression"},
                 {"ScrollBars", "ssBoth"}};
// The values on the right are keys of GestionnairesParametreSecurite and have to match them letter
// for letter.
const P EvenementsListe = {{"SurSuppression", "SurSuppression"}, {"SurRequeteCreation", "SurRequeteCreation"}};
const P SansBiseau = {{"BevelOuter", "bvNone"}};
// Case is empty on purpose: it fills the place of the properties so that ClicCase lands in the
// place of the events.
const P Case = {}, ClicCase = {{"OnClick", "SurModificationCheckBox"}};

// Each entry names its parent in the third field, and a parent stands before its children. The
// constructor and several methods find controls by these names, so renaming one means changing
// both sides. The height 229 of the pages is written again in PageControlSecuriteChange, which
// returns to it when the connections' page is left.
const TDescriptionFiche DescriptionParametreSecurite = {
    {"FicheParametreSecuriteClientRadirir", "TForm", "", Bornes(0, 0, 760, 420)},
    {"LumPanelPrincipal", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, SansBiseau},
    {"LumPanelTitre", "TLumPanel", "LumPanelPrincipal", Empiler().Taille(TPlacement::Reste, 22), {}, {10, fsBold}, 0x9900, 0,
     {{"Alignment", "taLeftJustify"}}},
    // The pages, higher on the connections' page, where the security level hides.
    {"PageControlSecurite", "TPageControl", "LumPanelPrincipal", Empiler().Taille(TPlacement::Reste, 229), {}, {}, clNone, 0, {},
     {{"OnChange", "PageControlSecuriteChange"}}},
    {"TabSheetTouteConnexion", "TTabSheet", "PageControlSecurite", {}, {"EcnParametreSecuriteClientRadirirGestionAdresse",
     "Gestion des adresses"}},
    {"TabSheetVoirLesConnexions", "TTabSheet", "PageControlSecurite", {},
     {"EcnParametreSecuriteClientRadirirVoirLesConnexions", "Voir les connexions"}},
    {"PanelVoirLesConnexions", "TPanel", "TabSheetVoirLesConnexions", Aligner(alClient), {}, {}, clNone, 0, SansBiseau},
    {"GroupBoxPrivilegiees", "TGroupBox", "TabSheetTouteConnexion", Aligner(alLeft, 200),
     {"EcnParametreSecuriteClientRadirirAdressesPrivilegiees", "Adresses privil\xC3\xA9gi\xC3\xA9" "es"}},
    {"LabelSaisissezAdressesPrivilegiees", "TLabel", "GroupBoxPrivilegiees", Aligner(alTop, 30),
     {"EcnParametreSecuriteClientRadirirAdressesPeuventToujoursConnecterRadirir",
      "Ces adresses peuvent toujours se connecter"}, {}, clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {NomsListes[0], "TLumStringList", "GroupBoxPrivilegiees", Aligner(alClient), {}, {}, clNone, 3, Liste, EvenementsListe},
    {"GroupBoxAddressesControlees", "TGroupBox", "TabSheetTouteConnexion", Aligner(alLeft, 240),
     {"EcnParametreSecuriteClientRadirirAdressesControlees", "Adresses contr\xC3\xB4l\xC3\xA9" "es"}},
    {"RadioButtonadresseautorisation", "TRadioButton", "GroupBoxAddressesControlees", Aligner(alTop, 20),
     {"EcnParametreSecuriteClientRadirirGereradressesParAutorisation", "G\xC3\xA9rer les adresses par autorisation"},
     {}, clNone, 0, Case, ClicCase},
    {"RadioButtonadresseinterdiction", "TRadioButton", "GroupBoxAddressesControlees", Aligner(alTop, 20),
     {"EcnParametreSecuriteClientRadirirGereradressesParInterdiction", "G\xC3\xA9rer les adresses par interdiction"},
     {}, clNone, 0, Case, ClicCase},
    {"LabelAdressesInterditesClient", "TLabel", "GroupBoxAddressesControlees", Aligner(alTop, 16)},
    {"LabelLesAutreAdresses", "TLabel", "GroupBoxAddressesControlees", Aligner(alBottom, 16)},
    {NomsListes[1], "TLumStringList", "GroupBoxAddressesControlees", Aligner(alClient), {}, {}, clNone, 4, Liste,
     EvenementsListe},
    {"GroupBoxadressekorvalenet", "TGroupBox", "TabSheetTouteConnexion", Aligner(alClient),
     {"EcnParametreSecuriteClientRadirirFiltragesDesApplications", "Filtrage des applications"}},
    {"CheckBoxFiltrageDesApplications", "TCheckBox", "GroupBoxadressekorvalenet", Aligner(alTop, 20),
     {"EcnParametreSecuriteClientRadirirFiltragesDesApplications", "Filtrage des applications"}, {}, clNone, 0, Case,
     ClicCase},
    // The servers' and the relays' lists share the group's width; narrower than their ranges, they
    // scroll sideways.
    {"PanelListesFiltrage", "TPanel", "GroupBoxadressekorvalenet", Aligner(alClient), {}, {}, clNone, 0, SansBiseau},
    {"PanelNet", "TPanel", "PanelListesFiltrage", EmpilerLigne(0, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
     clNone, 0, SansBiseau},
    {"LabelautoriserKorvalenet", "TLabel", "PanelNet", Aligner(alTop, 16),
     {"EcnParametreSecuriteClientRadirirConnecterKorvalenetUniquementDepuis", "Serveurs HTTP autoris\xC3\xA9s"}},
    {"CheckBoxKorvaleNetInterdireClient", "TCheckBox", "PanelNet", Aligner(alBottom, 20),
     {"EcnParametreSecuriteClientRadirirInterdireAdressesKorvaleClient", "Interdire aux clients"}, {}, clNone, 0, Case,
     ClicCase},
    {NomsListes[2], "TLumStringList", "PanelNet", Aligner(alClient), {}, {}, clNone, 6, Liste, EvenementsListe},
    {"PanelRelais", "TPanel", "PanelListesFiltrage", EmpilerLigne(4, 0).Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
     clNone, 0, SansBiseau},
    {"LabelautoriserRelais", "TLabel", "PanelRelais", Aligner(alTop, 16),
     {"EcnParametreSecuriteClientRadirirConnecterKorvaleRelaisUniquement", "Relais autoris\xC3\xA9s"}},
    {"CheckBoxRelaisInterdireClient", "TCheckBox", "PanelRelais", Aligner(alBottom, 20),
     {"EcnParametreSecuriteClientRadirirInterdireAdressesKorvaleClient", "Interdire aux clients"}, {}, clNone, 0, Case,
     ClicCase},
    {NomsListes[3], "TLumStringList", "PanelRelais", Aligner(alClient), {}, {}, clNone, 7, Liste, EvenementsListe},
    {"LumPanelEspace", "TLumPanel", "LumPanelPrincipal", Empiler().Taille(TPlacement::Reste, 6), {}, {}, clNone, 0, SansBiseau},
    {"GroupBoxNiveauSecurite", "TGroupBox", "LumPanelPrincipal", Empiler().Taille(TPlacement::Reste, TPlacement::Reste),
     {"EcnParametreSecuriteClientRadirirControleAdresseIPNonPrivilegiees",
      "Contr\xC3\xB4le des adresses IP non privil\xC3\xA9gi\xC3\xA9" "es"}},
    {"TrackBarNiveau", "TTrackBar", "GroupBoxNiveauSecurite", Aligner(alTop, 28), {}, {}, clNone, 0,
     {{"Min", "1"}, {"Max", "4"}, {"Position", "3"}}, {{"OnChange", "ChangerLeNiveauDeSecurite"}}},
    {"PanelNiveaux", "TPanel", "GroupBoxNiveauSecurite", Aligner(alTop, 18), {}, {}, clNone, 0, SansBiseau},
    {"LumPanelTexteNiveauDesactive", "TLumPanel", "PanelNiveaux", Aligner(alLeft, 180),
     {"EcnParametreSecuriteClientRadirirDesactive", "D\xC3\xA9sactiv\xC3\xA9"}, {}, clNone, 0, SansBiseau},
    {"LumPanelTexteNiveauFaible", "TLumPanel", "PanelNiveaux", Aligner(alLeft, 180),
     {"EcnParametreSecuriteClientRadirirFaible", "Faible"}, {}, clNone, 0, SansBiseau},
    {"LumPanelTexteNiveauMoyen", "TLumPanel", "PanelNiveaux", Aligner(alLeft, 180),
     {"EcnParametreSecuriteClientRadirirMoyen", "Moyen"}, {}, clNone, 0, SansBiseau},
    {"LumPanelTexteNiveauEleve", "TLumPanel", "PanelNiveaux", Aligner(alClient),
     {"EcnParametreSecuriteClientRadirirEleve", "\xC3\x89lev\xC3\xA9"}, {}, clNone, 0, SansBiseau},
    // The level's description, set in from the box's frame.
    {"PanelTexteNiveau", "TPanel", "GroupBoxNiveauSecurite", Aligner(alClient), {}, {}, clNone, 0, SansBiseau},
    {"LabelTitreTexteNiveauSecurite", "TLabel", "PanelTexteNiveau", Empiler(2, 8), {}, {0, fsBold}},
    {"LabelProtectionDesIdentifiants", "TLabel", "PanelTexteNiveau", Empiler(2, 8)},
    {"LabeljournalisationSaturation", "TLabel", "PanelTexteNiveau", Empiler(0, 8)},
    {"LabelLimitationDuNombreDeTentative", "TLabel", "PanelTexteNiveau", Empiler(0, 8)},
};
// Links the event names used in the description to methods. One method serves several controls:
// the six boxes and radio buttons share SurModificationCheckBox, and the four lists share
// SurSuppression and SurRequeteCreation.
const TGestionnairesFiche GestionnairesParametreSecurite = {
    {"ChangerLeNiveauDeSecurite", &TFicheParametreSecuriteClientRadirir::ChangerLeNiveauDeSecurite},
    {"SurModificationCheckBox", &TFicheParametreSecuriteClientRadirir::SurModificationCheckBox},
    {"PageControlSecuriteChange", &TFicheParametreSecuriteClientRadirir::PageControlSecuriteChange},
    {"SurSuppression", &TFicheParametreSecuriteClientRadirir::SurSuppression},
    {"SurRequeteCreation", &TFicheParametreSecuriteClientRadirir::SurRequeteCreation},
};

// Colour of a list's range texts.
TColor CouleurListe(uint32_t liste, bool filtrage) {
  // The colour follows the Tag, not the control: the same list turns from red to green when the
  // radio buttons go from interdiction to autorisation. The grey of the server and relay lists
  // goes with their disabling in ActualiserFiltrage.
  switch (liste) {
    case ListeAdressesControlees: return clGreen;
    case ListeAdressesPrivilegiees: return clBlue;
    case ListeAdressesInterdites: return clRed;
    case ListeAdressesServeurs: case ListeAdressesServeursHttp: case ListeAdressesRelais:
      return filtrage ? clGreen : clGray;
    default: return clWindowText;
  }
}

}  // namespace

// ---------------------------------------------------------------- ranges of a list
TGestionAffichagePlages::TGestionAffichagePlages(const std::vector<TPlageSecurite>& plages, const TComponent& liste)
    : TGestionAffichageEnMemoire({"ColIp1", "ColIp2"}), plages_(plages), liste_(liste) {}

std::vector<size_t> TGestionAffichagePlages::Rangs() const {
  std::vector<size_t> rangs;
  for (size_t i = 0; i < plages_.size(); ++i)
    if (plages_[i].Liste == static_cast<uint32_t>(liste_.Tag) && plages_[i].SecondeListe == ListeAucune) rangs.push_back(i);
  std::stable_sort(rangs.begin(), rangs.end(), [this](size_t a, size_t b) {
    return std::tie(plages_[a].Premiere, plages_[a].Seconde) < std::tie(plages_[b].Premiere, plages_[b].Seconde);
  });
  return rangs;
}

// The count goes out of date as soon as Plages or the list's Tag changes, which is why
// ReconstruireListes asks for it again each time.
void TGestionAffichagePlages::CompterLignes() { NombreLignes = static_cast<int32_t>(Rangs().size()); }

// Positions start at 1. A position outside the rows, or a column other than the two known ones,
// gives an empty text. The order is worked out again at each call, so the cells agree with the
// rows that SurSuppression looks up.
void TGestionAffichagePlages::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) {
  texte.clear();
  const std::vector<size_t> rangs = Rangs();
  if (position < 1 || position > rangs.size()) return;
  const TPlageSecurite& p = plages_[rangs[position - 1]];
  texte = nom == "ColIp1" ? p.Premiere : nom == "ColIp2" ? p.Seconde : "";
}

// ---------------------------------------------------------------- the screen
TFicheParametreSecuriteClientRadirir::TFicheParametreSecuriteClientRadirir(TComponent* AOwner) : TForm(AOwner) {
  // Must come first: the lookups below find controls by name, and this call creates them from the
  // description.
  ConstruireFiche(*this, DescriptionParametreSecurite, GestionnairesParametreSecurite);
  LumPanelPrincipal = &ControleFiche<TLumPanel>(*this, "LumPanelPrincipal");
  PageControlSecurite = &ControleFiche<TPageControl>(*this, "PageControlSecurite");
  TrackBarNiveau = &ControleFiche<TTrackBar>(*this, "TrackBarNiveau");
  ListePrivilegiees = &ControleFiche<TLumStringList>(*this, NomsListes[0]);
  ListeInterdites = &ControleFiche<TLumStringList>(*this, NomsListes[1]);
  ListeNet = &ControleFiche<TLumStringList>(*this, NomsListes[2]);
  ListeRelais = &ControleFiche<TLumStringList>(*this, NomsListes[3]);
  CheckBoxFiltrageDesApplications = &ControleFiche<TCheckBox>(*this, "CheckBoxFiltrageDesApplications");
  CheckBoxKorvaleNetInterdireClient = &ControleFiche<TCheckBox>(*this, "CheckBoxKorvaleNetInterdireClient");
  CheckBoxRelaisInterdireClient = &ControleFiche<TCheckBox>(*this, "CheckBoxRelaisInterdireClient");
  RadioButtonadresseautorisation = &ControleFiche<TRadioButton>(*this, "RadioButtonadresseautorisation");
  RadioButtonadresseinterdiction = &ControleFiche<TRadioButton>(*this, "RadioButtonadresseinterdiction");
  PanelVoirLesConnexions = &ControleFiche<TPanel>(*this, "PanelVoirLesConnexions");
  auto& titre = ControleFiche<TLumPanel>(*this, "LumPanelTitre");
  titre.SetCaption(" " + TexteEcranSecurite("ParametreDeSecurite", "Param\xC3\xA8tres de s\xC3\xA9" "curit\xC3\xA9"));
  titre.ChangeFont([](TFont& f) { f.Color = clWhite; });

  // The three lines of each level.
  const std::string protection = TexteEcranSecurite("ProtectionIdentifiantsMotPasseUtilisateurs", "Protection des identifiants") + " ";
  const std::string limitation = TexteEcranSecurite("LimitationNombreTentatives", "Limitation du nombre de tentatives");
  // One row per level, from 1 to 4 in the slider's order. Inside a row the order is identifiers,
  // logging, limitation, the same as the labels in ChangerLeNiveauDeSecurite. The table has to be
  // filled before that method is called at the end of this constructor.
  lignes_ = {
      {TexteEcranSecurite("SRVAucuneProtectionIdentifiantsMotsPasse", "Aucune protection des identifiants"),
       TexteEcranSecurite("SRVAucuneJournalisationSaturationRadirir", "Aucune journalisation des saturations"),
       TexteEcranSecurite("SRVAucuneProtectionContreTentativesSaturationRadirir", "Aucune protection contre les saturations")},
      {protection + TexteEcranSecurite("1MinuteBlocage5essais", "(1 minute de blocage apr\xC3\xA8s 5 essais)"),
       TexteEcranSecurite("JournalisationSaturationRadirir30", "Journalisation des saturations (30 min)"), limitation + " (200)"},
      {protection + TexteEcranSecurite("1MinuteBlocage3essais", "(1 minute de blocage apr\xC3\xA8s 3 essais)"),
       TexteEcranSecurite("JournalisationSaturationRadirir30", "Journalisation des saturations (30 min)"), limitation + " (100)"},
      {protection + TexteEcranSecurite("5MinuteBlocage3essais", "(5 minutes de blocage apr\xC3\xA8s 3 essais)"),
       TexteEcranSecurite("JournalisationSaturationRadirir10", "Journalisation des saturations (10 min)"), limitation + " (50)"},
  };

  // The four lists: their ranges through the text columns, the entry row asking the addresses.
  for (size_t i = 0; i < 4; ++i) {
    TLumStringList* l = Listes(i);
    l->SupprimerColonnes();
    // Pushed in the order of Listes, so gestions_[i] always serves list i. It works from Plages
    // and from the list's Tag, so later changes of either need no new object.
    gestions_.push_back(std::make_unique<TGestionAffichagePlages>(Plages, *l));
    TOptionsColonnesTexte options;
    options.Editeur = [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche,
                             bool& continuer) { SaisirAdresse(liste, col, row, touche, continuer); };
    // Between the two entries, the creation row shows the first address already accepted, in its
    // own column; the other column stays blank.
    options.PeintreCreation = [this](TLumStringList* liste, int32_t col, int32_t, TRect& r, TListLumDrawState) {
      liste->Canvas().Brush.Color = liste->CreateColor();
      DessinerTexteCellule(liste->Canvas(), r, 3, 2, col == 0 ? PremiereAdresseEnAttente : "", DT_SINGLELINE);
    };
    options.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };
    // The Tag and the box are read at drawing time, so a change of mode or of filtering changes
    // the colours without declaring the columns again. The pointer l is captured by value because
    // the variable ends with each turn of the loop.
    options.PreparerCellule = [this, l](TCanvas& c, const std::string&, uint32_t) {
      c.Font.Style = fsBold;
      c.Font.Color = CouleurListe(static_cast<uint32_t>(l->Tag), CheckBoxFiltrageDesApplications->Checked());
    };
    DeclarerColonnesTexte(*l, *gestions_.back(),
                          {{"ColIp1", 90, "EcnParametreSecuriteClientRadirirDe", "De"},
                           {"ColIp2", 90, "EcnParametreSecuriteClientRadirirA", "\xC3\x80"}},
                          options);
  }

  // Setting the starting values must not look like a user's change. The call to
  // ChangerLeNiveauDeSecurite after the flag falls does reach Signaler, but the host has had no
  // chance to set SurTexteModifie yet, so nothing goes out.
  remplissage_ = true;
  RadioButtonadresseinterdiction->SetChecked(true);
  TrackBarNiveau->SetPosition(3);
  remplissage_ = false;
  ChangerLeNiveauDeSecurite(this);
  // Before ReconstruireListes, because it gives the controlled addresses' list the Tag that
  // decides which ranges it shows.
  ActualiserFiltrage();
  ReconstruireListes();
}

TFicheParametreSecuriteClientRadirir::~TFicheParametreSecuriteClientRadirir() {
  // The test keeps the destruction of an older screen from clearing the variable when it already
  // points to a newer one.
  if (FicheParametreSecurite == this) FicheParametreSecurite = nullptr;
}

// No check of the index: callers stay within 0 to 3.
TLumStringList* TFicheParametreSecuriteClientRadirir::Listes(size_t i) const {
  TLumStringList* const l[] = {ListePrivilegiees, ListeInterdites, ListeNet, ListeRelais};
  return l[i];
}

// Sends the whole text, never just the change. Without the test of remplissage_, loading a text
// would send half-loaded states back to the host.
void TFicheParametreSecuriteClientRadirir::Signaler() {
  if (!remplissage_ && SurTexteModifie) SurTexteModifie(this, ConstruireTexteParametres());
}

void TFicheParametreSecuriteClientRadirir::ChangerLeNiveauDeSecurite(TComponent*) {
  // The level is used as an index (niveau - 1) into the titles and the lines, so it is held
  // between 1 and 4 here.
  const int32_t niveau = std::clamp(TrackBarNiveau->Position(), 1, 4);
  const char* const panneaux[] = {"LumPanelTexteNiveauDesactive", "LumPanelTexteNiveauFaible", "LumPanelTexteNiveauMoyen",
                                  "LumPanelTexteNiveauEleve"};
  for (int32_t i = 0; i < 4; ++i)
    ControleFiche<TLumPanel>(*this, panneaux[i]).ChangeFont([&](TFont& f) {
      // Only the current level's name is bold, and red is kept for the first one when it is
      // chosen. At level 1 the first name is bold and red; at level 3 the third is bold and all
      // keep the normal colour.
      f.Style = i + 1 == niveau ? fsBold : 0;
      f.Color = i == 0 && niveau == 1 ? clRed : clWindowText;
    });
  const std::string titres[] = {TexteEcranSecurite("Desactive", "D\xC3\xA9sactiv\xC3\xA9"), TexteEcranSecurite("NiveauFaible", "Niveau faible"),
                                TexteEcranSecurite("NiveauMoyen", "Niveau moyen"), TexteEcranSecurite("NiveauEleve", "Niveau \xC3\xA9lev\xC3\xA9")};
  ControleFiche<TLabel>(*this, "LabelTitreTexteNiveauSecurite").SetCaption(titres[niveau - 1]);
  const char* const lignes[] = {"LabelProtectionDesIdentifiants", "LabeljournalisationSaturation",
                                "LabelLimitationDuNombreDeTentative"};
  for (size_t i = 0; i < 3; ++i) ControleFiche<TLabel>(*this, lignes[i]).SetCaption("- " + LignesNiveau(niveau)[i]);
  // The labels have just taken new texts, so the stack that holds them is laid out again.
  ReplacerPile(*this, ControleFiche<TPanel>(*this, "PanelTexteNiveau"));
  // Comes last, and sends nothing during LireTexteParametres, which calls this method with
  // remplissage_ still true.
  Signaler();
}

void TFicheParametreSecuriteClientRadirir::SurModificationCheckBox(TComponent*) {
  // LireTexteParametres sets several boxes in a row and refreshes once at its end; reacting to
  // each would show the lists with a half-read state.
  if (remplissage_) return;
  // The host's handler runs before the refresh. The two calls that follow read the controls again,
  // so they show whatever state the handler left.
  Signaler();
  ActualiserFiltrage();
  ReconstruireListes();
}

void TFicheParametreSecuriteClientRadirir::PageControlSecuriteChange(TComponent*) {
  // The connections' page needs more height: the level box and the spacer hide and the pages grow
  // from 229 to 329. On the other page all three go back. The sizes only take effect through
  // ReplacerControles, called after them.
  const bool connexions = PageControlSecurite->ActivePage() == &ControleFiche<TTabSheet>(*this, "TabSheetVoirLesConnexions");
  ControleFiche<TGroupBox>(*this, "GroupBoxNiveauSecurite").SetVisible(!connexions);
  ControleFiche<TLumPanel>(*this, "LumPanelEspace").SetVisible(!connexions);
  DefinirTailleEmpilee(*this, *PageControlSecurite, TPlacement::Reste, connexions ? 329 : 229);
  ReplacerControles(*this);
  // Called once the layout is done, so the host fills a page already at its final size. It runs
  // each time this page is shown, not only the first.
  if (connexions && SurPageConnexionsAffichee) SurPageConnexionsAffichee(this);
}

// Derives the enabled states, the Tag and the captions from the boxes, and sends nothing. As the
// Tag may change, callers that need the rows up to date call ReconstruireListes afterwards.
void TFicheParametreSecuriteClientRadirir::ActualiserFiltrage() {
  const bool filtrage = CheckBoxFiltrageDesApplications->Checked();
  for (TControl* c : std::initializer_list<TControl*>{ListeNet, ListeRelais, CheckBoxKorvaleNetInterdireClient,
                                                      CheckBoxRelaisInterdireClient})
    c->SetEnabled(filtrage);
  const bool interdiction = RadioButtonadresseinterdiction->Checked();
  // One control serves two lists. Changing mode moves no range: those of the other mode stay in
  // Plages, out of sight, and ConstruireTexteParametres still writes them. They show again when
  // the mode comes back.
  ListeInterdites->Tag = interdiction ? ListeAdressesInterdites : ListeAdressesControlees;
  ControleFiche<TLabel>(*this, "LabelAdressesInterditesClient")
      .SetCaption(" " + (interdiction ? TexteEcranSecurite("AdressesConnecterRadirir", "Adresses interdites")
                                      : TexteEcranSecurite("AdressesSoumisesRadirir", "Adresses soumises au contr\xC3\xB4le")));
  ControleFiche<TLabel>(*this, "LabelLesAutreAdresses")
      .SetCaption(interdiction ? TexteEcranSecurite("AutresAdressesAutorisees", "Les autres adresses sont autoris\xC3\xA9" "es")
                               : TexteEcranSecurite("AdressesInterditesPrivilegiees", "Les autres adresses sont interdites"));
}

void TFicheParametreSecuriteClientRadirir::ReconstruireListes() {
  for (size_t i = 0; i < 4; ++i) {
    // Counted before the rows are refreshed, so that the refresh works on the new number.
    gestions_[i]->CompterLignes();
    ActualiserLignesTexte(*Listes(i), *gestions_[i]);
  }
}

// Fills the screen from a text without sending anything back. The ranges gather in a local vector
// and replace Plages only if the reading succeeds; otherwise Plages keeps its former ranges.
void TFicheParametreSecuriteClientRadirir::LireTexteParametres(const std::string& texte) {
  remplissage_ = true;
  // The text mentions these two boxes only when they are checked, as a range without addresses.
  // They must be cleared first, or a box checked by an earlier text would stay so.
  CheckBoxKorvaleNetInterdireClient->SetChecked(false);
  CheckBoxRelaisInterdireClient->SetChecked(false);
  std::vector<TPlageSecurite> plages;
  const bool lu = ParcourirItemsParametresSecurite(texte, [&](const TItemParametresSecurite& item) {
    if (item.Sorte == "BOOLEAN") {
      if (item.Champs[0] == "FiltrageDesApplications") CheckBoxFiltrageDesApplications->SetChecked(item.Champs[1] == "1");
      if (item.Champs[0] == "GererParInterdiction") {
        (item.Champs[1] == "1" ? RadioButtonadresseinterdiction : RadioButtonadresseautorisation)->SetChecked(true);
      }
    } else if (item.Sorte == "IP") {
      TPlageSecurite p{item.Champs[0].substr(0, 15), item.Champs[1].substr(0, 15), NumeroListeSecurite(item.Champs[2]),
                       NumeroListeSecurite(item.Champs[3])};
      // A range given twice is kept once, so that deleting its row removes it entirely.
      if (std::find(plages.begin(), plages.end(), p) == plages.end()) plages.push_back(p);
      // A range without addresses whose second list is the clients' stands for a checked box. It
      // also stays in the vector, but Rangs does not show it and ConstruireTexteParametres skips
      // it and writes it from the box, so unchecking the box is enough to drop it.
      if (p.Premiere.empty() && p.Seconde.empty() && p.SecondeListe == ListeAdressesClients) {
        if (p.Liste == ListeAdressesServeursHttp) CheckBoxKorvaleNetInterdireClient->SetChecked(true);
        if (p.Liste == ListeAdressesRelais) CheckBoxRelaisInterdireClient->SetChecked(true);
      }
    } else if (item.Sorte == "NiveauSecurite") {
      int32_t niveau = 0;
      // A level that is not a number, or is too large for an int, throws; the slider then keeps
      // its position. Digits followed by other characters do not throw: "3x" reads as 3.
      try {
        niveau = std::stoi(item.Reste);
      } catch (const std::exception&) {
        niveau = TrackBarNiveau->Position();
      }
      TrackBarNiveau->SetPosition(niveau);
    }
  });
  if (lu) Plages = std::move(plages);
  // Called even if the text gave no level, and before remplissage_ falls, since it ends with
  // Signaler.
  ChangerLeNiveauDeSecurite(nullptr);
  remplissage_ = false;
  // Only now are the boxes and Plages both final: the mode sets the Tag, then the lists are
  // rebuilt from it.
  ActualiserFiltrage();
  ReconstruireListes();
}

// With level 3, interdiction chosen, no filtering, no range and neither client box checked, the
// result is "version
// 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;;".
std::string TFicheParametreSecuriteClientRadirir::ConstruireTexteParametres() const {
  std::string t = "version 1.0;NiveauSecurite:" + std::to_string(TrackBarNiveau->Position()) + ";";
  t += std::string("BOOLEAN:GererParInterdiction:") + (RadioButtonadresseinterdiction->Checked() ? "1" : "0") + ";";
  t += std::string("BOOLEAN:FiltrageDesApplications:") + (CheckBoxFiltrageDesApplications->Checked() ? "1" : "0") + ";";
  std::vector<const TPlageSecurite*> parListe;
  // Ranges without addresses are left out here because the boxes below write them; keeping them
  // would write them twice, or keep one whose box is now unchecked.
  for (const TPlageSecurite& p : Plages)
    if (!p.Premiere.empty() && !p.Seconde.empty()) parListe.push_back(&p);
  // Groups the ranges by list number; inside a list they keep their order in Plages. Only pointers
  // are sorted, so Plages itself does not move.
  std::stable_sort(parListe.begin(), parListe.end(), [](auto* a, auto* b) { return a->Liste < b->Liste; });
  for (const TPlageSecurite* p : parListe)
    t += "IP:" + p->Premiere + ":" + p->Seconde + ":" + NomListeSecurite(p->Liste) + ":" + NomListeSecurite(p->SecondeListe) + ";";
  // "IP:::" is the kind followed by two empty addresses; LireTexteParametres recognises the box by
  // that emptiness and the two list names.
  if (CheckBoxKorvaleNetInterdireClient->Checked())
    t += "IP:::" + NomListeSecurite(ListeAdressesServeursHttp) + ":" + NomListeSecurite(ListeAdressesClients) + ";";
  if (CheckBoxRelaisInterdireClient->Checked())
    t += "IP:::" + NomListeSecurite(ListeAdressesRelais) + ":" + NomListeSecurite(ListeAdressesClients) + ";";
  // Each item already ends with ";", so this one adds an empty item that closes the text.
  return t + ";";
}

void TFicheParametreSecuriteClientRadirir::VerrouillerParametres() {
  // First, because it enables the server and relay controls when filtering is on; after the loop
  // it would undo part of the lock.
  ActualiserFiltrage();
  for (TControl* c : std::initializer_list<TControl*>{TrackBarNiveau, CheckBoxKorvaleNetInterdireClient,
                                                      CheckBoxRelaisInterdireClient, ListePrivilegiees, ListeInterdites,
                                                      ListeNet, ListeRelais, RadioButtonadresseautorisation,
                                                      RadioButtonadresseinterdiction, CheckBoxFiltrageDesApplications})
    c->SetEnabled(false);
}

void TFicheParametreSecuriteClientRadirir::DeverrouillerParametres() {
  for (TControl* c : std::initializer_list<TControl*>{TrackBarNiveau, CheckBoxKorvaleNetInterdireClient,
                                                      CheckBoxRelaisInterdireClient, ListePrivilegiees, ListeInterdites,
                                                      ListeNet, ListeRelais, RadioButtonadresseautorisation,
                                                      RadioButtonadresseinterdiction, CheckBoxFiltrageDesApplications})
    c->SetEnabled(true);
  // Last, because the loop has just enabled everything: with filtering off, the server and relay
  // lists and their two boxes must be greyed again.
  ActualiserFiltrage();
}

// Creation is accepted on every list; the checks are made in SaisirAdresse, once an address is
// typed.
bool TFicheParametreSecuriteClientRadirir::SurRequeteCreation(TLumCustomAbstractList*, TListCoord) {
  return true;
}

void TFicheParametreSecuriteClientRadirir::SaisirAdresse(TLumStringList* liste, int32_t col, int32_t row,
                                                        TypeToucheDeValidation& touche, bool& continuer) {
  std::string texte = col == 0 ? PremiereAdresseEnAttente : "";
  // Set before any exit, so that only an accepted first address asks for the next column.
  continuer = false;
  // An entry given up leaves the pending address as it was, and column 0 offers it again next
  // time.
  if (!SaisirTexteDansRect(liste, 0, liste->DonnerRectCellule(col, row), 15, false, false, false, nullptr, touche, texte))
    return;
  // A refusal also forgets the first address: the user starts the range again from column 0.
  auto refuser = [this] {
    PremiereAdresseEnAttente.clear();
    AfficherMessage(true, TexteEcranVersBase(TexteEcranSecurite("AdresseInvalide", "Cette adresse IP n'est pas valide.")), "", 0, 8);
  };
  if (!EstTexteAdresseIPv4(texte)) return refuser();
  if (col == 0) {
    PremiereAdresseEnAttente = texte;
    continuer = true;
    return;
  }
  // A second address needs a valid first one pending.
  if (!EstTexteAdresseIPv4(PremiereAdresseEnAttente)) return refuser();
  const TPlageSecurite p{PremiereAdresseEnAttente, texte, static_cast<uint32_t>(liste->Tag), ListeAucune};
  // Cleared once copied into the range and before the lists are rebuilt, so the creation row is
  // blank for the next entry.
  PremiereAdresseEnAttente.clear();
  // A range already present is not added and no message says so; the refresh and the signal still
  // follow.
  if (std::find(Plages.begin(), Plages.end(), p) == Plages.end()) Plages.push_back(p);
  ReconstruireListes();
  Signaler();
}

// Goes from the selected row to the range through Rangs. With rows {2, 0}, selecting row 1 erases
// Plages[2]. The ranges after it move down by one, so indexes taken before the deletion must not
// be used again.
void TFicheParametreSecuriteClientRadirir::SurSuppression(TLumCustomAbstractList* Sender) {
  for (size_t i = 0; i < 4; ++i) {
    if (Listes(i) != Sender) continue;
    const int32_t ligne = Sender->DonnerLigneSelectionnee(1);
    const std::vector<size_t> rangs = gestions_[i]->Rangs();
    // Nothing selected, or a row past the last range: nothing is erased and nothing is sent.
    if (ligne < 1 || static_cast<size_t>(ligne) > rangs.size()) return;
    Plages.erase(Plages.begin() + static_cast<std::ptrdiff_t>(rangs[static_cast<size_t>(ligne) - 1]));
    // The selected row no longer stands for the same range, so the selection goes before the rows
    // are rebuilt.
    Sender->ViderSelection();
    ReconstruireListes();
    Signaler();
  }
}

// ---------------------------------------------------------------- embedding
TFicheParametreSecuriteClientRadirir* EmbarquerParametresSecurite(TWinControl* panneau) {
  // A screen that LibererParametresSecurite set aside may still be waiting; once withdrawn from
  // the waiting forms it is destroyed here, before the variable takes the new one.
  if (RetirerFicheALiberer(FicheParametreSecurite)) delete FicheParametreSecurite;
  FicheParametreSecurite = new TFicheParametreSecuriteClientRadirir(&Application());
  // Only the main panel moves into the host. The form stays apart and still holds the state and
  // the handlers, so it has to live as long as the panel is shown.
  FicheParametreSecurite->LumPanelPrincipal->SetParent(panneau);
  FicheParametreSecurite->LumPanelPrincipal->SetAlign(alClient);
  return FicheParametreSecurite;
}

void LibererParametresSecurite() {
  TFicheParametreSecuriteClientRadirir* f = FicheParametreSecurite;
  // The panel back on its own form means the screen was already released, so a second call does
  // nothing.
  if (!f || f->LumPanelPrincipal->Parent() == f) return;
  // Taken back from the host first, so that the panel does not depend on a host window about to
  // close. The two callbacks are then emptied, since the form lives on for a while and must no
  // longer call the host.
  f->LumPanelPrincipal->SetParent(f);
  f->SurTexteModifie = nullptr;
  f->SurPageConnexionsAffichee = nullptr;
  AjouterFicheALiberer(f, FicheParametreSecurite);
}

// Registers the same two tables that the constructor uses, so both work from one description.
void EnregistrerFicheParametreSecurite() {
  EnregistrerDescriptionFiche("FicheParametreSecuriteClientRadirir", DescriptionParametreSecurite,
                              GestionnairesParametreSecurite);
}

}  // namespace korvale
