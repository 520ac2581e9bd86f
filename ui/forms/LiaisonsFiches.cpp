#include "ui/forms/LiaisonsFiches.h"

#include <charconv>
#include <cmath>
#include <algorithm>
#include <map>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

std::string TexteBaseVersEcran(std::string_view base) { return PageDeCodeVersUTF8(std::string(base), kPageDeCode1252); }
std::string TexteEcranVersBase(std::string_view ecran) { return UTF8VersPageDeCode(std::string(ecran), kPageDeCode1252); }
std::string TexteCleVersEcran(const std::string& cle, const char* defaut) {
  return TexteBaseVersEcran(TraduireCleOuDefaut(cle, defaut));
}
std::string TexteCleVersEcran(const std::string& cle) { return TexteBaseVersEcran(Traduire(cle)); }

namespace {

bool LireEntier(const std::string& texte, int64_t& n) {
  size_t debut = texte.find_first_not_of(' '), fin = texte.find_last_not_of(' ');
  if (debut == std::string::npos) {
    n = 0;
    return true;
  }
  const char* d = texte.data() + debut;
  const char* f = texte.data() + fin + 1;
  auto [p, ec] = std::from_chars(d, f, n);
  return ec == std::errc() && p == f;
}

// "dd/mm/yyyy" (blank: no date).
bool LireDate(const std::string& texte, double& date) {
  if (texte.find_first_not_of(' ') == std::string::npos) {
    date = 0;
    return true;
  }
  int32_t j = 0, m = 0, a = 0;
  const char* p = texte.data();
  const char* fin = p + texte.size();
  for (int32_t* v : {&j, &m, &a}) {
    auto [q, ec] = std::from_chars(p, fin, *v);
    if (ec != std::errc()) return false;
    p = q;
    if (v != &a) {
      if (p == fin || *p != '/') return false;
      ++p;
    }
  }
  return p == fin && EssayerEncoderDate(a, m, j, date);
}

std::map<std::string, TConvertisseurChamp>& Convertisseurs() {
  static std::map<std::string, TConvertisseurChamp> registre = [] {
    std::map<std::string, TConvertisseurChamp> r;
    r["Texte"] = {TGenreValeurChamp::Texte,
                  [](const TValeurChamp& v) { return TexteBaseVersEcran(std::get<std::string>(v)); },
                  [](const std::string& e, TValeurChamp& v) {
                    v = TexteEcranVersBase(e);
                    return true;
                  }};
    r["Entier"] = {TGenreValeurChamp::Entier, [](const TValeurChamp& v) { return std::to_string(std::get<int64_t>(v)); },
                   [](const std::string& e, TValeurChamp& v) {
                     int64_t n = 0;
                     if (!LireEntier(e, n)) return false;
                     v = n;
                     return true;
                   }};
    r["Booleen"] = {TGenreValeurChamp::Entier,
                    [](const TValeurChamp& v) { return std::string(std::get<int64_t>(v) != 0 ? "1" : "0"); },
                    [](const std::string& e, TValeurChamp& v) {
                      if (e != "0" && e != "1" && !e.empty()) return false;
                      v = int64_t(e == "1" ? 1 : 0);
                      return true;
                    }};
    r["Reference"] = {TGenreValeurChamp::Entier,
                      [](const TValeurChamp& v) { return std::to_string(std::get<int64_t>(v)); },
                      [](const std::string& e, TValeurChamp& v) {
                        int64_t n = 0;
                        if (!LireEntier(e, n) || n < 0) return false;
                        v = n;
                        return true;
                      },
                      true};
    r["Choix"] = r["Entier"];
    r["Choix"].ParValeur = true;
    r["Date"] = {TGenreValeurChamp::Reel,
                 [](const TValeurChamp& v) {
                   const double d = std::get<double>(v);
                   return d > 0 ? DateCourteVersTexte(d) : std::string();
                 },
                 [](const std::string& e, TValeurChamp& v) {
                   double d = 0;
                   if (!LireDate(e, d)) return false;
                   v = d;
                   return true;
                 }};
    return r;
  }();
  return registre;
}

// The bindings of an owner's controls, held by a component the owner owns (so they go with it).
class TChampsLies : public TComponent {
 public:
  using TComponent::TComponent;
  struct TChampLie {
    TControl* Controle = nullptr;
    TLiaisonChamp Liaison;
    std::string Table;
    const TConvertisseurChamp* Convertisseur = nullptr;
  };
  std::vector<TChampLie> Champs;   // declared order
  std::map<std::string, TSourceChamps> Sources;
  std::string NomFiche;
  // What each control was last given to show (as `TexteDe` reads it; "" for a grey box).
  std::map<const TControl*, std::string> Montres;
};

TChampsLies* ChampsLiesDe(const TComponent& proprietaire) {
  for (int32_t i = 0; i < proprietaire.ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TChampsLies*>(proprietaire.Components(i))) return c;
  return nullptr;
}

TChampsLies& ChampsLies(TComponent& proprietaire) {
  if (TChampsLies* c = ChampsLiesDe(proprietaire)) return *c;
  return *new TChampsLies(&proprietaire);
}

const TChampsLies::TChampLie* ChampDe(const TChampsLies* liens, const TControl& controle) {
  if (!liens) return nullptr;
  for (const auto& c : liens->Champs)
    if (c.Controle == &controle) return &c;
  return nullptr;
}

const TSourceChamps& SourceDe(const TChampsLies& liens, const TChampsLies::TChampLie& c) {
  auto s = liens.Sources.find(c.Table);
  if (s == liens.Sources.end() || (!s->second.Lire && !s->second.LireValeurs))
    throw EDescriptionFiche(liens.NomFiche + "." + c.Controle->Name() + ": no source for table " + c.Table);
  return s->second;
}

// What the records shown hold for a field: nothing (no record), one value, or several.
struct TLecture {
  std::vector<TValeurChamp> Valeurs;   // each once
  bool Aucune() const { return Valeurs.empty(); }
  bool Plusieurs() const { return Valeurs.size() > 1; }
};

TLecture Lire(const TChampsLies& liens, const TChampsLies::TChampLie& c) {
  const TSourceChamps& source = SourceDe(liens, c);
  const TGenreValeurChamp genre = c.Convertisseur->Genre;
  TValeurChamp vide;
  switch (genre) {
    case TGenreValeurChamp::Texte: vide = std::string(); break;
    case TGenreValeurChamp::Entier: vide = int64_t(0); break;
    case TGenreValeurChamp::Reel: vide = 0.0; break;
  }
  std::vector<TValeurChamp> lues;
  if (source.LireValeurs) {
    source.LireValeurs(c.Liaison.Champ, genre, lues);
  } else {
    TValeurChamp v = vide;
    if (source.Lire(c.Liaison.Champ, genre, v)) lues.push_back(std::move(v));
  }
  TLecture l;
  for (TValeurChamp& v : lues) {
    // A source that answers another kind than the converter reads is a fault of the form.
    if (v.index() != size_t(genre))
      throw EDescriptionFiche(liens.NomFiche + "." + c.Controle->Name() + ": the source of " + c.Table +
                              " answered another kind of value");
    if (std::find(l.Valeurs.begin(), l.Valeurs.end(), v) == l.Valeurs.end()) l.Valeurs.push_back(std::move(v));
  }
  return l;
}

// The one value of the records (false: no record, or records that differ).
bool LireValeur(const TChampsLies& liens, const TChampsLies::TChampLie& c, TValeurChamp& v) {
  TLecture l = Lire(liens, c);
  if (l.Valeurs.size() != 1) return false;
  v = std::move(l.Valeurs.front());
  return true;
}

// A check box's text: "1" checked, "0" unchecked, "" grey.
std::string TexteCase(TCheckBoxState etat) { return etat == cbGrayed ? "" : etat == cbChecked ? "1" : "0"; }

// The check of a box bound to a field over what the records hold: a "Choix" box stands for its
// tag's value, another box for a value other than "" and "0".
TCheckBoxState EtatCase(const TChampsLies::TChampLie& c, const TLecture& l) {
  const std::string tag = std::to_string(c.Controle->Tag);
  size_t oui = 0;
  for (const TValeurChamp& v : l.Valeurs) {
    const std::string t = c.Convertisseur->VersEcran(v);
    oui += c.Convertisseur->ParValeur ? t == tag : !t.empty() && t != "0";
  }
  if (oui == 0) return cbUnchecked;
  return oui == l.Valeurs.size() ? cbChecked : cbGrayed;
}

// Shows what the records hold in the control, and keeps it as what the control was given: kept
// first, so the handlers its change fires see the control as shown.
void Montrer(TChampsLies& liens, const TChampsLies::TChampLie& c, const TLecture& l) {
  TControl& controle = *c.Controle;
  const std::string texte = l.Valeurs.size() == 1 ? c.Convertisseur->VersEcran(l.Valeurs.front()) : std::string();
  const std::string differents = l.Plusieurs() ? SourceDe(liens, c).TexteDifferents : std::string();
  if (auto* combo = dynamic_cast<TCustomComboBox*>(&controle); combo && c.Convertisseur->ParElement) {
    int64_t n = 0;
    const int i = !texte.empty() && LireEntier(texte, n) ? combo->Items().IndexOfObject(static_cast<intptr_t>(n)) : -1;
    liens.Montres[&controle] = i < 0 ? std::string() : std::to_string(combo->Items().Objects(i));
    combo->SetItemIndex(i);
    return;
  }
  if (auto* r = dynamic_cast<TRadioButton*>(&controle)) {
    const bool coche = !texte.empty() && texte == std::to_string(r->Tag);
    liens.Montres[&controle] = coche ? std::to_string(r->Tag) : std::string();
    r->SetChecked(coche);
  } else if (auto* b = dynamic_cast<TCheckBox*>(&controle)) {
    const TCheckBoxState etat = EtatCase(c, l);
    liens.Montres[&controle] = c.Convertisseur->ParValeur && etat != cbGrayed
                                   ? (etat == cbChecked ? std::to_string(b->Tag) : "0")
                                   : TexteCase(etat);
    b->SetState(etat);
  } else {
    liens.Montres[&controle] = texte;
    if (auto* t = dynamic_cast<TTrackBar*>(&controle)) {
      int64_t n = 0;
      if (!texte.empty() && LireEntier(texte, n)) t->SetPosition(int32_t(n));
      liens.Montres[&controle] = std::to_string(t->Position());
    } else if (auto* m = dynamic_cast<TMaskEdit*>(&controle)) {
      m->SetText(texte);
    } else if (auto* e = dynamic_cast<TEdit*>(&controle)) {
      liens.Montres[&controle] = l.Plusieurs() ? differents : texte;
      e->SetText(liens.Montres[&controle]);
    } else if (auto* cb = dynamic_cast<TCustomComboBox*>(&controle)) {
      cb->SetText(texte);
    } else {
      controle.SetCaption(texte);
    }
  }
}

bool MemeChamp(const TChampsLies::TChampLie& a, const TChampsLies::TChampLie& b) {
  return a.Table == b.Table && a.Liaison.Champ == b.Liaison.Champ;
}

// Every control bound to the field of `c` shows what the records hold now (the buttons or boxes of
// one group follow the one written).
void MontrerChamp(TChampsLies& liens, const TChampsLies::TChampLie& c) {
  const TLecture l = Lire(liens, c);
  const std::vector<TChampsLies::TChampLie> champs = liens.Champs;
  for (const auto& autre : champs)
    if (MemeChamp(autre, c)) Montrer(liens, autre, autre.Convertisseur == c.Convertisseur ? l : Lire(liens, autre));
}

bool Ecrire(TChampsLies& liens, const TChampsLies::TChampLie& c, const TValeurChamp& valeur) {
  if (valeur.index() != size_t(c.Convertisseur->Genre)) return false;
  const TLecture l = Lire(liens, c);
  bool ecrit = true;
  // Records that differ all take the value.
  if (l.Aucune() || l.Plusieurs() || l.Valeurs.front() != valeur) {
    const TSourceChamps& source = SourceDe(liens, c);
    ecrit = !l.Aucune() && source.Ecrire && source.Ecrire(c.Liaison.Champ, c.Liaison.Operation, valeur);
  }
  // The controls show what the records hold now, whether the write was taken or not.
  MontrerChamp(liens, c);
  return ecrit;
}

// A control's text out: converted, then written; a text the converter refuses goes, and the
// control shows the field as stored.
bool EcrireTexte(TChampsLies& liens, const TChampsLies::TChampLie& c, const std::string& ecran) {
  // A reference combo with no item selected chose nothing: the record keeps its reference (one
  // its items do not carry, or none).
  if (c.Convertisseur->ParElement && ecran.empty()) return true;
  const TLecture l = Lire(liens, c);
  // Records that differ keep their values while the control shows what it was given; with no
  // record, a control left as it was emptied writes nothing either.
  if (l.Valeurs.size() != 1) {
    auto m = liens.Montres.find(c.Controle);
    if (m != liens.Montres.end() && m->second == ecran) return true;
  }
  // A text that shows the stored value as it stands writes nothing: a value its text rounds (a
  // date with a time, a coefficient in finer steps than two decimals) is kept whole.
  if (l.Valeurs.size() == 1 && c.Convertisseur->VersEcran(l.Valeurs.front()) == ecran) return true;
  TValeurChamp v;
  if (c.Convertisseur->VersBase(ecran, v)) return Ecrire(liens, c, v);
  Montrer(liens, c, l);
  return false;
}

// What a bound control shows now, as its converter reads it ("" for a grey box).
std::string TexteDe(const TChampsLies::TChampLie& c) {
  if (const auto* combo = dynamic_cast<const TCustomComboBox*>(c.Controle); combo && c.Convertisseur->ParElement) {
    const int i = combo->ItemIndex();
    return i < 0 ? std::string() : std::to_string(combo->Items().Objects(i));
  }
  if (const auto* b = dynamic_cast<const TCheckBox*>(c.Controle);
      b && c.Convertisseur->ParValeur && !dynamic_cast<const TRadioButton*>(b) && b->State() != cbGrayed)
    return b->Checked() ? std::to_string(b->Tag) : "0";
  return TexteControleLie(*c.Controle);
}

// A control that says nothing of its field: a radio button left unchecked (the checked one of its
// group does), a grey box, a "Choix" box as it was shown or unchecked beside a checked one of its
// group.
bool Muet(const TChampsLies& liens, const TChampsLies::TChampLie& c) {
  if (const auto* r = dynamic_cast<const TRadioButton*>(c.Controle)) return !r->Checked();
  const auto* b = dynamic_cast<const TCheckBox*>(c.Controle);
  if (!b) return false;
  if (b->State() == cbGrayed) return true;
  if (!c.Convertisseur->ParValeur) return false;
  auto m = liens.Montres.find(c.Controle);
  if (m != liens.Montres.end() && m->second == TexteDe(c)) return true;
  if (b->Checked()) return false;
  for (const auto& autre : liens.Champs)
    if (autre.Controle != c.Controle && MemeChamp(autre, c))
      if (const auto* a = dynamic_cast<const TCheckBox*>(autre.Controle); a && a->Checked()) return true;
  return false;
}

}  // namespace

