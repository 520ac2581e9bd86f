/*
 * Supplies shared pictures and tables to the rest of the program. Button glyphs are drawn once,
 * registered as a resource and from then on read back by name, while other pictures are loaded
 * with or without a fallback. The palette has its colours from first use, but its names only
 * between InitialiserConstantesBC and FinaliserConstantesBC. The brevet grid is expanded from
 * compact rows by InitialiserGrilleEpreuvesBrevet, which must run before the grid is read.
 */
#include "ui/controls/ConstantesBC.h"

#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "foundation/text/HooksTraduction.h"

namespace korvale {

// ---------------------------------------------------------------- pictures
TBitmap GlyphesRessource(const std::string& nom, int32_t largeur, int32_t hauteur, TColor normal,
                         const std::function<void(TCanvas&, int32_t x0, TColor)>& dessiner) {
  // The name alone decides whether to draw: once `nom` is registered, a later call with another
  // size, colour or drawing function still gets the first picture. Different pictures therefore
  // need different names.
  if (!TrouverRessource(nom)) {
    TBitmap b(2 * largeur, hauteur);
    TCanvas& c = b.Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clOlive;
    c.FillRect(Rect(0, 0, 2 * largeur, hauteur));
    for (int i = 0; i < 2; ++i) {
      // The first pass draws the normal glyph at 0, the second the grey one at `largeur`.
      const TColor couleur = i == 0 ? normal : clGray;
      // Brush and pen are preset to the glyph's colour, so `dessiner` need only change what
      // differs.
      c.Brush.Color = couleur;
      c.Pen.Color = couleur;
      dessiner(c, i * largeur, couleur);
    }
    EnregistrerRessource(nom, b.SaveToBytes());
  }
  TBitmap b;
  // The picture is read back even just after being drawn, so the first call and later ones return
  // a bitmap made the same way.
  b.LoadFromBytes(*TrouverRessource(nom));
  return b;
}

TBitmap GlyphesMarqueRessource(const std::string& nom, const std::string& marque, TColor normal) {
  return GlyphesRessource(nom, 18, 18, normal, [marque](TCanvas& c, int32_t x0, TColor teinte) {
    c.Brush.Style = bsClear;
    c.Font.Name = "Arial";
    // The length is counted in bytes: "B" gets size 9, "SMS" size 6.
    c.Font.SetSize(marque.size() > 1 ? 6 : 9);
    c.Font.Style = fsBold;
    c.Font.Color = teinte;
    // The width is measured after the font is set. A mark 8 pixels wide starts at x0 + 5, since
    // (18 - 8) / 2 = 5.
    c.TextOut(x0 + (18 - c.TextWidth(marque)) / 2, 3, marque);
  });
}

TBitmap GlyphesCrayon(TColor normal) {
  return GlyphesRessource("Crayon", 18, 18, normal, [](TCanvas& c, int32_t x0, TColor teinte) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = c.Pen.Color = teinte;
    // The body from the upper right down to the point, then the point apart from it.
    c.Polygon({{x0 + 6, 10}, {x0 + 12, 4}, {x0 + 15, 7}, {x0 + 9, 13}});
    c.Polygon({{x0 + 5, 11}, {x0 + 8, 14}, {x0 + 3, 16}});
  });
}

void ChargerJPEGRessource(const std::string& nom, TGraphic& graphique) {
  const TOctets* donnees = TrouverRessource(nom);
  // Thrown before the graphic is touched, so it keeps its content when the resource is absent.
  if (!donnees) throw EInvalidGraphic("no resource \"" + nom + "\"");
  graphique.LoadFromBytes(*donnees);
}

void ChargerGraphiqueRessource(TGraphic& graphique, const std::string& nom) {
  try {
    ChargerJPEGRessource(nom, graphique);
    return;
  } catch (const std::exception&) {
    // The placeholder below; the caller never sees the failure.
  }
  // The reference only gives the base class, so the concrete class is found at run time before its
  // SetSize is called.
  if (auto* bitmap = dynamic_cast<TBitmap*>(&graphique)) bitmap->SetSize(2, 2);
  else if (auto* metafile = dynamic_cast<TMetafile*>(&graphique)) metafile->SetSize(2, 2);
}

