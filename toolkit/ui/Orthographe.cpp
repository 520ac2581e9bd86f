/*
 * Finds misspelled words in a text, asks the user about them one at a time, and underlines them in
 * a memo as it paints. Text is cut into words in code points, each word is checked in UTF-8
 * against an ignore list and then a Hunspell dictionary, and the results carry code point
 * positions that the memo uses for selecting and drawing. The dictionary is loaded on first use;
 * when none is available, words count as correct and nothing is underlined. The memo caches its
 * list of faults, so a change to the ignore list or dictionary must be followed by Reverifier.
 */
#include "toolkit/ui/Orthographe.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#ifdef KORVALE_AVEC_HUNSPELL
#include <hunspell.hxx>
#endif

#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ListeTextes.h"

namespace korvale {

namespace {

bool EstLettreUnicode(char32_t c) { return g_unichar_isalpha(static_cast<gunichar>(c)); }
bool EstApostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// The words of a text: runs of letters joined by inner apostrophes and hyphens.
// Runs touching a digit are left out (codes, dates, "3e").
std::vector<TMotFautif> Mots(const std::u32string& s) {
  // Positions and lengths are in code points of `s`, not bytes. An apostrophe or hyphen is taken
  // only when a letter follows it, so "l'eau-" gives "l'eau" with Debut 0 and Longueur 5.
  std::vector<TMotFautif> mots;
  size_t i = 0, n = s.size();
  while (i < n) {
    if (!EstLettreUnicode(s[i])) {
      ++i;
      continue;
    }
    size_t debut = i;
    bool chiffre = debut > 0 && g_unichar_isdigit(static_cast<gunichar>(s[debut - 1]));
    while (i < n) {
      if (EstLettreUnicode(s[i])) ++i;
      else if ((EstApostrophe(s[i]) || s[i] == U'-') && i + 1 < n && EstLettreUnicode(s[i + 1])) ++i;
      else break;
    }
    // A digit right after the letters rejects the run, and the loop below then swallows the
    // remaining letters and digits so that its tail isn't taken for a new word: "B12C" is dropped
    // whole instead of leaving "C".
    if (i < n && g_unichar_isdigit(static_cast<gunichar>(s[i]))) chiffre = true;
    while (i < n && g_unichar_isalnum(static_cast<gunichar>(s[i]))) ++i;
    if (chiffre) continue;
    TMotFautif m;
    m.Debut = static_cast<int32_t>(debut);
    m.Longueur = static_cast<int32_t>(i - debut);
    m.Mot = VersUtf8(s.substr(debut, i - debut));
    mots.push_back(std::move(m));
  }
  return mots;
}

// Lowercases by Unicode rules, so accented capitals fold too. Adding to the ignore list and
// looking a word up in it must both go through here, or they would not match.
std::string MotEnMinuscules(const std::string& mot) {
  gchar* m = g_utf8_strdown(mot.c_str(), static_cast<gssize>(mot.size()));
  std::string r = m ? m : mot;
  g_free(m);
  return r;
}

}  // namespace

// Order matters: ChargerDictionnaire takes the first folder holding the language, so the folder
// named by the environment variable wins over the system ones. An empty variable is skipped.
std::vector<std::string> DossiersDictionnaires() {
  std::vector<std::string> d;
  if (const char* e = std::getenv("KORVALE_DICTIONNAIRES"); e && *e) d.emplace_back(e);
  d.emplace_back("/usr/share/hunspell");
  d.emplace_back("/usr/share/myspell/dicts");
  d.emplace_back("/usr/share/myspell");
  return d;
}

// ---------------------------------------------------------------- the dictionary
#ifdef KORVALE_AVEC_HUNSPELL
struct TCorrecteurOrthographique::Dictionnaire {
  Dictionnaire(const std::string& aff, const std::string& dic) : h(aff.c_str(), dic.c_str()) {
    std::string e = h.get_dict_encoding();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::toupper(c); });
    // The uppercase copy serves only this comparison; `encodage` keeps the name as the dictionary
    // spells it, for g_convert.
    utf8 = e == "UTF-8" || e == "UTF8";
    encodage = h.get_dict_encoding();
  }
  // Words travel in the dictionary's encoding; a word it cannot hold is unknown.
  bool VersDico(const std::string& mot, std::string& out) const {
    if (utf8) {
      out = mot;
      return true;
    }
    gsize lus = 0, ecrits = 0;
    gchar* c = g_convert(mot.data(), static_cast<gssize>(mot.size()), encodage.c_str(), "UTF-8", &lus,
                         &ecrits, nullptr);
    // g_convert answers null when a character has no place in the target encoding. The false
    // returned here makes Verifier reject the word and Suggestions answer an empty list.
    if (!c) return false;
    out.assign(c, ecrits);
    g_free(c);
    return true;
  }
  // Gives an empty string when the bytes can't be converted; Suggestions leaves such entries out.
  std::string DepuisDico(const std::string& mot) const {
    if (utf8) return Utf8Valide(mot);
    gsize lus = 0, ecrits = 0;
    gchar* c = g_convert(mot.data(), static_cast<gssize>(mot.size()), "UTF-8", encodage.c_str(), &lus,
                         &ecrits, nullptr);
    if (!c) return {};
    std::string r(c, ecrits);
    g_free(c);
    return r;
  }
  Hunspell h;
  bool utf8 = true;
  std::string encodage;
};
#else
// Without Hunspell the type stays empty but complete, so that the pointer to it can still be
// destroyed. No instance is created in that build, and Disponible stays false.
struct TCorrecteurOrthographique::Dictionnaire {};
#endif

