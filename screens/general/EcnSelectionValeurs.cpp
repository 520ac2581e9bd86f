/*
 * Offers the short value lists of the selection window: letter and SMS templates, reasons,
 * regimes, punishment kinds, orientation values, mentions, exam series and evaluations. Each
 * choice routine fills a `TChoixSelection` and hands it to `ExecuterChoix`, which takes the cell
 * texts and painters as callbacks, so these capture by value what they need. With a table behind
 * the list, an item's `Numero` is a record number; in the lists built by `ChoixValeurs` it is a
 * plain value or a rank. Captions are written in UTF-8, while cell texts stay in Windows-1252 and
 * the painters convert them before drawing. Two routines pass a filter through the shared
 * `ContexteSelection()`, which has to be set before the window runs.
 */
#include "screens/general/EcnSelectionValeurs.h"

#include <cctype>
#include <functional>
#include <memory>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorMention.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/FicheLancementSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorRemplissageSelection.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {


// The cast to `unsigned char` matters: accented Windows-1252 letters are negative where `char` is
// signed, and `std::toupper` is undefined for negative values other than EOF. An empty text comes
// back unchanged.
std::string PremiereMajuscule(std::string texte) {
  if (!texte.empty()) texte[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(texte[0])));
  return texte;
}


// The item of grid row `row` of the selection window's list, made current; false when none.
bool ElementDeLigne(TLumStringList* l, int32_t row) { return PositionnerLigneSelection(row - l->FixedRows() + 1); }


// A kind-0 choice of `n` values, one column of `largeur` pixels whose text is that of the value.
TChoixSelection ChoixValeurs(const char* cle, const char* defaut, int32_t n, int32_t largeur,
                             std::function<std::string(uint32_t)> texte) {
  TChoixSelection c;
  c.CleTitre = cle;
  c.TitreDefaut = defaut;
  // The values run from 0 to n - 1, so `texte` must cope with 0. It is copied into the cell's
  // lambda, which is still called after this function has returned.
  c.Colonnes = {{"1", largeur, [texte](const TElementSelection& e) { return texte(e.Numero); }}};
  c.Valeurs = n;
  return c;
}

// The reasons' choices: the reason's colour, then its code and label.
template <class A>
TChoixSelection ChoixMotif(TypeGenreSelection genre, TTableDomaine& (*table)()) {
  // `A` must be the record type of the table that `table` gives, since the colour is read through
  // a cast the compiler cannot check. The accessor is kept rather than a table reference, so the
  // table is looked up each time a cell is drawn.
  TChoixSelection c;
  c.Genre = genre;
  c.CleTitre = "EcnSelectionSelectionner";
  c.TitreDefaut = "S\xC3\xA9lectionner";
  // The first column has no text: its 20 pixels show nothing but the brush colour set in
  // `PreparerCellule`.
  c.Colonnes = {{"1", 20, nullptr},
                {"2", 250, [table](const TElementSelection& e) {
                   if (e.Numero == 0) return std::string("Motif non connu");
                   return DeArticle<A>(table(), e.Numero, [](const A& a) { return TexteMotif(a.Code.Lire(), a.Libelle.Lire()); });
                 }}};
  c.PreparerCellule = [table](TCanvas& canvas, const std::string& colonne, const TElementSelection& e) {
    if (colonne != "1") return;
    // White is kept for item 0 and for a reason whose record cannot be reached, so the brush never
    // carries over the colour of the row painted before.
    uint32_t couleur = 0xFFFFFF;
    if (e.Numero != 0 && table().Xi())
      table().SurReference(e.Numero, [&] { return couleur = reinterpret_cast<const A*>(table().Article())->Couleur, true; });
    canvas.Brush.Color = TColor(couleur);
  };
  return c;
}

