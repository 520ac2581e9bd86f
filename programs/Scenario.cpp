/*
 * Reads a journey, a text with one step per line, and plays it against the demonstration server in
 * a headless session. `LireScenario` turns the text into checked steps. `ExecuterScenario` makes
 * the base when the folder is missing or empty, then runs each stretch between restarts in a
 * forked child, whose account comes back as text through a pipe and is added to the total. In the
 * child, `TPilote` performs the steps; a dialog that a step opens is driven by the following steps
 * from inside its modal loop.
 */
#include "programs/Scenario.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/BaseRegistre.h"
#include "programs/EcransServeur.h"
#include "programs/JourDemonstration.h"
#include "programs/LectureEcran.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "server/ApplicationRadirir.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/grids/Grille.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- reading the text form

const std::map<std::string, size_t>& VerbesConnus() {
  // Each verb with the least count of words it takes.
  static const std::map<std::string, size_t> verbes = {
      {"click", 1},         {"double-click", 1}, {"right-click", 1},   {"drag", 3},          {"tab", 1},
      {"menu", 1},          {"key", 1},          {"type", 1},          {"answer", 1},        {"expect", 1},
      {"expect-not", 1},    {"expect-rows", 2},  {"expect-row", 3},    {"expect-dialog", 1}, {"expect-no-dialog", 0}, {"expect-enabled", 1},
      {"expect-disabled", 1}, {"show", 0},      {"controls", 0},       {"snapshot", 1},      {"wait", 1},          {"restart", 0},       {"close", 0},
      {"date", 1},          {"scroll", 2},
  };
  return verbes;
}

// Blanks separate words, but double quotes keep them inside one word and set `Cite`, which lets
// later code tell a text from a keyword or a name. Inside quotes a backslash takes the next
// character as it stands: `"say \"hi\""` gives say "hi". A quote in the middle of a bare word is
// an ordinary character, and `""` gives an empty quoted word.
std::vector<TMotScenario> Decouper(const std::string& ligne, const std::string& lieu) {
  std::vector<TMotScenario> mots;
  size_t i = 0;
  while (i < ligne.size()) {
    if (ligne[i] == ' ' || ligne[i] == '\t') {
      ++i;
      continue;
    }
    TMotScenario m;
    if (ligne[i] == '"') {
      m.Cite = true;
      ++i;
      bool ferme = false;
      while (i < ligne.size()) {
        char c = ligne[i++];
        if (c == '\\' && i < ligne.size()) {
          m.Texte += ligne[i++];
        } else if (c == '"') {
          ferme = true;
          break;
        } else {
          m.Texte += c;
        }
      }
      if (!ferme) throw std::invalid_argument(lieu + "a text in double quotes is not closed");
    } else {
      while (i < ligne.size() && ligne[i] != ' ' && ligne[i] != '\t') m.Texte += ligne[i++];
    }
    mots.push_back(std::move(m));
  }
  return mots;
}

// Gives for example `jour.txt:12: `; `Etape` cuts the last two characters off again to label a
// duration.
std::string Lieu(const TEtapeScenario& e) { return e.Fichier + ":" + std::to_string(e.Ligne) + ": "; }

// ---------------------------------------------------------------- failures

// A step that did not do what it says: what it expected, what stood on the screen.
class EEchecEtape : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The journey stops: the failure is already in the account; it passes through the modal loops
// and the application's exception handling as an unanswered wait does.
class EArretScenario : public EAttenteSansScript {
 public:
  using EAttenteSansScript::EAttenteSansScript;
};

// Bounds what a failure message quotes: line ends become slashes, so the message stays on one
// line, and a text longer than `n` bytes is cut there with dots added.
std::string Abreger(std::string t, size_t n = 700) {
  std::replace(t.begin(), t.end(), '\n', '/');
  if (t.size() > n) t = t.substr(0, n) + "...";
  return "\"" + t + "\"";
}

// Gives a caption as it reads on screen. `&File` becomes File; in `A && B` the first `&` is kept
// because another follows and the second is dropped, which leaves `A & B`. An `&` at the very end
// stays.
std::string SansEsperluette(const std::string& t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size() && t[i + 1] != '&') continue;
    r += t[i];
  }
  return r;
}

std::string Rogner(const std::string& t) {
  const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// ---------------------------------------------------------------- keys

bool LireTouche(const std::string& nom, uint16_t& vk, TShiftState& s) {
  static const std::map<std::string, uint16_t> touches = {
      {"Enter", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB},        {"Space", VK_SPACE},
      {"Up", VK_UP},        {"Down", VK_DOWN},     {"Left", VK_LEFT},      {"Right", VK_RIGHT},
      {"Home", VK_HOME},    {"End", VK_END},       {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT},
      {"Delete", VK_DELETE}, {"Backspace", VK_BACK}, {"Insert", VK_INSERT},
  };
  s = 0;
  std::string reste = nom;
  for (;;) {
    const size_t plus = reste.find('+');
    // Modifiers are peeled off from the left until no `+` has something after it. `Ctrl+Shift+F5`
    // sets both flags, leaves F5 and gives VK_F1 + 4. A `+` at the very end stays in the name,
    // which then matches no key.
    if (plus == std::string::npos || plus + 1 == reste.size()) break;
    const std::string m = reste.substr(0, plus);
    if (m == "Ctrl") s |= ssCtrl;
    else if (m == "Shift") s |= ssShift;
    else if (m == "Alt") s |= ssAlt;
    else return false;
    reste = reste.substr(plus + 1);
  }
  if (auto t = touches.find(reste); t != touches.end()) {
    vk = t->second;
    return true;
  }
  if (reste.size() >= 2 && reste[0] == 'F' && std::all_of(reste.begin() + 1, reste.end(), ::isdigit)) {
    const int n = std::stoi(reste.substr(1));
    if (n < 1 || n > 12) return false;
    vk = uint16_t(VK_F1 + n - 1);
    return true;
  }
  // Letters and digits have their upper-case character as virtual-key code, so `a` and `A` give
  // the same key; Shift has to be asked for by name.
  if (reste.size() == 1 && std::isalnum(static_cast<unsigned char>(reste[0]))) {
    vk = uint16_t(std::toupper(static_cast<unsigned char>(reste[0])));
    return true;
  }
  return false;
}

// The count of presses a "scroll" step makes: 1 to 99, or 0 for "end" (the arrow held down to
// the end of the bar).
std::optional<int> LireFois(const std::string& t) {
  if (t == "end") return 0;
  // Two digits at most keep the number under 100 and `std::stoi` in range. `0` and `00` are
  // refused below, since 0 already means `end`.
  if (t.empty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), ::isdigit)) return std::nullopt;
  const int n = std::stoi(t);
  return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

// ---------------------------------------------------------------- the driver

struct TCible {
  std::string Nom;    // a control (or the zone of a text)
  std::string Texte;  // a text shown
  bool EstTexte = false;
  int32_t Ligne = 0;  // a cell: data row from 1
  std::string Colonne;
  bool EstCellule = false;
  TPoint Point;       // a point of the control: pixels from its top left corner
  bool EstPoint = false;
};

