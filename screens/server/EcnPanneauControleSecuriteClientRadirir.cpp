/*
 * Shows three lists, saturation times, connected addresses and identifications, in a panel that is
 * lifted out of its own form and placed in a host's page. The data arrives as one text of
 * alternating names and values, which `ChargerDonnees` parses into three vectors, replacing what
 * they held. Each list reads its vector through a `TGestionAffichageVecteur`, which sorts an index
 * and leaves the records in place, so `ReconstruireListes` must run after the vectors change.
 * `ConnecterEcransSecurite` ties this panel and the parameters screen to a parameters object kept
 * by address, which must stay alive as long as their callbacks can run.
 */
#include "screens/server/EcnPanneauControleSecuriteClientRadirir.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/ConversionsTexte.h"
#include "foundation/text/ChaineUnicode.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/server/EcnParametreSecuriteClientRadirir.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFichePanneauControleSecuriteClientRadirir* FichePanneauControleSecurite = nullptr;
KORVALE_VARIABLE_SUIVIE(FichePanneauControleSecurite);

namespace {

// The screen's name is put in front of the key: "RappelNiveauSecuriteFaible" is looked up as
// "EcnPanneauControleSecuriteClientRadirirRappelNiveauSecuriteFaible", with `defaut` as its
// default text.
std::string TextePanneauSecurite(const char* cle, const char* defaut) {
  return DialogsTexte(std::string("EcnPanneauControleSecuriteClientRadirir") + cle, defaut);
}

// Every other control sits under `LumPanelPrincipal`, directly or through a panel, so moving that
// one panel to a host carries the whole screen. Some literals are cut in two, as in "\xC3\xA9"
// "es", because a hexadecimal escape would otherwise take the following "e" as one more digit.
const TDescriptionFiche DescriptionPanneauControle = {
    {"FichePanneauControleSecuriteClientRadirir", "TForm", "", Bornes(0, 0, 760, 330)},
    {"LumPanelPrincipal", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelHaut", "TLumPanel", "LumPanelPrincipal", Aligner(alTop, 24), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelRappelNiveauSecurite", "TLabel", "PanelHaut", Aligner(alLeft, 300), {}, {0, fsBold}},
    {"LumSpeedButtonFermer", "TLumSpeedButton", "PanelHaut", Aligner(alRight, 70), {"", "Fermer"}, {}, clNone, 0, {},
     {{"OnClick", "LumSpeedButtonFermerClick"}}},
    {"LumSpeedButtonRafraichir", "TLumSpeedButton", "PanelHaut", Aligner(alRight, 90),
     {"EcnPanneauControleSecuriteClientRadirirRafraichir", "Rafra\xC3\xAE" "chir"}, {}, clNone, 0, {},
     {{"OnClick", "LumSpeedButtonRafraichirClick"}}},
    {"PanelSaturation", "TLumPanel", "LumPanelPrincipal", Aligner(alLeft, 285), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Labeltitredernieresaturation", "TLabel", "PanelSaturation", Aligner(alTop, 16),
     {"EcnPanneauControleSecuriteClientRadirirDerniereSaturation", "Derni\xC3\xA8res saturations"}},
    {"LumStringListSaturation", "TLumStringList", "PanelSaturation", Aligner(alClient), {}, {}, clNone, 0,
     {{"FixedCols", "0"}, {"ScrollBars", "ssVertical"}}},
    {"PanelAdresses", "TLumPanel", "LumPanelPrincipal", Aligner(alLeft, 270), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelIPPosteConnecte", "TLabel", "PanelAdresses", Aligner(alTop, 16),
     {"EcnPanneauControleSecuriteClientRadirirAdressesIpConnectees", "Adresses IP connect\xC3\xA9" "es"}},
    {"LabelDerniereConnexion", "TLabel", "PanelAdresses", Aligner(alTop, 16)},
    {"LumSortedStringListIPPosteConnecte", "TLumSortedStringList", "PanelAdresses", Aligner(alClient), {}, {}, clNone, 0,
     {{"NombreTris", "1"}}},
    {"PanelIdentifications", "TLumPanel", "LumPanelPrincipal", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelSignaturePosteConnecte", "TLabel", "PanelIdentifications", Aligner(alTop, 16),
     {"EcnPanneauControleSecuriteClientRadirirSignaturePosteConnecte", "Identifications utilis\xC3\xA9" "es"}},
    {"LumSortedStringListSignaturePosteConnecte", "TLumSortedStringList", "PanelIdentifications", Aligner(alClient), {},
     {}, clNone, 0, {{"NombreTris", "1"}}},
};
const TGestionnairesFiche GestionnairesPanneauControle = {
    {"LumSpeedButtonFermerClick", &TFichePanneauControleSecuriteClientRadirir::LumSpeedButtonFermerClick},
    {"LumSpeedButtonRafraichirClick", &TFichePanneauControleSecuriteClientRadirir::LumSpeedButtonRafraichirClick},
};

// ---- Reading the exports: every field checked, a bad record skipped ----
bool LireEntier(const std::string& t, int32_t& v) {
  // The whole text must be a number that fits: "12" is read, while "12a", an empty text and
  // "99999999999" are refused. `v` may have been written even when the result is False, as with
  // "12a", so callers must test the result first.
  auto [p, e] = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && e == std::errc() && p == t.data() + t.size();
}
bool LireOctets(const std::string& texte, std::array<uint8_t, 4>& octets) {
  std::string reste = texte;
  for (int i = 0; i < 4; ++i) {
    int32_t v = 0;
    if (!LireEntier(TMethodesConversionChaine::ExtraireChamp(reste, "."), v) || v < 0 || v > 255) return false;
    octets[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
  }
  // Text left after the fourth part refuses the address: "1.2.3.4.5" still has "5" here.
  return reste.empty();
}
bool LireHeure(const std::string& texte, TDateTime& heure) {
  int h = 0, m = 0, s = 0;
  char fin = 0;
  // The extra `%c` detects trailing characters: "12:30:15" fills three items, "12:30:15x" fills
  // four and is refused.
  if (std::sscanf(texte.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &fin) != 3) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  // The time is kept as a fraction of a day: 12:00:00 gives 43200 / 86400 = 0.5.
  heure = (h * 3600.0 + m * 60.0 + s) / 86400.0;
  return true;
}
// The export's fields, `n` per record; a record short of fields ends the reading.
template <class F>
void ParcourirEnregistrements(const std::string& texte, size_t n, F lire) {
  std::string reste = texte;
  while (!reste.empty()) {
    std::vector<std::string> champs;
    // Records have no separator of their own; they are told apart by counting fields. With n = 5,
    // a text of 12 fields gives two records and the last two fields are dropped. One missing field
    // would therefore shift all the records after it.
    for (size_t i = 0; i < n && !reste.empty(); ++i) champs.push_back(TMethodesConversionChaine::ExtraireChamp(reste, ";"));
    if (champs.size() < n) return;
    lire(champs);
  }
}
std::string TexteOctets(const std::array<uint8_t, 4>& o) {
  return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." + std::to_string(o[3]);
}
// `h` is a part of a day, so the added 1 changes only the date, and `substr` cuts the date and the
// space after it, 11 characters. The result depends on that fixed width.
std::string TexteHeure(TDateTime h) { return DateVersTexte(true, h + 1).substr(11); }
// Sort key of a number: fixed width, so that texts sort as numbers.
std::string CleNombre(int64_t v) {
  char t[24];
  // Padding to 12 digits makes 9 "000000000009" and 10 "000000000010", which sort correctly as
  // texts where "10" would come before "9". This holds for values from zero up; the largest
  // address key, 4294967295, has only ten digits.
  std::snprintf(t, sizeof t, "%012lld", static_cast<long long>(v));
  return t;
}
// The key counts whole seconds, 0.5 giving 43200. Adding 0.5 rounds to the nearest second, as a
// time held as a fraction may fall just below its exact value.
std::string CleHeure(TDateTime h) { return CleNombre(static_cast<int64_t>(h * 86400.0 + 0.5)); }
std::string CleOctets(const std::array<uint8_t, 4>& o) {
  return CleNombre((int64_t{o[0]} << 24) | (int64_t{o[1]} << 16) | (int64_t{o[2]} << 8) | o[3]);
}

}  // namespace

// ---------------------------------------------------------------- rows of a vector
TGestionAffichageVecteur::TGestionAffichageVecteur(std::vector<std::string> colonnes, std::function<size_t()> nombre,
                                                   TTexte texte, TCle cle)
    : TGestionAffichageListe(std::move(colonnes)), nombre_(std::move(nombre)), texte_(std::move(texte)), cle_(std::move(cle)) {
  // `Trier` uses a single sort column, so the second one is left empty.
  ColonneTri2.clear();
}

// Has to run after the vector changes: it refreshes the line count and rebuilds the index that
// `Rang` reads.
void TGestionAffichageVecteur::CompterLignes() {
  NombreLignes = static_cast<int32_t>(nombre_());
  Trier();
}

// The index restarts from the vector's own order at each sort, and the sort is stable, so records
// with equal keys stay in the order they were received whatever the previous sort was. Keys "b",
// "a", "b" give the order 1, 0, 2.
void TGestionAffichageVecteur::Trier() {
  ordre_.resize(nombre_());
  for (size_t i = 0; i < ordre_.size(); ++i) ordre_[i] = i;
  std::stable_sort(ordre_.begin(), ordre_.end(), [this](size_t a, size_t b) { return cle_(a, ColonneTri1) < cle_(b, ColonneTri1); });
}

size_t TGestionAffichageVecteur::Rang(uint32_t position) const {
  // Turns a list position, from 1, into a record's index in the vector. With the order 1, 0, 2,
  // position 1 gives record 1, and positions 0 and 4 give `npos`.
  return position >= 1 && position <= ordre_.size() ? ordre_[position - 1] : std::string::npos;
}

void TGestionAffichageVecteur::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) {
  const size_t r = Rang(position);
  // The second test covers a vector that has shrunk since the last sort, when the index may still
  // name records that are gone.
  texte = r == std::string::npos || r >= nombre_() ? std::string() : texte_(r, nom);
}