// The regime's cell: its main text in bold, then, 5 pixels further, its parts in parentheses.
void PeindreRegime(TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
  if (!ElementDeLigne(l, row)) return;
  const uint32_t numero = ElementSelection().Numero;
  TArticleRegimeEleve a{};
  // The record is copied out while the table stands on it, because `SurReference` puts the table
  // back and the drawing below happens afterwards.
  if (!TableRegimeEleve().Xi() ||
      !TableRegimeEleve().SurReference(numero, [&] { return a = RegimeEleveCourant(), true; }))
    return;
  TCanvas& canvas = l->Canvas();
  const TFontStyles style = canvas.Font.Style;
  canvas.Font.Style = style | fsBold;
  const std::string principal = TexteBaseVersEcran(TexteRegime(a.CodeSconet.Lire(), a.Libelle.Lire()));
  DessinerTexteCelluleTransparent(canvas, r, 2, 2, principal, DT_LEFT | DT_SINGLELINE);
  // The width is taken while the font is still bold. Measured after the style is restored it would
  // come out too small, and the parentheses would run into the main text.
  const int32_t largeur = canvas.TextWidth(principal);
  // The style is restored before the early return below, so a regime without parts does not leave
  // the list's canvas in bold.
  canvas.Font.Style = style;
  const std::string parts = TextePrestationsRegime(a.Prestations, a.Internat != 0);
  if (parts.empty()) return;
  TRect suite = r;
  // The 2 is the margin the main text was drawn with and the 5 is the gap: a main text 80 pixels
  // wide puts this rectangle 87 pixels from the cell's left edge.
  suite.Left += 2 + largeur + 5;
  DessinerTexteCelluleTransparent(canvas, suite, 0, 2, TexteBaseVersEcran(" (" + parts + ")"),
                                  DT_LEFT | DT_SINGLELINE);
}

// An exam series row: the series name from 5 to 65 pixels, then the label; a title row: a grey
// square with the series image, then "Série" and the code.
void PeindreSerie(TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
  if (!ElementDeLigne(l, row)) return;
  const TElementSelection e = ElementSelection();
  TCanvas& canvas = l->Canvas();
  // Item 0 is handled before the table is read, since it has no record to find.
  if (e.Numero == 0) {
    DessinerTexteCelluleTransparent(canvas, r, 5, 2, TexteCleVersEcran("KorConstAucune", "Aucune"),
                                    DT_LEFT | DT_SINGLELINE);
    return;
  }
  TArticleExamenScolaire a{};
  if (!TableExamenScolaire().Xi() ||
      !TableExamenScolaire().SurReference(e.Numero, [&] { return a = *reinterpret_cast<const TArticleExamenScolaire*>(TableExamenScolaire().Article()), true; }))
    return;
  if (e.EstTitre) {
    const TColor brosse = canvas.Brush.Color, police = canvas.Font.Color;
    // The square is 20 pixels a side and centred in height: in a row 26 pixels high it starts 3
    // pixels below the top. The text that follows starts at 25, leaving 5 pixels between them.
    const TRect carre = Rect(r.Left, r.Top + (r.Height() - 20) / 2, r.Left + 20, r.Top + (r.Height() - 20) / 2 + 20);
    canvas.Brush.Color = TColor(14869218);
    canvas.FillRect(carre);
    DessinerImageAlignee(canvas, carre, ImagesCochesEcrans(), 0, taLeftJustify, 2);
    // The brush is put back before the text is drawn and the font colour after it, so neither
    // change reaches the next cells painted on this canvas.
    canvas.Brush.Color = brosse;
    canvas.Font.Color = clBlack;
    TRect texte = r;
    texte.Left += 25;
    DessinerTexteCelluleTransparent(
        canvas, texte, 0, 2,
        TexteBaseVersEcran(TraduireCleOuDefaut("KorExamenScolaireSerie", "S\xE9rie") + " " + a.Nom.Lire()),
        DT_LEFT | DT_SINGLELINE);
    canvas.Font.Color = police;
    return;
  }
  TRect nom = r;
  nom.Left += 5;
  // The name's rectangle stops where the label's begins, and the minimum keeps it inside a cell
  // narrower than 65 pixels.
  nom.Right = std::min(r.Right, r.Left + 65);
  DessinerTexteCelluleTransparent(canvas, nom, 0, 2, TexteBaseVersEcran(a.Nom.Lire()), DT_LEFT | DT_SINGLELINE);
  TRect libelle = r;
  libelle.Left += 65;
  DessinerTexteCelluleTransparent(canvas, libelle, 0, 2, TexteBaseVersEcran(a.Description.Lire()),
                                  DT_LEFT | DT_SINGLELINE);
}

