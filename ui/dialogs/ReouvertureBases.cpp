/*
 * Keeps a menu group of remembered bases in step with the session values "Base 1", "Base 2" and so
 * on, and shows the dialog that sets how many are listed. ConstruireMenuReouverture creates hidden
 * entries, then MettreAJourMenuReouverture fills and shows them and closes gaps in the stored
 * list. Validating the dialog stores the new count and calls the rebuild hook. Menu items are
 * remembered by ident and looked up again at each use.
 */
#include "ui/dialogs/ReouvertureBases.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/system/BCFile.h"
#include "foundation/system/DisqueVolumeInformations.h"
#include "foundation/system/Registre.h"
#include "toolkit/ui/Dialogs.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

namespace fs = std::filesystem;

// Tested at click time, so it may be set after the menus are built; it receives the clicked item,
// whose Tag is the entry's number from 1.
TNotifyEvent CrochetClicBaseMemorisee;
std::function<void()> CrochetReconstruireMenusReouverture;

namespace {

// The entries, plus the separator and the settings item.
constexpr int32_t MaxElementsMenu = MaxBasesMemorisees + 2;

std::string NomValeurBase(int32_t n) { return "Base " + std::to_string(n); }

// A single space marks a slot that MettreAJourMenuReouverture has freed, so it counts as free just
// like an empty value.
bool EstLibre(const std::string& t) { return t.empty() || t == " "; }

std::string TexteParametrage() { return DialogsTexte("ReouvertureBasesParametrage", "Paramétrage"); }

// Entries are recorded first, so entry i sits at index i - 1 of elements, which
// MettreAJourMenuReouverture relies on. With no entries the separator is left out and only the
// settings item remains.
template <class Ajout>
void Construire(TElementsMenuReouverture& elements, TComponent* proprietaire, Ajout ajouter) {
  elements.Vider();
  const int32_t n = NombreBasesAffichees();
  auto nouvel = [&](const std::string& libelle) {
    TMenuItem* item = new TMenuItem(proprietaire);
    item->Caption = libelle;
    ajouter(item);
    elements.Ajouter(item);
    return item;
  };
  for (int32_t i = 1; i <= n; ++i) {
    TMenuItem* item = nouvel("");
    item->Tag = i;
    item->Visible = false;
    item->OnClick = [](TComponent* s) {
      if (CrochetClicBaseMemorisee) CrochetClicBaseMemorisee(s);
    };
  }
  if (n >= 1) nouvel("-");
  nouvel(TexteParametrage() + "...")->OnClick = [](TComponent*) { AfficherFicheNombreBases(); };
}

// Folders where removable media are mounted: a folder missing there is a medium not plugged in.
bool SousMontageAmovible(const fs::path& dossier) {
  // The added slash makes whole folder names match: "/media/usb" becomes "/media/usb/" and
  // matches, "/mediatheque" does not. The length test excludes the mount root itself.
  const std::string d = dossier.lexically_normal().string() + "/";
  for (const char* racine : {"/media/", "/run/media/", "/mnt/"})
    if (d.rfind(racine, 0) == 0 && d.size() > std::char_traits<char>::length(racine)) return true;
  return false;
}

}  // namespace

// Returns null for an index out of range or an ident that does not lead to a menu item, so callers
// must test the result.
TMenuItem* TElementsMenuReouverture::Item(int32_t i) const {
  if (i < 0 || i >= Nombre()) return nullptr;
  return dynamic_cast<TMenuItem*>(TComponent::FromIdent(idents_[static_cast<size_t>(i)]));
}

void TElementsMenuReouverture::Ajouter(TMenuItem* item) {
  // An item past the limit would stay in the menu without being recorded, and Vider would not
  // delete it; Construire stays within the limit because its count is clamped.
  if (Nombre() < MaxElementsMenu) idents_.push_back(item->Ident());
}

void TElementsMenuReouverture::Vider() {
  for (int32_t i = 0; i < Nombre(); ++i) {
    TMenuItem* item = Item(i);
    if (!item) continue;
    // The item leaves its parent menu before it is deleted, so the parent is not left holding it.
    if (TMenuItem* parent = item->Parent()) parent->Remove(item);
    delete item;
  }
  idents_.clear();
}

int32_t NombreBasesAffichees() { return std::clamp(NombreBasesMemorisees(), 0, MaxBasesMemorisees); }

void ConstruireMenuReouverture(TElementsMenuReouverture& elements, TMenuItem* parent) {
  Construire(elements, parent, [parent](TMenuItem* item) { parent->Add(item); });
}

void ConstruireMenuReouverture(TElementsMenuReouverture& elements, TPopupMenu* parent) {
  Construire(elements, parent, [parent](TMenuItem* item) { parent->Items()->Add(item); });
}

