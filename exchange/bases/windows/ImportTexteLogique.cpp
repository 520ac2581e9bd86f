/*
 * Holds the decisions of the text import window as tables and small functions that keep no state
 * between calls. Importer classes come from two fixed lists, and the format parameters travel to
 * and from the "GENERAL" section of a property tree. A preview cell's state number selects both
 * its look and its message. The message and the detail are joined by a line break into one hint
 * string, which is split again at that break when the hint is measured and painted, so both sides
 * must agree on it.
 */
#include "exchange/bases/windows/ImportTexteLogique.h"

#include <algorithm>
#include <memory>

#include "foundation/system/Proprietes.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {
// The data choice's order; the two company classes only with company records.
struct TClasseProposee {
  const char* Nom;
  bool Entreprises;
};
// This order is not that of the menu kinds below: here position 5 is the pupil-group class and 6
// the service class, there it is the reverse. Leaving out the company classes also shifts the
// later positions, so an index into one list must not be used in the other.
constexpr TClasseProposee IMPORT_TEXTE_PROPOSEES[] = {
    {"TImportASCIIMatiere", false},       {"TImportASCIIProfesseur", false}, {"TImportASCIIClasse", false},
    {"TImportASCIIGroupe", false},        {"TImportASCIIEleve", false},      {"TImportASCIIGroupeEleve", false},
    {"TImportASCIIService", false},       {"TImportASCIIMaitreDeStage", true}, {"TImportASCIIEntreprise", true},
    {"TImportASCIIPersonnel", false},     {"TImportASCIIInspecteur", false}, {"TImportASCIIStagiaires", false},
};
// The menu kinds 0 to 11.
constexpr const char* IMPORT_TEXTE_GENRES[] = {
    "TImportASCIIMatiere",     "TImportASCIIProfesseur", "TImportASCIIClasse",       "TImportASCIIGroupe",
    "TImportASCIIEleve",       "TImportASCIIService",    "TImportASCIIGroupeEleve",  "TImportASCIIMaitreDeStage",
    "TImportASCIIEntreprise",  "TImportASCIIPersonnel",  "TImportASCIIInspecteur",   "TImportASCIIStagiaires",
};
// The hint message of each preview state (none for 0 and unknown states).
struct TMessageEtatImport {
  const char* Cle;
  const char* Defaut;
};
// Indexed directly by the state, so the order of the rows matters; a null key marks a state
// without message. The literals are split after \xE9 because the following "e" is itself a
// hexadecimal digit and would be read as part of the escape.
constexpr TMessageEtatImport IMPORT_TEXTE_MESSAGES_ETAT[] = {
    {nullptr, nullptr},
    {"EcnImportErreurChampCorrige", "La valeur sera corrig\xE9" "e"},
    {"EcnImportErreurChampIgnore", "La valeur sera ignor\xE9" "e"},
    {"EcnImportErreurChampIgnore", "La valeur sera ignor\xE9" "e"},
    {"EcnImportErreurLigneIgnoree", "La ligne sera ignor\xE9" "e"},
    {"EcnImportationImportationImpossible", "Importation impossible"},
};
constexpr TColor kImportTexteFondIgnore = static_cast<TColor>(14803425);
constexpr const char* kImportTexteGeneral = "GENERAL";
}  // namespace

std::vector<std::string> ClassesImporteursProposees(bool avecEntreprises) {
  std::vector<std::string> classes;
  // Without company records, 10 of the 12 classes remain, in the same relative order.
  for (const TClasseProposee& c : IMPORT_TEXTE_PROPOSEES)
    if (!c.Entreprises || avecEntreprises) classes.emplace_back(c.Nom);
  return classes;
}

std::string DonnerClasseImporteur(int32_t genre) {
  if (genre < 0 || genre >= static_cast<int32_t>(std::size(IMPORT_TEXTE_GENRES))) return IMPORT_TEXTE_GENRES[0];
  return IMPORT_TEXTE_GENRES[genre];
}

bool EstExtensionSourceImport(const std::string& nomFichier) {
  // Both separators count, so a dot in a folder's name is never taken for the extension.
  const size_t debutNom = nomFichier.find_last_of("/\\");
  const std::string nom = debutNom == std::string::npos ? nomFichier : nomFichier.substr(debutNom + 1);
  const size_t point = nom.rfind('.');
  // A leading dot is part of the name, so a file called just ".txt" is refused. "liste.csv" gives
  // ".csv" and passes, while "liste.txt.bak" gives ".bak" and does not.
  if (point == std::string::npos || point == 0) return false;
  const std::string extension = nom.substr(point);
  return ComparerTextesSansCasse(extension, ".TXT") == 0 || ComparerTextesSansCasse(extension, ".CSV") == 0;
}

std::string TexteChampsManquants(int32_t manquants) {
  if (manquants <= 0) return {};
  if (manquants == 1) return TraduireCleOuDefaut("EcnImportUnChampManquant", "Il manque un champ obligatoire");
  return TraduireFormat("EcnImportFormatChampsManquants", "Il manque %d champs obligatoires", {manquants});
}

TParametresFormatImport TParametresFormatImport::Lire(const TProprietes& format) {
  TParametresFormatImport p;
  // The dotted prefix reaches a value inside the section, as in "GENERAL.SEPARATEUR"; these names
  // must stay identical to those written by Ecrire or the saved values would read as defaults.
  const std::string g = std::string(kImportTexteGeneral) + ".";
  p.AvecEntete = format.DonnerBooleen(g + "AVECENTETE", true);
  p.Separateur = static_cast<uint8_t>(format.DonnerEntier(g + "SEPARATEUR", 9));
  p.SeparateurGroupe = SeparateurGroupeSaisi(format.DonnerChaine(g + "SEPARATEURGROUPE", " "));
  return p;
}