// An evaluation value: its mark 5 pixels in, its label 30 pixels in.
void PeindreEvaluation(TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
  if (!ElementDeLigne(l, row)) return;
  const uint8_t valeur = static_cast<uint8_t>(ElementSelection().Numero);
  TCanvas& canvas = l->Canvas();
  TImageList& images = ImagesCochesEcrans();
  // Values 1 and 2 show images 0 and 1 of the check marks, and 3 shows a short text instead. For
  // other values the mark area stays blank, but the label is still drawn at the same place, so the
  // labels line up.
  if (valeur == 1 || valeur == 2) {
    DessinerImageAlignee(canvas, r, images, valeur == 1 ? 0 : 1, taLeftJustify, 5);
  } else if (valeur == 3) {
    TRect marque = r;
    marque.Left += 5;
    DessinerTexteCelluleTransparent(canvas, marque, 0, 2, TexteCleVersEcran("KorConstAbs", "Abs"),
                                    DT_LEFT | DT_SINGLELINE);
  }
  TRect libelle = r;
  libelle.Left += 30;
  DessinerTexteCelluleTransparent(
      canvas, libelle, 0, 2,
      TexteBaseVersEcran(TParametragePilierDeCompetence::DonnerLibelleEvaluation(valeur, true)),
      DT_LEFT | DT_SINGLELINE);
}

// The mark of a dossier subject whose punishments are filed in a dossier of their own: a small
// folder, drawn once.
TImageList& ImagesDossier() {
  // Built on the first call and kept for the later ones, so repainting rows does not create a
  // bitmap each time.
  static std::unique_ptr<TImageList> images = [] {
    auto liste = std::make_unique<TImageList>(nullptr, 14, 12);
    TBitmap image(14, 12);
    TCanvas& c = image.Canvas();
    // White is the mask colour given to `AddMasked` below, so what the two rectangles leave white
    // becomes transparent. A white part inside the folder would vanish too.
    c.Brush.Color = clWhite;
    c.FillRect(Rect(0, 0, 14, 12));
    c.Brush.Color = TColor(0x4FC8F0);
    c.Pen.Color = TColor(0x2070A0);
    c.Rectangle(Rect(0, 1, 6, 4));
    // Drawn after the tab and overlapping it by one pixel row (row 3), so that the body's top edge
    // replaces the tab's bottom edge.
    c.Rectangle(Rect(0, 3, 14, 12));
    liste->AddMasked(image, clWhite);
    return liste;
  }();
  return *images;
}

// A behaviour subject's row: its name, and the folder mark at the right edge, 5 pixels in.
void PeindreObjetDossier(TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
  if (!ElementDeLigne(l, row)) return;
  // This is the subject's rank among the behaviour subjects, counted from 1, and not a record
  // number. That is why the record is found with `PositionnerSurObjetDossierDeRang` instead of
  // `SurReference`.
  const uint32_t valeur = ElementSelection().Numero;
  TCanvas& canvas = l->Canvas();
  if (valeur == 0) {
    DessinerTexteCelluleTransparent(canvas, r, 2, 2, TexteCleVersEcran("KorConstAucun", "Aucun"),
                                    DT_LEFT | DT_SINGLELINE);
    return;
  }
  TTableDomaine& t = TableObjetDossier();
  // The search by rank moves the table, and both the name and the folder mark are read from the
  // current record. This guard restores the earlier position on every way out, including the early
  // return.
  TTableDomaine::TPosition position(t);
  if (!PositionnerSurObjetDossierDeRang(static_cast<int32_t>(valeur), GOD_Comportement)) return;
  DessinerTexteCelluleTransparent(canvas, r, 2, 2, TexteBaseVersEcran(DonnerNomObjetDossierCourant()),
                                  DT_LEFT | DT_SINGLELINE);
  if (ObjetDossierCourant().DossierAutomatique) {
    DessinerImageAlignee(canvas, r, ImagesDossier(), 0, taRightJustify, 5);
  }
}