// ---------------------------------------------------------------- palette
namespace {

struct TJeuDefini {
  // A pointer to the resource string, not its text: the text is looked up when
  // InitialiserConstantesBC runs.
  const TChaineRessource* nom;
  std::array<TColor, 7> couleurs;
};

// The position of a row is its index in JeuxCouleurs(), so reordering rows changes what callers
// get. Colours are $00BBGGRR: 0x080899, the last of Fraise, is a dark red with 0x99 in the red
// byte. The fourth shade of Souris equals GrisBC in the header, and the two must change together.
const TJeuDefini JeuxDefinis[NombreJeuxCouleurs] = {
    {&ConstantesBC_RS_Souris, {0xF2F2F2, 0xD9D9D9, 0xCCCCCC, 0xB3B3B3, 0x999999, 0x737373, 0x4D4D4D}},
    {&ConstantesBC_RS_Ardoise, {0xFFF0F1, 0xE5CFD1, 0xD6C3C5, 0xBBABAD, 0xA49395, 0x826B6D, 0x604F51}},
    {&ConstantesBC_RS_Tomette, {0xF2F4FF, 0xCED3F2, 0xB8BDE5, 0x8D96D9, 0x606BBF, 0x364199, 0x1D2773}},
    {&ConstantesBC_RS_Olive, {0xE5FFFE, 0xC2F2F1, 0x8DD9D6, 0x66CCC9, 0x3EB3AF, 0x1C8C89, 0x0A6663}},
    {&ConstantesBC_RS_Caramel, {0xF2F9FF, 0xCCE7FF, 0x8CC6FF, 0x66B2FF, 0x3D97F2, 0x1369BF, 0x004C99}},
    {&ConstantesBC_RS_Iris, {0xFFF4F2, 0xFADDD9, 0xF2BDB6, 0xF29D91, 0xCC7B70, 0xB35447, 0x8C362A}},
    {&ConstantesBC_RS_Menthe, {0xF5FFF2, 0xD5F2CE, 0xC1E5B8, 0xA5D998, 0x7ABF69, 0x50993D, 0x327322}},
    {&ConstantesBC_RS_Givre, {0xFFFCF2, 0xF2EACE, 0xE5DAAC, 0xD9C782, 0xBFAA56, 0x99842E, 0x736017}},
    {&ConstantesBC_RS_Violette, {0xFFF2FA, 0xF9D8EC, 0xE5B8D4, 0xE5A1CB, 0xCC70A9, 0xA64280, 0x80265D}},
    {&ConstantesBC_RS_Chocolat, {0xF2F8FF, 0xCEDFF2, 0xA1BDE5, 0x7FA4D7, 0x5682BF, 0x2E5B99, 0x173D73}},
    {&ConstantesBC_RS_Noisette, {0xE5F7FF, 0xC3DBE5, 0x8FBACC, 0x71AEC8, 0x4B8AA6, 0x1C617E, 0x014664}},
    {&ConstantesBC_RS_Amande, {0xF2FFFB, 0xCFE5DF, 0xAAD1C6, 0x8CCCB8, 0x63A692, 0x367D68, 0x11644B}},
    {&ConstantesBC_RS_Bonbon, {0xF9F2FF, 0xE0CEF2, 0xD7B2FB, 0xC893FB, 0xAB63F1, 0x852CDE, 0x6600CC}},
    {&ConstantesBC_RS_Mauve, {0xFFF2FF, 0xEFCDEF, 0xDFA1DE, 0xD683D5, 0xBF60BE, 0xA41FA1, 0x870285}},
    {&ConstantesBC_RS_Bleuet, {0xFFF6F2, 0xFCD5C6, 0xFCB89E, 0xFEA380, 0xFB7743, 0xFC4B05, 0x993B00}},
    {&ConstantesBC_RS_Mandarine, {0xEDF5FF, 0xC8DEFC, 0xA1C7FB, 0x80B6FE, 0x4392FD, 0x0266EE, 0x0044CC}},
    {&ConstantesBC_RS_Prairie, {0xE5FFE5, 0xC8EFC8, 0x8CD88C, 0x6DD06D, 0x36A836, 0x177317, 0x015901}},
    {&ConstantesBC_RS_Fraise, {0xF2F2FF, 0xDADAF2, 0xAAAAF2, 0x9999FA, 0x5555E7, 0x2525CC, 0x080899}},
    {&ConstantesBC_RS_Chamois, {0xEEFBFA, 0xD7EEED, 0xB2D7D6, 0x99CAC8, 0x7CB5B3, 0x619896, 0x517E7C}},
    {&ConstantesBC_RS_Banquise, {0xFFF7E5, 0xE2D4B6, 0xE3CFA3, 0xE2C17A, 0xE3B44F, 0xB18525, 0xB07902}},
    {&ConstantesBC_RS_Azur, {0xFFF2E6, 0xF3D8C2, 0xE6C1A1, 0xE6A873, 0xD4853F, 0xD37320, 0xD46300}},
};

std::array<TJeuxCouleurs, NombreJeuxCouleurs>& Palette() {
  // Built at the first call, so the colours are available even before InitialiserConstantesBC; the
  // names stay empty until then.
  static std::array<TJeuxCouleurs, NombreJeuxCouleurs> palette = [] {
    std::array<TJeuxCouleurs, NombreJeuxCouleurs> p;
    for (int i = 0; i < NombreJeuxCouleurs; ++i) p[i].Couleurs = JeuxDefinis[i].couleurs;
    return p;
  }();
  return palette;
}

}  // namespace