TCorrecteurOrthographique::TCorrecteurOrthographique(TComponent* AOwner) : TComponent(AOwner) {}
// Defined here and not inline because destroying `dico_` needs the complete Dictionnaire type.
TCorrecteurOrthographique::~TCorrecteurOrthographique() = default;

bool TCorrecteurOrthographique::ChargerDictionnaire(const std::string& langue,
                                                    const std::vector<std::string>& dossiers) {
  // Set before anything can fail, so that Disponible searches the folders once and not for each
  // word. After a failure, only a direct call to this method tries again. The previous dictionary
  // is dropped first, so a failed load leaves none.
  essaye_ = true;
  dico_.reset();
  langue_.clear();
#ifdef KORVALE_AVEC_HUNSPELL
  namespace fs = std::filesystem;
  // A language name is a bare name: it never reaches outside the dictionary folders.
  if (langue.empty() || langue.find_first_of("/\\") != std::string::npos || langue.find("..") != std::string::npos)
    return false;
  for (const std::string& d : dossiers) {
    fs::path aff = fs::path(d) / (langue + ".aff"), dic = fs::path(d) / (langue + ".dic");
    // The error_code overloads turn an unreadable or missing folder into "not a regular file"
    // instead of an exception, and the search goes on. Both files must be in the same folder: "fr"
    // needs fr.aff and fr.dic side by side.
    std::error_code ec;
    if (!fs::is_regular_file(aff, ec) || !fs::is_regular_file(dic, ec)) continue;
    dico_ = std::make_unique<Dictionnaire>(aff.string(), dic.string());
    langue_ = langue;
    return true;
  }
#else
  (void)langue;
  (void)dossiers;
#endif
  return false;
}

bool TCorrecteurOrthographique::Disponible() {
  if (!essaye_) ChargerDictionnaire();
  return dico_ != nullptr;
}

// Raw dictionary lookup, without the ignore list. Callers must have seen Disponible return true,
// since `dico_` is used without a null test.
bool TCorrecteurOrthographique::Verifier(const std::string& mot) {
#ifdef KORVALE_AVEC_HUNSPELL
  std::string m;
  if (!dico_->VersDico(mot, m)) return false;
  if (dico_->h.spell(m)) return true;
  // The typographic apostrophe is the straight one for the dictionary.
  std::string droit = mot;
  // U+2019 takes three bytes in UTF-8, hence the 3. Each pass removes one, so the loop ends.
  for (size_t p; (p = droit.find("\u2019")) != std::string::npos;) droit.replace(p, 3, "'");
  if (droit != mot && dico_->VersDico(droit, m) && dico_->h.spell(m)) return true;
  return false;
#else
  (void)mot;
  return true;
#endif
}