// ---------------------------------------------------------------- the panel
TFichePanneauControleSecuriteClientRadirir::TFichePanneauControleSecuriteClientRadirir(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionPanneauControle, GestionnairesPanneauControle);
  LumPanelPrincipal = &ControleFiche<TLumPanel>(*this, "LumPanelPrincipal");
  LumStringListSaturation = &ControleFiche<TLumStringList>(*this, "LumStringListSaturation");
  LumSortedStringListIPPosteConnecte = &ControleFiche<TLumSortedStringList>(*this, "LumSortedStringListIPPosteConnecte");
  LumSortedStringListSignaturePosteConnecte =
      &ControleFiche<TLumSortedStringList>(*this, "LumSortedStringListSignaturePosteConnecte");
  // These options are copied for the other two lists, which add their own cell painting, so the
  // bold titles apply to all three.
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& c) { c.Font.Style = fsBold; };

  // Saturations: date and time.
  gestions_.push_back(std::make_unique<TGestionAffichageVecteur>(
      std::vector<std::string>{"ColSaturationDate", "ColSaturationHeure"}, [this] { return Saturations.size(); },
      [this](size_t r, const std::string& c) {
        // The whole part of the value is the day and the rest the time: 45000.75 shows day 45000
        // and, from 0.75, 18:00:00. The sort key that follows is the record number, so saturations
        // stay in the order received.
        return c == "ColSaturationDate" ? DateCourteVersTexte(Saturations[r]) : TexteHeure(Saturations[r] - static_cast<int64_t>(Saturations[r]));
      },
      [](size_t r, const std::string&) { return CleNombre(static_cast<int64_t>(r)); }));
  LumStringListSaturation->SupprimerColonnes();
  DeclarerColonnesTexte(*LumStringListSaturation, *gestions_.back(),
                        {{"ColSaturationDate", 220, "EcnPanneauControleSecuriteClientRadirirDate", "Date"},
                         {"ColSaturationHeure", 55, "EcnPanneauControleSecuriteClientRadirirHeure", "Heure"}},
                        options);

  // Addresses.
  gestions_.push_back(std::make_unique<TGestionAffichageVecteur>(
      std::vector<std::string>{"ColPosteconnecteHeure", "ColPosteconnecteIP", "ColPosteconnecteEtat", "ColPosteconnecteNbSusp"},
      [this] { return Adresses.size(); },
      [this](size_t r, const std::string& c) -> std::string {
        const TAdresseVue& a = Adresses[r];
        if (c == "ColPosteconnecteHeure") return TexteHeure(a.Heure);
        if (c == "ColPosteconnecteIP") return TexteOctets(a.Octets);
        if (c == "ColPosteconnecteEtat") return a.Blackliste ? "S" : "";
        // The suspension count is the remaining column, and zero is shown as an empty cell so that
        // only addresses with suspensions stand out.
        return a.Suspensions ? std::to_string(a.Suspensions) : "";
      },
      [this](size_t r, const std::string& c) {
        const TAdresseVue& a = Adresses[r];
        if (c == "ColPosteconnecteIP") return CleOctets(a.Octets);
        if (c == "ColPosteconnecteEtat") return CleNombre(a.Blackliste);
        if (c == "ColPosteconnecteNbSusp") return CleNombre(a.Suspensions);
        // The time is the key for its own column and for a name not tested above.
        return CleHeure(a.Heure);
      }));
  TOptionsColonnesTexte adresses = options;
  adresses.PreparerCellule = [this](TCanvas& c, const std::string& colonne, uint32_t position) {
    // The managers are found by the order in which they were added: 0 for saturations, 1 for
    // addresses, 2 for identifications. `ReconstruireListes` relies on the same order, so a list
    // inserted between them would shift these numbers.
    const size_t r = gestions_[1]->Rang(position);
    // `npos` is larger than the size of the vector, so this one test covers both a position
    // outside the list and an outdated record number.
    if (r >= Adresses.size()) return;
    // White is set explicitly when the address is not blacklisted, so the cell does not depend on
    // an earlier red brush.
    if (colonne == "ColPosteconnecteEtat") c.Brush.Color = Adresses[r].Blackliste ? clRed : clWhite;
    if (colonne == "ColPosteconnecteNbSusp") c.Font.Color = clRed;
  };
  LumSortedStringListIPPosteConnecte->Liste()->SupprimerColonnes();
  DeclarerColonnesTexte(*LumSortedStringListIPPosteConnecte, *gestions_.back(),
                        {{"ColPosteconnecteHeure", 74, "EcnPanneauControleSecuriteClientRadirirHeure", "Heure"},
                         {"ColPosteconnecteIP", 100, "EcnPanneauControleSecuriteClientRadirirIP", "IP"},
                         {"ColPosteconnecteEtat", 34, "EcnPanneauControleSecuriteClientRadirirEtat", "\xC3\x89tat"},
                         {"ColPosteconnecteNbSusp", 52, "EcnPanneauControleSecuriteClientRadirirNbSuspensions", "Nb. sus."}},
                        adresses);

  // Identifications.
  gestions_.push_back(std::make_unique<TGestionAffichageVecteur>(
      std::vector<std::string>{"ColHeure", "ColIdentification", "ColDerIp", "ColNbIp", "ColEtat", "ColNbSus"},
      [this] { return Identifications.size(); },
      [this](size_t r, const std::string& c) -> std::string {
        const TIdentificationVue& i = Identifications[r];
        if (c == "ColHeure") return TexteHeure(i.Heure);
        if (c == "ColIdentification") return i.Texte;
        if (c == "ColDerIp") return TexteOctets(i.Octets);
        if (c == "ColNbIp") return std::to_string(i.Changements);
        if (c == "ColNbSus") return std::to_string(i.Suspensions);
        // "ColEtat" has no text in this list; its state shows only as the red or white background
        // set in `PreparerCellule`.
        return "";
      },
      [this](size_t r, const std::string& c) {
        const TIdentificationVue& i = Identifications[r];
        // The identification is its own key and sorts as text, while the numeric columns need the
        // padded keys.
        if (c == "ColIdentification") return i.Texte;
        if (c == "ColDerIp") return CleOctets(i.Octets);
        if (c == "ColNbIp") return CleNombre(i.Changements);
        if (c == "ColEtat") return CleNombre(i.Blackliste);
        if (c == "ColNbSus") return CleNombre(i.Suspensions);
        return CleHeure(i.Heure);
      }));
  TOptionsColonnesTexte identifications = options;
  identifications.PreparerCellule = [this](TCanvas& c, const std::string& colonne, uint32_t position) {
    const size_t r = gestions_[2]->Rang(position);
    if (r < Identifications.size() && colonne == "ColEtat") c.Brush.Color = Identifications[r].Blackliste ? clRed : clWhite;
  };
  LumSortedStringListSignaturePosteConnecte->Liste()->SupprimerColonnes();
  DeclarerColonnesTexte(*LumSortedStringListSignaturePosteConnecte, *gestions_.back(),
                        {{"ColHeure", 74, "EcnPanneauControleSecuriteClientRadirirHeure", "Heure"},
                         {"ColIdentification", 120, "EcnPanneauControleSecuriteClientRadirirIdentification", "Identification"},
                         {"ColDerIp", 100, "EcnPanneauControleSecuriteClientRadirirDerIP", "Derni\xC3\xA8re IP"},
                         {"ColNbIp", 45, "EcnPanneauControleSecuriteClientRadirirNbIP", "Nb. IP"},
                         {"ColEtat", 33, "EcnPanneauControleSecuriteClientRadirirEtat", "\xC3\x89tat"},
                         {"ColNbSus", 52, "EcnPanneauControleSecuriteClientRadirirNbSuspensions", "Nb. sus."}},
                        identifications);
  for (TLumSortedStringList* l : {LumSortedStringListIPPosteConnecte, LumSortedStringListSignaturePosteConnecte}) {
    l->Liste()->SetFixedCols(0);
    // Both lists start sorted by time. This is set before the `ReconstruireListes` call below, so
    // the first sort already uses it.
    l->DefinirColonneTri(1, l == LumSortedStringListIPPosteConnecte ? "ColPosteconnecteHeure" : "ColHeure");
  }
  LumStringListSaturation->SetFixedCols(0);
  // The three managers and their columns must exist by now, since this call goes through all of
  // them.
  ReconstruireListes();
}