// Indexed by the item's `Numero`, 0 to 4, in step with `TextesReponsesConseil`. An answer added to
// one array must be added to the other, and the bound tested in `ChoisirReponseConseil` raised.
const char* const ClesReponsesConseil[] = {"KorOrientationEleveAucun", "KorOrientationEleveTresFav",
                                           "KorOrientationEleveFavorable", "KorOrientationEleveReserve",
                                           "KorOrientationEleveDefavorable"};
// The last text is split in two because a hexadecimal escape takes every hex digit after it: the
// "fa" of "favorable" would be read as part of the accented letter. Other literals here are split
// for the same reason.
const char* const TextesReponsesConseil[] = {"Aucun", "Tr\xE8s favorable", "Favorable", "R\xE9serv\xE9",
                                             "D\xE9" "favorable"};

// The row index is the value that `DonnerLibelleEvolution` turns into a sign, so the order must
// match it: 1 rises, 2 is stable, 3 falls.
const char* const ClesEvolution[][2] = {{"EcnLstSelectionVide", "Vide"},
                                        {"EcnLstSelectionEnHausse", "En hausse"},
                                        {"EcnLstSelectionStable", "Stable"},
                                        {"EcnLstSelectionEnBaisse", "En baisse"}};

}  // namespace

// The code gets two spaces and is cut to 4 characters, then the whole to 32: "AB" and "Maladie"
// give "AB  Maladie". A code of 4 characters or more leaves 28 for the label.
std::string TexteMotif(const std::string& code, const std::string& libelle) {
  return ((code + "  ").substr(0, 4) + libelle).substr(0, 32);
}

// The two low bits of `prestations` are the meals, and boarding comes as a separate flag. The
// capital is set after joining, so only the first part gets it: 3 with boarding gives "Repas de
// midi, repas du soir, internat". With nothing set the text is empty, which `PeindreRegime` uses
// to leave out the parentheses.
std::string TextePrestationsRegime(uint8_t prestations, bool internat) {
  std::vector<std::string> parts;
  if (prestations & 1u) parts.push_back("repas de midi");
  if (prestations & 2u) parts.push_back("repas du soir");
  if (internat) parts.push_back("internat");
  std::string texte;
  for (const std::string& p : parts) texte += (texte.empty() ? "" : ", ") + p;
  return PremiereMajuscule(texte);
}

// Without a code the label stands alone and gets a capital; behind a code it is left as stored, as
// in "1 - externe".
std::string TexteRegime(const std::string& code, const std::string& libelle) {
  return code.empty() ? PremiereMajuscule(libelle) : code + " - " + libelle;
}

// Value 0 ("Vide") and values outside the list give an empty text.
std::string DonnerLibelleEvolution(uint8_t valeur) {
  switch (valeur) {
    case 1: return "+";
    case 2: return "=";
    case 3: return "-";
    default: return {};
  }
}

bool ChoisirLettreType(TControl*, uint32_t categories) {
  // The category filter is not an argument of `ExecuterChoix`, so it has to be in the shared
  // context before the call below. It is not cleared afterwards.
  ContexteSelection().CategoriesLettresTypes = categories;
  TChoixSelection c;
  c.Genre = 26;
  c.CleTitre = "EcnSelectionSelectionnerLettreType";
  c.TitreDefaut = "S\xC3\xA9lectionner une lettre type";
  c.Colonnes = {{"1", 140, [](const TElementSelection& e) {
                   if (e.Numero == 0) return std::string("Aucune");
                   return DeArticle<TArticleLettreType>(TableLettreType(), e.Numero,
                                                        [](const TArticleLettreType& a) { return a.Libelle.Lire(); });
                 }},
                {"2", 150, [](const TElementSelection& e) {
                   if (e.Numero == 0) return std::string();
                   return DeArticle<TArticleLettreType>(TableLettreType(), e.Numero, [](const TArticleLettreType& a) {
                     return DonnerLibelleCategorieLettreType(a.Categorie);
                   });
                 }}};
  c.PreparerCellule = [](TCanvas& canvas, const std::string&, const TElementSelection&) { canvas.Font.Color = clBlack; };
  return ExecuterChoix(c, true);
}