// Finds the most recently written file that shares the base's folder and stem, whatever its
// extension: for "ecole.dat", "ecole.idx" counts too. The answer is 0 when the folder cannot be
// read or nothing matches.
TDateTime DonnerDateBase(const std::string& chemin) {
  const fs::path p(chemin);
  const std::string racine = p.stem().string();
  std::error_code ec;
  TDateTime plusRecente = 0;
  fs::file_time_type meilleure = fs::file_time_type::min();
  std::string fichier;
  for (fs::directory_iterator it(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec), fin;
       !ec && it != fin; it.increment(ec)) {
    // A separate error code keeps a failure on one file from ending the walk through the folder.
    std::error_code ec2;
    if (!it->is_regular_file(ec2) || it->path().stem().string() != racine) continue;
    const fs::file_time_type t = it->last_write_time(ec2);
    if (!ec2 && t >= meilleure) {
      meilleure = t;
      fichier = it->path().string();
    }
  }
  if (!fichier.empty()) plusRecente = TFile::DonnerDate(fichier);
  return plusRecente;
}

bool EstBaseAccessible(const std::string& chemin) {
  std::error_code ec;
  return fs::is_regular_file(chemin, ec) && !TDisqueInfos::EstAmovible(chemin);
}

bool EstLecteurPresent(const std::string& chemin) {
  const fs::path dossier = fs::path(chemin).parent_path();
  std::error_code ec;
  if (fs::is_directory(dossier, ec)) return TDisqueInfos::EstDisponible(dossier.string(), nullptr, true);
  // A missing folder under a removable mount means the medium is absent; anywhere else the drive
  // counts as present, so the entry can be dropped as lost.
  return !SousMontageAmovible(dossier);
}

void MettreAJourMenuReouverture(TElementsMenuReouverture& elements) {
  const int32_t n = NombreBasesAffichees();
  int32_t p = 1;   // the next entry item to fill
  bool compacter = false;
  for (int32_t i = 1; i <= n; ++i) {
    const std::string t = LireValeurSession(NomValeurBase(i));
    TMenuItem* item = elements.Item(i - 1);
    // An entry is kept when its drive is absent, since the base may come back, or when its file is
    // accessible.
    if (!EstLibre(t) && (!EstLecteurPresent(t) || EstBaseAccessible(t))) {
      if (TMenuItem* cible = elements.Item(p - 1)) {
        cible->Caption = DateCourteVersTexte(DonnerDateBase(t)) + " - " + t;
        cible->Visible = true;
      }
      // p never exceeds i, so kept entries move up over dropped ones. If only the second of three
      // is dropped, the third fills item 2 and p ends at 4 - 1 = 3.
      ++p;
    } else {
      if (item) item->Visible = false;
      if (!t.empty()) compacter = true;
    }
  }
  // Slots are rewritten only after all of them have been read; writing during the first loop would
  // mix old and moved values.
  if (!compacter) return;
  for (int32_t i = 1; i <= n; ++i) {
    TMenuItem* item = elements.Item(i - 1);
    // The path is recovered from the caption, so the " - " written above is part of the storage
    // format. In "12/03/2024 - /data/x" the match is at 11 and the path starts at 13; a later "- "
    // inside the path does no harm.
    const size_t pos = item ? item->Caption.find("- ") : std::string::npos;
    if (i < p && pos != std::string::npos) {
      EcrireValeurSession(NomValeurBase(i), item->Caption.substr(pos + 2));
    } else {
      EcrireValeurSession(NomValeurBase(i), " ");
      if (item) {
        item->Visible = false;
        item->Caption.clear();
      }
    }
  }
}

// ---------------------------------------------------------------- TFicheNombreBases
namespace {
// Control names here must match those the constructor looks up, and handler names must match the
// keys of GestionnairesNombreBases.
const TDescriptionFiche DescriptionNombreBases = {
    {"FicheNombreBases", "TForm", "", {}, {}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"ClientWidth", "370"}, {"ClientHeight", "76"}, {"Position", "poScreenCenter"}},
     {{"OnShow", "FormShow"}, {"OnActivate", "FormActivate"}}},
    {"PanelNombreBases", "TPanel", "", Aligner(alClient), {"", ""}, {9, 0, "Arial"}},
    {"LabelNombreBases", "TLabel", "PanelNombreBases", {}, {"", "Nombre de précédentes bases mémorisées"}, {}, clNone, 0,
     {{"Left", "16"}, {"Top", "5"}}},
    {"LabelAfficherMenuRouvrir", "TLabel", "PanelNombreBases", {}, {"", "à afficher dans le menu rouvrir."}, {}, clNone, 0,
     {{"Left", "16"}, {"Top", "21"}}},
    {"ComboNombreBases", "TComboBox", "PanelNombreBases", {}, {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}, {"Left", "275"}, {"Top", "9"}, {"Width", "50"}}, {{"OnChange", "ComboNombreBasesChange"}}},
    {"BtnAnnuler", "TButton", "PanelNombreBases", Bornes(214, 44, 75, 25), {}, {0, fsBold}, clNone, 0,
     {{"ModalResult", "mrCancel"}, {"Cancel", "True"}}},
    {"BtnValider", "TButton", "PanelNombreBases", Bornes(292, 44, 75, 25), {}, {0, fsBold}, clNone, 0, {},
     {{"OnClick", "BtnValiderClick"}}},
};
const TGestionnairesFiche GestionnairesNombreBases = {
    {"FormShow", &TFicheNombreBases::FormShow},
    {"FormActivate", &TFicheNombreBases::FormActivate},
    {"ComboNombreBasesChange", &TFicheNombreBases::ComboNombreBasesChange},
    {"BtnValiderClick", &TFicheNombreBases::BtnValiderClick},
};
}  // namespace