// Plays the steps of one server run. `suivant_` is shared by the loop in `Executer` and by the
// scripts that `Armer` leaves with the session, so a step taken inside a dialog is not taken again
// once that dialog closes. The steps in progress stand on `pile_`, the innermost last. The
// session, steps, options and account are held by reference and must outlive the pilot.
class TPilote {
 public:
  TPilote(TSessionHeadless& s, const std::vector<TEtapeScenario>& e, size_t debut, const TOptionsScenario& o,
          TBilanScenario& b)
      : s_(s), etapes_(e), suivant_(debut), options_(o), bilan_(b) {
    // The range stops before the restart, which the pilot therefore does not execute. With ten
    // steps and a restart at index 4, a pilot begun at 0 has `fin_` 4 and one begun at 5 has
    // `fin_` 10.
    fin_ = debut;
    while (fin_ < etapes_.size() && etapes_[fin_].Verbe != "restart") ++fin_;
    // Errors shown before this pilot began are not charged to its first step.
    montrees_ = Application().ShownExceptions.size();
  }

  size_t Executer() {
    try {
      while (suivant_ < fin_) Etape(etapes_[suivant_++]);
    } catch (const EArretScenario&) {
      // Answering the count of steps, not `fin_`, stops the whole journey: after a failure no
      // later server run is started.
      return etapes_.size();
    }
    return fin_;
  }

 private:
  // One step, in the journey or inside a dialog a step opened.
  void Etape(const TEtapeScenario& e) {
    // The journey's day is in effect before its first server starts.
    if (e.Paragraphe == sauter_ || e.Verbe == "date") return;
    ++bilan_.Etapes;
    const auto debut = std::chrono::steady_clock::now();
    pile_.push_back(&e);
    std::string echec;
    // `EArretScenario` is caught first because it derives from `EAttenteSansScript`. Its failure
    // is already recorded and it must go on up to `Executer`; caught by the second clause, it
    // would be charged again to the outer step.
    try {
      Agir(e);
    } catch (const EArretScenario&) {
      pile_.pop_back();
      throw;
    } catch (const EAttenteSansScript& x) {
      echec = x.what();
    } catch (const std::exception& x) {
      echec = x.what();
    }
    pile_.pop_back();
    // A step that opened a dialog finishes after the steps played inside it, so its entry follows
    // theirs and its time includes theirs.
    bilan_.Durees.emplace_back(Lieu(e).substr(0, Lieu(e).size() - 2),
                               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count());
    if (OngletCourant > 0 && OngletCourant < NombreOngletsAffichage)
      if (const TEcranEnregistre* ecran = EcranOnglet(OngletCourant, OngletsAffichage[OngletCourant].Valeur))
        bilan_.EcransOuverts.insert(ecran->Nom);
    // An error the program showed fails the step even when the step itself raised nothing. The
    // count is brought up to date after the check, so the same error is not charged again to a
    // later or an outer step.
    const auto& montrees = Application().ShownExceptions;
    if (echec.empty() && montrees.size() > montrees_) echec = "the program showed an error: " + Abreger(montrees.back());
    montrees_ = montrees.size();
    if (options_.ApresEtape) options_.ApresEtape();
    // An `attend` mark turns the result round. If the step fails, the failure goes to `Attentes`
    // and the rest of its paragraph is skipped; if it passes, that is recorded as a failure,
    // though the journey goes on. A `narrow` mark counts while `ClasseLargeurFenetre` is at most
    // 1; in a wider window the step is judged as an ordinary one.
    if (!e.Attend.empty() && (!e.AttendEtroite || ClasseLargeurFenetre <= 1)) {
      if (echec.empty())
        bilan_.Echecs.push_back(Lieu(e) + e.Source + ": the step waits for " + e.Attend +
                                " but passes: the fault is mended, remove the mark");
      else {
        bilan_.Attentes.push_back(Lieu(e) + e.Attend + ": " + echec);
        sauter_ = e.Paragraphe;
      }
      return;
    }
    if (!echec.empty()) Arreter(e, echec);
  }

  [[noreturn]] void Arreter(const TEtapeScenario& e, const std::string& echec) {
    std::string message = Lieu(e) + e.Source + ": " + echec;
    if (!options_.DossierImages.empty())
      if (TCustomForm* f = FicheHaute()) {
        fs::create_directories(options_.DossierImages);
        const std::string image = (fs::path(options_.DossierImages) /
                                   (fs::path(e.Fichier).stem().string() + "-" + std::to_string(e.Ligne) + ".png"))
                                      .string();
        s_.snapshot(*f, image);
        message += " (image: " + image + ")";
      }
    bilan_.Echecs.push_back(message);
    throw EArretScenario(message);
  }

  // The dialogs a step opens go on with the next steps.
  void Armer() {
    // One script at a time is registered. Without this test, steps that open no dialog would pile
    // up scripts, and a later dialog would find several waiting.
    if (arme_) return;
    arme_ = true;
    s_.script("the journey's next step", [this](TSessionHeadless&) {
      arme_ = false;
      // No step is left before the restart or the end, so nothing would answer the dialog.
      // `pile_.back()` is the step still in progress that opened it, and the failure is charged to
      // that one.
      if (suivant_ >= fin_) {
        TCustomForm* f = s_.topModalForm();
        const std::string nom = f ? "\"" + f->Caption() + "\" (" + f->Name() + ")" : "(a modal wait)";
        Arreter(*pile_.back(), "the dialog " + nom + " that the step opened is left unanswered");
      }
      // Registered again before the step runs, because that step may open a dialog of its own or
      // leave this one waiting for the step after.
      Armer();
      // `suivant_` moves on before the step starts, so a dialog opened by it continues with the
      // following step and not with itself.
      Etape(etapes_[suivant_++]);
    });
  }

  TCustomForm* FicheHaute() const {
    // `FichesAccessibles` stops at the first modal form, so a modal form can stand only at the
    // back of its list. That one wins; otherwise the screens window is preferred to a form that
    // happens to lie above it.
    const auto fiches = FichesAccessibles();
    if (fiches.empty()) return FicheMenus;
    return fiches.back()->Modal() ? fiches.back() : (FicheMenus ? FicheMenus : fiches.front());
  }

  const std::string& Mot(const TEtapeScenario& e, size_t i) const {
    if (i >= e.Mots.size()) throw EEchecEtape("a word is missing");
    return e.Mots[i].Texte;
  }

  // A target read from the words from `i` on; `i` left after it.
  TCible LireCible(const TEtapeScenario& e, size_t& i) const {
    TCible c;
    if (i >= e.Mots.size()) throw EEchecEtape("a target is missing");
    const TMotScenario& m = e.Mots[i++];
    if (m.Cite) {
      c.EstTexte = true;
      c.Texte = m.Texte;
      // An unquoted `in` with a word after it limits the search to that control. Other words are
      // left for the caller, which reads `to`, ctrl or shift from `i` on.
      if (i + 1 < e.Mots.size() && !e.Mots[i].Cite && e.Mots[i].Texte == "in") {
        c.Nom = e.Mots[i + 1].Texte;
        i += 2;
      }
      return c;
    }
    const size_t arobase = m.Texte.find('@');
    // An `@` in first place does not make a point. A coordinate that is not a number makes
    // `std::stoi` throw, and `Etape` records that as the step's failure.
    if (arobase != std::string::npos && arobase > 0) {
      const std::string xy = m.Texte.substr(arobase + 1);
      const size_t virgule = xy.find(',');
      if (virgule == std::string::npos) throw EEchecEtape("a point is NAME@X,Y");
      c.Nom = m.Texte.substr(0, arobase);
      c.Point = {std::stoi(xy.substr(0, virgule)), std::stoi(xy.substr(virgule + 1))};
      c.EstPoint = true;
      return c;
    }
    const size_t crochet = m.Texte.find('[');
    if (crochet != std::string::npos && m.Texte.back() == ']') {
      c.EstCellule = true;
      c.Nom = m.Texte.substr(0, crochet);
      // For `Liste[3,Nom]` the bracket is at 5 and the length is 12, so 5 characters are taken
      // from position 6: `3,Nom`. The row is then 3 and the column `Nom`.
      const std::string dedans = m.Texte.substr(crochet + 1, m.Texte.size() - crochet - 2);
      const size_t virgule = dedans.find(',');
      if (virgule == std::string::npos) throw EEchecEtape("a cell is NAME[ROW,COLUMN]");
      c.Ligne = std::stoi(dedans.substr(0, virgule));
      c.Colonne = dedans.substr(virgule + 1);
      return c;
    }
    c.Nom = m.Texte;
    return c;
  }