void TFichePanneauControleSecuriteClientRadirir::LumSpeedButtonFermerClick(TComponent*) { Close(); }

void TFichePanneauControleSecuriteClientRadirir::LumSpeedButtonRafraichirClick(TComponent*) {
  // The form passes itself, so the callback can set the level and call `ChargerDonnees` on it.
  // Without a callback the button does nothing.
  if (SurRafraichir) SurRafraichir(this);
}

void TFichePanneauControleSecuriteClientRadirir::ChargerDonnees(const std::string& texte) {
  // Everything is emptied first, so a section absent from the text leaves its list empty and does
  // not keep old rows.
  Saturations.clear();
  Adresses.clear();
  Identifications.clear();
  std::string reste = texte;
  while (!reste.empty()) {
    // The text is read two parts at a time, a name then its value, as in
    // "IPPosteConnecte?...?PosteConnecteIdentifie?...?". An unknown name is skipped together with
    // its value, which keeps the pairs aligned. A "?" inside a value would break them.
    const std::string nom = TMethodesConversionChaine::ExtraireChamp(reste, "?");
    const std::string valeur = TMethodesConversionChaine::ExtraireChamp(reste, "?");
    if (nom == "DateHeureSaturation") {
      ParcourirEnregistrements(valeur, 1, [this](const std::vector<std::string>& c) {
        try {
          // The conversion error is caught for each record, so one unreadable date is skipped and
          // the others are still loaded.
          Saturations.push_back(TexteVersDate(c[0], true));
        } catch (const EConvertError&) {
        }
      });
    } else if (nom == "IPPosteConnecte") {
      ParcourirEnregistrements(valeur, 5, [this](const std::vector<std::string>& c) {
        TAdresseVue a;
        // The state is compared with the exact text "En Black-Liste"; other texts count as not
        // blacklisted.
        a.Blackliste = c[0] == "En Black-Liste";
        // The address is kept only if its octets, time and suspensions all read correctly. The
        // fifth field is not used but still has to be counted, or the next record would start one
        // field too early.
        if (LireOctets(c[1], a.Octets) && LireHeure(c[2], a.Heure) && LireEntier(c[3], a.Suspensions)) Adresses.push_back(a);
      });
    } else if (nom == "PosteConnecteIdentifie") {
      // State, identification, time, suspensions, points, last address, address changes.
      ParcourirEnregistrements(valeur, 7, [this](const std::vector<std::string>& c) {
        TIdentificationVue i;
        i.Blackliste = c[0] == "En Black-Liste";
        // Cut to 16 bytes at most; a shorter text is kept whole.
        i.Texte = c[1].substr(0, 16);
        // `c[4]`, the points, is passed over without a check. If one of the four tested fields is
        // bad, the record is dropped and the reading goes on with the next.
        if (LireHeure(c[2], i.Heure) && LireEntier(c[3], i.Suspensions) && LireOctets(c[5], i.Octets) &&
            LireEntier(c[6], i.Changements))
          Identifications.push_back(i);
      });
    }
  }
  // Until this runs, the sorted indexes still describe the previous vectors.
  ReconstruireListes();
}

