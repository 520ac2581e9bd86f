/*
 * Builds the modal file and folder dialogs around a list of one folder's entries. Execute settles
 * the starting folder and creates the controls, then ShowModal lets the handlers run: navigation
 * goes through OuvrirDossier, which has Remplir reread the folder into noms_ and dossiers_, both
 * indexed by the rows of liste_. Valider decides whether the choice stands and sets FileName and
 * Files before the form gets mrOk. In folder-only mode nom_ and types_ are not created, so shared
 * code tests nom_ or the mode first. The picture and folder dialogs override a few steps and reuse
 * the rest.
 */
#include "toolkit/ui/DialogsFichiers.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/text/Traduction.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// Case is folded before the text becomes code points, so names compare without regard to case and
// '?' in Joker steps over a code point, not a UTF-8 byte.
std::u32string Replie(const std::string& s) {
  gchar* c = g_utf8_casefold(s.c_str(), static_cast<gssize>(s.size()));
  std::u32string r = VersCodePoints(c ? c : s);
  g_free(c);
  return r;
}

// '*' any run, '?' one character; iterative with one back-tracking point.
bool Joker(const std::u32string& nom, const std::u32string& masque) {
  // etoile is the last '*' met and reprise the place in the name where its run currently ends. On
  // a mismatch the run takes one more character and the mask restarts just after the star. For
  // "ab.txt" and "*.txt", 'a' then 'b' fail against '.', the run grows to 2 characters, and the
  // rest matches. An earlier star never needs to be tried again.
  size_t n = 0, m = 0, etoile = std::u32string::npos, reprise = 0;
  while (n < nom.size()) {
    if (m < masque.size() && (masque[m] == U'?' || masque[m] == nom[n])) {
      ++n;
      ++m;
    } else if (m < masque.size() && masque[m] == U'*') {
      etoile = m++;
      reprise = n;
    } else if (etoile != std::u32string::npos) {
      m = etoile + 1;
      n = ++reprise;
    } else {
      return false;
    }
  }
  while (m < masque.size() && masque[m] == U'*') ++m;
  return m == masque.size();
}

std::string Coupe(const std::string& s) {
  size_t d = s.find_first_not_of(" \t\r\n");
  if (d == std::string::npos) return {};
  size_t f = s.find_last_not_of(" \t\r\n");
  return s.substr(d, f - d + 1);
}

