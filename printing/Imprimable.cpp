/*
 * Drives the printing of one printable and gives concrete printables their default behaviour.
 * Imprimer repeats one cycle: the printable states a size, the report lends a block, the printable
 * fills it, and the block is kept or undone before Suivant's new position is looked at. The page
 * state and the end-notes pass decide which size is asked for and when a page is started. The loop
 * uses rapport_ without testing it, so a printable can only print while attached to a report.
 * Around it stand the reporting of printing exceptions, the cell margin and line height
 * computations, and the debug frames.
 */
#include "printing/Imprimable.h"

#include "foundation/system/Proprietes.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "printing/Rapport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace korvale {

const char* const kMsgBlocVerrouille = "Bloc verrouill\xE9 demand\xE9 pour impression";
const char* const kMsgInterruptionImpression = "Interruption impression utilisateur";
const char* const kMsgReduisezPolice = "Reduisez la police ou les marges";

std::string TraduireImpression(const std::string& cle) {
  // The French texts of the engine's keys, for a process whose language module lacks them.
  static const std::map<std::string, const char*> francais = {
      {"ImpressionMecanismeAucuneDonneeAImprimer", "Aucune donn\xE9" "e \xE0 imprimer"},
      {"ImpressionMecanismeDocumentSansNom", "Document sans nom"},
      {"ImpressionMecanismeEnCours", "en cours"},
      {"ImpressionMecanismePage", "Page"},
      {"ImpressionMecanismeTxtCibleGenerationImage", "G\xE9n\xE9ration des pages"},
      {"ImpressionMecanismeTxtCibleImpression", "Impression"},
      {"ImpressionUtilEspaceRestreint",
       "L'espace disponible sur la page est insuffisant pour cette impression."},
      {"ImpressionUtilImpressionImpossible", "Impression impossible"},
  };
  const auto trouve = francais.find(cle);
  // A key missing from the table is passed as its own default text, so the caller gets something
  // visible rather than an empty string.
  return TraduireCleOuDefaut(cle, trouve == francais.end() ? cle.c_str() : trouve->second);
}

EExceptionImpressionAucuneDonnee::EExceptionImpressionAucuneDonnee()
    : EExceptionImpressionAnnoncee(TraduireImpression("ImpressionMecanismeAucuneDonneeAImprimer")) {}

// ---------------------------------------------------------------- handler