// Answers true when there is nothing to judge with: no dictionary, or an empty word. The ignore
// list is compared with the whole word in lowercase, so ignoring "Korvale" also covers "KORVALE".
bool TCorrecteurOrthographique::MotCorrect(const std::string& mot) {
  if (!Disponible() || mot.empty()) return true;
  std::string bas = MotEnMinuscules(mot);
  if (std::find(ignores_.begin(), ignores_.end(), bas) != ignores_.end()) return true;
  if (Verifier(mot)) return true;
  // A compound word is right when each of its parts is.
  if (mot.find('-') != std::string::npos) {
    // For "rouge-vert" the parts are [0, 5) and, from `debut` 6, the rest; the word passes once
    // the last part is accepted. An empty part, as in "a--b", fails the word.
    size_t debut = 0;
    for (;;) {
      size_t fin = mot.find('-', debut);
      std::string partie = mot.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
      if (partie.empty() || !Verifier(partie)) return false;
      if (fin == std::string::npos) return true;
      debut = fin + 1;
    }
  }
  return false;
}

std::vector<std::string> TCorrecteurOrthographique::Suggestions(const std::string& mot, size_t maximum) {
  std::vector<std::string> r;
  if (!Disponible() || mot.empty()) return r;
#ifdef KORVALE_AVEC_HUNSPELL
  std::string m;
  if (!dico_->VersDico(mot, m)) return r;
  for (const std::string& s : dico_->h.suggest(m)) {
    std::string u = dico_->DepuisDico(s);
    // Different dictionary entries may convert to the same text, so duplicates are dropped while
    // Hunspell's order, best guess first, is kept.
    if (!u.empty() && std::find(r.begin(), r.end(), u) == r.end()) r.push_back(u);
    if (r.size() >= maximum) break;
  }
#else
  (void)maximum;
#endif
  return r;
}

std::vector<TMotFautif> TCorrecteurOrthographique::MotsFautifs(const std::string& texte) {
  std::vector<TMotFautif> r;
  if (!Disponible()) return r;
  for (TMotFautif& m : Mots(VersCodePoints(texte)))
    if (!MotCorrect(m.Mot)) r.push_back(std::move(m));
  return r;
}

// Stores the lowercase form once. Memos aren't told, so the caller has to call Reverifier on them.
void TCorrecteurOrthographique::IgnorerToujours(const std::string& mot) {
  std::string bas = MotEnMinuscules(mot);
  if (std::find(ignores_.begin(), ignores_.end(), bas) == ignores_.end()) ignores_.push_back(bas);
}

void TCorrecteurOrthographique::AjouterAuDictionnaire(const std::string& mot) {
  if (!Disponible() || mot.empty()) return;
#ifdef KORVALE_AVEC_HUNSPELL
  std::string m;
  // Hunspell adds the word to the loaded dictionary in memory only; no file is written, and
  // loading another dictionary loses it.
  if (dico_->VersDico(mot, m)) dico_->h.add(m);
#endif
}

// Starts a check that spans several fields: the cancelled state and the count of corrections are
// then shared by the VerifierInteractif calls up to FermerSequence.
void TCorrecteurOrthographique::OuvrirSequence() {
  sequence_ = true;
  derniere_ = false;
  annule_ = false;
  corriges_ = 0;
}

void TCorrecteurOrthographique::FermerSequence() {
  sequence_ = false;
  derniere_ = false;
}

