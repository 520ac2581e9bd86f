/*
 * Builds the modal window that searches a drive for files by name pattern and opens the chosen
 * result. The constructor makes the controls from a description table, fills the drive and kind
 * boxes and plugs two callbacks into `Recherche`, which pump messages and show progress while it
 * walks. `RechercherClick` runs the walk to its end inside one call, so the other handlers can run
 * in the middle of it. The list holds no results itself: `gestion_` reads them from `Recherche` by
 * row position, so `Actualiser` must follow every change to them. Opening is left to the callbacks
 * in `source_`, and a success closes the window with mrOk.
 */
#include "screens/server/EcnRech.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheRechercheFichiers* FicheRechercheFichiers = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheRechercheFichiers);

namespace {

// The control names must match those the constructor looks up, and the event names those in
// `GestionnairesRecherche`, since both are joined by text only. Arreter and OuvrirFichier start
// disabled: the first is useful only during a walk, the second only once an openable result is
// selected. Annuler has no handler and closes through its ModalResult.
const TDescriptionFiche DescriptionRecherche = {
    {"FicheRechercheFichiers", "TForm", "", {}, {"EcnRechCaption", "Recherche"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "600"}, {"ClientHeight", "420"}},
     {{"OnShow", "FormShow"}}},
    {"GroupBox1", "TGroupBox", "", Aligner(alTop, 100), {"EcnRechRechercherFichier", " Recherche de fichiers "}},
    {"EditNom", "TEdit", "GroupBox1", ChampEtiquete(200), {"KorConstNom", "Nom :"}, {}, clNone, 0, {},
     {{"OnChange", "EditNomChange"}}},
    {"Lecteur", "TComboBox", "GroupBox1", ChampEtiquete(200), {"EcnRechRechercherDans", "Rechercher dans :"}, {}, clNone,
     0, {{"Style", "csDropDownList"}}, {{"OnChange", "LecteurChange"}}},
    {"ComboRech", "TComboBox", "GroupBox1", ChampEtiquete(300), {"", "Type :"}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboRechChange"}}},
    {"PanelActions", "TPanel", "", Aligner(alTop, 33), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Rechercher", "TButton", "PanelActions", EmpilerLigne(8, 4).Taille(100, 25), {"EcnRechRechercher", "Rechercher"}, {}, clNone, 0,
     {}, {{"OnClick", "RechercherClick"}}},
    {"Arreter", "TButton", "PanelActions", EmpilerLigne(6, 4).Taille(100, 25), {"EcnRechArreter", "Arr\xC3\xAAter"}, {}, clNone, 0,
     {{"Enabled", "False"}}, {{"OnClick", "ArreterClick"}}},
    {"PanelTrouve", "TPanel", "PanelActions", EmpilerLigne(6, 4).Taille(372, 25), {}, {}, clYellow, 0,
     {{"BevelOuter", "bvLowered"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"OuvrirFichier", "TButton", "PanelBoutons", BoutonBarre(), {"EcnRechOuvrirFichier", "Ouvrir"}, {}, clNone, 0,
     {{"Enabled", "False"}}, {{"OnClick", "OuvrirFichierClick"}}},
    {"Annuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"ListeRecherche", "TLumSortedStringList", "", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnClick", "ListeRechercheClick"}, {"OnKeyDown", "ListeRechercheKeyDown"}}},
};
const TGestionnairesFiche GestionnairesRecherche = {
    {"FormShow", &TFicheRechercheFichiers::FormShow},
    {"RechercherClick", &TFicheRechercheFichiers::RechercherClick},
    {"ArreterClick", &TFicheRechercheFichiers::ArreterClick},
    {"ComboRechChange", &TFicheRechercheFichiers::ComboRechChange},
    {"EditNomChange", &TFicheRechercheFichiers::EditNomChange},
    {"LecteurChange", &TFicheRechercheFichiers::LecteurChange},
    {"ListeRechercheClick", &TFicheRechercheFichiers::ListeRechercheClick},
    {"ListeRechercheKeyDown", &TFicheRechercheFichiers::ListeRechercheKeyDown},
    {"OuvrirFichierClick", &TFicheRechercheFichiers::OuvrirFichierClick},
};

// The packed date as "dd/mm/yyyy hh:nn".
std::string DateRecherche(int32_t d) {
  // Fields from the low end: 5 bits dropped here, 6 of minutes, 5 of hours, 5 of day, 4 of month,
  // 7 of years since 1980. For example 0x586F73C0 gives year 44, month 3, day 15, 14 h 30, so
  // "15/03/2024 14:30". From 2044 the top bit is set and the signed value is negative, hence the
  // unsigned copy for the shifts.
  const uint32_t v = static_cast<uint32_t>(d);
  char t[32];
  std::snprintf(t, sizeof t, "%02u/%02u/%04u %02u:%02u", (v >> 16) & 31, (v >> 21) & 15, ((v >> 25) & 127) + 1980,
                (v >> 11) & 31, (v >> 5) & 63);
  return t;
}

// Turns each backslash followed by three octal digits into one byte: "cle\040usb" becomes "cle
// usb". A backslash with fewer than three characters after it is kept as it stands.
std::string DecoderOctal(const std::string& t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 3 < t.size()) {
      r += static_cast<char>(std::stoi(t.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      r += t[i];
    }
  }
  return r;
}

}  // namespace