void EnregistrerConvertisseurChamp(const std::string& nom, TConvertisseurChamp convertisseur) {
  Convertisseurs()[nom] = std::move(convertisseur);
}

const TConvertisseurChamp* ChercherConvertisseurChamp(const std::string& nom) {
  auto& r = Convertisseurs();
  auto c = r.find(nom);
  return c == r.end() ? nullptr : &c->second;
}

void DefinirSourceChamps(TComponent& proprietaire, const std::string& table, TSourceChamps source) {
  ChampsLies(proprietaire).Sources[table] = std::move(source);
}

void AjouterChampLie(TComponent& proprietaire, TControl& controle, const TLiaisonChamp& liaison,
                     const std::string& nomFiche) {
  const std::string nomConvertisseur = liaison.Convertisseur ? liaison.Convertisseur : "";
  const TConvertisseurChamp* convertisseur = ChercherConvertisseurChamp(nomConvertisseur);
  if (!convertisseur || !convertisseur->VersEcran || !convertisseur->VersBase)
    throw EDescriptionFiche(nomFiche + "." + controle.Name() + ": unknown converter " + nomConvertisseur);
  if (liaison.Table[0] == '\0') throw EDescriptionFiche(nomFiche + "." + controle.Name() + ": a binding names its table");
  TChampsLies& liens = ChampsLies(proprietaire);
  liens.NomFiche = nomFiche;
  liens.Champs.push_back({&controle, liaison, liaison.Table, convertisseur});
}