// ---------------------------------------------------------------- the interactive check
namespace {
// Results of the word dialog. VerifierInteractif treats a result other than these four as a
// cancellation.
constexpr TModalResult mrRemplacer = 100, mrIgnorer = 101, mrIgnorerTout = 102, mrAjouter = 103;

TButton* BoutonDialogue(TForm* f, const char* nom, const std::string& libelle, TRect r, TModalResult mr) {
  TButton* b = new TButton(f);
  b->SetName(nom);
  b->SetCaption(libelle);
  b->SetParent(f);
  b->SetBoundsRect(r);
  b->ModalResult = mr;
  return b;
}

// One question about one word: its result, and the replacement typed or chosen.
TModalResult DemanderMot(const std::string& mot, const std::vector<std::string>& suggestions,
                         std::string& remplacement) {
  // The form owns the controls created below, so the raw pointers, and the handlers that capture
  // them, are good only while `f` lives.
  auto f = std::make_unique<TForm>(nullptr);
  f->SetName("Orthographe");
  f->SetCaption(DialogsTexte("Dialogs_Orthographe", "Orthographe"));
  f->SetBorderStyle(bsDialog);
  f->Position = poScreenCenter;
  f->SetFont(Screen().MessageFont());
  f->SetClientSize(400, 230);
  TLabel* l = new TLabel(f.get());
  l->SetName("LibelleMot");
  l->SetParent(f.get());
  l->SetCaption(DialogsTexte("Dialogs_AbsentDuDictionnaire", "Absent du dictionnaire :"));
  l->SetBounds(12, 12, l->Width(), l->Height());
  TLabel* m = new TLabel(f.get());
  m->SetName("MotInconnu");
  m->ShowAccelChar = false;
  m->SetParent(f.get());
  m->ChangeFont([](TFont& ft) { ft.Style |= fsBold; });
  m->SetCaption(mot);
  m->SetBounds(20 + l->Width(), 12, m->Width(), m->Height());
  TEdit* e = new TEdit(f.get());
  e->SetName("Remplacement");
  e->SetParent(f.get());
  e->SetBounds(12, 36, 280, 21);
  // The first suggestion is proposed, so Enter on the default button accepts it. With no
  // suggestion the word itself is shown, and replacing it unchanged counts as ignoring it once.
  e->SetText(suggestions.empty() ? mot : suggestions.front());
  TListeTextes* s = new TListeTextes(f.get());
  s->SetName("Suggestions");
  s->SetParent(f.get());
  s->SetBounds(12, 64, 280, 154);
  s->SetItems(suggestions);
  if (!suggestions.empty()) s->SetItemIndex(0);
  s->OnClick = [e, s](TComponent*) {
    if (s->ItemIndex() >= 0) e->SetText(s->Items()[s->ItemIndex()]);
  };
  TForm* fiche = f.get();
  s->OnDblClick = [e, s, fiche](TComponent*) {
    if (s->ItemIndex() < 0) return;
    e->SetText(s->Items()[s->ItemIndex()]);
    fiche->ModalResult = mrRemplacer;
  };
  int32_t x = 304, y = 36;
  TButton* remplacer = BoutonDialogue(f.get(), "Remplacer", DialogsTexte("Dialogs_Remplacer", "&Remplacer"),
                                      Bounds(x, y, 84, 25), mrRemplacer);
  remplacer->SetDefault(true);
  BoutonDialogue(f.get(), "Ignorer", DialogsTexte("Dialogs_IgnorerMot", "&Ignorer"), Bounds(x, y + 33, 84, 25),
                 mrIgnorer);
  BoutonDialogue(f.get(), "IgnorerTout", DialogsTexte("Dialogs_IgnorerTout", "I&gnorer tout"),
                 Bounds(x, y + 66, 84, 25), mrIgnorerTout);
  BoutonDialogue(f.get(), "Ajouter", DialogsTexte("Dialogs_Ajouter", "A&jouter"), Bounds(x, y + 99, 84, 25),
                 mrAjouter);
  // Set apart from the other buttons so that its bottom, 36 + 157 + 25 = 218, lines up with that
  // of the list, 64 + 154.
  TButton* annuler = BoutonDialogue(f.get(), "Cancel", DialogsTexte("Dialogs_Annuler", "Annuler"),
                                    Bounds(x, y + 157, 84, 25), mrCancel);
  annuler->Cancel = true;
  f->OnActivate = [e](TComponent*) {
    if (e->CanFocus() && !e->Focused()) e->SetFocus();
  };
  TModalResult r = f->ShowModal();
  // Read while the form still exists, and whatever button was pressed; the caller uses it only for
  // mrRemplacer.
  remplacement = e->Text();
  return r;
}
}  // namespace