const std::array<TJeuxCouleurs, NombreJeuxCouleurs>& JeuxCouleurs() { return Palette(); }

void InitialiserConstantesBC() {
  // Names are overwritten in place, so calling this again after a language change renames the
  // palette.
  for (int i = 0; i < NombreJeuxCouleurs; ++i) Palette()[i].Nom = ChargerChaineRessource(*JeuxDefinis[i].nom);
}

void FinaliserConstantesBC() {
  // Only the names go; the colours stay usable.
  for (TJeuxCouleurs& jeu : Palette()) jeu.Nom.clear();
}

// ---------------------------------------------------------------- brevet grid
const std::array<const char*, NombreMatieresBrevet> MatieresBrevet = {
    "FRANCAIS", "MATHEMATIQUES", "LV1", "SVT", "PHYSIQUE-CHIMIE", "EPS", "ARTS PLASTIQUES",
    "EDUCATION MUSICALE", "TECHNOLOGIE", "LV2", "LATIN", "GREC", "LANGUE REGIONALE", "HISTOIRE-GEOGRAPHIE",
    "EDUCATION CIVIQUE", "SCIENCES PHYSIQUES", "VIE SOCIALE ET PROFESSIONNELLE", "EDUCATION ARTISTIQUE",
    "HIST-GEO-ED.CIVIQUE", "ECONOMIE FAMILIALE ET SOCIALE", "EDUCATION SOCIO-CULTURELLE", "SCIENCES BIOLOGIQUES",
    "SECT.TECHN.AGRIC.TERT.", "DECOUV. PROFESSION. 6H", "DECOUV. PROFESSION. 3H", "VIE SCOLAIRE", "B2I",
    "NIVEAU A2 EN LANGUE ETRANGERE",
};