// Gives an absolute path with "." and ".." folded by text alone, links not resolved: "/a/b/../c/"
// becomes "/a/c". The trailing slash has to go because parent_path of "/a/c/" is "/a/c", which
// would leave the parent button where it is, and because SousRacine compares these strings. The
// root "/" keeps its slash.
std::string Normal(const fs::path& p) {
  std::error_code ec;
  fs::path a = p.is_absolute() ? p : fs::absolute(p, ec);
  std::string s = a.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The error_code form makes a missing or unreadable path answer false instead of throwing.
bool EstDossier(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Only the first %s is replaced and the value goes in as plain text, so a '%' in a file name does
// no harm. A translation without %s is returned unchanged.
std::string TexteAvec(const std::string& cle, const std::string& defaut, const std::string& valeur) {
  std::string t = DialogsTexte(cle, defaut);
  size_t p = t.find("%s");
  if (p != std::string::npos) t.replace(p, 2, valeur);
  return t;
}

template <class T>
T* Ajouter(TForm* f, const char* nom, TRect r) {
  T* c = new T(f);
  c->SetName(nom);
  c->SetParent(f);
  c->SetBoundsRect(r);
  return c;
}

TLabel* Libelle(TForm* f, const char* nom, const std::string& texte, int32_t x, int32_t y) {
  TLabel* l = new TLabel(f);
  l->SetName(nom);
  l->SetParent(f);
  l->SetCaption(texte);
  l->SetBounds(x, y, l->Width(), l->Height());
  return l;
}

// A caller's panel stands in the dialog for the time of Execute, then goes back.
class PanneauPrete {
 public:
  // Parent, bounds and visibility are saved before the panel is moved, and the destructor puts
  // them back. It must run while the form still exists. A null panel makes both do nothing.
  PanneauPrete(TPanel* p, TWinControl* hote, TRect r) : p_(p) {
    if (!p_) return;
    parent_ = p_->Parent();
    r_ = p_->BoundsRect();
    visible_ = p_->Visible();
    p_->SetParent(hote);
    p_->SetBoundsRect(r);
    p_->Show();
  }
  ~PanneauPrete() {
    if (!p_) return;
    p_->SetParent(parent_);
    p_->SetBoundsRect(r_);
    p_->SetVisible(visible_);
  }
  PanneauPrete(const PanneauPrete&) = delete;
  PanneauPrete& operator=(const PanneauPrete&) = delete;

 private:
  TPanel* p_;
  TWinControl* parent_ = nullptr;
  TRect r_;
  bool visible_ = true;
};

}  // namespace

// Splits on '|' and pairs the pieces as description and masks: "Images|*.bmp;*.png|Textes|*.txt"
// gives two pairs. A last description without masks is dropped, and an empty filter gives one
// empty piece, hence no pair.
std::vector<std::pair<std::string, std::string>> AnalyserFiltre(const std::string& filtre) {
  std::vector<std::pair<std::string, std::string>> r;
  std::vector<std::string> parties;
  size_t d = 0;
  for (;;) {
    size_t f = filtre.find('|', d);
    parties.push_back(filtre.substr(d, f == std::string::npos ? std::string::npos : f - d));
    if (f == std::string::npos) break;
    d = f + 1;
  }
  for (size_t i = 0; i + 1 < parties.size(); i += 2) r.emplace_back(parties[i], Coupe(parties[i + 1]));
  return r;
}

// Tries the masks between semicolons until one fits; blanks around them are trimmed, so "*.jpg;
// *.png" works. Empty masks are skipped, and a list with nothing else matches no name.
bool CorrespondMasque(const std::string& nom, const std::string& masques) {
  std::u32string n = Replie(nom);
  size_t d = 0;
  for (;;) {
    size_t f = masques.find(';', d);
    std::string m = Coupe(masques.substr(d, f == std::string::npos ? std::string::npos : f - d));
    // "*.*" takes names without a dot too, as the file dialogs always did.
    if (m == "*.*" || m == "*") return true;
    if (!m.empty() && Joker(n, Replie(m))) return true;
    if (f == std::string::npos) return false;
    d = f + 1;
  }
}

// ---------------------------------------------------------------- TOpenDialog
TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}

std::string TOpenDialog::LibelleOK() const {
  return Enregistrement() ? DialogsTexte("Dialogs_Enregistrer", "&Enregistrer")
                          : DialogsTexte("Dialogs_BoutonOuvrir", "&Ouvrir");
}

std::string TOpenDialog::TitreParDefaut() const { return DialogsTexte("Dialogs_Ouvrir", "Ouvrir"); }
std::string TSaveDialog::TitreParDefaut() const { return DialogsTexte("Dialogs_EnregistrerSous", "Enregistrer sous"); }

std::string TOpenDialog::Selection() const {
  if (!liste_ || liste_->ItemIndex() < 0) return {};
  return noms_[static_cast<size_t>(liste_->ItemIndex())];
}