// Keeps the order of the mount table after "/", which is put first whatever the text holds, so an
// empty `montages` still gives one place to search.
std::vector<std::string> LecteursRecherche(const std::string& montages) {
  static const std::set<std::string> pseudo = {
      "proc",    "sysfs",     "devpts",     "tmpfs",   "devtmpfs", "cgroup",      "cgroup2",   "securityfs",
      "debugfs", "tracefs",   "mqueue",     "hugetlbfs", "pstore", "bpf",         "configfs",  "fusectl",
      "autofs",  "binfmt_misc", "rpc_pipefs", "nsfs",  "ramfs",    "efivarfs",    "selinuxfs", "overlay"};
  std::vector<std::string> lecteurs{"/"};
  std::istringstream lignes(montages);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    std::istringstream champs(ligne);
    std::string source, point, type;
    // Only the first three fields count, and a line with fewer is skipped. The filter looks at the
    // type, not at the path: a folder mounted as tmpfs is left out wherever it is.
    if (!(champs >> source >> point >> type) || pseudo.count(type)) continue;
    // Decoding comes after the split, because an escaped space turned back into a real one would
    // cut the mount point in two.
    point = DecoderOctal(point);
    bool present = false;
    for (const std::string& l : lecteurs) present = present || l == point;
    // The root's own line is dropped here as a duplicate of the first entry, as is a point mounted
    // twice.
    if (!present && !point.empty() && point[0] == '/') lecteurs.push_back(point);
  }
  return lecteurs;
}

// Makes a line feed in a name show as "\x0A" instead of breaking the row. Bytes from 0x80 up pass
// unchanged, so accented text survives; this relies on the unsigned loop variable, as a signed one
// would be negative and fall under the 0x20 test.
std::string TexteAfficheNom(const std::string& nom) {
  std::string r;
  for (unsigned char c : nom) {
    if (c < 0x20 || c == 0x7F) {
      char t[8];
      std::snprintf(t, sizeof t, "\\x%02X", c);
      r += t;
    } else {
      r += static_cast<char>(c);
    }
  }
  return r;
}

// Keeps a reference, so the search must outlive this object. In the window that holds because
// `Recherche` is declared before `gestion_`.
TGestionAffichageRecherche::TGestionAffichageRecherche(TRechercheFichiers& recherche)
    : TGestionAffichageEnMemoire({"1", "2", "3"}), recherche_(recherche) {}

// The count is a copy taken at this moment; it has to be taken again after a search, or a
// deletion, before the rows are refreshed.
void TGestionAffichageRecherche::CompterLignes() { NombreLignes = static_cast<int32_t>(recherche_.NombreTrouves()); }

void TGestionAffichageRecherche::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                           std::string& texte) {
  texte.clear();
  // Positions start at 1 while the results start at 0: position 1 reads entry 0. A position past
  // the end, or an unknown column name, gives an empty cell.
  if (position < 1 || position > recherche_.NombreTrouves()) return;
  const TFichierTrouve& f = recherche_.Resultats()[position - 1];
  if (nom == "1") texte = TexteAfficheNom(f.Nom);
  else if (nom == "2") texte = TexteAfficheNom(f.Dossier);
  else if (nom == "3") texte = DateRecherche(f.DateFichier);
}

// Reorders the results themselves, not a view of them, so an index or row number taken before the
// sort may name another file afterwards. Any other column name leaves the order alone.
void TGestionAffichageRecherche::Trier() {
  if (ColonneTri1 == "1") recherche_.Trier(TColonneRecherche::Nom);
  else if (ColonneTri1 == "2") recherche_.Trier(TColonneRecherche::Dossier);
  else if (ColonneTri1 == "3") recherche_.Trier(TColonneRecherche::Modifie);
}