void TParametresFormatImport::Ecrire(TProprietes& format) const {
  // Built as a new section that replaces the old one whole, so nothing else stored under "GENERAL"
  // survives. The importers' mapping sections sit beside it and are not touched.
  auto general = std::make_shared<TProprietes>();
  general->Ajouter("AVECENTETE", CreerValeurPropBooleen(AvecEntete));
  general->Ajouter("SEPARATEUR", CreerValeurPropEntier(Separateur));
  general->Ajouter("SEPARATEURGROUPE", CreerValeurPropChaine(std::string(1, SeparateurGroupe)));
  if (format.Existe(kImportTexteGeneral))
    format.Remplacer(kImportTexteGeneral, CreerValeurPropProprietes(general));
  else
    format.Ajouter(kImportTexteGeneral, CreerValeurPropProprietes(general));
}

char SeparateurGroupeSaisi(const std::string& saisie) { return saisie.empty() ? ' ' : saisie.front(); }

TStyleCelluleImport StyleCelluleImport(uint8_t etat) {
  // States 4 and 5 are bold, every other nonzero state is italic, and all nonzero states are red.
  // Only state 2 changes the background: state 3 shares its message but stays on white, in red
  // italic.
  return {etat == 2 ? kImportTexteFondIgnore : clWhite, etat != 0 ? clRed : clBlack, etat == 4 || etat == 5,
          etat != 0 && etat != 4 && etat != 5};
}

std::string TexteHintCellule(uint8_t etat, const std::string& detail) {
  // The bound is tested before the table is indexed, so an unknown state is handled like state 0.
  // The detail then stands alone, and its own first line becomes the title when the hint is split.
  if (etat >= std::size(IMPORT_TEXTE_MESSAGES_ETAT) || IMPORT_TEXTE_MESSAGES_ETAT[etat].Cle == nullptr) return detail;
  const TMessageEtatImport& m = IMPORT_TEXTE_MESSAGES_ETAT[etat];
  return TraduireCleOuDefaut(m.Cle, m.Defaut) + "\n" + detail;
}

std::pair<std::string, std::string> DecouperHintErreur(const std::string& hint) {
  const size_t saut = hint.find('\n');
  if (saut == std::string::npos) return {hint, {}};
  std::string titre = hint.substr(0, saut);
  // Drops the carriage return of a Windows line break: "A\r\nB\nC" gives "A" and "B\nC", later
  // breaks staying in the detail. A hint without a break is all title.
  if (!titre.empty() && titre.back() == '\r') titre.pop_back();
  return {titre, hint.substr(saut + 1)};
}

TRect RectangleHintErreur(TSize titre, TSize detail) {
  // For a title of 80 by 14 and a detail of 120 by 28, the result is 126 wide and 46 high.
  return Rect(0, 0, std::max(titre.cx, detail.cx) + 6, titre.cy + detail.cy + 4);
}

namespace {
// Measuring and painting share these flags so that text wraps by the same rules in both.
// DT_NOPREFIX shows an ampersand as typed instead of underlining the next letter.
constexpr uint32_t kImportTexteFormatHint = DT_WORDBREAK | DT_NOPREFIX | DT_LEFT;

// Measures one part in the canvas's font with `style`, keeping the font as it was.
TSize ImportTexteMesurerPartie(TCanvas& canvas, int32_t largeurMax, const std::string& texte, TFontStyles style) {
  // An empty part adds no width or height, so a hint with only a title is sized for that title
  // alone.
  if (texte.empty()) return {};
  const TFontStyles avant = canvas.Font.Style;
  canvas.Font.Style = style;
  TRect r = Rect(0, 0, largeurMax, 0);
  // With DT_CALCRECT nothing is drawn: the call only adjusts the rectangle, wrapping at the given
  // width and extending the height from 0. The bold or plain style must already be set, as it
  // changes the widths.
  canvas.DrawText(texte, r, kImportTexteFormatHint | DT_CALCRECT);
  canvas.Font.Style = avant;
  return {r.Width(), r.Height()};
}
}  // namespace

TRect MesurerHintErreur(TCanvas& canvas, int32_t largeurMax, const std::string& hint) {
  const auto [titre, detail] = DecouperHintErreur(hint);
  return RectangleHintErreur(ImportTexteMesurerPartie(canvas, largeurMax, titre, fsBold),
                             ImportTexteMesurerPartie(canvas, largeurMax, detail, 0));
}

void DessinerHintErreur(TCanvas& canvas, const TRect& r, const std::string& hint) {
  const auto [titre, detail] = DecouperHintErreur(hint);
  const TFontStyles avant = canvas.Font.Style;
  // The clear brush keeps the text from painting a background behind its letters.
  canvas.Brush.Style = bsClear;
  canvas.Font.Style = fsBold;
  TRect zoneTitre = Rect(r.Left + 2, r.Top + 2, r.Right, r.Bottom);
  canvas.DrawText(titre, zoneTitre, kImportTexteFormatHint);
  canvas.Font.Style = 0;
  // The detail's top is a fixed 14 below the title's top, not derived from the measured title, so
  // a change to the title's font or position must be matched here.
  TRect zoneDetail = Rect(r.Left + 2, r.Top + 16, r.Right, r.Bottom);
  canvas.DrawText(detail, zoneDetail, kImportTexteFormatHint);
  canvas.Font.Style = avant;
}

}  // namespace korvale