bool ChoisirSMSType(TControl*) {
  TChoixSelection c;
  c.Genre = 27;
  c.CleTitre = "EcnSelectionSelectionnerSMSType";
  c.TitreDefaut = "S\xC3\xA9lectionner un SMS type";
  c.Colonnes = {{"1", 200, [](const TElementSelection& e) {
                   if (e.Numero == 0) return std::string("Aucun");
                   return DeArticle<TArticleSMSType>(TableSMSType(), e.Numero,
                                                     [](const TArticleSMSType& a) { return a.Libelle.Lire(); });
                 }}};
  return ExecuterChoix(c, true);
}

void InitialiserSelectionValeurs() {
  // The hook gives callers the template's number without their knowing this window. A cancelled
  // choice returns 0, and so does the "Aucun" item, so the two look alike to them.
  CrochetChoisirSMSType().Installer("EcnSelectionValeurs", [] { return ChoisirSMSType(nullptr) ? DonnerNumeroChoisi() : 0u; });
}

// The item for no reason is offered here, and `ChoixMotif` names it "Motif non connu".
bool ChoisirMotifAbsence(TControl*) { return ExecuterChoix(ChoixMotif<TArticleMotifAbsence>(28, TableMotifAbsence), true); }

bool ChoisirMotifRetard(TControl*) { return ExecuterChoix(ChoixMotif<TArticleMotifRetard>(29, TableMotifRetard), true); }

void OuvrirParametresRegimeEleve() {
  // The regimes' value list of the general parameters, without saving positions or refilling:
  // that window keeps the selection window up to date itself.
  AppelerCrochetEcran(CrochetsEcrans().AfficherParametresGeneraux, 1, 2, false);
}

bool ChoisirRegime() {
  TChoixSelection c;
  c.Genre = 30;
  c.CleTitre = "EcnSelectionSelectionner";
  c.TitreDefaut = "S\xC3\xA9lectionner";
  // The column has no text routine because a regime mixes bold and normal type in one cell, which
  // `PeindreRegime` draws itself.
  c.Colonnes = {{"1", 450, nullptr, {}, {}, PeindreRegime}};
  c.Creation = OuvrirParametresRegimeEleve;
  return ExecuterChoix(c, false);
}

bool ChoisirGenrePunition(TControl*) {
  return ExecuterChoix(ChoixValeurs("EcnSelectionSelectionnerGenrePunitions", "S\xC3\xA9lectionner le genre", 5, 200,
                                    [](uint32_t v) { return DonnerLibelleGenrePunition(static_cast<uint8_t>(v), false); }),
                       false);
}

bool ChoisirObjetDossier(TControl*) {
  // When the table is not open the count is 0 and the list holds just the "Aucun" row.
  const int32_t sujets = TableObjetDossier().Xi() ? static_cast<int32_t>(CompterObjetsDossierDuGenre(GOD_Comportement)) : 0;
  // One row more than there are subjects: with 3 subjects the values are 0 to 3, where 0 is
  // "Aucun" and 1 to 3 are ranks. The caller therefore reads a rank from `DonnerNumeroChoisi`, not
  // a record number.
  TChoixSelection c = ChoixValeurs("EcnSelectionSelectionnerMotif", "S\xC3\xA9lectionner le motif", sujets + 1, 200,
                                   [](uint32_t v) -> std::string {
                                     if (v == 0) return TraduireCleOuDefaut("KorConstAucun", "Aucun");
                                     TTableDomaine& t = TableObjetDossier();
                                     TTableDomaine::TPosition position(t);
                                     return PositionnerSurObjetDossierDeRang(static_cast<int32_t>(v), GOD_Comportement)
                                                ? DonnerNomObjetDossierCourant()
                                                : std::string();
                                   });
  // The painter adds the folder mark to the same name. The text routine set above stays in place
  // beside it, so a change to how names are shown has to be made in both.
  c.Colonnes[0].Peintre = PeindreObjetDossier;
  c.SansVerification = true;
  return ExecuterChoix(c, true);
}