  TShiftState LireTouchesTenues(const TEtapeScenario& e, size_t i) const {
    TShiftState s = 0;
    for (; i < e.Mots.size(); ++i) {
      if (e.Mots[i].Texte == "ctrl") s |= ssCtrl;
      else if (e.Mots[i].Texte == "shift") s |= ssShift;
      else throw EEchecEtape("\"" + e.Mots[i].Texte + "\" is neither ctrl nor shift");
    }
    return s;
  }

  // Finds a named control and insists that a person could see it. The scrolling comes before the
  // final test, so a control hidden by the position of its scroll box passes, while one that stays
  // outside its parents or the screen fails the step.
  TControl& Controle(const std::string& nom) const {
    TControl& c = s_.find(nom);
    if (ControleAffiche(c)) AmenerDansBoites(c);
    if (!ControleAffiche(c) || RectangleVisible(c).Empty())
      throw EEchecEtape("the control " + nom + " is not shown" +
                        (ControleAffiche(c) ? " (it stands outside its parents' room)" : ""));
    return c;
  }

  static TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

  // What the forms a person can reach show, or the control's zone.
  std::string Montre(const std::vector<TTexteVisible>& textes, const std::string& nom,
                     const std::string& separateur = " ") const {
    if (!nom.empty()) {
      TControl& c = Controle(nom);
      return TexteDans(textes, FicheDuControle(c), RectangleEcran(c), separateur);
    }
    std::string tout;
    for (TCustomForm* f : FichesAccessibles()) {
      const std::string t = TexteDans(textes, f, RectangleEcran(*f), separateur);
      if (!t.empty()) tout += (tout.empty() ? "" : "\n") + t;
    }
    return tout;
  }

  // The point of a shown text: the exact text first (topmost form first), else one containing it.
  TPoint PointTexte(const TCible& c) const {
    // `Controle` runs before the texts are read because it may scroll, and texts read earlier
    // would then have stale positions.
    const TControl* zone = c.Nom.empty() ? nullptr : &Controle(c.Nom);
    const auto textes = LireTextesVisibles();
    const TRect r = zone ? RectangleEcran(*zone) : TRect{};
    const TCustomForm* fiche = zone ? FicheDuControle(*zone) : nullptr;
    const std::string voulu = Rogner(c.Texte);
    if (zone)
      if (TLumCustomAbstractList* l = ListeDe(const_cast<TControl&>(*zone))) {
        // In a list the joined text of a row is tried first, so `ANDRE Nathan` can be found
        // although no single cell reads so. A miss falls through to the search by single texts.
        TPoint p;
        if (PointLigneListe(*l, textes, voulu, p)) return p;
      }
    // The exact pass ends the search when it finds something, so `Notes` is found even beside
    // `Notes de classe`; the second pass accepts a text that merely contains the words. Without a
    // named control, two finds in the same pass are an error.
    for (const bool exact : {true, false}) {
      std::vector<TPoint> trouves;
      for (const TTexteVisible& t : textes) {
        if (zone) {
          const TPoint p = Centre(t.Ecran);
          if (t.Fiche != fiche || p.X < r.Left || p.X >= r.Right || p.Y < r.Top || p.Y >= r.Bottom) continue;
        }
        const std::string vu = Rogner(t.Texte);
        if (exact ? vu == voulu : vu.find(voulu) != std::string::npos) trouves.push_back(Centre(t.Ecran));
      }
      // Two places show the text: the journey says where (the first in reading order there).
      if (trouves.size() > 1 && !zone)
        throw EEchecEtape(std::to_string(trouves.size()) + " texts " + Abreger(c.Texte) +
                          " are shown: say in which control (\"text\" in NAME)");
      if (!trouves.empty()) return trouves.front();
    }
    throw EEchecEtape("no text " + Abreger(c.Texte) + " is shown" + (zone ? " in " + c.Nom : std::string()) +
                      "; shown: " + Abreger(Montre(textes, c.Nom)));
  }

  // In a list, the text of a whole row shown ("ANDRE Nathan": its cells joined by spaces): the
  // first cell's text of the first row that reads so, else of the first row that contains it.
  bool PointLigneListe(TLumCustomAbstractList& l, const std::vector<TTexteVisible>& textes, const std::string& voulu,
                       TPoint& p) const {
    const TCustomForm* fiche = FicheDuControle(l);
    const TRect zone = RectangleEcran(l);
    for (const bool exact : {true, false})
      for (int32_t rangee = std::max(l.TopRow(), l.FixedRows()); rangee < l.RowCount(); ++rangee) {
        const TRect c = l.DonnerRectCellule(l.LeftCol(), rangee);
        // Rows are walked down from the first data row in view, and the walk stops at the first
        // one without height or below the client area. Rows out of view are therefore not matched.
        if (c.Bottom <= c.Top || c.Top >= l.ClientHeight()) break;
        const TPoint a = l.ClientToScreen({0, c.Top});
        const TRect ligne{zone.Left, a.Y, zone.Right, a.Y + c.Height()};
        const std::string vu = Rogner(TexteDans(textes, fiche, ligne, " "));
        if (vu.empty() || !(exact ? vu == voulu : vu.find(voulu) != std::string::npos)) continue;
        for (const TTexteVisible& t : textes) {
          const TPoint m = Centre(t.Ecran);
          if (t.Fiche == fiche && m.X >= ligne.Left && m.X < ligne.Right && m.Y >= ligne.Top && m.Y < ligne.Bottom) {
            p = m;
            return true;
          }
        }
      }
    return false;
  }

  // A list row in view (the wheel turned as a person turns it); its rectangle on the screen.
  TRect LigneListe(TLumCustomAbstractList& l, int32_t ligne, const std::string& nom) {
    const int32_t donnees = l.RowCount() - l.FixedRows();
    if (ligne < 1 || ligne > donnees)
      throw EEchecEtape(nom + " has no data row " + std::to_string(ligne) + " (" + std::to_string(donnees) + " rows)");
    // Steps count data rows from 1, while the list counts rows from 0 with the fixed ones first.
    // With one fixed row, data row 3 is row 3; with none it is row 2.
    const int32_t rangee = l.FixedRows() - 1 + ligne;
    for (int essai = 0; essai < 500; ++essai) {
      const TRect r = l.DonnerRectCellule(l.LeftCol(), rangee);
      if (r.Bottom > r.Top && r.Top >= 0 && r.Bottom <= l.ClientHeight()) break;
      const int32_t haut = l.TopRow();
      // One notch at a time, up when the row lies above the first one in view and down otherwise.
      // A notch that leaves `TopRow` unchanged means the list can go no further, and the loop
      // ends; 500 is the upper bound.
      s_.wheel(&l, rangee < haut ? 120 : -120);
      if (l.TopRow() == haut) break;
    }
    const TRect c = l.DonnerRectCellule(l.LeftCol(), rangee);
    // A row that shows in part is accepted after the scrolling; one wholly outside the client area
    // fails the step.
    if (c.Bottom <= c.Top || c.Top >= l.ClientHeight() || c.Bottom <= 0)
      throw EEchecEtape("the data row " + std::to_string(ligne) + " of " + nom + " cannot be shown");
    const TRect e = RectangleEcran(l);
    const TPoint a = l.ClientToScreen({0, c.Top});
    return {e.Left, a.Y, e.Right, a.Y + c.Height()};
  }