TFicheRechercheFichiers::TFicheRechercheFichiers(TComponent* AOwner, TSourceRecherche source)
    : TForm(AOwner), source_(std::move(source)), gestion_(Recherche) {
  ConstruireFiche(*this, DescriptionRecherche, GestionnairesRecherche);
  EditNom = &ControleFiche<TEdit>(*this, "EditNom");
  Lecteur = &ControleFiche<TComboBox>(*this, "Lecteur");
  ComboRech = &ControleFiche<TComboBox>(*this, "ComboRech");
  Rechercher = &ControleFiche<TButton>(*this, "Rechercher");
  Arreter = &ControleFiche<TButton>(*this, "Arreter");
  PanelTrouve = &ControleFiche<TPanel>(*this, "PanelTrouve");
  ListeRecherche = &ControleFiche<TLumSortedStringList>(*this, "ListeRecherche");
  OuvrirFichier = &ControleFiche<TButton>(*this, "OuvrirFichier");
  Annuler = &ControleFiche<TButton>(*this, "Annuler");
  // Shares out the width left beside the date column, one third for the name and two for the
  // folder, with a floor for each. A client width of 595 leaves 400, hence 133 and 266; at 345 the
  // shares of 50 and 100 are raised to 100 and 150.
  const int32_t reste = ListeRecherche->Liste()->ClientWidth() - 195;
  std::vector<TColonneTexte> colonnes = {{"1", std::max(100, reste / 3), "", "Nom"},
                                         {"2", std::max(150, reste * 2 / 3), "", "Dans le dossier"},
                                         {"3", 120, "", "Modifi\xC3\xA9"}};
  DeclarerColonnesTexte(*ListeRecherche, gestion_, colonnes, TOptionsColonnesTexte{});
  // A host that supplies its own drives keeps the mount table from being read at all.
  if (source_.Lecteurs.empty()) {
    std::ifstream f("/proc/mounts");
    std::stringstream contenu;
    contenu << f.rdbuf();
    source_.Lecteurs = LecteursRecherche(contenu.str());
  }
  for (const std::string& l : source_.Lecteurs) Lecteur->Items().Add(l);
  Lecteur->SetItemIndex(0);
  // Items are added in the order of `TypesRecherche()`, because `ComboRechChange` and
  // `OuvrirFichierClick` use the item index directly as an index into it.
  for (size_t i = 0; i < TypesRecherche().size(); ++i) ComboRech->Items().Add(TexteBaseVersEcran(LibelleTypeRecherche(i)));
  // Without this pumping, a click on Arreter would wait until the walk had already ended.
  Recherche.TraiterMessagesEnAttente = [] { Application().ProcessMessages(); };
  Recherche.Progression = [this](const std::string& statut) { PanelTrouve->SetCaption(TexteBaseVersEcran(statut)); };
  Actualiser();
}

void TFicheRechercheFichiers::FormShow(TComponent*) {
  ComboRech->SetItemIndex(0);
  EditNom->SetText("*.KOR");
  OuvrirFichier->SetEnabled(false);
  AfficherTitre();
}

// Falls back on "/" when no drive is selected, just as `RechercherClick` does, so the title names
// the place that would be searched.
void TFicheRechercheFichiers::AfficherTitre() {
  const std::string racine = Lecteur->ItemIndex() >= 0 ? Lecteur->Text() : std::string("/");
  SetCaption(DialogsTexte("EcnRechCaption", "Recherche") + " " + TitreRecherche(racine, EditNom->Text()));
}

void TFicheRechercheFichiers::Actualiser() {
  gestion_.CompterLignes();
  ActualiserLignesTexte(*ListeRecherche->Liste(), gestion_);
}

void TFicheRechercheFichiers::RechercherClick(TComponent*) {
  const std::string motif = CompleterMotifRecherche(EditNom->Text());
  if (motif.empty()) return;
  // The completed pattern is written back before the buttons are set, since `EditNomChange` also
  // changes the state of Rechercher and OuvrirFichier.
  EditNom->SetText(motif);
  Arreter->SetEnabled(true);
  Annuler->SetEnabled(false);
  OuvrirFichier->SetEnabled(false);
  Rechercher->SetEnabled(false);
  // The selection is a row number into the old results and would point at an unrelated file in the
  // new ones.
  ListeRecherche->Liste()->ViderSelection();
  // Returns only when the walk is finished or stopped. The lines above put the buttons in their
  // walking state first, as clicks are handled during this call; the lines below restore them in
  // both cases.
  Recherche.Rechercher(Lecteur->ItemIndex() >= 0 ? Lecteur->Text() : std::string("/"), motif);
  PanelTrouve->SetCaption(TexteBaseVersEcran(Recherche.TexteStatut()));
  Annuler->SetEnabled(true);
  Arreter->SetEnabled(false);
  Rechercher->SetEnabled(true);
  Actualiser();
}

// Leaves Arreter and Annuler as they are: `RechercherClick` resets them once its interrupted call
// returns.
void TFicheRechercheFichiers::ArreterClick(TComponent*) {
  OuvrirFichier->SetEnabled(false);
  Recherche.Arreter();
}