bool ChoisirOrientation(TControl*) {
  TChoixSelection c;
  c.Genre = 32;
  c.CleTitre = "Orientations";
  c.TitreDefaut = "Orientations";
  auto orientation = [](uint32_t numero, auto lire) {
    return DeArticle<TArticleOrientation>(TableOrientation(), numero, lire);
  };
  c.Colonnes = {
      {"1", 100, [orientation](const TElementSelection& e) {
         if (e.Numero == 0) return TraduireCleOuDefaut("KorConstAucune", "Aucune");
         return orientation(e.Numero, [](const TArticleOrientation& a) { return a.Libelle.Lire(); });
       }},
      {"2", 70, [orientation](const TElementSelection& e) {
         return orientation(e.Numero, [](const TArticleOrientation& a) { return DonnerLibelleTypeOrientation(a.Type); });
       }},
      {"3", 88, [](const TElementSelection& e) -> std::string {
         TTableDomaine& r = TableRelationOrientationNiveau();
         if (e.Numero == 0 || !r.Xi() || !TableNiveau().Xi()) return {};
         // The nature depends on the level the table of levels stands on when the cell is read, so
         // that position must hold the wanted level for as long as the window is open.
         const uint32_t niveau = TableNiveau().NumeroCourant();
         uint32_t nature = 0;
         {
           // The inner block ends this guard, and so restores the relations' position, before the
           // nature's label is read.
           TTableDomaine::TPosition position(r);
           r.Parcourir([&] {
             const auto& a = *reinterpret_cast<const TArticleRelationOrientationNiveau*>(r.Article());
             // Returning false moves on to the next relation; the first one that matches both
             // level and orientation gives the nature. Without a match `nature` stays 0.
             if (a.Niveau != niveau || a.Orientation != e.Numero) return false;
             nature = a.Nature;
             return true;
           });
         }
         return DeArticle<TArticleNatureOrientation>(TableNature(), nature,
                                                     [](const TArticleNatureOrientation& a) { return a.Libelle.Lire(); });
       }}};
  c.Creation = OuvrirParametresSelection(5, 0);
  c.AvecNouveau = HorsModeProfesseurSelection;
  return ExecuterChoix(c, false);
}

bool ChoisirSpecialite() {
  TChoixSelection c;
  c.Genre = 35;
  c.CleTitre = "Sp\xC3\xA9" "cialit\xC3\xA9s";
  c.TitreDefaut = "Sp\xC3\xA9" "cialit\xC3\xA9s";
  c.Colonnes = {{"1", 300, [](const TElementSelection& e) {
                   if (e.Numero == 0) return TraduireCleOuDefaut("KorConstAucune", "Aucune");
                   return DeArticle<TArticleSpecialite>(TableSpecialite(), e.Numero,
                                                        [](const TArticleSpecialite& a) { return a.Libelle.Lire(); });
                 }}};
  c.Creation = OuvrirParametresSelection(5, 1);
  c.AvecNouveau = HorsModeProfesseurSelection;
  return ExecuterChoix(c, false);
}

bool ChoisirOption(TControl*) {
  TChoixSelection c;
  c.Genre = 36;
  c.CleTitre = "Options";
  c.TitreDefaut = "Options";
  c.Colonnes = {{"1", 200, [](const TElementSelection& e) {
                   return e.Numero == 0 ? TraduireCleOuDefaut("KorConstAucune", "Aucune") : DonnerLibelleOptionOrientation(e.Numero);
                 }}};
  // The options have their own list editor, not a page of the general parameters.
  c.Creation = [] {
    AppelerCrochetEcran(CrochetsEcrans().EditerOptionsOrientation);
    // `OuvrirParametresSelection` fills the window again by itself. This action does not go
    // through it, so it must refresh the list to show what the editor changed.
    RafraichirSelection();
  };
  c.AvecNouveau = HorsModeProfesseurSelection;
  return ExecuterChoix(c, false);
}