  // A `TLumSortedStringList` stands for the list it holds, so a step can name it and the helpers
  // work on the inner list. The answer is null for a control that is no list.
  static TLumCustomAbstractList* ListeDe(TControl& c) {
    if (auto* t = dynamic_cast<TLumSortedStringList*>(&c)) return t->Liste();
    return dynamic_cast<TLumCustomAbstractList*>(&c);
  }

  TPoint PointCellule(const TCible& c) {
    TControl& controle = Controle(c.Nom);
    if (TLumCustomAbstractList* l = ListeDe(controle)) {
      LigneListe(*l, c.Ligne, c.Nom);
      const int32_t rangee = l->FixedRows() - 1 + c.Ligne;
      auto* chaines = dynamic_cast<TLumStringList*>(l);
      // A column that starts with a digit is a position counted from 1, hence the -1 below.
      // Anything else is a name, which needs a `TLumStringList`.
      const bool nommee = !c.Colonne.empty() && !std::isdigit(static_cast<unsigned char>(c.Colonne[0]));
      if (nommee && !chaines) throw EEchecEtape(c.Nom + " has no named columns");
      const auto cellule = [&] {
        return nommee ? chaines->DonnerRectCelluleParNom(c.Colonne, rangee)
                      : l->DonnerRectCellule(std::stoi(c.Colonne) - 1, rangee);
      };
      const auto montree = [&](const TRect& r) { return r.Right > r.Left && r.Left < l->ClientWidth() && r.Right > 0; };
      const auto entiere = [&](const TRect& r) { return montree(r) && r.Left >= 0 && r.Right <= l->ClientWidth(); };
      // A column out of view is brought in by the list's horizontal scroll bar, as a person does:
      // towards the right while it stands past the right edge or out of view, else to the left.
      TRect r = cellule();
      bool droite = true;
      // For a column lying out of view to the left, the presses go right until one moves nothing,
      // then `droite` turns and they go left until the column is whole in view. A column wider
      // than the list cannot be whole; the loop then ends at the end of the bar or after 200
      // presses, and a partial view is accepted.
      for (int essai = 0; essai < 200 && !entiere(r); ++essai) {
        if (montree(r)) droite = r.Right > l->ClientWidth();   // partly shown: towards its hidden part
        if (!Defiler(*l, SB_HORZ, droite)) {
          if (montree(r) || !droite) break;
          droite = false;   // nothing further right: the column stands to the left
        }
        r = cellule();
      }
      if (!montree(r)) throw EEchecEtape("the column " + c.Colonne + " of " + c.Nom + " is not shown" +
                                         (l->BarresVisibles() == ssHorizontal || l->BarresVisibles() == ssBoth
                                              ? ""
                                              : " and the list has no horizontal scroll bar"));
      // The cell is clipped to the client width before its centre is taken. A column from -80 to
      // 40 is clicked at 20; its unclipped centre, -20, would miss the list.
      return l->ClientToScreen(Centre({std::max(r.Left, 0), r.Top, std::min(r.Right, l->ClientWidth()), r.Bottom}));
    }
    if (auto* g = dynamic_cast<TCustomGrille*>(&controle)) {
      // A grid takes the column and row numbers as written, without the shift applied to lists.
      // The rectangle is asked for after the cell is brought into view and the messages are
      // handled, since scrolling moves it.
      TCoordonneeGrille cellule{std::stoi(c.Colonne), c.Ligne};
      g->RendreCelluleVisible(cellule);
      s_.processMessages();
      TRect r;
      g->DonnerRectCellule(cellule, r);
      TControl* surface = g->Surface() ? static_cast<TControl*>(g->Surface()) : g;
      return surface->ClientToScreen(Centre(r));
    }
    throw EEchecEtape(c.Nom + " is neither a list nor a grid");
  }

  TPoint Point(const TCible& c) {
    if (c.EstTexte) return PointTexte(c);
    if (c.EstCellule) return PointCellule(c);
    if (c.EstPoint) {
      TControl& controle = Controle(c.Nom);
      const TRect r = RectangleEcran(controle), v = RectangleVisible(controle);
      const TPoint p{r.Left + c.Point.X, r.Top + c.Point.Y};
      // The offset is measured from the control's whole rectangle, but the point must fall in the
      // part that shows, or the click would land on something else.
      if (p.X < v.Left || p.X >= v.Right || p.Y < v.Top || p.Y >= v.Bottom)
        throw EEchecEtape("the point " + std::to_string(c.Point.X) + "," + std::to_string(c.Point.Y) + " of " + c.Nom +
                          " is not shown");
      return p;
    }
    return Centre(RectangleVisible(Controle(c.Nom)));
  }

  // The centre of a scroll bar's arrow on the screen, when a person can press it: the control
  // shows the bar and the arrow stands inside each of its parents and the screen.
  static bool PointFleche(TWinControl& c, int barre, bool apres, TPoint& p) {
    TWinControl::TPartiesBarre parties;
    if (!c.PartiesBarre(barre, parties)) return false;
    const TRect f = apres ? parties.flecheApres : parties.flecheAvant;
    // The client origin less the client offset is the corner of the control's window, from which
    // the arrow's rectangle is measured.
    const TPoint o = c.ClientOrigin(), d = c.ClientOffset();
    p = {o.X - d.X + (f.Left + f.Right) / 2, o.Y - d.Y + (f.Top + f.Bottom) / 2};
    for (const TControl* q = c.Parent(); q; q = q->Parent())
      if (!RectangleEcran(*q).Contains(p)) return false;
    return p.X >= 0 && p.Y >= 0 && p.X < Screen().Width && p.Y < Screen().Height;
  }

  // A control partly or wholly outside the scroll boxes it stands in is brought into view by
  // their scroll bars' arrows (the innermost box first), as a person does before reaching it:
  // whole when the box can show it whole, else from its start.
  void AmenerDansBoites(TControl& c) const {
    for (TControl* p = c.Parent(); p; p = p->Parent()) {
      auto* boite = dynamic_cast<TScrollBox*>(p);
      if (!boite) continue;
      for (const int barre : {SB_VERT, SB_HORZ})
        for (int essai = 0; essai < 500; ++essai) {
          const TRect r = RectangleEcran(c), b = RectangleEcran(*boite);
          const bool v = barre == SB_VERT;
          const int32_t debut = v ? r.Top : r.Left, fin = v ? r.Bottom : r.Right;
          const int32_t haut = v ? b.Top : b.Left, bas = v ? b.Bottom : b.Right;
          // In a box from 0 to 100, a control from 120 to 150 fits, so the forward arrow is
          // pressed until its end is at most 100. One from 80 to 250 cannot fit, and as its start
          // is already inside, nothing is pressed. One that starts before 0 calls for the backward
          // arrow.
          const bool entier = fin - debut <= bas - haut;
          if (debut >= haut && (entier ? fin <= bas : debut < bas)) break;
          if (!Defiler(*boite, barre, debut >= haut)) break;
        }
    }
  }

  // One press on an arrow of the control's scroll bar; false when the bar is not shown where a
  // person can press it, or when the press moves nothing (the end of the bar).
  bool Defiler(TWinControl& c, int barre, bool apres) const {
    TPoint p;
    if (!PointFleche(c, barre, apres, p)) return false;
    const int32_t avant = c.ScrollInfo(barre).Pos;
    s_.mouseMove(p, 0);
    s_.mouseDown(p, mbLeft, 0);
    s_.mouseUp(p, mbLeft, 0);
    s_.processMessages();
    // Noted even when the press moves nothing, because the press itself could pair with the next
    // click.
    defile_ = true;
    return c.ScrollInfo(barre).Pos != avant;
  }