// Rereads dossier_ into the list. A mask typed by the user comes before the chosen filter, and
// without either everything is taken. A folder that can't be read gives the entries obtained so
// far, possibly none, without an error message.
void TOpenDialog::Remplir() {
  std::string masques = "*";
  if (!masqueSaisi_.empty()) {
    masques = masqueSaisi_;
  } else {
    auto filtres = AnalyserFiltre(Filter);
    // FilterIndex counts from 1 and may come from the caller out of range: with 3 filters, 0 is
    // taken as 1 and 9 as 3. The empty case is excluded first, as clamp needs an upper bound of at
    // least 1.
    if (!filtres.empty()) masques = filtres[static_cast<size_t>(std::clamp<int32_t>(FilterIndex, 1, static_cast<int32_t>(filtres.size())) - 1)].second;
  }
  struct Entree {
    std::string nom;
    bool dossier;
    std::u32string cle;
  };
  std::vector<Entree> entrees;
  std::error_code ec;
  for (fs::directory_iterator it(dossier_, fs::directory_options::skip_permission_denied, ec), fin;
       !ec && it != fin; it.increment(ec)) {
    std::string nom = it->path().filename().string();
    if (nom.empty() || (nom[0] == '.' && !(Options & ofForceShowHidden))) continue;
    std::error_code ec2;
    bool dossier = it->is_directory(ec2);
    // Folders skip the mask, otherwise a filter such as *.bmp would leave no way to navigate. A
    // folder picker lists files only when it has a Filter.
    if (!dossier && ((dossiersSeuls_ && Filter.empty()) || !CorrespondMasque(nom, masques))) continue;
    entrees.push_back({nom, dossier, Replie(nom)});
  }
  // Folders come first, then the folded names in order. The raw name settles names that differ
  // only in case, so "A" and "a" keep a fixed order.
  std::sort(entrees.begin(), entrees.end(), [](const Entree& a, const Entree& b) {
    if (a.dossier != b.dossier) return a.dossier;
    return a.cle != b.cle ? a.cle < b.cle : a.nom < b.nom;
  });
  // Both vectors are rebuilt before the list gets its rows, since the drawing and selection
  // handlers use a row number as an index into them. Anything that reorders the list must reorder
  // all three together.
  noms_.clear();
  dossiers_.clear();
  for (const Entree& e : entrees) {
    noms_.push_back(e.nom);
    dossiers_.push_back(e.dossier);
  }
  if (liste_) liste_->SetItems(noms_);
  if (chemin_) chemin_->SetText(dossier_);
}

// The slash in the prefix makes whole folder names compare: under the root "/data", "/data/x" is
// kept but "/data2" is brought back to "/data". The root "/" already ends in a slash and gets no
// second one. Both paths must have been through Normal.
std::string TOpenDialog::SousRacine(const std::string& d) const {
  if (racine_.empty() || d == racine_) return d;
  std::string prefixe = racine_ == "/" ? racine_ : racine_ + "/";
  return d.rfind(prefixe, 0) == 0 ? d : racine_;   // never above the root
}

// A path that isn't a folder leaves the dialog as it was. Going up from "/" stays there, since its
// parent_path is itself. masqueSaisi_ is kept, so a typed mask goes on filtering in the next
// folder until the type changes or Execute starts again.
void TOpenDialog::OuvrirDossier(const std::string& chemin) {
  if (!EstDossier(chemin)) return;
  dossier_ = SousRacine(Normal(chemin));
  Remplir();
  if (OnFolderChange) OnFolderChange(this);
}

void TOpenDialog::SelectionChangee() {
  int32_t i = liste_ ? liste_->ItemIndex() : -1;
  if (dossiersSeuls_ && i >= 0 && !dossiers_[static_cast<size_t>(i)]) {
    liste_->SetItemIndex(-1);   // a folder picker's files are shown, never chosen
    i = -1;
  }
  // Valider reads this text back, so the quotes written here are what it splits on: two files give
  // "a.txt" "b.txt". Selected folders are left out. A single folder leaves the edit alone, which
  // keeps a name typed for saving while the user browses.
  if (liste_ && liste_->MultiSelect && liste_->SelCount() > 1 && nom_) {
    // Several files: each name between double quotes, as typed in a multiple choice.
    std::string noms;
    for (int32_t k = 0; k < liste_->Count(); ++k) {
      if (!liste_->Selected(k) || dossiers_[static_cast<size_t>(k)]) continue;
      noms += (noms.empty() ? "\"" : " \"") + noms_[static_cast<size_t>(k)] + "\"";
    }
    nom_->SetText(noms);
  } else if (i >= 0 && !dossiers_[static_cast<size_t>(i)] && nom_) {
    nom_->SetText(noms_[static_cast<size_t>(i)]);
  }
  if (OnSelectionChange) OnSelectionChange(this);
}