void TFichePanneauControleSecuriteClientRadirir::ReconstruireListes() {
  const char* const rappels[][2] = {{"RappelNiveauSecuriteDesactive", "Niveau de s\xC3\xA9" "curit\xC3\xA9 : d\xC3\xA9sactiv\xC3\xA9"},
                                    {"RappelNiveauSecuriteFaible", "Niveau de s\xC3\xA9" "curit\xC3\xA9 : faible"},
                                    {"RappelNiveauSecuriteMoyen", "Niveau de s\xC3\xA9" "curit\xC3\xA9 : moyen"},
                                    {"RappelNiveauSecuriteEleve", "Niveau de s\xC3\xA9" "curit\xC3\xA9 : \xC3\xA9lev\xC3\xA9"}};
  // One entry per level, in the same order as `rappels`; levels 2 and 3 share the 30 minute text
  // on purpose of the index, so the table must keep four entries.
  const char* const connexions[][2] = {{"DernieresConnexions60Min", "Connexions des 60 derni\xC3\xA8res minutes"},
                                       {"DernieresConnexions30Min", "Connexions des 30 derni\xC3\xA8res minutes"},
                                       {"DernieresConnexions30Min", "Connexions des 30 derni\xC3\xA8res minutes"},
                                       {"DernieresConnexions10Min", "Connexions des 10 derni\xC3\xA8res minutes"}};
  // Levels 1 to 4 map to entries 0 to 3, so level 3 shows "moyen" and 30 minutes. With another
  // level both labels keep the caption they had.
  if (NiveauSecurite >= 1 && NiveauSecurite <= 4) {
    const size_t n = static_cast<size_t>(NiveauSecurite - 1);
    ControleFiche<TLabel>(*this, "LabelRappelNiveauSecurite").SetCaption(TextePanneauSecurite(rappels[n][0], rappels[n][1]));
    ControleFiche<TLabel>(*this, "LabelDerniereConnexion").SetCaption(TextePanneauSecurite(connexions[n][0], connexions[n][1]));
  }
  // A sort column of no list falls back to the time.
  const std::vector<std::string> colonnesAdresses = gestions_[1]->Colonnes(), colonnesIdentifications = gestions_[2]->Colonnes();
  if (std::find(colonnesAdresses.begin(), colonnesAdresses.end(), gestions_[1]->ColonneTri1) == colonnesAdresses.end())
    gestions_[1]->ColonneTri1 = "ColPosteconnecteHeure";
  if (std::find(colonnesIdentifications.begin(), colonnesIdentifications.end(), gestions_[2]->ColonneTri1) ==
      colonnesIdentifications.end())
    gestions_[2]->ColonneTri1 = "ColHeure";
  // The order must match `gestions_`, because the loop below pairs the two by index.
  TLumStringList* listes[] = {LumStringListSaturation, LumSortedStringListIPPosteConnecte->Liste(),
                              LumSortedStringListSignaturePosteConnecte->Liste()};
  for (size_t i = 0; i < 3; ++i) {
    // Counting and sorting come before the refresh, so the list is updated from the new index.
    gestions_[i]->CompterLignes();
    ActualiserLignesTexte(*listes[i], *gestions_[i]);
  }
}