  // After presses on a scroll bar to reach the target, time passes before the click, so that it
  // never makes a double click with the last press.
  void ApresDefilement() const {
    if (!defile_) return;
    defile_ = false;
    s_.advance(600);
  }

  void Cliquer(TPoint p, TMouseButton b, TShiftState s, int fois) {
    s_.mouseMove(p, s);
    for (int i = 0; i < fois; ++i) {
      s_.mouseDown(p, b, s);
      s_.mouseUp(p, b, s);
    }
  }

  // The first match wins, in the order of the forms and then of their page controls. Hidden tabs
  // are passed over, and the title is compared with the caption stripped of its `&`.
  void Onglet(const std::string& titre) {
    for (TCustomForm* f : FichesAccessibles())
      for (TPageControl* p : PagesDe(*f)) {
        int i = 0;
        while (i < p->PageCount() && !(p->Pages(i)->TabVisible() && SansEsperluette(p->Pages(i)->Caption()) == titre)) ++i;
        if (i == p->PageCount()) continue;
        try {
          s_.clickTab(*p, i);
        } catch (const std::out_of_range& x) {
          throw EEchecEtape(x.what());
        }
        return;
      }
    throw EEchecEtape("no tab \"" + titre + "\" is shown");
  }

  // Goes down into page controls as well, so one nested in a tab is found after the one that holds
  // it. A branch that is not visible is left out whole.
  static void AjouterPages(TWinControl& w, std::vector<TPageControl*>& pages) {
    for (int i = 0; i < w.ControlCount(); ++i) {
      TControl* c = w.Controls(i);
      if (!c->Visible()) continue;
      if (auto* p = dynamic_cast<TPageControl*>(c)) pages.push_back(p);
      if (auto* enfant = dynamic_cast<TWinControl*>(c)) AjouterPages(*enfant, pages);
    }
  }
  static std::vector<TPageControl*> PagesDe(TCustomForm& f) {
    std::vector<TPageControl*> pages;
    AjouterPages(f, pages);
    return pages;
  }

  void Attendre(const std::string& quoi, bool present, const std::string& nom) {
    if (!nom.empty()) Controle(nom);   // brought into view before it is read
    const auto textes = LireTextesVisibles();
    const std::string vu = Montre(textes, nom);
    std::string aplati = vu;
    // Line ends become spaces so that a text spread over two lines is still found: `Liste des`
    // above `classes` matches `Liste des classes`. The failure message quotes `vu`, where the line
    // breaks remain and show as slashes.
    std::replace(aplati.begin(), aplati.end(), '\n', ' ');
    const bool trouve = aplati.find(quoi) != std::string::npos;
    if (trouve != present)
      throw EEchecEtape(std::string(present ? "expected " : "expected no ") + Abreger(quoi) +
                        (nom.empty() ? "" : " in " + nom) + "; shown: " + Abreger(vu));
  }