// A host establishment: "(code) label", the code cut to two characters and the whole to 35.
std::string TexteEtablissementAccueil(const std::string& code, const std::string& libelle) {
  // With a two-character code the prefix takes 5 characters, which leaves 30 for the label: "123"
  // and "Centre" give "(12) Centre". The base's texts use one byte per character, so the cut
  // cannot split an accented letter.
  return ("(" + code.substr(0, 2) + ") " + libelle).substr(0, 35);
}

bool ChoisirEtablissement(TControl*) {
  TChoixSelection c;
  c.Genre = 41;
  c.CleTitre = "Etablissements";
  c.TitreDefaut = "Etablissements";
  c.Colonnes = {{"1", 173, [](const TElementSelection& e) {
                   if (e.Numero == 0) return TraduireCleOuDefaut("KorConstAucun", "Aucun");
                   return DeArticle<TArticleEtablissementDAccueil>(
                       TableEtablissementDAccueil(), e.Numero,
                       [](const TArticleEtablissementDAccueil& a) { return TexteEtablissementAccueil(a.Code.Lire(), a.Nom.Lire()); });
                 }},
                {"2", 173, [](const TElementSelection& e) {
                   // The record argument is ignored on purpose:
                   // `DonnerListeLV1EtablissementAccueil` takes no argument, so it is called from
                   // inside `DeArticle`, while the table stands on this item's establishment.
                   return DeArticle<TArticleEtablissementDAccueil>(TableEtablissementDAccueil(), e.Numero,
                                                                   [](const TArticleEtablissementDAccueil&) {
                                                                     TTableDomaine& r = TableRelationEtablissementAccueilLV1();
                                                                     return r.Xi() ? DonnerListeLV1EtablissementAccueil() : std::string();
                                                                   });
                 }}};
  // The orientation parameters page on its receiving establishments tab, whose list opens the
  // establishments' editor.
  c.Creation = OuvrirParametresSelection(5, 2);
  c.AvecNouveau = HorsModeProfesseurSelection;
  return ExecuterChoix(c, false);
}

bool ChoisirReponseConseil() {
  TChoixSelection c;
  c.Genre = 37;
  c.CleTitre = "EcnSelectionReponseConseil";
  c.TitreDefaut = "R\xC3\xA9ponse du conseil";
  c.Colonnes = {{"1", 150, [](const TElementSelection& e) {
                   return e.Numero <= 4 ? TraduireCleOuDefaut(ClesReponsesConseil[e.Numero], TextesReponsesConseil[e.Numero]) : std::string();
                 }}};
  return ExecuterChoix(c, false);
}

bool ChoisirMention(TControl*) {
  TChoixSelection c;
  c.Genre = 62;
  c.CleTitre = "EcnSelectionSelectionnerMentions";
  c.TitreDefaut = "S\xC3\xA9lectionner une mention";
  // This single column is named "2", so `DonnerTexteCelluleChoix` has to be asked for "2" here,
  // not "1".
  c.Colonnes = {{"2", 240, [](const TElementSelection& e) {
                   if (e.Numero == 0) return std::string("Aucune");
                   return DeArticle<TArticleMention>(TableMention(), e.Numero,
                                                     [](const TArticleMention& a) { return a.Libelle.Lire(); });
                 }}};
  // Without in-place modification a double click does not validate: "Valider" (or Enter) does.
  c.OptionsListe = 0;
  c.Edition = [](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) { continuer = false; };
  c.Creation = OuvrirParametresSelection(1, 5);
  return ExecuterChoix(c, true);
}

bool ChoisirSerieBrevet() {
  TChoixSelection c;
  c.Genre = 2;
  c.CleTitre = "";
  c.TitreDefaut = "S\xC3\xA9ries de brevet";
  // `PeindreSerie` draws the series, their title rows and the "Aucune" item, all within this one
  // column.
  c.Colonnes = {{"1", 324, nullptr, {}, {}, PeindreSerie}};
  return ExecuterChoix(c, true);
}