TFichePanneauControleSecuriteClientRadirir* EmbarquerPanneauControle(TWinControl* panneau) {
  // A previous panel still waiting in the release queue is taken out of it and deleted at once, so
  // the queue cannot free it a second time and the variable can take the new form.
  if (RetirerFicheALiberer(FichePanneauControleSecurite)) delete FichePanneauControleSecurite;
  FichePanneauControleSecurite = new TFichePanneauControleSecuriteClientRadirir(&Application());
  // Only the main panel moves into the host; the form stays its owner's object and keeps the
  // lists, the data and the handlers.
  FichePanneauControleSecurite->LumPanelPrincipal->SetParent(panneau);
  FichePanneauControleSecurite->LumPanelPrincipal->SetAlign(alClient);
  return FichePanneauControleSecurite;
}

void LibererPanneauControle() {
  TFichePanneauControleSecuriteClientRadirir* f = FichePanneauControleSecurite;
  // A panel whose parent is its own form has already been taken back, so a second call does
  // nothing, as does a call with no form.
  if (!f || f->LumPanelPrincipal->Parent() == f) return;
  // The panel goes back to its form before the form is queued, so the host's page no longer
  // contains it when the release takes place.
  f->LumPanelPrincipal->SetParent(f);
  // The form lives on until the deferred release, and the callback holds the address of the
  // parameters object, so it is removed now.
  f->SurRafraichir = nullptr;
  AjouterFicheALiberer(f, FichePanneauControleSecurite);
}