void EnregistrerFicheNombreBases() {
  EnregistrerDescriptionFiche("FicheNombreBases", DescriptionNombreBases, GestionnairesNombreBases);
}

TFicheNombreBases::TFicheNombreBases(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionNombreBases, GestionnairesNombreBases);
  PanelNombreBases = &ControleFiche<TPanel>(*this, "PanelNombreBases");
  LabelNombreBases = &ControleFiche<TLabel>(*this, "LabelNombreBases");
  LabelAfficherMenuRouvrir = &ControleFiche<TLabel>(*this, "LabelAfficherMenuRouvrir");
  ComboNombreBases = &ControleFiche<TComboBox>(*this, "ComboNombreBases");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  // Runs last because it sets captions through the pointers fetched just above.
  FormCreate();
}

// The focus goes where the buttons' state says once the window is up.
void TFicheNombreBases::FormActivate() {
  if (active_) return;
  active_ = true;
  MettreAJourBoutons();
}

void TFicheNombreBases::FormCreate() {
  SetCaption(TexteParametrage());
  LabelNombreBases->SetCaption(
      DialogsTexte("ReouvertureBasesNBPrecedentesBases", "Nombre de précédentes bases mémorisées"));
  LabelAfficherMenuRouvrir->SetCaption(
      DialogsTexte("ReouvertureBasesAfficherMenuRouvrir", "à afficher dans le menu rouvrir."));
  BtnValider->SetCaption(DialogsTexte("ReouvertureBasesValider", "Valider"));
  BtnAnnuler->SetCaption(DialogsTexte("ReouvertureBasesAnnuler", "Annuler"));
}

void TFicheNombreBases::FormShow() {
  ComboNombreBases->Items().Clear();
  for (int32_t i = 1; i <= MaxBasesMemorisees; ++i) ComboNombreBases->Items().Add(std::to_string(i));
  // Item 0 stands for a count of 1; a count of 0 gives -1, no selection.
  ComboNombreBases->SetItemIndex(NombreBasesAffichees() - 1);
  MettreAJourBoutons();
}

void TFicheNombreBases::ComboNombreBasesChange() { MettreAJourBoutons(); }

void TFicheNombreBases::MettreAJourBoutons() {
  // Valider is enabled only when the choice differs from the current count, and the focus goes to
  // the button that is useful.
  if (ComboNombreBases->ItemIndex() + 1 == NombreBasesAffichees()) {
    BtnValider->SetEnabled(false);
    if (BtnAnnuler->CanFocus()) BtnAnnuler->SetFocus();
  } else {
    BtnValider->SetEnabled(true);
    if (BtnValider->CanFocus()) BtnValider->SetFocus();
    BtnAnnuler->SetCaption(DialogsTexte("ReouvertureBasesAnnuler", "Annuler"));
  }
}

void TFicheNombreBases::BtnValiderClick() {
  const int32_t n = ComboNombreBases->ItemIndex() + 1;
  // No selection gives 0, and the dialog then stays open with nothing stored.
  if (n < 1) return;
  EcrireValeurSession("NombreBasesMemorisees", std::to_string(n));
  LireNombreBasesMemorisees(2 * MaxBasesMemorisees);
  // Comes after the count is stored, because a rebuild sizes the menu from NombreBasesAffichees.
  if (CrochetReconstruireMenusReouverture) CrochetReconstruireMenusReouverture();
  ModalResult = mrOk;
}

void AfficherFicheNombreBases() {
  // The form has no owner, so this pointer deletes it once the modal display ends.
  std::unique_ptr<TFicheNombreBases> f(new TFicheNombreBases(nullptr));
  f->ShowModal();
}

}  // namespace korvale