// Returns true when the dialog may close. False also covers text that was a command rather than a
// choice: an empty name with a folder selected enters it, a wildcard becomes the list's mask, and
// the path of a folder navigates there. Otherwise the names are checked one by one, and the first
// refusal stops everything with FileName and Files unchanged.
bool TOpenDialog::Valider() {
  auto avertir = [](const std::string& m) { MessageDlg(m, mtWarning, mbOK); };
  auto confirmer = [](const std::string& m) { return MessageDlg(m, mtConfirmation, mbYes | mbNo) == mrYes; };
  std::string selection = Selection();
  bool selDossier = liste_ && liste_->ItemIndex() >= 0 && dossiers_[static_cast<size_t>(liste_->ItemIndex())];
  fs::path p;
  std::vector<std::string> tous;   // every file chosen
  if (dossiersSeuls_) {
    // A selected subfolder is the answer; with no selection it is the folder being shown.
    p = selDossier ? fs::path(dossier_) / selection : fs::path(dossier_);
    if (!EstDossier(p)) {
      avertir(TexteAvec("Dialogs_CheminIntrouvable", "Le dossier « %s » n'existe pas.", p.string()));
      return false;
    }
  } else {
    std::string saisi = Coupe(nom_->Text());
    if (saisi.empty()) {
      if (selDossier) OuvrirDossier((fs::path(dossier_) / selection).string());
      return false;
    }
    if (saisi.find_first_of("*?") != std::string::npos) {
      masqueSaisi_ = saisi;
      nom_->SetText("");
      Remplir();
      return false;
    }
    // Relative names are taken from the folder shown, not from the process's current directory.
    auto resoudre = [this](const std::string& nom) {
      fs::path r(nom);
      if (!r.is_absolute()) r = fs::path(dossier_) / r;
      return r.lexically_normal();
    };
    std::vector<fs::path> choisis;
    if ((Options & ofAllowMultiSelect) && saisi[0] == '"') {
      // "a.cou" "b.cou": every name between double quotes, each checked as a single one.
      for (size_t d = saisi.find('"'); d != std::string::npos; d = saisi.find('"', d)) {
        // A missing closing quote is accepted: the last name then runs to the end of the text.
        size_t f = saisi.find('"', d + 1);
        std::string nom = saisi.substr(d + 1, f == std::string::npos ? std::string::npos : f - d - 1);
        if (!Coupe(nom).empty()) choisis.push_back(resoudre(Coupe(nom)));
        if (f == std::string::npos) break;
        d = f + 1;
      }
      if (choisis.empty()) return false;
    } else {
      p = resoudre(saisi);
      // This also makes ".." work as typed text: in "/a/b" it resolves to "/a/", a folder, so the
      // dialog moves up.
      if (EstDossier(p)) {
        nom_->SetText("");
        OuvrirDossier(p.string());
        return false;
      }
      choisis.push_back(p);
    }
    // DefaultExt works with or without its dot: "txt" and ".txt" both turn "rapport" into
    // "rapport.txt", while "rapport.doc" is kept. The extension is added through the reference,
    // before the checks below, so they test and name the file that is finally returned.
    std::string ext = DefaultExt;
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    for (fs::path& c : choisis) {
      if (!ext.empty() && !c.has_extension()) c += "." + ext;
      if (!EstDossier(c.parent_path())) {
        avertir(TexteAvec("Dialogs_CheminIntrouvable", "Le dossier « %s » n'existe pas.", c.parent_path().string()));
        return false;
      }
      std::error_code ec;
      bool existe = fs::exists(c, ec);
      std::string n = c.filename().string();
      // A folder's name is refused in both modes, a missing file only when opening with
      // ofFileMustExist. That test comes before the creation prompt, so the user isn't asked to
      // create a file that would then be refused.
      if (EstDossier(c) || (!Enregistrement() && !existe && (Options & ofFileMustExist))) {
        avertir(TexteAvec("Dialogs_FichierIntrouvable",
                          "%s\nFichier introuvable.\nVérifiez que le nom du fichier est correct.", n));
        return false;
      }
      if (Enregistrement() && existe && (Options & ofOverwritePrompt) &&
          !confirmer(TexteAvec("Dialogs_FichierExiste", "%s existe déjà.\nVoulez-vous le remplacer ?", n)))
        return false;
      if (!existe && (Options & ofCreatePrompt) &&
          !confirmer(TexteAvec("Dialogs_CreerFichier", "%s\nCe fichier n'existe pas.\nVoulez-vous le créer ?", n)))
        return false;
    }
    p = choisis.front();
    for (const fs::path& c : choisis) tous.push_back(Normal(c));
  }
  // OnCanClose finds the candidate in FileName, and a refusal puts the former value back. Files is
  // replaced only after acceptance, so during the handler it still holds the earlier list.
  std::string avant = FileName;
  FileName = Normal(p);
  if (OnCanClose) {
    bool ok = true;
    OnCanClose(this, ok);
    if (!ok) {
      FileName = avant;
      return false;
    }
  }
  Files = tous.empty() ? std::vector<std::string>{FileName} : tous;
  return true;
}