bool ChoisirEvaluationCompetence(uint32_t pilier, uint8_t& valeur) {
  // Cleared first, so that a cancelled choice leaves 0 in `valeur`. As 0 is also what
  // `DonnerNumeroChoisi` gives without a selected row, the caller must go by the returned boolean.
  valeur = 0;
  ContexteSelection().Pilier = pilier;
  TChoixSelection c;
  c.Genre = 70;
  c.CleTitre = "EcnSelectionEvaluationCompetence";
  c.TitreDefaut = "\xC3\x89valuation";
  c.Colonnes = {{"1", 200, nullptr, {}, {}, PeindreEvaluation}};
  // Validating is not enough: at least one row must be selected, or the 0 read below would pass
  // for a chosen value.
  if (!ExecuterChoix(c, false) || FicheSelection->ListeSelection->Liste()->DonnerNombreLignesSelectionnees() < 1) return false;
  valeur = static_cast<uint8_t>(DonnerNumeroChoisi());
  return true;
}

bool ChoisirGenreFiliere() {
  return ExecuterChoix(ChoixValeurs("EcnSelectionGenreFiliere", "Type d'\xC3\xA9tablissement", 3, 200,
                                    [](uint32_t v) {
                                      const char* const cles[][2] = {{"KorFiliereCollege", "Coll\xE8ge"},
                                                                     {"KorFiliereLycee", "Lyc\xE9" "e"},
                                                                     {"KorFiliereLyceeProfessionnel", "Lyc\xE9" "e professionnel"}};
                                      // The test keeps the index within the three entries of
                                      // `cles`, so a larger value gives an empty text.
                                      return v < 3 ? TraduireCleOuDefaut(cles[v][0], cles[v][1]) : std::string();
                                    }),
                       false);
}

bool ChoisirNiveauASSR() {
  return ExecuterChoix(ChoixValeurs("EcnSelectionTitreNiveauASSR", "Niveau ASSR", 4, 200,
                                    [](uint32_t v) { return DonnerLibelleNiveauASSR(static_cast<uint8_t>(v)); }),
                       false);
}

bool ChoisirNiveauB2I() {
  return ExecuterChoix(ChoixValeurs("EcnSelectionTitreNiveauB2I", "Niveau B2I", 4, 200,
                                    [](uint32_t v) { return DonnerLibelleNiveauB2I(static_cast<uint8_t>(v)); }),
                       false);
}

bool ChoisirCategorieAppreciation(TControl*) {
  return ExecuterChoix(ChoixValeurs("EcnAppreciationGeneriqueCategories", "Cat\xC3\xA9gories", 3, 200,
                                    [](uint32_t v) {
                                      return TraduireCleOuDefaut("EcnParamAppreciationAppreciation", "Appr\xE9" "ciation") +
                                             std::string(" ") + static_cast<char>('A' + v);
                                    }),
                       false);
}

bool ChoisirEvolution(TControl*, std::string& texte) {
  TChoixSelection c = ChoixValeurs("EcnLstSelectionSaisieEvolution", "\xC3\x89volution", 4, 140, [](uint32_t v) {
    return v < 4 ? TraduireCleOuDefaut(ClesEvolution[v][0], ClesEvolution[v][1]) : std::string();
  });
  // The caption and grid lines are set in this callback because `ExecuterChoix` prepares the
  // window itself; it runs once the columns are in place.
  c.PreparerListe = [] {
    if (FicheSelection == nullptr) return;
    FicheSelection->BoutonAnnuler->SetCaption(
        TexteCleVersEcran("EcnLstSelectionFermer", "Fermer"));
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    // The vertical line bits are cleared and the horizontal one added, while the list's other
    // options stay as they were. The cast is needed because the bit operations give an integer.
    l.SetOptions(static_cast<TListOptions>((l.Options() & ~(goVertLine | goFixedVertLine)) | goHorzLine));
  };
  // On a cancelled choice, or without a selected row, `texte` keeps what the caller had in it.
  // Choosing "Vide" returns true with an empty text, so an empty text means erase and not cancel.
  if (!ExecuterChoix(c, true) || FicheSelection->ListeSelection->Liste()->DonnerNombreLignesSelectionnees() < 1) return false;
  texte = DonnerLibelleEvolution(static_cast<uint8_t>(DonnerNumeroChoisi()));
  return true;
}

}  // namespace korvale