void EnregistrerFichePanneauControleSecurite() {
  EnregistrerDescriptionFiche("FichePanneauControleSecuriteClientRadirir", DescriptionPanneauControle,
                              GestionnairesPanneauControle);
}

// ---------------------------------------------------------------- the host's security page
void ConnecterEcransSecurite(TWinControl* panneau, TClassParametreSecuriteClientRadirir& parametres,
                             std::function<void()> SurApplique) {
  // The parameters screen comes first because one of its panels hosts the control panel.
  TFicheParametreSecuriteClientRadirir* ecran = EmbarquerParametresSecurite(panneau);
  TFichePanneauControleSecuriteClientRadirir* controle = EmbarquerPanneauControle(ecran->PanelVoirLesConnexions);
  TClassParametreSecuriteClientRadirir* p = &parametres;
  auto rafraichir = [p](TFichePanneauControleSecuriteClientRadirir* c) {
    // The level is set before the load, because `ChargerDonnees` ends in `ReconstruireListes`,
    // which chooses the captions from it.
    c->NiveauSecurite = p->NiveauSecurite;
    // Builds the name and value pairs that `ChargerDonnees` splits on "?"; the names must be
    // spelled exactly as they are tested there.
    c->ChargerDonnees("IPPosteConnecte?" + p->TexteAdresses() + "?PosteConnecteIdentifie?" + p->TexteIdentifications() +
                      "?DateHeureSaturation?" + p->TexteSaturations() + "?");
  };
  // Displaying the connections page and pressing the refresh button run the same function, so both
  // show the current state of the parameters object.
  ecran->SurPageConnexionsAffichee = [controle, rafraichir](TComponent*) { rafraichir(controle); };
  controle->SurRafraichir = rafraichir;
  // The screen is filled before the change handler below is set, so this first load is not applied
  // back through it.
  ecran->LireTexteParametres(parametres.DonnerTexteParametres());
  ecran->SurTexteModifie = [p, SurApplique](TFicheParametreSecuriteClientRadirir* e, const std::string& texte) {
    // Taken before the new text is applied, since it is what must be restored if the conversion
    // fails.
    const std::string precedent = p->DonnerTexteParametres();
    try {
      p->AppliquerParametres(texte);
    } catch (const EConvertError& erreur) {
      // The previous text comes back, in force and on screen.
      AfficherMessage(true, erreur.Message(), "", 0, bmOk);
      p->AppliquerParametres(precedent);
      e->LireTexteParametres(precedent);
      // Leaves before `SurApplique`, so the host is told only of a text that was accepted.
      return;
    }
    if (SurApplique) SurApplique();
  };
}

void DeconnecterEcransSecurite() {
  // The control panel sits inside a panel of the parameters screen, so it must be taken back
  // before that screen is released.
  LibererPanneauControle();
  LibererParametresSecurite();
}

}  // namespace korvale