bool TOpenDialog::Execute() {
  // The starting folder: InitialDir, else the folder of FileName, else the current one.
  std::error_code ec;
  fs::path depart;
  if (!InitialDir.empty() && EstDossier(InitialDir)) depart = InitialDir;
  else if (!FileName.empty() && fs::path(FileName).has_parent_path() && EstDossier(fs::path(FileName).parent_path()))
    depart = fs::path(FileName).parent_path();
  else depart = fs::current_path(ec);
  // A root that isn't an existing folder is ignored, which leaves navigation unlimited. Otherwise
  // the starting folder is brought under it as well.
  std::string racine = RacineVoulue();
  racine_ = !racine.empty() && EstDossier(racine) ? Normal(racine) : std::string();
  dossier_ = SousRacine(Normal(depart));
  masqueSaisi_.clear();

  auto f = std::make_unique<TForm>(nullptr);
  f->SetName(dossiersSeuls_ ? "SelectDirectory" : Enregistrement() ? "SaveDialog" : "OpenDialog");
  f->SetCaption(Title.empty() ? TitreParDefaut() : Title);
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  f->SetFont(Screen().MessageFont());
  const int32_t W = 540 + LargeurAnnexe(), M = 8;
  int32_t y = M;
  // Declared after the form so that, if an exception leaves Execute, the panels are handed back
  // before the form is destroyed.
  std::unique_ptr<PanneauPrete> haut, milieu;
  if (PanelHaut) {
    haut = std::make_unique<PanneauPrete>(PanelHaut, f.get(), Bounds(M, y, W - 2 * M, PanelHaut->Height()));
    y += PanelHaut->Height() + 4;
  }
  Libelle(f.get(), "LibelleDossier",
          dossiersSeuls_     ? DialogsTexte("Dialogs_Dossier", "Dossier :")
          : Enregistrement() ? DialogsTexte("Dialogs_EnregistrerDans", "Enregistrer dans :")
                             : DialogsTexte("Dialogs_RegarderDans", "Regarder dans :"),
          M, y + 3);
  chemin_ = Ajouter<TEdit>(f.get(), "Dossier", Bounds(110, y, W - M - 110 - 36, 21));
  chemin_->ReadOnly = true;
  chemin_->TabStop = false;
  TButton* parent = Ajouter<TButton>(f.get(), "DossierParent", Bounds(W - M - 30, y, 30, 21));
  parent->SetCaption("..");
  parent->OnClick = [this](TComponent*) { OuvrirDossier(fs::path(dossier_).parent_path().string()); };
  y += 29;
  const int32_t hListe = 220;
  liste_ = Ajouter<TListeTextes>(f.get(), "Fichiers", Bounds(M, y, W - 2 * M - LargeurAnnexe(), hListe));
  liste_->MultiSelect = !dossiersSeuls_ && (Options & ofAllowMultiSelect);
  liste_->OnDrawItem = [this](TComponent*, TCanvas& c, int32_t i, TRect r, bool) {
    bool dossier = dossiers_[static_cast<size_t>(i)];
    TRect g = Bounds(r.Left + 3, r.Top + (r.Height() - 10) / 2, 13, 10);
    TColor texte = c.Font.Color;
    c.Brush.Color = dossier ? static_cast<TColor>(RGB(0xF0, 0xD0, 0x60)) : clWhite;
    c.Pen.Color = dossier ? static_cast<TColor>(RGB(0xA0, 0x80, 0x20)) : clGray;
    c.Rectangle(g);
    TRect t = r;
    t.Left += 20;
    c.Font.Color = dossiersSeuls_ && !dossier ? static_cast<TColor>(clGrayText) : texte;
    c.DrawText(noms_[static_cast<size_t>(i)], t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  liste_->OnClick = [this](TComponent*) { SelectionChangee(); };
  liste_->OnKeyDown = [this](TComponent*, uint16_t& key, TShiftState) {
    if (key != VK_BACK) return;
    key = 0;   // Backspace in the list goes up one folder
    OuvrirDossier(fs::path(dossier_).parent_path().string());
  };
  TForm* fiche = f.get();
  liste_->OnDblClick = [this, fiche](TComponent*) {
    int32_t i = liste_->ItemIndex();
    if (i < 0) return;
    if (dossiers_[static_cast<size_t>(i)]) {
      OuvrirDossier((fs::path(dossier_) / noms_[static_cast<size_t>(i)]).string());
      return;
    }
    // Replaces a quoted multiple choice by the row's own name, so a double click returns just that
    // file.
    if (nom_) nom_->SetText(noms_[static_cast<size_t>(i)]);
    if (Valider()) fiche->ModalResult = mrOk;
  };
  if (LargeurAnnexe() > 0) ConstruireAnnexe(*f, Bounds(W - M - LargeurAnnexe() + 8, y, LargeurAnnexe() - 8, hListe));
  y += hListe + 8;
  if (PanelMilieu) {
    milieu = std::make_unique<PanneauPrete>(PanelMilieu, f.get(), Bounds(M, y, W - 2 * M, PanelMilieu->Height()));
    y += PanelMilieu->Height() + 4;
  }
  TButton* ok = nullptr;
  TButton* annuler = nullptr;
  if (!dossiersSeuls_) {
    Libelle(f.get(), "LibelleNom", DialogsTexte("Dialogs_NomDuFichier", "Nom du fichier :"), M, y + 3);
    nom_ = Ajouter<TEdit>(f.get(), "NomFichier", Bounds(110, y, W - M - 110 - 96, 21));
    // Only the last part of FileName is shown; its folder has already served for the starting
    // folder, unless InitialDir came first.
    nom_->SetText(fs::path(FileName).filename().string());
    ok = Ajouter<TButton>(f.get(), "OK", Bounds(W - M - 88, y, 88, 25));
    y += 31;
    Libelle(f.get(), "LibelleType", DialogsTexte("Dialogs_Type", "Type :"), M, y + 3);
    auto filtres = AnalyserFiltre(Filter);
    types_ = Ajouter<TComboBox>(f.get(), "Types", Bounds(110, y, W - M - 110 - 96, 21));
    types_->SetStyle(csDropDownList);
    for (const auto& [d, m] : filtres) types_->Items().Add(d);
    if (!filtres.empty())
      types_->SetItemIndex(std::clamp<int32_t>(FilterIndex, 1, static_cast<int32_t>(filtres.size())) - 1);
    // Choosing a type drops the typed mask, which would otherwise keep hiding the new filter.
    // FilterIndex changes at once and keeps its value even if the dialog is cancelled.
    types_->OnChange = [this](TComponent*) {
      FilterIndex = types_->ItemIndex() + 1;
      masqueSaisi_.clear();
      Remplir();
      if (OnTypeChange) OnTypeChange(this);
    };
    annuler = Ajouter<TButton>(f.get(), "Cancel", Bounds(W - M - 88, y, 88, 25));
    y += std::max(types_->Height(), 25) + M;
  } else {
    TButton* nouveau = Ajouter<TButton>(f.get(), "NouveauDossier", Bounds(M, y, 120, 25));
    nouveau->SetVisible(avecNouveauDossier_);
    nouveau->SetCaption(DialogsTexte("Dialogs_NouveauDossier", "&Nouveau dossier"));
    nouveau->OnClick = [this](TComponent*) {
      std::string nom;
      if (!InputQuery(DialogsTexte("Dialogs_NouveauDossierTitre", "Nouveau dossier"),
                      DialogsTexte("Dialogs_NomDuDossier", "Nom du dossier :"), nom))
        return;
      // Trimming first makes a name of blanks count as empty. The refused characters are given
      // with an explicit length of 3, since without it the string would end at the NUL and that
      // character would be accepted.
      nom = Coupe(nom);
      // A bare name: the new folder is made inside the folder shown, nowhere else.
      if (nom.empty() || nom == "." || nom == ".." || nom.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        MessageDlg(TexteAvec("Dialogs_NomDossierInvalide", "« %s » n'est pas un nom de dossier valide.", nom), mtWarning,
                   mbOK);
        return;
      }
      std::error_code ec;
      fs::path p = fs::path(dossier_) / nom;
      // create_directory returns false for a folder that already exists; the second test accepts
      // that case, and the existing folder is simply selected below.
      if (!fs::create_directory(p, ec) && !EstDossier(p)) {
        MessageDlg(TexteAvec("Dialogs_CreationDossierImpossible", "Impossible de créer le dossier « %s ».", nom),
                   mtError, mbOK);
        return;
      }
      Remplir();
      auto it = std::find(noms_.begin(), noms_.end(), nom);
      // With the new folder selected, OK returns it directly. A name starting with a dot may not
      // be listed, in which case nothing is selected.
      if (it != noms_.end()) liste_->SetItemIndex(static_cast<int32_t>(it - noms_.begin()));
    };
    annuler = Ajouter<TButton>(f.get(), "Cancel", Bounds(W - M - 88, y, 88, 25));
    ok = Ajouter<TButton>(f.get(), "OK", Bounds(W - M - 88 - 8 - 88, y, 88, 25));
    y += 25 + M;
  }
  ok->SetCaption(LibelleOK());
  ok->SetDefault(true);
  // OK carries no ModalResult of its own, unlike Cancel: the form closes only once Valider has
  // accepted, so a refused name leaves the dialog open.
  ok->OnClick = [this, fiche](TComponent*) {
    if (Valider()) fiche->ModalResult = mrOk;
  };
  annuler->SetCaption(DialogsTexte("Dialogs_Annuler", "Annuler"));
  annuler->ModalResult = mrCancel;
  annuler->Cancel = true;
  f->SetClientSize(W, y);
  Remplir();
  TWinControl* premier = nom_ ? static_cast<TWinControl*>(nom_) : liste_;
  f->OnActivate = [premier](TComponent*) {
    if (premier->CanFocus() && !premier->Focused()) premier->SetFocus();
  };
  f->OnShow = [this](TComponent*) {
    if (OnShow) OnShow(this);
  };
  form_ = f.get();
  struct Fin {
    TOpenDialog* d;
    ~Fin() {
      d->form_ = nullptr;
      d->liste_ = nullptr;
      d->types_ = nullptr;
      d->nom_ = d->chemin_ = nullptr;
    }
  } fin{this};
  TModalResult r = f->ShowModal();
  // The borrowed panels go back to their parents before the form is destroyed, so this order must
  // be kept.
  milieu.reset();
  haut.reset();
  f.reset();
  if (OnClose) OnClose(this);
  return r == mrOk;
}

// ---------------------------------------------------------------- TOpenPictureDialog
TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
  Filter =
      "Toutes les images (*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.ico)|*.bmp;*.jpg;*.jpeg;*.gif;*.png;*.ico|"
      "Bitmaps (*.bmp)|*.bmp|Images JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|Images GIF (*.gif)|*.gif|"
      "Images PNG (*.png)|*.png|Icônes (*.ico)|*.ico";
}

// Builds the preview to the right of the list. The frame leaves 22 pixels at the bottom for the
// size label: with a zone 220 high, the frame takes 198 and the label starts at 202.
void TOpenPictureDialog::ConstruireAnnexe(TForm& f, TRect zone) {
  TPanel* cadre = new TPanel(&f);
  cadre->SetName("CadreApercu");
  cadre->SetParent(&f);
  cadre->SetBevelOuter(bvLowered);
  cadre->SetCaption("");
  cadre->SetBounds(zone.Left, zone.Top, zone.Width(), zone.Height() - 22);
  apercu_ = new TImage(&f);
  apercu_->SetName("Apercu");
  apercu_->SetParent(cadre);
  apercu_->SetAlign(alClient);
  apercu_->Proportional = true;
  apercu_->Center = true;
  taille_ = new TLabel(&f);
  taille_->SetName("TailleImage");
  taille_->SetParent(&f);
  taille_->SetAutoSize(false);
  taille_->Alignment = taCenter;
  taille_->SetCaption("");
  taille_->SetBounds(zone.Left, zone.Bottom - 18, zone.Width(), 16);
}

void TOpenPictureDialog::SelectionChangee() {
  TOpenDialog::SelectionChangee();
  if (!apercu_) return;
  int32_t i = liste_ ? liste_->ItemIndex() : -1;
  // The old picture is removed first, so a folder or an empty selection shows nothing. If loading
  // throws, it is removed again and the size text stays empty, and the dialog goes on.
  apercu_->Picture().SetGraphic(nullptr);
  std::string taille;
  if (i >= 0 && !dossiers_[static_cast<size_t>(i)]) {
    try {
      apercu_->Picture().LoadFromFile((fs::path(dossier_) / noms_[static_cast<size_t>(i)]).string());
      taille = std::to_string(apercu_->Picture().Width()) + " x " + std::to_string(apercu_->Picture().Height());
    } catch (const std::exception&) {
      apercu_->Picture().SetGraphic(nullptr);   // not a picture we read: no preview
    }
  }
  apercu_->PictureChanged();
  taille_->SetCaption(taille);
}

// ---------------------------------------------------------------- TDialogueDossier
TDialogueDossier::TDialogueDossier(TComponent* AOwner) : TOpenDialog(AOwner) { dossiersSeuls_ = true; }

std::string TDialogueDossier::TitreParDefaut() const {
  return DialogsTexte("Dialogs_ChoisirDossier", "Choisir un dossier");
}

std::string TDialogueDossier::LibelleOK() const {
  return LibelleBouton.empty() ? DialogsTexte("Dialogs_OK", "OK") : LibelleBouton;
}

bool TDialogueDossier::Execute() {
  // Copied at each Execute, so the field can be changed between two runs; the base reads it to
  // show or hide the new folder button.
  avecNouveauDossier_ = AvecNouveauDossier;
  return TOpenDialog::Execute();
}

// Starts in directory, else in root; with both empty, Execute falls back to the current directory.
// directory is written only when the user confirms, so a cancel leaves the caller's value.
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
  TDialogueDossier d(nullptr);
  d.Title = caption;
  d.Racine = root;
  d.InitialDir = directory.empty() ? root : directory;
  if (!d.Execute()) return false;
  directory = d.FileName;
  return true;
}

}  // namespace korvale