  // Performs one step. Mouse steps on a target advance the clock first, so that their press does
  // not pair with the previous step's click, and find the target before they act. `Armer` must
  // come before the action, because a dialog runs its modal loop inside that call and would
  // otherwise find no script waiting. A step that cannot be done throws, and `Etape` decides what
  // the failure means.
  void Agir(const TEtapeScenario& e) {
    const std::string& v = e.Verbe;
    size_t i = 0;
    if (v == "click" || v == "double-click" || v == "right-click") {
      const TCible c = LireCible(e, i);
      const TShiftState s = LireTouchesTenues(e, i);
      s_.advance(600);
      const TPoint p = Point(c);
      ApresDefilement();
      Armer();
      Cliquer(p, v == "right-click" ? mbRight : mbLeft, s, v == "double-click" ? 2 : 1);
    } else if (v == "drag") {
      const TCible de = LireCible(e, i);
      if (i >= e.Mots.size() || e.Mots[i].Texte != "to") throw EEchecEtape("drag FROM to TO");
      ++i;
      const TCible a = LireCible(e, i);
      const TShiftState s = LireTouchesTenues(e, i);
      s_.advance(600);
      const TPoint p = Point(de), q = Point(a);
      ApresDefilement();
      Armer();
      s_.mouseMove(p, s);
      s_.mouseDown(p, mbLeft, s);
      // Six moves in a straight line with the left button held. From x 10 to x 100 they pass at
      // 25, 40, 55, 70, 85 and 100; multiplying before dividing makes the last one land exactly on
      // the target.
      for (int k = 1; k <= 6; ++k) s_.mouseMove({p.X + (q.X - p.X) * k / 6, p.Y + (q.Y - p.Y) * k / 6}, s | ssLeft);
      s_.mouseUp(q, mbLeft, s);
    } else if (v == "tab") {
      Armer();
      Onglet(Mot(e, 0));
    } else if (v == "menu") {
      // An unquoted `>` is a separator and is dropped; a quoted one stays as the caption of an
      // entry.
      std::vector<std::string> chemin;
      for (const TMotScenario& m : e.Mots)
        if (m.Cite || m.Texte != ">") chemin.push_back(m.Texte);
      s_.advance(600);
      Armer();
      try {
        s_.chooseMenuPath(chemin);
      } catch (const std::out_of_range& x) {
        throw EEchecEtape(x.what());
      }
    } else if (v == "key") {
      uint16_t vk = 0;
      TShiftState s = 0;
      if (!LireTouche(Mot(e, 0), vk, s)) throw EEchecEtape("unknown key " + Mot(e, 0));
      Armer();
      s_.key(vk, s);
    } else if (v == "type") {
      Armer();
      s_.typeText(Mot(e, 0));
    } else if (v == "answer") {
      TCustomForm* f = s_.topModalForm();
      if (!f) throw EEchecEtape("no dialog is open to answer \"" + Mot(e, 0) + "\"");
      TCible c;
      c.EstTexte = true;
      c.Texte = Mot(e, 0);
      // Naming the dialog as the zone keeps the search inside it, and lets the first match in
      // reading order win where several texts read the same.
      c.Nom = f->Name();
      s_.advance(600);
      const TPoint p = PointTexte(c);
      ApresDefilement();
      Armer();
      Cliquer(p, mbLeft, 0, 1);
    } else if (v == "scroll") {
      TControl& c = Controle(Mot(e, 0));
      auto* w = ListeDe(c) ? static_cast<TWinControl*>(ListeDe(c)) : dynamic_cast<TWinControl*>(&c);
      const std::string& sens = Mot(e, 1);
      const int barre = sens == "left" || sens == "right" ? SB_HORZ : SB_VERT;
      const bool apres = sens == "right" || sens == "down";
      TPoint p;
      if (!w || !PointFleche(*w, barre, apres, p))
        throw EEchecEtape(Mot(e, 0) + " shows no " + (barre == SB_HORZ ? "horizontal" : "vertical") + " scroll bar");
      s_.advance(600);
      Armer();
      // No count means one press, and 0 stands for `end`. `LireScenario` has already refused a
      // malformed count, so steps it read do not reach the fallback.
      const int fois = e.Mots.size() > 2 ? LireFois(Mot(e, 2)).value_or(1) : 1;
      if (fois == 0) {
        // Held down: the first press must move it, the others go on to the end of the bar.
        if (!Defiler(*w, barre, apres)) throw EEchecEtape(Mot(e, 0) + " scrolls no further " + sens);
        for (int k = 0; k < 1000 && Defiler(*w, barre, apres); ++k) {
        }
      }
      // Runs zero times for `end`. Otherwise each press must move the bar: if three presses reach
      // its end, `scroll Liste down 5` fails at press 4.
      for (int k = 0; k < fois; ++k)
        if (!Defiler(*w, barre, apres))
          throw EEchecEtape(Mot(e, 0) + " scrolls no further " + sens + " (press " + std::to_string(k + 1) + " of " +
                            std::to_string(fois) + ")");
    } else if (v == "expect" || v == "expect-not") {
      TCible c = LireCible(e, i);
      if (!c.EstTexte) throw EEchecEtape("expect \"text\" [in NAME]");
      Attendre(c.Texte, v == "expect", c.Nom);
    } else if (v == "expect-rows") {
      TLumCustomAbstractList* l = ListeDe(Controle(Mot(e, 0)));
      if (!l) throw EEchecEtape(Mot(e, 0) + " is not a list");
      const int32_t n = l->RowCount() - l->FixedRows();
      // Compared as text, so `03` does not match 3 rows. Fixed rows are left out of the count,
      // while rows out of view are part of it.
      if (std::to_string(n) != Mot(e, 1))
        throw EEchecEtape("expected " + Mot(e, 1) + " data rows in " + Mot(e, 0) + "; shown: " + std::to_string(n) +
                          " rows: " + Abreger(Montre(LireTextesVisibles(), Mot(e, 0), " | ")));
    } else if (v == "expect-row") {
      TLumCustomAbstractList* l = ListeDe(Controle(Mot(e, 0)));
      if (!l) throw EEchecEtape(Mot(e, 0) + " is not a list");
      // The row is scrolled into view before the texts are read. Its cells are joined by ` | `, so
      // an expectation over two cells is written `ANDRE | Nathan`.
      const TRect r = LigneListe(*l, std::stoi(Mot(e, 1)), Mot(e, 0));
      const std::string vu = TexteDans(LireTextesVisibles(), FicheDuControle(*l), r, " | ");
      if (vu.find(Mot(e, 2)) == std::string::npos)
        throw EEchecEtape("expected " + Abreger(Mot(e, 2)) + " in row " + Mot(e, 1) + " of " + Mot(e, 0) +
                          "; shown: " + Abreger(vu));
    } else if (v == "expect-dialog") {
      TCustomForm* f = s_.topModalForm();
      if (!f || f->Caption().find(Mot(e, 0)) == std::string::npos)
        throw EEchecEtape("expected a dialog " + Abreger(Mot(e, 0)) + "; open: " +
                          (f ? Abreger(f->Caption()) + " " + Abreger(Montre(LireTextesVisibles(), f->Name())) : "none"));
    } else if (v == "expect-no-dialog") {
      if (TCustomForm* f = s_.topModalForm())
        throw EEchecEtape("expected no dialog; open: " + Abreger(f->Caption()) + " (" + f->Name() + ")");
    } else if (v == "expect-enabled" || v == "expect-disabled") {
      TControl& c = Controle(Mot(e, 0));
      bool actif = true;
      // The parents count too: a button left enabled on a disabled panel is reported as disabled.
      for (const TControl* p = &c; p; p = p->Parent()) actif = actif && p->Enabled();
      if (actif != (v == "expect-enabled"))
        throw EEchecEtape(Mot(e, 0) + " is " + (actif ? "enabled" : "disabled"));
    } else if (v == "show") {
      const std::string t = Montre(LireTextesVisibles(), e.Mots.empty() ? std::string() : Mot(e, 0), " | ");
      if (options_.Sortie) options_.Sortie(Lieu(e) + t);
    } else if (v == "controls") {
      std::string liste;
      // The lambda receives itself as `soi` in order to recurse. A hidden control drops its whole
      // branch; one without a name is left out of the list, but its children are still visited.
      const auto ajouter = [&](auto&& soi, const TControl& c) -> void {
        if (!c.Visible()) return;
        if (!c.Name().empty()) {
          const TRect r = RectangleEcran(c);
          liste += "\n  " + c.Name() + " " + c.ClassName() + " " + std::to_string(r.Left) + "," + std::to_string(r.Top) +
                   " " + std::to_string(r.Width()) + "x" + std::to_string(r.Height());
        }
        if (auto* w = dynamic_cast<const TWinControl*>(&c))
          for (int k = 0; k < w->ControlCount(); ++k) soi(soi, *w->Controls(k));
      };
      if (!e.Mots.empty()) ajouter(ajouter, Controle(Mot(e, 0)));
      else
        for (TCustomForm* f : FichesAccessibles()) ajouter(ajouter, *f);
      if (options_.Sortie) options_.Sortie(Lieu(e) + liste);
    } else if (v == "snapshot") {
      TCustomForm* f = FicheHaute();
      if (!f) throw EEchecEtape("no window is shown");
      fs::path chemin = Mot(e, 0);
      if (chemin.is_relative() && !options_.DossierImages.empty()) {
        fs::create_directories(options_.DossierImages);
        chemin = fs::path(options_.DossierImages) / chemin;
      }
      s_.snapshot(*f, chemin.string());
    } else if (v == "close") {
      // What the desktop's close command does (the window's frame, Alt+F4): the form is asked to close.
      TCustomForm* f = s_.topModalForm();
      if (!f) throw EEchecEtape("no dialog is open to close");
      // Closing may open a question of its own, which the next step then answers.
      Armer();
      f->Close();
    } else if (v == "wait") {
      s_.advance(std::stoi(Mot(e, 0)));
    }
    // What the action posted is handled here, while the step is still on `pile_`, so an error or a
    // dialog that comes late is charged to this step and not to the next.
    s_.processMessages();
  }

  TSessionHeadless& s_;
  const std::vector<TEtapeScenario>& etapes_;
  size_t suivant_, fin_;
  const TOptionsScenario& options_;
  TBilanScenario& bilan_;
  std::vector<const TEtapeScenario*> pile_;
  size_t montrees_ = 0;
  bool arme_ = false;
  mutable bool defile_ = false;   // a scroll bar was pressed since the last click
  // Paragraphs are numbered from 0, so -1 matches none of them.
  int32_t sauter_ = -1;   // the paragraph a failed waiting step leaves
};

}  // namespace