void TFicheRechercheFichiers::ComboRechChange(TComponent*) {
  OuvrirFichier->SetEnabled(false);
  const int i = ComboRech->ItemIndex();
  if (i < 0 || static_cast<size_t>(i) >= TypesRecherche().size()) return;
  EditNom->SetText(TypesRecherche()[i].Motif);
  // Uses the built-in French caption when the key yields an empty text. The literal is split after
  // \xA9 because the "c" that follows is a hexadecimal digit and would be read as part of the
  // escape.
  OuvrirFichier->SetCaption(TexteCleVersEcran(CleBoutonOuvrir(i)).empty()
                                ? std::string(TypesRecherche()[i].Decompacter ? "D\xC3\xA9" "compacter" : "Ouvrir")
                                : TexteCleVersEcran(CleBoutonOuvrir(i)));
  AfficherTitre();
}

void TFicheRechercheFichiers::EditNomChange(TComponent*) {
  OuvrirFichier->SetEnabled(false);
  Rechercher->SetEnabled(!EditNom->Text().empty());
  AfficherTitre();
}

void TFicheRechercheFichiers::LecteurChange(TComponent*) { AfficherTitre(); }

// Converts the selected row to an index into the results: row 3 gives 2. No selection, or a row
// beyond the present count, gives -1, which callers must test before indexing.
int32_t TFicheRechercheFichiers::IndiceSelection() const {
  const int32_t ligne = ListeRecherche->Liste()->DonnerLigneSelectionnee(1);
  return ligne >= 1 && static_cast<size_t>(ligne) <= Recherche.NombreTrouves() ? ligne - 1 : -1;
}

void TFicheRechercheFichiers::ListeRechercheClick(TComponent*) {
  Recherche.Arreter();   // a click on a result stops the walk
  const int32_t i = IndiceSelection();
  const bool ouvrable = i >= 0 && FichierOuvrable(Recherche.Resultats()[i].Chemin());
  OuvrirFichier->SetEnabled(ouvrable);
  if (!ouvrable) return;
  const std::string description = DecrireSelection(Recherche.Resultats()[i].Chemin(), source_.LireVersion);
  // The description replaces the search title until the pattern, kind or drive changes. It goes
  // through `TexteAfficheNom` so that control characters show escaped here too.
  if (!description.empty()) SetCaption(TexteAfficheNom(TexteBaseVersEcran(description)));
}

void TFicheRechercheFichiers::ListeRechercheKeyDown(TComponent*, uint16_t& Key, TShiftState) {
  const int32_t i = IndiceSelection();
  if (Key != VK_DELETE || i < 0) return;
  // Cleared before the question, so the key counts as handled even when the user declines.
  Key = 0;
  if (AfficherMessage(true, Recherche.QuestionSuppression(i), "", kmConfirmation, 1 | 2) != reponseOui) return;
  if (Recherche.SupprimerFichier(i)) {
    // After a deletion the same row number would name another result, so the selection goes before
    // the rows are redrawn.
    ListeRecherche->Liste()->ViderSelection();
    Actualiser();
  }
}

void TFicheRechercheFichiers::OuvrirFichierClick(TComponent*) {
  const int32_t i = IndiceSelection();
  if (i < 0) return;
  const std::string chemin = Recherche.Resultats()[i].Chemin();
  // Tested again because the file may have changed or gone since the click that enabled the
  // button.
  if (!FichierOuvrable(chemin)) return;
  const int kind = ComboRech->ItemIndex();
  const bool zip = kind >= 0 && static_cast<size_t>(kind) < TypesRecherche().size() && TypesRecherche()[kind].Decompacter;
  // The kind chosen in the box decides the route, not the file's extension. A callback the host
  // left empty counts as a failure instead of being called, and on failure the window stays open.
  const bool ok = zip ? source_.DecompacterEtOuvrir && source_.DecompacterEtOuvrir(chemin)
                      : source_.OuvrirBase && source_.OuvrirBase(chemin);
  if (ok) ModalResult = mrOk;
}

void TFicheRechercheFichiers::TrierPar(TColonneRecherche colonne) {
  // Turns the enumerator into a column name, value 0 giving "1", so the enumerators must stay in
  // the order that `Trier` expects.
  gestion_.ColonneTri1 = std::to_string(static_cast<int>(colonne) + 1);
  gestion_.Trier();
  ListeRecherche->Liste()->ViderSelection();
  Actualiser();
}

bool AfficherRechercheFichiers(TSourceRecherche source) {
  // The result is mrOk only through `OuvrirFichierClick`; closing the window any other way gives
  // false.
  return AfficherFicheModaleALiberer(FicheRechercheFichiers, std::move(source)) == mrOk;
}

void EnregistrerFicheRechercheFichiers() {
  EnregistrerDescriptionFiche("FicheRechercheFichiers", DescriptionRecherche, GestionnairesRecherche);
}

}  // namespace korvale