// The position gives the series number used by the grid's columns. Codes repeat (SC-LV2 stands for
// several series), so a code alone does not identify a column. The literals are cut after \xE9
// where a "c" follows, because a hexadecimal escape would otherwise take that letter as one more
// digit.
const std::array<TSerieBrevet, NombreSeriesBrevet> SeriesBrevet = {{
    {"SC-LV2", "coll\xE8ge, option LV2, option facultative Latin"},
    {"SC-LV2", "coll\xE8ge, option LV2, option facultative Grec"},
    {"SC-LV2", "coll\xE8ge, option LV2, option facultative Langue r\xE9gionale"},
    {"SC DP6", "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Langue r\xE9gionale"},
    {"SC DP6", "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative LV2"},
    {"SP", "professionnelle LV1 sans option "},
    {"SP", "professionnelle Sciences Physiques sans option"},
    {"SPA", "professionnelle, option agricole"},
    {"ST", "technologique, sans option"},
    {"STA", "technologique, option agricole"},
    {"SC-LV2", "coll\xE8ge, option LV2, sans option facultative"},
    {"SC DP6", "coll\xE8ge, option d\xE9" "couverte professionnelle, sans option facultative"},
    {"SC-LV2", "coll\xE8ge, option LV2, option facultative d\xE9" "couverte professionnelle"},
    {"SC DP6", "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Latin"},
    {"SC DP6", "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Grec"},
    {"SP DP6", "professionnelle LV1 option d\xE9" "couverte professionnelle"},
    {"SP DP6", "professionnelle Sciences Physiques option d\xE9" "couverte professionnelle"},
    {"ST DP6", "technologique, option d\xE9" "couverte professionnelle"},
}};

// Holds default cells, with empty codes and a coefficient of 256 (that is 1), until
// InitialiserGrilleEpreuvesBrevet runs.
TCelluleBrevet GrilleEpreuvesBrevet[NombreMatieresBrevet][NombreSeriesBrevet];