// Checks the whole text before anything runs and throws `std::invalid_argument`, with file and
// line, at the first bad step. Comment lines are passed over but still counted, so the numbers
// match the file. A blank line starts a new paragraph, the unit of which a failed `attend` step
// skips the rest.
std::vector<TEtapeScenario> LireScenario(const std::string& texte, const std::string& fichier) {
  std::vector<TEtapeScenario> etapes;
  std::istringstream lignes(texte);
  std::string ligne;
  int32_t numero = 0, paragraphe = 0;
  while (std::getline(lignes, ligne)) {
    ++numero;
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    const std::string propre = Rogner(ligne);
    if (propre.empty()) ++paragraphe;
    if (propre.empty() || propre[0] == '#') continue;
    TEtapeScenario e;
    e.Fichier = fichier;
    e.Ligne = numero;
    e.Paragraphe = paragraphe;
    e.Source = propre;
    const std::string lieu = Lieu(e);
    std::vector<TMotScenario> mots = Decouper(propre, lieu);
    size_t debut = 0;
    // In `attend #12 narrow click OK` the mark is `#12`, `debut` becomes 3, the verb is `click`
    // and `OK` is its one word. The size tests make sure that a verb stands at `debut`.
    if (!mots[0].Cite && mots[0].Texte == "attend") {
      if (mots.size() < 3 || mots[1].Texte.size() < 2 || mots[1].Texte[0] != '#')
        throw std::invalid_argument(lieu + "\"attend #N\" comes before a step");
      e.Attend = mots[1].Texte;
      debut = 2;
      if (!mots[2].Cite && mots[2].Texte == "narrow") {
        e.AttendEtroite = true;
        if (mots.size() < 4) throw std::invalid_argument(lieu + "\"attend #N narrow\" comes before a step");
        debut = 3;
      }
    }
    e.Verbe = mots[debut].Texte;
    e.Mots.assign(mots.begin() + long(debut) + 1, mots.end());
    const auto verbe = VerbesConnus().find(e.Verbe);
    // A quoted verb is refused even when the word is known. This test has to come before
    // `verbe->second`, since the end of the map has no entry to read.
    if (mots[debut].Cite || verbe == VerbesConnus().end()) throw std::invalid_argument(lieu + "unknown step \"" + e.Verbe + "\"");
    if (e.Mots.size() < verbe->second) throw std::invalid_argument(lieu + "\"" + e.Verbe + "\" lacks a word");
    // Keys, directions, counts and dates are checked here, so that a typing mistake is reported
    // before a server is started for the journey.
    if (e.Verbe == "key") {
      uint16_t vk;
      TShiftState s;
      if (!LireTouche(e.Mots[0].Texte, vk, s)) throw std::invalid_argument(lieu + "unknown key \"" + e.Mots[0].Texte + "\"");
    }
    if (e.Verbe == "scroll") {
      const std::string& sens = e.Mots[1].Texte;
      if (e.Mots[1].Cite || (sens != "left" && sens != "right" && sens != "up" && sens != "down"))
        throw std::invalid_argument(lieu + "\"scroll\" goes left, right, up or down");
      if (e.Mots.size() > 3 || (e.Mots.size() == 3 && (e.Mots[2].Cite || !LireFois(e.Mots[2].Texte))))
        throw std::invalid_argument(lieu + "\"scroll NAME DIRECTION\" takes a count of presses from 1 to 99, or \"end\", after it");
    }
    // A restart bounds a pilot's range and is not executed as a step, so a mark on it would have
    // no effect.
    if (e.Verbe == "restart" && !e.Attend.empty()) throw std::invalid_argument(lieu + "a restart cannot wait");
    if (e.Verbe == "date") {
      // `JourScenario` looks at the first step alone, and the day has to be set before the base is
      // made.
      if (!etapes.empty() || !e.Attend.empty()) throw std::invalid_argument(lieu + "a journey's date is its first step");
      if (e.Mots.size() != 1 || e.Mots[0].Cite || !LireJourDemonstration(e.Mots[0].Texte))
        throw std::invalid_argument(lieu + "\"date\" takes a day DD/MM/YYYY");
    }
    etapes.push_back(std::move(e));
  }
  return etapes;
}

std::vector<TEtapeScenario> LireFichierScenario(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) throw std::invalid_argument("cannot read the journey " + chemin);
  std::ostringstream texte;
  texte << f.rdbuf();
  return LireScenario(texte.str(), fs::path(chemin).filename().string());
}

TDateTime JourScenario(const std::vector<TEtapeScenario>& etapes) {
  if (etapes.empty() || etapes[0].Verbe != "date") return 0;
  return LireJourDemonstration(etapes[0].Mots[0].Texte).value_or(0);
}

std::vector<std::string> MarquesAttente(const std::vector<TEtapeScenario>& etapes) {
  std::vector<std::string> marques;
  for (const TEtapeScenario& e : etapes)
    if (!e.Attend.empty() && std::find(marques.begin(), marques.end(), e.Attend) == marques.end())
      marques.push_back(e.Attend);
  return marques;
}

size_t ExecuterEtapes(TSessionHeadless& session, const std::vector<TEtapeScenario>& etapes, size_t debut,
                      const TOptionsScenario& options, TBilanScenario& bilan) {
  return TPilote(session, etapes, debut, options, bilan).Executer();
}

namespace {

// A child process runs `travail` and hands its text back through a pipe; false, with the reason,
// when it could not start or ended in error.
bool DansUnProcessus(const std::function<bool(std::string&)>& travail, std::string& texte) {
  int tube[2];
  if (::pipe(tube) != 0) {
    texte = "no pipe to the child process";
    return false;
  }
  // Output still in the stdio buffers would be copied by `fork` and could be written twice, once
  // by each process.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(tube[0]);
    ::close(tube[1]);
    texte = "the child process did not start";
    return false;
  }
  if (pid == 0) {
    ::close(tube[0]);
    std::string sortie;
    bool fait = false;
    try {
      fait = travail(sortie);
    } catch (const std::exception& e) {
      sortie = e.what();
    }
    // `write` may take less than it is given, so the loop goes on from where the last call
    // stopped.
    for (size_t fait_ = 0; fait_ < sortie.size();) {
      const ssize_t n = ::write(tube[1], sortie.data() + fait_, sortie.size() - fait_);
      if (n <= 0) break;
      fait_ += size_t(n);
    }
    ::close(tube[1]);
    // `_exit` skips the exit handlers and static destructors inherited from the parent, and the
    // flushing of stdio with them, so the flush is done by hand.
    std::fflush(nullptr);
    ::_exit(fait ? 0 : 1);
  }
  ::close(tube[1]);
  texte.clear();
  char tampon[4096];
  ssize_t n;
  // The pipe is emptied before `waitpid`: a child with more text than the pipe holds would
  // otherwise block in `write` while the parent waited for it to end. Reading stops once the write
  // end is closed everywhere, which is why the parent closed its own copy above. An interrupted
  // read is tried again.
  while ((n = ::read(tube[0], tampon, sizeof tampon)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) texte.append(tampon, size_t(n));
  ::close(tube[0]);
  int statut = 0;
  while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  // Success needs a normal exit with status 0, which the child gives when `travail` answered true.
  // Otherwise `texte` keeps what the child wrote, with the signal added if one ended it.
  if (WIFEXITED(statut) && WEXITSTATUS(statut) == 0) return true;
  if (WIFSIGNALED(statut)) texte += " (the child process ended on signal " + std::to_string(WTERMSIG(statut)) + ")";
  if (texte.empty()) texte = "the child process ended in error (status " + std::to_string(statut) + ")";
  return false;
}

// The account of one server run, one "key<TAB>value" line each (line ends and backslashes escaped).
std::string Echapper(const std::string& t) {
  // Backslashes are doubled so that a backslash followed by the letter n in the text is not read
  // back as a line end: a line end travels as `\n`, the two characters as `\\n`.
  std::string r;
  for (char c : t) {
    if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else r += c;
  }
  return r;
}
std::string Desechapper(const std::string& t) {
  std::string r;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 1 < t.size()) {
      r += t[i + 1] == 'n' ? '\n' : t[i + 1];
      ++i;
    } else {
      r += t[i];
    }
  }
  return r;
}

std::string EcrireBilan(const TBilanScenario& b, size_t suivant) {
  std::string t = "suivant\t" + std::to_string(suivant) + "\netapes\t" + std::to_string(b.Etapes) + "\nclasses\t" +
                  std::to_string(b.ClasseLargeur) + " " + std::to_string(b.ClasseHauteur) + "\n";
  for (const std::string& e : b.Echecs) t += "echec\t" + Echapper(e) + "\n";
  for (const std::string& e : b.Attentes) t += "attente\t" + Echapper(e) + "\n";
  for (const std::string& e : b.EcransOuverts) t += "ouvert\t" + e + "\n";
  for (const std::string& e : b.EcransEnregistres) t += "enregistre\t" + e + "\n";
  for (const auto& [lieu, ms] : b.Durees) t += "duree\t" + std::to_string(ms) + " " + Echapper(lieu) + "\n";
  return t;
}

