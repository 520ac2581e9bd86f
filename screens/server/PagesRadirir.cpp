/*
 * Shows three pages of the server's screen: the connected users, the connection parameters, and
 * the backup and archive settings. Each form is built from a description table, then works on an
 * engine object or parameter set given to its constructor. A handler passes the user's entry to
 * that engine, calls Actualiser to reread the state into the controls, and shows the engine's
 * message if there is one. The controls therefore show what the engine holds, not what was typed.
 * While Actualiser sets check boxes, remplissage_ keeps their click handlers from taking the
 * change for a user's choice.
 */
#include "screens/server/PagesRadirir.h"

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

namespace {

// A refusal of an engine, shown as an information.
void PagesRadirirMontrer(const std::string& message) {
  // An empty message shows nothing, so callers can pass on what the engine left without testing
  // it.
  if (!message.empty()) AfficherMessage(true, message, "", kmInformation, bmOk);
}

// The first field of a row names the control and the third its parent. The event names must be
// keys of GestionnairesUtilisateursConnectes, and the constructor looks up the panel and the list
// by the names given here.
const TDescriptionFiche DescriptionUtilisateursConnectes = {
    {"FicheUtilisateursConnectes", "TForm", "", Bornes(0, 0, 780, 480)},
    {"PanelUtilisateursConnectes", "TLumPanel", "", Aligner(alClient)},
    {"PanelTitreUtilisateurs", "TPanel", "PanelUtilisateursConnectes", Aligner(alTop, 24),
     {"", " Liste des utilisateurs connect\xC3\xA9s "}, {0, fsBold}, clNone, 0,
     {{"Alignment", "taLeftJustify"}}},
    // Delete disconnects the selected client, a double click folds or unfolds a relay.
    {"ListeConnections", "TLumSortedStringList", "PanelUtilisateursConnectes", Aligner(alClient), {}, {}, clNone, 0,
     {{"LumOptions", "AvecSuppression, AvecModification"}},
     {{"SurRequeteSuppression", "ListeConnectionsSurRequeteSuppression"},
      {"SurSuppression", "ListeConnectionsSurSuppression"},
      {"SurRequeteModification", "ListeConnectionsSurRequeteModification"}}},
};

// The number after clNone is the control's Tag. Both port fields share EditPortExit, which tells
// them apart by it: 0 for EditPortUdp, 1 for EditPortTcp. Changing a Tag here would send the typed
// port to the other protocol.
const TDescriptionFiche DescriptionParametresConnexion = {
    {"FicheParametresConnexion", "TForm", "", Bornes(0, 0, 780, 480)},
    {"PanelParametresConnexion", "TLumPanel", "", Aligner(alClient)},
    {"PanelTitreConnections", "TPanel", "PanelParametresConnexion", Aligner(alTop, 24),
     {"EcnParametresConnexionTitreConnections", " Param\xC3\xA8tres de connexion"}, {0, fsBold}, clNone, 0,
     {{"Alignment", "taLeftJustify"}}},
    {"LabelMessage", "TLabel", "PanelParametresConnexion", Aligner(alTop, 22),
     {"EcnParametresConnexionLeRadirirDoitEtreArrete", "Le serveur doit \xC3\xAAtre arr\xC3\xAAt\xC3\xA9 pour modifier les ports."}},
    {"PanelChamps", "TPanel", "PanelParametresConnexion", Aligner(alTop, 148), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"EditPortUdp", "TEdit", "PanelChamps", ChampEtiquete(80), {"EcnParametresConnexionPortUDPRadirir", "Port UDP"}, {},
     clNone, 0, {}, {{"OnExit", "EditPortExit"}}},
    {"EditPortTcp", "TEdit", "PanelChamps", ChampEtiquete(80), {"EcnParametresConnexionPortTCPRadirir", "Port TCP"}, {},
     clNone, 1, {}, {{"OnExit", "EditPortExit"}}},
    {"LabelValeurPortTCP", "TLabel", "PanelChamps", ChampEtiquete(300),
     {"EcnParametresConnexionValeurPortTCP", "Port TCP en service"}},
    {"LabelValeurPortUDP", "TLabel", "PanelChamps", ChampEtiquete(300),
     {"EcnParametresConnexionValeurPortUDP", "Port UDP en service"}},
    {"LabelAdresseIP", "TLabel", "PanelChamps", ChampEtiquete(300), {"EcnParametresConnexionAdresseIp", "Adresse IP"}},
    {"PanelOptions", "TPanel", "PanelParametresConnexion", Aligner(alTop, 40), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"CBChargerBase", "TCheckBox", "PanelOptions", Repartir(420, 21),
     {"EcnParametresConnexionChargeAutomatique", "Charger automatiquement la derni\xC3\xA8re base lue"}, {}, clNone, 0,
     {}, {{"OnClick", "CBChargerBaseClick"}}},
    {"PanelBoutons", "TPanel", "PanelParametresConnexion", Aligner(alTop, 41), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"BtnDefaut", "TButton", "PanelBoutons", Repartir(220, 25),
     {"EcnParametresConnexionReinitialiserParametres", "R\xC3\xA9initialiser les param\xC3\xA8tres"}, {}, clNone, 0, {},
     {{"OnClick", "BtnDefautClick"}}},
};

// The Tag carries an enum value where controls share a handler: the folder for the two
// BtnParcourir buttons, the element for the three archive boxes. The text "conserv\xC3\xA9" "es"
// is cut in two because a hex escape takes in as many hex digits as follow, and the "e" would
// otherwise be read as part of \xA9.
const TDescriptionFiche DescriptionArchivageEtSauvegarde = {
    {"FicheArchivageEtSauvegarde", "TForm", "", Bornes(0, 0, 780, 480)},
    {"PanelSauvegardeEtArchivage", "TLumPanel", "", Aligner(alClient)},
    {"PanelTitreSauvegarde", "TPanel", "PanelSauvegardeEtArchivage", Aligner(alTop, 24),
     {"EcnRadirirPrincipalParametrerLaSauvegarde", " Param\xC3\xA8tres de sauvegarde"}, {0, fsBold}, clNone, 0,
     {{"Alignment", "taLeftJustify"}}},
    {"PanelSauvegarde", "TPanel", "PanelSauvegardeEtArchivage", Aligner(alTop, 96), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"CBSauvegarde", "TCheckBox", "PanelSauvegarde", ChampEtiquete(21),
     {"", "Sauvegarde automatique"}, {}, clNone, 0, {},
     {{"OnClick", "CBSauvegardeClick"}}},
    {"ComboFrequence", "TComboBox", "PanelSauvegarde", ChampEtiquete(220),
     {"", "Fr\xC3\xA9quence"}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboFrequenceChange"}}},
    // The folder and its picker on one row.
    {"PanelDossierSauvegardes", "TPanel", "PanelSauvegarde", ChampEtiquete(430), {"", "Dossier"}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelDossierSauvegardes", "TLabel", "PanelDossierSauvegardes", Aligner(alClient)},
    {"BtnParcourir", "TButton", "PanelDossierSauvegardes", Aligner(alRight, 30), {"", "..."}, {}, clNone,
     static_cast<intptr_t>(TDossierReglage::Sauvegardes), {}, {{"OnClick", "BtnParcourirClick"}}},
    {"PanelArchivage", "TPanel", "PanelSauvegardeEtArchivage", Aligner(alTop, 220), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"CBArchivage", "TCheckBox", "PanelArchivage", ChampEtiquete(21),
     {"", "Archivage quotidien"}, {}, clNone, 0, {},
     {{"OnClick", "CBArchivageClick"}}},
    {"EditHeure", "TEdit", "PanelArchivage", ChampEtiquete(60), {"", "Heure"}, {}, clNone,
     0, {}, {{"OnExit", "EditHeureExit"}}},
    {"EditNbArchives", "TEdit", "PanelArchivage", ChampEtiquete(60),
     {"", "Archives conserv\xC3\xA9" "es"}, {}, clNone, 0, {},
     {{"OnExit", "EditNbArchivesExit"}}},
    // The folder and its picker on one row.
    {"PanelDossierArchives", "TPanel", "PanelArchivage", ChampEtiquete(430), {"", "Dossier"}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelDossierArchives", "TLabel", "PanelDossierArchives", Aligner(alClient)},
    {"BtnParcourirBis", "TButton", "PanelDossierArchives", Aligner(alRight, 30), {"", "..."}, {}, clNone,
     static_cast<intptr_t>(TDossierReglage::Archives), {}, {{"OnClick", "BtnParcourirClick"}}},
    // What an archive holds besides the base (Tag: the element).
    {"CBPhotos", "TCheckBox", "PanelArchivage", ChampEtiquete(21), {"", "Archiver les photos"}, {}, clNone,
     static_cast<intptr_t>(TElementArchive::Photos), {}, {{"OnClick", "CBElementArchiveClick"}}},
    {"CBLettresType", "TCheckBox", "PanelArchivage", ChampEtiquete(21), {"", "Archiver les lettres type"}, {}, clNone,
     static_cast<intptr_t>(TElementArchive::LettresType), {}, {{"OnClick", "CBElementArchiveClick"}}},
    {"CBDocumentsJoints", "TCheckBox", "PanelArchivage", ChampEtiquete(21), {"", "Archiver les documents joints"}, {},
     clNone, static_cast<intptr_t>(TElementArchive::DocumentsJoints), {}, {{"OnClick", "CBElementArchiveClick"}}},
    {"PanelBoutonsSauvegarde", "TPanel", "PanelSauvegardeEtArchivage", Aligner(alTop, 41), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"BtnSauvegarder", "TButton", "PanelBoutonsSauvegarde", Repartir(220, 25),
     {"", "Sauvegarder maintenant"}, {}, clNone, 0, {},
     {{"OnClick", "BtnSauvegarderClick"}}},
};

// Each key is the handler name written in the matching description. The three tables stay separate
// because their methods belong to different form classes.
const TGestionnairesFiche GestionnairesUtilisateursConnectes = {
    {"ListeConnectionsSurRequeteSuppression", &TFicheUtilisateursConnectes::ListeConnectionsSurRequeteSuppression},
    {"ListeConnectionsSurSuppression", &TFicheUtilisateursConnectes::ListeConnectionsSurSuppression},
    {"ListeConnectionsSurRequeteModification", &TFicheUtilisateursConnectes::ListeConnectionsSurRequeteModification},
};
const TGestionnairesFiche GestionnairesParametresConnexion = {
    {"EditPortExit", &TFicheParametresConnexion::EditPortExit},
    {"CBChargerBaseClick", &TFicheParametresConnexion::CBChargerBaseClick},
    {"BtnDefautClick", &TFicheParametresConnexion::BtnDefautClick},
};
const TGestionnairesFiche GestionnairesArchivageEtSauvegarde = {
    {"CBSauvegardeClick", &TFicheArchivageEtSauvegarde::CBSauvegardeClick},
    {"ComboFrequenceChange", &TFicheArchivageEtSauvegarde::ComboFrequenceChange},
    {"CBArchivageClick", &TFicheArchivageEtSauvegarde::CBArchivageClick},
    {"EditHeureExit", &TFicheArchivageEtSauvegarde::EditHeureExit},
    {"EditNbArchivesExit", &TFicheArchivageEtSauvegarde::EditNbArchivesExit},
    {"BtnSauvegarderClick", &TFicheArchivageEtSauvegarde::BtnSauvegarderClick},
    {"BtnParcourirClick", &TFicheArchivageEtSauvegarde::BtnParcourirClick},
    {"CBElementArchiveClick", &TFicheArchivageEtSauvegarde::CBElementArchiveClick},
};

}  // namespace

// ---------------------------------------------------------------- connected users

TGestionAffichageConnexions::TGestionAffichageConnexions(TUtilisateursConnectes& utilisateurs,
                                                         std::function<TDateTime()> maintenant)
    : TGestionAffichageEnMemoire({"Poste", "CodeUtil", "NomUtil", "EtatCnx", "NoCnx", "DureeCnx"}),
      utilisateurs_(utilisateurs), maintenant_(std::move(maintenant)) {}

// The count is a copy taken at this moment, so it has to be taken again whenever the engine's rows
// change; Actualiser of the form does it.
void TGestionAffichageConnexions::CompterLignes() { NombreLignes = utilisateurs_.DonnerNombreLignes(); }

// Describes the whole row for each cell asked, then picks one field of it by column name.
// Positions start at 1.
void TGestionAffichageConnexions::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                              std::string& texte) {
  texte.clear();
  // With 5 rows, positions 0 and 6 leave the text empty.
  if (position < 1 || static_cast<int32_t>(position) > utilisateurs_.DonnerNombreLignes()) return;
  // Without a clock function the time passed is 0.
  const TLigneClient l = utilisateurs_.DecrireLigne(static_cast<int32_t>(position), maintenant_ ? maintenant_() : 0);
  // Points into the local row l, so it is valid only inside this call. A name that matches none of
  // the five tested gives the duration, which is how "DureeCnx" is served.
  const TCelluleClient* c = nom == "Poste" ? &l.Poste : nom == "CodeUtil" ? &l.Code : nom == "NomUtil" ? &l.Utilisateur
                          : nom == "EtatCnx" ? &l.Etat : nom == "NoCnx" ? &l.Numero : &l.Duree;
  // A translated text shows the dictionary's words, the engine's French text without them (base
  // texts: the list's painter converts them for the screen).
  texte = c->Cle.empty() ? c->Texte : TraduireCleOuDefaut(c->Cle, c->Texte.c_str());
}

// The form and its display manager gestion_ are built on the same engine. The clock function is
// moved into gestion_, the one that describes the rows.
TFicheUtilisateursConnectes::TFicheUtilisateursConnectes(TComponent* AOwner, TUtilisateursConnectes& utilisateurs,
                                                         std::function<TDateTime()> maintenant)
    : TForm(AOwner), utilisateurs_(utilisateurs), gestion_(utilisateurs, std::move(maintenant)) {
  ConstruireFiche(*this, DescriptionUtilisateursConnectes, GestionnairesUtilisateursConnectes);
  PanelUtilisateursConnectes = &ControleFiche<TWinControl>(*this, "PanelUtilisateursConnectes");
  ListeConnections = &ControleFiche<TLumSortedStringList>(*this, "ListeConnections");
  TLumStringList& l = *ListeConnections->Liste();
  // The list's own columns are removed first, so that it ends up with just those declared below.
  l.SetFixedCols(0);
  l.SupprimerColonnes();
  std::vector<TColonneTexte> colonnes;
  for (const TColonneUtilisateursConnectes& c : ColonnesUtilisateursConnectes) {
    TColonneTexte t{c.Identifiant, c.Largeur, "", TexteBaseVersEcran(c.Titre)};
    // Connection numbers are aligned on the right, the rest on the left. Wrapping the identifier
    // in std::string makes this a comparison of texts, whatever character type it is held in.
    t.AlignementCellule = std::string(c.Identifiant) == "NoCnx" ? DT_RIGHT : DT_LEFT;
    colonnes.push_back(t);
  }
  // The columns must be declared before the first Actualiser, which fills the lines through
  // gestion_.
  DeclarerColonnesTexte(*ListeConnections, gestion_, colonnes, {});
  Actualiser();
}

// The order matters: the engine rereads its connections, the manager recounts them, then the list
// redraws from that count. Recounting before the engine's refresh would leave the list with the
// former number of lines.
void TFicheUtilisateursConnectes::Actualiser() {
  utilisateurs_.Actualiser();
  gestion_.CompterLignes();
  ActualiserLignesTexte(*ListeConnections->Liste(), gestion_);
}

// Turns a grid row into the engine's position, which starts at 1. With one fixed row, Y = 1 gives
// 1 - 1 + 1 = 1 and Y = 3 gives 3; the heading, Y = 0, gives 0, which is no valid position.
int32_t TFicheUtilisateursConnectes::LigneDonnees(TListCoord Cellule) const {
  return Cellule.Y - ListeConnections->Liste()->FixedRows() + 1;
}

// First half of a deletion. The event that follows carries no cell, so the row is kept in
// ligneSupprimee_ for it; the answer tells whether the deletion may go on.
bool TFicheUtilisateursConnectes::ListeConnectionsSurRequeteSuppression(TComponent*, TListCoord Cellule) {
  ligneSupprimee_ = LigneDonnees(Cellule);
  return utilisateurs_.PeutDeconnecter(ligneSupprimee_);
}

void TFicheUtilisateursConnectes::ListeConnectionsSurSuppression(TComponent*) {
  // The row is taken and reset to 0 before the engine is called, so a later deletion event without
  // its own request cannot reuse it.
  const int32_t ligne = ligneSupprimee_;
  ligneSupprimee_ = 0;
  // The engine words the question and calls back to have it asked; an answer other than reponseOui
  // counts as a refusal.
  utilisateurs_.Deconnecter(ligne, [](const std::string& question) {
    return AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui;
  });
  // Runs whatever the answer was, so the list also picks up connections that changed while the
  // question was on screen.
  Actualiser();
}

// A relay's row folds or unfolds its connections; no cell is edited.
bool TFicheUtilisateursConnectes::ListeConnectionsSurRequeteModification(TComponent*, TListCoord Cellule) {
  // Folding changes the number of lines, hence the full refresh; it is skipped when the row did
  // not toggle.
  if (utilisateurs_.BasculerRelais(LigneDonnees(Cellule))) Actualiser();
  return false;
}

// ---------------------------------------------------------------- connection parameters

TFicheParametresConnexion::TFicheParametresConnexion(TComponent* AOwner, TParametresRadirir& parametres,
                                                     std::function<bool()> enService,
                                                     std::function<bool()> serviceInstalle,
                                                     std::function<void()> enregistrer,
                                                     std::function<TPortsEnService()> ports)
    : TForm(AOwner), parametres_(parametres), enService_(std::move(enService)),
      serviceInstalle_(std::move(serviceInstalle)), enregistrer_(std::move(enregistrer)), ports_(std::move(ports)) {
  // The four functions may be empty, as each is tested before its call. An empty enService_ or
  // serviceInstalle_ counts as "no", an empty ports_ gives a default TPortsEnService, and an empty
  // enregistrer_ makes Fermer do nothing.
  ConstruireFiche(*this, DescriptionParametresConnexion, GestionnairesParametresConnexion);
  PanelParametresConnexion = &ControleFiche<TWinControl>(*this, "PanelParametresConnexion");
  EditPortUdp = &ControleFiche<TEdit>(*this, "EditPortUdp");
  EditPortTcp = &ControleFiche<TEdit>(*this, "EditPortTcp");
  CBChargerBase = &ControleFiche<TCheckBox>(*this, "CBChargerBase");
  BtnDefaut = &ControleFiche<TButton>(*this, "BtnDefaut");
  Actualiser();
}

// Rewrites the whole page from the parameters. Text still being typed in a port field is replaced,
// so handlers must read a field before calling this.
void TFicheParametresConnexion::Actualiser() {
  const TEtatParametresConnexion e = DonnerEtatParametresConnexion(parametres_, enService_ && enService_());
  // Setting the box can raise its OnClick. Without the flag, CBChargerBaseClick would change the
  // option and call Actualiser again from inside this refresh.
  remplissage_ = true;
  CBChargerBase->SetChecked(e.ChargerBase);
  remplissage_ = false;
  EditPortUdp->SetText(TexteBaseVersEcran(e.PortUdp));
  EditPortTcp->SetText(TexteBaseVersEcran(e.PortTcp));
  // The port fields are locked and greyed together; the reset button follows the same condition,
  // since it changes the same settings.
  for (TEdit* champ : {EditPortUdp, EditPortTcp}) {
    champ->SetEnabled(e.Modifiable);
    champ->SetColor(e.Modifiable ? clWhite : clSilver);
  }
  BtnDefaut->SetEnabled(e.Modifiable);
  // The ports listened on now, which a run's command line may have changed.
  const TPortsEnService ecoute = ports_ ? ports_() : TPortsEnService{};
  // Puts the configured port next to the one really listened on, so that a difference between them
  // can be worded by DecrirePortEnService.
  ControleFiche<TLabel>(*this, "LabelValeurPortTCP")
      .SetCaption(TexteBaseVersEcran(DecrirePortEnService(e.PortTcp, ecoute.Tcp, TGenrePortConnexion::Tcp).Texte));
  ControleFiche<TLabel>(*this, "LabelValeurPortUDP")
      .SetCaption(TexteBaseVersEcran(DecrirePortEnService(e.PortUdp, ecoute.Udp, TGenrePortConnexion::Udp).Texte));
  std::string adresses;
  // The separator goes before each address but the first: A and B give "A, B", and no address
  // gives an empty caption.
  for (const std::string& a : e.AdressesIp) adresses += (adresses.empty() ? "" : ", ") + a;
  ControleFiche<TLabel>(*this, "LabelAdresseIP").SetCaption(adresses);
}

void TFicheParametresConnexion::EditPortExit(TComponent* Sender) {
  auto* champ = dynamic_cast<TEdit*>(Sender);
  // A sender that is not a TEdit has neither text nor a port to offer, so it is ignored.
  if (!champ) return;
  const TGenrePortConnexion genre = champ->Tag == 0 ? TGenrePortConnexion::Udp : TGenrePortConnexion::Tcp;
  // The text is read here, before Actualiser overwrites it. Whether the server runs is asked again
  // rather than taken from the last refresh, as it may have started since.
  const TSaisiePort r = ModifierPortConnexion(parametres_, genre, TexteEcranVersBase(champ->Text()),
                                              enService_ && enService_());
  // Comes before the message, so a refused entry has already given way to the port in force when
  // the user reads why.
  Actualiser();
  if (!r.Accepte) PagesRadirirMontrer(r.Message);
}

void TFicheParametresConnexion::CBChargerBaseClick(TComponent*) {
  // The click comes from Actualiser filling the box, not from the user.
  if (remplissage_) return;
  const TChoixOption r = ModifierOptionChargerBase(parametres_, CBChargerBase->Checked(),
                                                   serviceInstalle_ && serviceInstalle_());
  Actualiser();
  // The test is on the message, not on acceptance: the engine may have something to say about a
  // choice it took.
  if (!r.Message.empty()) AfficherMessage(true, r.Message, r.Titre, kmAlerte, bmOk);
}

void TFicheParametresConnexion::BtnDefautClick(TComponent*) {
  // The button is disabled when the ports are locked, but the running state is still passed
  // afresh, as it can change after the last refresh.
  ReinitialiserParametresConnexion(parametres_, enService_ && enService_());
  Actualiser();
}

// None of the handlers above calls enregistrer_; it runs from here, so whoever closes the page
// must call this method for the save function to be reached.
void TFicheParametresConnexion::Fermer() {
  if (enregistrer_) enregistrer_();
}

// ---------------------------------------------------------------- backup parameters

TFicheArchivageEtSauvegarde::TFicheArchivageEtSauvegarde(TComponent* AOwner, TReglagesArchivageEtSauvegarde& reglages)
    : TForm(AOwner), reglages_(reglages) {
  ConstruireFiche(*this, DescriptionArchivageEtSauvegarde, GestionnairesArchivageEtSauvegarde);
  PanelSauvegardeEtArchivage = &ControleFiche<TWinControl>(*this, "PanelSauvegardeEtArchivage");
  CBSauvegarde = &ControleFiche<TCheckBox>(*this, "CBSauvegarde");
  ComboFrequence = &ControleFiche<TComboBox>(*this, "ComboFrequence");
  CBArchivage = &ControleFiche<TCheckBox>(*this, "CBArchivage");
  EditHeure = &ControleFiche<TEdit>(*this, "EditHeure");
  EditNbArchives = &ControleFiche<TEdit>(*this, "EditNbArchives");
  // Kept as a function member so that the picker can be replaced. It takes the starting folder in
  // dossier, writes the chosen one back there, and returns whether a choice was made.
  ChoisirDossier = [this](std::string& dossier) {
    // The dictionary's title is used when there is one, otherwise the French text.
    return SelectDirectory(Traduire("EcnArchivageEtSauvegardeRepertoire").empty()
                               ? "R\xC3\xA9pertoire de destination"
                               : TexteCleVersEcran("EcnArchivageEtSauvegardeRepertoire"),
                           "", dossier);
  };
  // Item i is frequency i, so the combo's index can go to the engine and back without conversion.
  // The items must exist before Actualiser selects one of them.
  for (int32_t i = 0; i < KNombreFrequencesSauvegarde; ++i)
    ComboFrequence->Items().Add(TexteBaseVersEcran(TexteFrequenceSauvegarde(FrequenceSauvegarde(i).ParJour)));
  Actualiser();
}

// Rereads the settings and resets each control's value, then its enabled state. It runs after each
// handler that reached the engine, whether the change was accepted or not.
void TFicheArchivageEtSauvegarde::Actualiser() {
  const TEtatReglagesSauvegarde e = reglages_.Actualiser();
  // Ticking a box from code can raise its click handler, which would send the value back to the
  // engine and refresh again. The flag covers these two boxes, and is raised once more below for
  // the three archive boxes.
  remplissage_ = true;
  CBSauvegarde->SetChecked(e.SauvegardeActive);
  CBArchivage->SetChecked(e.ArchivageActif);
  remplissage_ = false;
  ComboFrequence->SetItemIndex(e.IndiceFrequence);
  // A frequency can be chosen only while automatic backup is on.
  ComboFrequence->SetEnabled(e.SauvegardeActive);
  EditHeure->SetText(TexteBaseVersEcran(e.HeureArchivage));
  EditNbArchives->SetText(std::to_string(e.NbArchivesConservees));
  ControleFiche<TLabel>(*this, "LabelDossierSauvegardes").SetCaption(TexteBaseVersEcran(e.DossierSauvegardes));
  ControleFiche<TLabel>(*this, "LabelDossierArchives").SetCaption(TexteBaseVersEcran(e.DossierArchives));
  remplissage_ = true;
  ControleFiche<TCheckBox>(*this, "CBPhotos").SetChecked(e.AvecPhotos);
  ControleFiche<TCheckBox>(*this, "CBLettresType").SetChecked(e.AvecLettresType);
  ControleFiche<TCheckBox>(*this, "CBDocumentsJoints").SetChecked(e.AvecDocumentsJoints);
  remplissage_ = false;
  // The element type is spelled out because the four pointers have different classes, and a plain
  // braced list could not deduce a common one.
  for (TWinControl* c : std::initializer_list<TWinControl*>{CBSauvegarde, CBArchivage, EditHeure, EditNbArchives})
    c->SetEnabled(e.BaseChargee);
  // The folders change only while their backups or archives are on.
  ControleFiche<TControl>(*this, "BtnParcourir").SetEnabled(e.BaseChargee && e.SauvegardeActive);
  // With a base loaded, backups on and archives off, BtnParcourir is enabled and this button is
  // not.
  ControleFiche<TControl>(*this, "BtnParcourirBis").SetEnabled(e.BaseChargee && e.ArchivageActif);
  for (const char* nom : {"CBPhotos", "CBLettresType", "CBDocumentsJoints"})
    ControleFiche<TControl>(*this, nom).SetEnabled(e.BaseChargee);
}

// Serves both folder buttons. The folder is converted to screen text for the picker and back to
// base text for the engine.
void TFicheArchivageEtSauvegarde::BtnParcourirClick(TComponent* Sender) {
  if (!Sender) return;
  const auto quel = static_cast<TDossierReglage>(Sender->Tag);
  std::string dossier = TexteBaseVersEcran(reglages_.DossierDeDepart(quel));
  // Calling an empty std::function would throw, hence the first test. Clearing also drops whatever
  // a cancelled picker may have written.
  if (!ChoisirDossier || !ChoisirDossier(dossier)) dossier.clear();
  std::string message;
  // A cancelled choice only validates what stands.
  const bool fait = reglages_.ChoisirDossier(quel, TexteEcranVersBase(dossier), message);
  Reponse(fait, message);
}

void TFicheArchivageEtSauvegarde::CBElementArchiveClick(TComponent* Sender) {
  // Ignores clicks raised while Actualiser fills the boxes, and a missing sender, whose Tag is
  // needed below.
  if (remplissage_ || !Sender) return;
  std::string message;
  // The Tag must hold a TElementArchive and the sender must be a TCheckBox: neither cast is
  // checked, so bind this handler to such boxes only.
  const bool fait = reglages_.ModifierElementArchive(static_cast<TElementArchive>(Sender->Tag),
                                                     static_cast<TCheckBox*>(Sender)->Checked(), message);
  Reponse(fait, message);
}

// Common end of the setting handlers. The refresh comes first, so after a refused hour, for
// instance, the field shows the kept value again by the time the message opens. On success the
// message is not shown, even if the engine filled it.
void TFicheArchivageEtSauvegarde::Reponse(bool fait, const std::string& message) {
  Actualiser();
  if (!fait) PagesRadirirMontrer(message);
}

void TFicheArchivageEtSauvegarde::CBSauvegardeClick(TComponent*) {
  // Without this test, the ticking done by Actualiser would switch the backup again and start
  // another refresh.
  if (remplissage_) return;
  std::string message;
  const bool fait = reglages_.ActiverSauvegarde(CBSauvegarde->Checked(), message);
  Reponse(fait, message);
}

void TFicheArchivageEtSauvegarde::ComboFrequenceChange(TComponent*) {
  std::string message;
  // The index is handed over as it stands; it means a frequency only because the constructor added
  // the items in the engine's order.
  const bool fait = reglages_.ChoisirFrequence(ComboFrequence->ItemIndex(), message);
  Reponse(fait, message);
}

void TFicheArchivageEtSauvegarde::CBArchivageClick(TComponent*) {
  // Same guard as for the backup box: Actualiser sets this one too.
  if (remplissage_) return;
  std::string message;
  const bool fait = reglages_.ActiverArchivage(CBArchivage->Checked(), message);
  Reponse(fait, message);
}

// Runs each time the field is left, even with its text unchanged. The engine judges the text, and
// the refresh then writes the hour back as the engine words it.
void TFicheArchivageEtSauvegarde::EditHeureExit(TComponent*) {
  std::string message;
  const bool fait = reglages_.ModifierHeureArchivage(TexteEcranVersBase(EditHeure->Text()), message);
  Reponse(fait, message);
}

void TFicheArchivageEtSauvegarde::EditNbArchivesExit(TComponent*) {
  std::string message;
  // The number goes over as raw text, with no conversion here: an empty or non-numeric entry is
  // left to the engine to judge and explain.
  const bool fait = reglages_.ModifierNbArchivesConservees(TexteEcranVersBase(EditNbArchives->Text()),
                                                           message);
  Reponse(fait, message);
}

// Does not end with Reponse, because that would show the message only on failure. Here the
// engine's message is shown either way, so a successful backup can be reported too; the result
// itself is not needed.
void TFicheArchivageEtSauvegarde::BtnSauvegarderClick(TComponent*) {
  std::string message;
  const bool fait = reglages_.SauvegarderManuellement(message);
  Actualiser();
  PagesRadirirMontrer(message);
  (void)fait;
}

// Registers the tables the constructors use, each under the name of its form row. A form renamed
// in its description must be renamed here as well.
void EnregistrerPagesRadirir() {
  EnregistrerDescriptionFiche("FicheUtilisateursConnectes", DescriptionUtilisateursConnectes,
                              GestionnairesUtilisateursConnectes);
  EnregistrerDescriptionFiche("FicheParametresConnexion", DescriptionParametresConnexion,
                              GestionnairesParametresConnexion);
  EnregistrerDescriptionFiche("FicheArchivageEtSauvegarde", DescriptionArchivageEtSauvegarde,
                              GestionnairesArchivageEtSauvegarde);
}

}  // namespace korvale