namespace {

// One bit each, so that the flags of a row and of a group can be combined with a bitwise or.
enum : uint8_t { Opt = 1, Exa = 2, Val = 4 };

// One subject's papers: the flags of its row, then groups of series sharing a paper.
struct TGroupeBrevet {
  // Numbers must lie within 1 to 18, as they become grid columns without a range check.
  const char* series;   // "1-5,11-15": series numbers from 1
  int32_t ordre;
  const char* code;
  // In whole units here; the grid stores it in 256ths.
  int coefficient = 1;
  uint8_t drapeaux = 0;   // added to the row's
};
struct TLigneBrevet {
  uint8_t drapeaux;
  std::vector<TGroupeBrevet> groupes;
};

// Rows follow the order of MatieresBrevet, and the row's position is its only link to the subject.
// In the ninth row (TECHNOLOGIE), series 6 and 7 take order 7, code 108 and coefficient 3, while
// series 8 takes the same order and code with coefficient 1.
const std::vector<TLigneBrevet>& LignesBrevet() {
  static const std::vector<TLigneBrevet> lignes = {
      {0, {{"1-18", 1, "101"}}},
      {0, {{"1-18", 2, "102"}}},
      {0, {{"1-6,8-16,18", 3, "103"}}},
      {0, {{"1-5,11-15", 4, "104"}}},
      {0, {{"1-5,11-15", 5, "105"}}},
      {0, {{"1-5,9-15,18", 6, "106"}, {"6-8,16-17", 5, "106"}}},
      {0, {{"1-5,11-15", 7, "107"}}},
      {0, {{"1-5,11-15", 8, "108"}}},
      {0,
       {{"1-5,11-15", 9, "109"},
        {"6-7", 7, "108", 3},
        {"8", 7, "108"},
        {"9", 8, "108", 2},
        {"16-17", 7, "108", 2},
        {"18", 8, "108"}}},
      {0, {{"1-3,11,13", 10, "110"}, {"4-5", 12, "113", 1, Opt}}},
      {Opt, {{"1,14", 12, "113"}}},
      {Opt, {{"2,15", 12, "113"}}},
      {Opt, {{"3", 12, "113"}}},
      {Exa, {{"1-5,13-15", 13, "121"}, {"11-12", 12, "121"}}},
      {Exa, {{"1-5,13-15", 14, "122"}, {"11-12", 13, "122"}}},
      {0, {{"7,17", 3, "104"}, {"8", 9, "110"}, {"9-10,18", 4, "104"}}},
      {0, {{"6-7,16-17", 4, "105"}}},
      {0, {{"6-7,16-17", 6, "107"}, {"9,18", 7, "107"}}},
      {Exa, {{"6-7", 9, "121"}, {"8,10,18", 11, "121"}, {"9,16-17", 10, "121"}}},
      {0, {{"8", 4, "105"}, {"9-10,18", 5, "105"}}},
      {0, {{"8", 6, "107"}, {"10", 7, "107"}}},
      {0, {{"8", 8, "109"}, {"10", 8, "108"}}},
      {0, {{"10", 9, "109"}}},
      {0, {{"4-5,12,14-15", 10, "110", 2}, {"16-17", 8, "111", 3}, {"18", 9, "110", 2}}},
      {Opt, {{"13", 12, "113"}}},
      {0,
       {{"1-5,11-15", 11, "112"}, {"6-7", 8, "112"}, {"8,10", 10, "112"}, {"9,16-17", 9, "112"}, {"18", 10, "112"}}},
      {Exa | Val,
       {{"1-5,13-15", 15, "114"},
        {"6-7", 10, "114"},
        {"8-9", 11, "114"},
        {"10,18", 12, "114"},
        {"11-12", 14, "114"},
        {"16-17", 11, "114"}}},
      {Exa | Val,
       {{"1-5,13-15", 16, "115"},
        {"6-7", 11, "115"},
        {"8-9", 12, "115"},
        {"10,18", 13, "115"},
        {"11-12", 15, "115"},
        {"16-17", 12, "115"}}},
  };
  return lignes;
}

// Calls f(series) for each series number of a list such as "1-5,11-15".
template <class F>
void PourSeries(std::string_view liste, F f) {
  // For "1-5,11-15" the first turn cuts "1-5" and calls f with 1 to 5, the second cuts "11-15" and
  // calls f with 11 to 15, then the list is empty. An empty list calls nothing.
  while (!liste.empty()) {
    const size_t virgule = liste.find(',');
    const std::string_view morceau = liste.substr(0, virgule);
    const size_t tiret = morceau.find('-');
    // atoi needs a terminated text, which a string_view does not promise, hence the temporary
    // string. Without a dash, substr takes the whole piece.
    const int debut = std::atoi(std::string(morceau.substr(0, tiret)).c_str());
    // A piece without a dash is a range of one: "8" gives 8 to 8.
    const int fin = tiret == std::string_view::npos ? debut : std::atoi(std::string(morceau.substr(tiret + 1)).c_str());
    for (int s = debut; s <= fin; ++s) f(s);
    liste = virgule == std::string_view::npos ? std::string_view() : liste.substr(virgule + 1);
  }
}

}  // namespace

void InitialiserGrilleEpreuvesBrevet() {
  // Emptying first makes the function repeatable and leaves cells that no group names without a
  // code.
  for (auto& ligne : GrilleEpreuvesBrevet)
    for (TCelluleBrevet& cellule : ligne) cellule = TCelluleBrevet{};
  const auto& lignes = LignesBrevet();
  // m is also the grid's row, so the table may not have more rows than NombreMatieresBrevet.
  for (size_t m = 0; m < lignes.size(); ++m) {
    for (const TGroupeBrevet& g : lignes[m].groupes) {
      const uint8_t drapeaux = lignes[m].drapeaux | g.drapeaux;
      PourSeries(g.series, [&](int serie) {
        // Series count from 1 and columns from 0: series 18 goes to column 17. If two groups of a
        // row named the same series, the later one would win.
        TCelluleBrevet& c = GrilleEpreuvesBrevet[m][serie - 1];
        c.Ordre = g.ordre;
        c.Code.Ecrire(g.code);
        // A coefficient of 3 is stored as 768.
        c.Coefficient = static_cast<uint16_t>(g.coefficient * 256);
        c.Option = (drapeaux & Opt) ? 1 : 0;
        c.Examen = (drapeaux & Exa) ? 1 : 0;
        c.Validation = (drapeaux & Val) ? 1 : 0;
      });
    }
  }
}

}  // namespace korvale