bool TGestionnaireExceptionImpression::TraiterException(const Exception& e) {
  // The order of the tests matters: the no-data, lack-of-space and abandoned-part kinds all derive
  // from EExceptionImpressionAnnoncee, so that general test comes last. Placed earlier, it would
  // show a box for an abandoned part, which must stay silent. A plain EExceptionImpression matches
  // none of them and gives false.
  if (dynamic_cast<const EExceptionImpressionInterruption*>(&e)) return true;
  if (dynamic_cast<const EExceptionImpressionAucuneDonnee*>(&e)) {
    AfficherMessage(true, e.Message(), "", kmInformationOuConfirmation, bmOk);
    return true;
  }
  if (dynamic_cast<const EExceptionImpressionImpossibleEspace*>(&e)) {
    std::string texte = TraduireImpression("ImpressionUtilEspaceRestreint");
    // The detail goes on a second line only when there is one; the print loop raises this
    // exception with an empty message.
    if (!e.Message().empty()) texte += "\r\n" + e.Message();
    AfficherMessage(true, texte, TraduireImpression("ImpressionUtilImpressionImpossible"),
                    kmInformationOuConfirmation, bmOk);
    return true;
  }
  if (dynamic_cast<const EExceptionImpressionErreur*>(&e)) return true;
  if (dynamic_cast<const EExceptionImpressionAnnoncee*>(&e)) {
    AfficherMessage(true, e.Message(), "", kmInformationOuConfirmation, bmOk);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- printable

TImprimable::TImprimable(TRapport* rapport, std::unique_ptr<TOptionsImprimable> options)
    : rapport_(rapport), options_(options ? std::move(options) : std::make_unique<TOptionsImprimable>()) {
  // The concrete class is not yet built at this point, so a virtual call made on the printable
  // during registration would not reach its overrides.
  if (rapport_) rapport_->AjouterImprimable(this);
}

TImprimable::~TImprimable() {
  // When the report itself frees the printable, OublierRapport has cleared the pointer beforehand
  // and nothing is unregistered.
  if (rapport_) rapport_->RetirerImprimable(this);
}

void TImprimable::ImprimerRenvois(TBlocImpression&, bool) {}

void TImprimable::DonnerTailleBloc(bool, bool, uint32_t& options, TSize& taille) {
  // Overwrites the caller's bits rather than adding to them. With this bit, Imprimer skips
  // ValiderHauteurBloc and the block keeps its full height.
  options = kBlocHauteurEntiere;
  taille = rapport_->DonnerTailleCellule(1, 1, options_->Gouttieres);
}

void TImprimable::DonnerIntervalle(int32_t& premier, int32_t& dernier) {
  premier = 0;
  dernier = 1;
}

void TImprimable::Debut() {
  rapport_->InitialiserProgression(0);
  Reinitialiser();
}

bool TImprimable::DoitImprimerRenvois() {
  if (!AvecRenvois() || options_->RenvoisFaits) return false;
  // Mode 0 never prints the notes, modes 1 and 2 ask for them whenever they are still to be done,
  // and any other value waits until the content is finished.
  switch (options_->GestionRenvois) {
    case 0:
      return false;
    case 1:
    case 2:
      return true;
    default:
      return EstTermine();
  }
}

void TImprimable::ImprimerEnteteDePage(TBlocImpression&, TPoint&, TSize&) {}

void TImprimable::LireProprietes(TProprietes& proprietes) {
  TypeValeurProp noeud;
  // When the node is absent, the options keep their present values.
  if (proprietes.Chercher("OptionsImprimable", noeud))
    if (auto arbre = DonnerProprietesValeurProp(noeud)) options_->LireProprietes(*arbre);
}

void TImprimable::EcrireProprietes(TProprietes& proprietes) {
  auto arbre = std::make_shared<TProprietes>();
  proprietes.Ajouter("OptionsImprimable", CreerValeurPropProprietes(arbre));
  options_->EcrireProprietes(*arbre);
}

bool TImprimable::DonnerNomDocument(int32_t, std::string& nom) {
  nom.clear();
  return false;
}

// Notes keep the loop running after the content has ended. Imprimer never sets RenvoisFaits
// itself, so a printable with notes must see to it that the flag gets set.
bool TImprimable::ResteAImprimer() { return !EstTermine() || (AvecRenvois() && !options_->RenvoisFaits); }

bool TImprimable::Imprimer() {
  TRapport& r = *rapport_;
  const TGouttieres& gouttieres = options_->Gouttieres;
  // nouvellePage stays true until a block has been kept on the page; ok is the outcome of the
  // latest block, while resultat stays true once any block has been kept.
  bool nouvellePage = true, passeRenvois = false, ok = true, resultat = false;
  TBlocImpression* bloc = nullptr;
  TSize taille;
  uint32_t options = 0;
  // Captures by reference, so it asks with the current size and options: DonnerTailleBloc has to
  // be called again before it whenever the page or the pass changes.
  auto demander = [&] { bloc = r.DemanderBloc(taille, &gouttieres, (options & kBlocNouvelleLigne) != 0); };

  // Placed before the try, so Fin only follows a Debut that returned normally.
  Debut();
  try {
    while (ResteAImprimer()) {
      DonnerTailleBloc(nouvellePage, passeRenvois, options, taille);
      // A part that wants no block is skipped without asking the report for one; Suivant must
      // still run, or the same part would come back endlessly.
      if ((options & kBlocRien) && !passeRenvois && !EstTermine()) {
        ok = false;
        Suivant();
        continue;
      }
      demander();
      if (EstTermine() && nouvellePage && DoitImprimerRenvois()) {
        // End notes at the top of a fresh page.
        if (bloc) r.RendreBloc(bloc, true);
        passeRenvois = true;
        DonnerTailleBloc(nouvellePage, true, options, taille);
        demander();
      } else if (!nouvellePage && (!bloc || (options & kBlocNouvellePage))) {
        // Reached when the page has no room left or the printable demands a new page. The size is
        // computed again because it may differ at the top of a page. The test on nouvellePage
        // allows one page change per turn: a refusal on the fresh page falls through to the
        // full-area request below.
        if (bloc) r.RendreBloc(bloc, false);
        r.NouvellePage(false);
        nouvellePage = true;
        passeRenvois = DoitImprimerRenvois();
        DonnerTailleBloc(nouvellePage, passeRenvois, options, taille);
        demander();
      }
      if (!bloc) {
        // Refused on a fresh page too: the whole content area.
        taille = r.DonnerTailleCellule(1, 1, gouttieres);
        demander();
        if (!bloc) throw EExceptionImpressionImpossibleEspace("");
      }
      bloc->canevas->Font.Name = options_->Police.Nom;
      if (passeRenvois) {
        ImprimerRenvois(*bloc, !options_->EstRenvoisParBloc);
        ok = true;
      } else if (EstTermine()) {
        ok = true;
      } else {
        ok = false;
        try {
          ok = ImprimerBloc(*bloc, nouvellePage);
        } catch (const EExceptionImpressionErreur&) {
          ok = false;  // this part is abandoned; the loop goes on
        }
        // Advances even when the part printed nothing or was abandoned; otherwise the loop would
        // try that part again without end.
        Suivant();
      }
      if (ok) {
        // Only a kept block ends the fresh-page state, so after an undone one the next part starts
        // on the same page. The height is settled while the block is still held, before it is
        // given back.
        resultat = true;
        nouvellePage = false;
        if (!(options & kBlocHauteurEntiere)) r.ValiderHauteurBloc(*bloc);
        r.RendreBloc(bloc, false);
      } else {
        r.RendreBloc(bloc, true);
      }
    }
    // A page started for a block that printed nothing is dropped (never a page
    // another printable has already drawn on).
    if (!ok && nouvellePage && r.EstPageVierge()) r.SupprimerDernierePage();
  } catch (...) {
    if (bloc) r.RendreBloc(bloc, false);
    Fin();
    throw;
  }
  Fin();
  return resultat;
}

void TImprimable::DessinerTexte(TCanvas& canevas, TRect rect, const std::string& texte,
                                uint8_t alignementHorizontal, uint8_t alignementVertical, bool tronquer,
                                const std::string& ellipse) {
  // rect is a copy, so the caller's rectangle keeps its margins. If the margins use up the whole
  // cell, nothing is drawn.
  AppliquerMarges(rect);
  if (rect.Top < rect.Bottom && rect.Left < rect.Right)
    TDessinImp::DessinerTexte(canevas, rect, texte, alignementHorizontal, alignementVertical, tronquer, ellipse);
}

TRect TImprimable::DonnerRectAvecMarges(const TRect& rect, bool horizontal, bool vertical) const {
  TRect r = rect;
  const TMarges& m = options_->MargesCellule;
  // Margins 0 to 3 are left, top, right and bottom. The final max stops the rectangle from
  // inverting: from 0 to 10 with margins of 6 on both sides, Right becomes 4 and Left 6, then
  // Right is raised to 6 for a width of zero.
  if (horizontal) {
    r.Right -= m.DonnerPixels(2);
    r.Left += m.DonnerPixels(0);
    r.Right = std::max(r.Right, r.Left);
  }
  if (vertical) {
    r.Top += m.DonnerPixels(1);
    r.Bottom -= m.DonnerPixels(3);
    r.Bottom = std::max(r.Bottom, r.Top);
  }
  return r;
}

void TImprimable::AjusterHauteurLigne(TBlocImpression& bloc, double facteur) const {
  const TMarges& m = options_->MargesCellule;
  // The absolute value is taken because a font height may be negative, the Windows way of giving
  // the character height.
  const double hauteur = std::abs(bloc.canevas->Font.Height) + m.DonnerPixels(1) + m.DonnerPixels(3);
  // Factors below 1 count as 1, so a line is never lower than its text and margins. Halves round
  // up: a height of 50 with factor 1.25 gives 62.5, hence 63.
  bloc.hauteurLigne = static_cast<int32_t>(std::floor(std::max(facteur, 1.0) * hauteur + 0.5));
}

// ---------------------------------------------------------------- debug frames

void TTraceDebug::DessinerCadre(TCanvas& canevas, int32_t gauche, int32_t haut, int32_t droite, int32_t bas,
                                TColor couleur) {
  // The pen and the brush style are put back afterwards, so that a debug frame does not alter what
  // is drawn next. The clear brush keeps the rectangle from covering the content inside it.
  const TPen stylo = canevas.Pen;
  const TBrushStyle brosse = canevas.Brush.Style;
  canevas.Pen.Style = psDashDot;
  canevas.Pen.Color = couleur;
  canevas.Brush.Style = bsClear;
  canevas.Rectangle(gauche, haut, droite, bas);
  canevas.Brush.Style = brosse;
  canevas.Pen = stylo;
}

void TTraceDebug::DessinerLibelle(TCanvas& canevas, const TRect& rect, TColor couleur, const std::string& texte) {
  // The whole font is saved, since both its colour and its size are changed for the label.
  const TFont police = canevas.Font;
  canevas.Font.Color = couleur;
  canevas.Font.SetSize(60);
  TDessinImp::DessinerTexteAjuste(canevas, rect, texte, 5, alHCentre, alVCentre, true, ".");
  canevas.Font = police;
}

void TTraceDebug::DessinerCadreLibelle(TCanvas& canevas, const TRect& rect, TColor couleur,
                                       const std::string& texte) {
  DessinerCadre(canevas, rect.Left, rect.Top, rect.Right, rect.Bottom, couleur);
  if (!texte.empty()) DessinerLibelle(canevas, rect, couleur, texte);
}

void TTraceDebug::DessinerLigneLibelle(TCanvas& canevas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       TColor couleur, const std::string& texte, bool dessous) {
  const TPen stylo = canevas.Pen;
  canevas.Pen.Style = psDashDot;
  canevas.Pen.Color = couleur;
  TDessinImp::Ligne(canevas, x1, y1, x2, y2);
  canevas.Pen = stylo;
  if (texte.empty()) return;
  const int32_t h = canevas.TextHeight(TDessinImp::TexteCanevas(texte));
  // The label's band starts from y1 and is one text height tall: with y1 at 100 and h at 20, it
  // covers 100 to 120 below the line or 80 to 100 above it.
  DessinerLibelle(canevas, dessous ? Rect(x1, y1, x2, y1 + h) : Rect(x1, y1 - h, x2, y1), couleur, texte);
}

}  // namespace korvale
