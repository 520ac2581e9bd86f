#include "ui/forms/LiaisonsFiches.h"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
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
  if (s == liens.Sources.end() || !s->second.Lire)
    throw EDescriptionFiche(liens.NomFiche + "." + c.Controle->Name() + ": no source for table " + c.Table);
  return s->second;
}

bool LireValeur(const TChampsLies& liens, const TChampsLies::TChampLie& c, TValeurChamp& v) {
  const TSourceChamps& source = SourceDe(liens, c);
  switch (c.Convertisseur->Genre) {
    case TGenreValeurChamp::Texte: v = std::string(); break;
    case TGenreValeurChamp::Entier: v = int64_t(0); break;
    case TGenreValeurChamp::Reel: v = 0.0; break;
  }
  if (!source.Lire(c.Liaison.Champ, c.Convertisseur->Genre, v)) return false;
  // A source that answers another kind than the converter reads is a fault of the form.
  const size_t attendu = size_t(c.Convertisseur->Genre);
  if (v.index() != attendu)
    throw EDescriptionFiche(liens.NomFiche + "." + c.Controle->Name() + ": the source of " + c.Table +
                            " answered another kind of value");
  return true;
}

void Montrer(TControl& controle, const TConvertisseurChamp& convertisseur, const std::string& texte) {
  if (auto* c = dynamic_cast<TCustomComboBox*>(&controle); c && convertisseur.ParElement) {
    int64_t n = 0;
    c->SetItemIndex(!texte.empty() && LireEntier(texte, n) ? c->Items().IndexOfObject(static_cast<intptr_t>(n)) : -1);
    return;
  }
  if (auto* r = dynamic_cast<TRadioButton*>(&controle)) r->SetChecked(!texte.empty() && texte == std::to_string(r->Tag));
  else if (auto* b = dynamic_cast<TCheckBox*>(&controle)) b->SetChecked(!texte.empty() && texte != "0");
  else if (auto* m = dynamic_cast<TMaskEdit*>(&controle)) m->SetText(texte);
  else if (auto* e = dynamic_cast<TEdit*>(&controle)) e->SetText(texte);
  else if (auto* c = dynamic_cast<TCustomComboBox*>(&controle)) c->SetText(texte);
  else controle.SetCaption(texte);
}

bool Ecrire(TChampsLies& liens, const TChampsLies::TChampLie& c, const TValeurChamp& valeur) {
  if (valeur.index() != size_t(c.Convertisseur->Genre)) return false;
  TValeurChamp stockee;
  const bool lue = LireValeur(liens, c, stockee);
  bool ecrit = true;
  if (!lue || stockee != valeur) {
    const TSourceChamps& source = SourceDe(liens, c);
    ecrit = lue && source.Ecrire && source.Ecrire(c.Liaison.Champ, c.Liaison.Operation, valeur);
  }
  // The control shows what the record holds now, whether the write was taken or not.
  TValeurChamp apres;
  Montrer(*c.Controle, *c.Convertisseur, LireValeur(liens, c, apres) ? c.Convertisseur->VersEcran(apres) : std::string());
  return ecrit;
}

// A control's text out: converted, then written; a text the converter refuses goes, and the
// control shows the field as stored.
bool EcrireTexte(TChampsLies& liens, const TChampsLies::TChampLie& c, const std::string& ecran) {
  // A reference combo with no item selected chose nothing: the record keeps its reference (one
  // its items do not carry, or none).
  if (c.Convertisseur->ParElement && ecran.empty()) return true;
  // A text that shows the stored value as it stands writes nothing: a value its text rounds (a
  // date with a time, a coefficient in finer steps than two decimals) is kept whole.
  TValeurChamp stockee;
  const bool lue = LireValeur(liens, c, stockee);
  if (lue && c.Convertisseur->VersEcran(stockee) == ecran) return true;
  TValeurChamp v;
  if (c.Convertisseur->VersBase(ecran, v)) return Ecrire(liens, c, v);
  Montrer(*c.Controle, *c.Convertisseur, lue ? c.Convertisseur->VersEcran(stockee) : std::string());
  return false;
}

// A radio button left unchecked says nothing of its field: the checked one of its group does.
bool Muet(const TChampsLies::TChampLie& c) {
  const auto* r = dynamic_cast<const TRadioButton*>(c.Controle);
  return r && !r->Checked();
}

// What a bound control shows now, as its converter reads it.
std::string TexteDe(const TChampsLies::TChampLie& c) {
  if (const auto* combo = dynamic_cast<const TCustomComboBox*>(c.Controle); combo && c.Convertisseur->ParElement) {
    const int i = combo->ItemIndex();
    return i < 0 ? std::string() : std::to_string(combo->Items().Objects(i));
  }
  return TexteControleLie(*c.Controle);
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
  for (const auto& c : liens->Champs) {
    if (!table.empty() && c.Table != table) continue;
    TValeurChamp v;
    Montrer(*c.Controle, *c.Convertisseur, LireValeur(*liens, c, v) ? c.Convertisseur->VersEcran(v) : std::string());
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
  return c && (Muet(*c) || EcrireTexte(*liens, *c, TexteDe(*c)));
}

std::string TexteControleLie(const TControl& controle) {
  if (auto* r = dynamic_cast<const TRadioButton*>(&controle)) return r->Checked() ? std::to_string(r->Tag) : std::string();
  if (auto* b = dynamic_cast<const TCheckBox*>(&controle)) return b->Checked() ? "1" : "0";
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
    if (!Muet(c) && !EcrireTexte(*liens, c, TexteDe(c))) tout = false;
  }
  return tout;
}

}  // namespace korvale