// Adds a run's account to `b`; answers the step it stopped at.
size_t LireBilan(const std::string& texte, TBilanScenario& b) {
  std::istringstream lignes(texte);
  std::string ligne;
  // Keeps the highest value when the account has no `suivant` line, which makes the caller end the
  // journey.
  size_t suivant = SIZE_MAX;
  while (std::getline(lignes, ligne)) {
    const size_t tab = ligne.find('\t');
    if (tab == std::string::npos) continue;
    const std::string cle = ligne.substr(0, tab), valeur = ligne.substr(tab + 1);
    if (cle == "suivant") suivant = std::stoul(valeur);
    else if (cle == "etapes") b.Etapes += std::stoul(valeur);
    else if (cle == "classes") {
      std::istringstream v(valeur);
      int32_t l = 0, h = 0;
      v >> l >> h;
      // Counts and lists add up over the runs, but the size classes are those of the first run
      // that has them.
      if (b.ClasseLargeur == 0) b.ClasseLargeur = l, b.ClasseHauteur = h;
    } else if (cle == "echec") b.Echecs.push_back(Desechapper(valeur));
    else if (cle == "attente") b.Attentes.push_back(Desechapper(valeur));
    else if (cle == "ouvert") b.EcransOuverts.insert(valeur);
    else if (cle == "enregistre") b.EcransEnregistres.insert(valeur);
    else if (cle == "duree") {
      const size_t espace = valeur.find(' ');
      b.Durees.emplace_back(Desechapper(valeur.substr(espace + 1)), std::stoll(valeur.substr(0, espace)));
    }
  }
  return suivant;
}

// One server run over the base of `dossier`, in this process: the windows opened as
// korvale-server opens them, the steps from `debut` up to a restart or the end.
size_t ExecuterServeur(const std::vector<TEtapeScenario>& etapes, size_t debut, const TOptionsScenario& options,
                       const std::string& dossier, TBilanScenario& bilan) {
  // Stays at the end unless the steps run, so a screens window that did not open stops the
  // journey.
  size_t suivant = etapes.size();
  std::string erreurs;
  const bool servi = ExecuterSurBaseDemonstration(dossier, [&](TApplicationRadirir& application) {
    TSessionHeadless session;
    DemarrerEcransServeur();
    {
      TServeurApplication serveur(application);
      TFormRadirirPrincipal* fenetre = OuvrirFenetresServeur(serveur);
      session.processMessages();
      if (!FicheMenus) {
        bilan.Echecs.push_back("the screens window did not open");
      } else {
        // The size asked for may be cut down to the screen. The classes are read after that and
        // after the messages are handled, so that they describe the window as it stands.
        FicheMenus->SetBounds(FicheMenus->Left(), FicheMenus->Top(), options.Largeur, options.Hauteur);
        GarderDansEcran(*FicheMenus);
        Screen().ActivateForm(FicheMenus);
        session.processMessages();
        for (const TEcranEnregistre& e : EcransEnregistres()) bilan.EcransEnregistres.insert(e.Nom);
        bilan.ClasseLargeur = ClasseLargeurFenetre;
        bilan.ClasseHauteur = ClasseHauteurFenetre;
        const auto executer = [&] { suivant = ExecuterEtapes(session, etapes, debut, options, bilan); };
        // `Autour` wraps the run and must call the function it is given; if it does not, no step
        // is played and `suivant` stays at the end.
        if (options.Autour) options.Autour(executer);
        else executer();
      }
      // The windows go before `serveur`, which they were opened over. The screens and the UI
      // library are then stopped while the session is still alive.
      delete FicheMenus;
      delete fenetre;
    }
    ArreterEcransServeur();
    FinaliserComposantsUI();
  }, erreurs);
  if (!servi) {
    bilan.Echecs.push_back("the server did not serve the base: " + erreurs);
    // A server that ends in error stops the journey even if its steps reached a restart; what they
    // recorded in `bilan` is kept.
    return etapes.size();
  }
  return suivant;
}

}  // namespace

bool PreparerBaseDemonstration(const std::string& dossier, std::string& erreurs, TDateTime jour) {
  // The work runs in a child, so the day and the registry root set inside do not touch the caller.
  // A `jour` of 0 leaves the day the caller already runs as, which the child inherits.
  const bool fait = DansUnProcessus(
      [&](std::string& sortie) {
        if (jour > 0) FixerJourDemonstration(jour);
        // The settings the server keeps stay in the data folder, as the journeys' own do.
        DefinirRacineRegistre((fs::path(dossier) / "registre").string());
        return ExecuterSurBaseDemonstration(dossier, [](TApplicationRadirir&) {}, sortie);
      },
      erreurs);
  if (fait) erreurs.clear();
  return fait;
}

TBilanScenario ExecuterScenario(const std::vector<TEtapeScenario>& etapes, const TOptionsScenario& options) {
  TBilanScenario bilan;
  // Every process of the journey (the base made, each server run) inherits the day it runs as.
  const TDateTime jour = JourScenario(etapes) > 0 ? JourScenario(etapes) : options.Jour;
  struct TJourRetabli {
    // -1 means that no day was changed. 0 is a real former value, the system's date, and is put
    // back like another. The destructor does this on the early return as well.
    TDateTime avant = -1;
    ~TJourRetabli() {
      if (avant >= 0) FixerJourDemonstration(avant);
    }
  } retabli;
  if (jour > 0) retabli.avant = FixerJourDemonstration(jour);
  const bool temporaire = options.Dossier.empty();
  const fs::path dossier =
      temporaire ? fs::temp_directory_path() / ("korvale-scenario-" + std::to_string(::getpid())) : fs::path(options.Dossier);
  std::error_code ec;
  std::string erreurs;
  // A folder that already holds something is used as it stands, and its base is not made again. No
  // day is passed, because the child inherits the one fixed above.
  if ((!fs::exists(dossier, ec) || fs::is_empty(dossier, ec)) && !PreparerBaseDemonstration(dossier.string(), erreurs)) {
    bilan.Echecs.push_back("the demonstration base was not made: " + erreurs);
    return bilan;
  }
  // Each server run is a process of its own, as each start of korvale-server is: nothing but the
  // data folder (the base, the settings the windows keep) goes from one to the next.
  size_t debut = 0;
  for (;;) {
    std::string texte;
    // The callbacks in `options` run in the child: what they write to a file or the terminal
    // remains, but what they change in memory is lost to this process.
    const bool fait = DansUnProcessus(
        [&](std::string& sortie) {
          DefinirRacineRegistre((dossier / "registre").string());
          TBilanScenario b;
          // `b` is passed by reference and the inner call ends before `EcrireBilan` starts, so the
          // account written is the filled one. True is answered even when steps failed, because
          // their failures travel inside the account; an exception or a signal is what marks the
          // process itself as failed.
          sortie = EcrireBilan(b, ExecuterServeur(etapes, debut, options, dossier.string(), b));
          return true;
        },
        texte);
    const size_t suivant = fait ? LireBilan(texte, bilan) : etapes.size();
    if (!fait) bilan.Echecs.push_back("the journey's server process failed: " + texte);
    if (suivant >= etapes.size()) break;
    ++bilan.Etapes;   // the restart
    // Goes past the restart itself: a run that stopped at index 4 is followed by one that begins
    // at 5.
    debut = suivant + 1;
  }
  if (temporaire) fs::remove_all(dossier, ec);
  return bilan;
}

}  // namespace korvale