// Returns false only when the user cancelled, now or earlier in the same sequence; a missing
// dictionary still returns true so that the following fields go on. Within a sequence the closing
// message waits for the field marked as last, while a lone check always shows it.
bool TCorrecteurOrthographique::VerifierInteractif(TMemoOrthographe& champ) {
  bool derniere = !sequence_ || derniere_;
  if (!sequence_) annule_ = false;
  if (annule_) return false;
  if (!Disponible()) {
    // Saying "finished" here would claim a check that never ran.
    if (derniere) {
      derniere_ = false;
      MessageDlg(DialogsTexte("Dialogs_OrthographeSansDictionnaire",
                              "Aucun dictionnaire n'est installé : l'orthographe n'a pas été vérifiée."),
                 mtWarning, mbOK);
    }
    return true;
  }
  int32_t depuis = 0;
  std::vector<std::string> ignoresIci;   // "Ignorer": this occurrence only
  for (;;) {
    // The text is analysed again on each pass because a replacement shifts the positions after it
    // and an ignored word may occur further on. `depuis` keeps words already answered from being
    // asked again.
    std::vector<TMotFautif> fautes = MotsFautifs(champ.Text());
    auto it = std::find_if(fautes.begin(), fautes.end(), [&](const TMotFautif& m) { return m.Debut >= depuis; });
    if (it == fautes.end()) break;
    TMotFautif faute = *it;
    champ.SetSelStart(faute.Debut);
    champ.SetSelLength(faute.Longueur);
    std::string remplacement;
    TModalResult r = DemanderMot(faute.Mot, Suggestions(faute.Mot), remplacement);
    if (r == mrRemplacer && remplacement != faute.Mot) {
      // The word is selected again because SetSelText replaces the current selection, which must
      // be exactly this word after the modal dialog has run.
      champ.SetSelStart(faute.Debut);
      champ.SetSelLength(faute.Longueur);
      champ.SetSelText(remplacement);
      champ.Modified = true;
      ++corriges_;
      // Resumes after the inserted text, counted in code points like Debut: a word at 10 replaced
      // by 7 letters gives 17. The replacement itself is therefore not questioned.
      depuis = faute.Debut + static_cast<int32_t>(VersCodePoints(remplacement).size());
    } else if (r == mrRemplacer || r == mrIgnorer) {
      depuis = faute.Debut + faute.Longueur;
    } else if (r == mrIgnorerTout) {
      // `depuis` stays where it is: the word now passes MotCorrect, so the next pass moves beyond
      // it by itself.
      IgnorerToujours(faute.Mot);
    } else if (r == mrAjouter) {
      AjouterAuDictionnaire(faute.Mot);
      IgnorerToujours(faute.Mot);   // also when the dictionary refuses the addition
    } else {
      annule_ = true;
      champ.Reverifier();
      return false;
    }
    champ.Reverifier();
  }
  champ.SetSelLength(0);
  if (derniere) {
    derniere_ = false;
    MessageDlg(DialogsTexte("Dialogs_OrthographeTerminee", "La vérification orthographique est terminée."),
               mtInformation, mbOK);
  }
  return true;
}

// ---------------------------------------------------------------- TMemoOrthographe
TMemoOrthographe::TMemoOrthographe(TComponent* AOwner) : TMemo(AOwner) {}

void TMemoOrthographe::SetCorrecteur(TCorrecteurOrthographique* c) {
  if (c == correcteur_) return;
  // The notification registration follows the pointer: the old checker must stop reporting to this
  // memo, and the new one must, so that Notification can clear `correcteur_` when it is destroyed.
  if (correcteur_) correcteur_->RemoveFreeNotification(this);
  correcteur_ = c;
  if (c) c->FreeNotification(this);
  Reverifier();
}