void AfficherChampsLies(TComponent& proprietaire, const std::string& table) {
  TChampsLies* liens = ChampsLiesDe(proprietaire);
  if (!liens) return;
  const std::vector<TChampsLies::TChampLie> champs = liens->Champs;
  for (const auto& c : champs) {
    if (!table.empty() && c.Table != table) continue;
    Montrer(*liens, c, Lire(*liens, c));
  }
}

bool LireValeurLiee(TComponent& proprietaire, const TControl& controle, TValeurChamp& valeur) {
  const TChampsLies* liens = ChampsLiesDe(proprietaire);
  const auto* c = ChampDe(liens, controle);
  return c && LireValeur(*liens, *c, valeur);
}

bool LireChampLie(TComponent& proprietaire, const TControl& controle, std::string& ecran) {
  const TChampsLies* liens = ChampsLiesDe(proprietaire);
  const auto* c = ChampDe(liens, controle);
  TValeurChamp v;
  if (!c || !LireValeur(*liens, *c, v)) return false;
  ecran = c->Convertisseur->VersEcran(v);
  return true;
}

bool EcrireValeurLiee(TComponent& proprietaire, const TControl& controle, const TValeurChamp& valeur) {
  TChampsLies* liens = ChampsLiesDe(proprietaire);
  const auto* c = ChampDe(liens, controle);
  return c && Ecrire(*liens, *c, valeur);
}

bool EcrireChampLie(TComponent& proprietaire, const TControl& controle, const std::string& ecran) {
  TChampsLies* liens = ChampsLiesDe(proprietaire);
  const auto* c = ChampDe(liens, controle);
  return c && EcrireTexte(*liens, *c, ecran);
}

bool EcrireControleLie(TComponent& proprietaire, const TControl& controle) {
  TChampsLies* liens = ChampsLiesDe(proprietaire);
  const auto* c = ChampDe(liens, controle);
  return c && (Muet(*liens, *c) || EcrireTexte(*liens, *c, TexteDe(*c)));
}

std::string TexteControleLie(const TControl& controle) {
  if (auto* r = dynamic_cast<const TRadioButton*>(&controle)) return r->Checked() ? std::to_string(r->Tag) : std::string();
  if (auto* b = dynamic_cast<const TCheckBox*>(&controle)) return TexteCase(b->State());
  if (auto* t = dynamic_cast<const TTrackBar*>(&controle)) return std::to_string(t->Position());
  if (auto* m = dynamic_cast<const TMaskEdit*>(&controle)) return m->Text();
  if (auto* e = dynamic_cast<const TEdit*>(&controle)) return e->Text();
  if (auto* c = dynamic_cast<const TCustomComboBox*>(&controle)) return c->Text();
  return controle.Caption();
}

bool ValiderChampsLies(TComponent& proprietaire, const std::string& table) {
  TChampsLies* liens = ChampsLiesDe(proprietaire);
  if (!liens) return true;
  bool tout = true;
  // A copy: a source's write may show other fields again, never add bindings.
  const std::vector<TChampsLies::TChampLie> champs = liens->Champs;
  for (const auto& c : champs) {
    if (!table.empty() && c.Table != table) continue;
    if (!Muet(*liens, c) && !EcrireTexte(*liens, c, TexteDe(c))) tout = false;
  }
  return tout;
}

}  // namespace korvale