void TMemoOrthographe::Notification(TComponent* c, TOperation op) {
  TMemo::Notification(c, op);
  if (op == opRemove && c == correcteur_) {
    correcteur_ = nullptr;
    Reverifier();
  }
}

void TMemoOrthographe::SetLiveSpelling(bool v) {
  if (v == live_) return;
  live_ = v;
  Invalidate();
}

void TMemoOrthographe::Reverifier() {
  // Needed when the verdicts may change while the text doesn't, as after ignoring a word; the text
  // comparison in MotsFautifs can't see that.
  cacheValide_ = false;
  Invalidate();
}

const std::vector<TMotFautif>& TMemoOrthographe::MotsFautifs() {
  if (!correcteur_) {
    fautifs_.clear();
    return fautifs_;
  }
  // The text is compared as well as the flag, so edits are caught without a call to Reverifier,
  // and repainting unchanged text costs no dictionary lookups. The reference returned is to the
  // cache, and a later call may refill it.
  if (!cacheValide_ || verifie_ != Text()) {
    verifie_ = Text();
    fautifs_ = correcteur_->MotsFautifs(verifie_);
    cacheValide_ = true;
  }
  return fautifs_;
}

int32_t TMemoOrthographe::CompterErreurs() { return static_cast<int32_t>(MotsFautifs().size()); }

bool TMemoOrthographe::VerifierOrthographe() { return correcteur_ ? correcteur_->VerifierInteractif(*this) : true; }

void TMemoOrthographe::PaintWindow(TCanvas& c) {
  // The memo paints first so that the underlines lie over its text.
  TMemo::PaintWindow(c);
  if (!live_ || !correcteur_) return;
  const std::vector<TMotFautif>& fautes = MotsFautifs();
  if (fautes.empty()) return;
  std::u32string t = VersCodePoints(Text());
  std::vector<TLigneAffichee> lignes = LignesAffichees();
  c.Font = font_;
  int32_t h = c.TextMetrics().tmHeight;
  c.Pen.Color = clRed;
  c.Pen.Width = 1;
  c.Pen.Style = psSolid;
  int32_t basFenetre = ClientHeight();
  for (const TMotFautif& m : fautes) {
    // Each row shown that holds part of the word (a word wider than the memo is
    // broken over several rows).
    int32_t finMot = m.Debut + m.Longueur;
    for (int32_t i = PremiereLigneAffichee(); i < static_cast<int32_t>(lignes.size()); ++i) {
      const TLigneAffichee& l = lignes[i];
      // The part of the word on this row is the overlap of two code point ranges: a word at 10 to
      // 22 on a row covering 0 to 15 is underlined from 10 to 15, and the next row takes 15 to 22.
      int32_t debut = std::max(m.Debut, l.Debut), fin = std::min(finMot, l.Debut + l.Longueur);
      // Just above the bottom of the row: with h = 16, the third visible row gives 1 + 32 + 16 - 2
      // = 47. The loop stops at the first row starting past the word or lying below the window.
      int32_t y = 1 + (i - PremiereLigneAffichee()) * h + h - 2;
      if (l.Debut >= finMot || y >= basFenetre) break;
      if (fin <= debut) continue;
      // Both ends are measured from the start of the row, not by adding up separate widths, so
      // that they follow the text as laid out from there.
      int32_t x1 = MargeTexte + c.TextWidth(VersUtf8(t.substr(l.Debut, debut - l.Debut)));
      int32_t x2 = MargeTexte + c.TextWidth(VersUtf8(t.substr(l.Debut, fin - l.Debut)));
      // A wavy line: two pixels up, two down.
      std::vector<TPoint> pts;
      // Points are two pixels apart and alternate between y + 1 and y - 1, starting low. A part
      // too narrow to give two points is not drawn.
      for (int32_t x = x1; x <= x2; x += 2) pts.push_back({x, y + ((x - x1) / 2 % 2 ? -1 : 1)});
      if (pts.size() >= 2) c.Polyline(pts);
    }
  }
}

}  // namespace korvale
