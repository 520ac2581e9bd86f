// A printable is one piece of a report's content (a list, a table, a text).
//
// The report runs its print loop (Imprimer): ask the printable the size of the
// block it wants, obtain the block, let the printable fill it, commit or undo
// the block, start a new page when a block does not fit. Concrete printables
// override the loop's virtual operations (ImprimerBloc and Suivant at least).
//
// Also here: the printing exceptions (EExceptionImpression and its family,
// under the system's Exception), the handler that reports the announced ones
// to the user in message boxes, the abstract column layout of blocks, and the
// debug frames drawn on pages when the report's debug option is set.
//
// Whatever leaves the loop, a block still out is given back and Fin runs.
// A printable belongs to its report from its creation (the report frees it);
// freeing it earlier unregisters it. Main thread only.
#pragma once

#include "foundation/objects/Exception.h"
#include "toolkit/ui/Graphics.h"
#include "printing/OptionsImpression.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvale {

class TBlocImpression;
class TProprietes;
class TRapport;

// ---------------------------------------------------------------- exceptions

KORVALE_EXCEPTION(EExceptionImpression, Exception);
KORVALE_EXCEPTION(EExceptionImpressionInterruption, EExceptionImpression);
// The kinds the handler shows to the user.
KORVALE_EXCEPTION(EExceptionImpressionAnnoncee, EExceptionImpression);
KORVALE_EXCEPTION(EExceptionImpressionImpossibleEspace, EExceptionImpressionAnnoncee);
// A printable abandons one part of its content silently.
KORVALE_EXCEPTION(EExceptionImpressionErreur, EExceptionImpressionAnnoncee);

// No printable printed anything; the message is the translation of
// "ImpressionMecanismeAucuneDonneeAImprimer".
class EExceptionImpressionAucuneDonnee : public EExceptionImpressionAnnoncee {
  KORVALE_CLASSE(EExceptionImpressionAucuneDonnee, EExceptionImpressionAnnoncee)
  EExceptionImpressionAucuneDonnee();
};

// Messages of the family (Windows-1252).
extern const char* const kMsgBlocVerrouille;         // "Bloc verrouillé demandé pour impression"
extern const char* const kMsgInterruptionImpression; // "Interruption impression utilisateur"
extern const char* const kMsgReduisezPolice;         // "Reduisez la police ou les marges"

// A translated text of the engine, with its French text when the language
// module has none.
std::string TraduireImpression(const std::string& cle);

class TGestionnaireExceptionImpression {
 public:
  TGestionnaireExceptionImpression() = delete;
  // True when e is of the printing family and was reported (shown in an OK
  // message box for the announced kinds, silently for an interruption or an
  // abandoned part); false for anything else, which the caller raises again.
  static bool TraiterException(const Exception& e);
};

// ---------------------------------------------------------------- columns

class TColonnesImprimable {
 public:
  virtual ~TColonnesImprimable() = default;
  virtual int32_t DonnerNombre() const = 0;
  // Left offset of column i from the block's left edge, and its width.
  virtual int32_t DonnerDecalage(int32_t i) const = 0;
  virtual int32_t DonnerLargeur(int32_t i) const = 0;
  virtual void DefinirLargeurDisponible(int32_t largeur) { largeurDisponible_ = largeur; }
  int32_t DonnerLargeurDisponible() const { return largeurDisponible_; }

 protected:
  int32_t largeurDisponible_ = 0;
};

// ---------------------------------------------------------------- printable

class TImprimable {
 public:
  // Registers with the report; options are the concrete printable's.
  explicit TImprimable(TRapport* rapport, std::unique_ptr<TOptionsImprimable> options = nullptr);
  virtual ~TImprimable();
  TImprimable(const TImprimable&) = delete;
  TImprimable& operator=(const TImprimable&) = delete;

  // Fills the block; answers whether something was printed.
  virtual bool ImprimerBloc(TBlocImpression& bloc, bool nouvellePage) = 0;
  virtual void ImprimerRenvois(TBlocImpression& bloc, bool parPage);
  // The block's size in pixels and its options (kBloc... bits); by default the
  // whole content area, keeping its full height.
  virtual void DonnerTailleBloc(bool nouvellePage, bool passeRenvois, uint32_t& options, TSize& taille);
  virtual void DonnerIntervalle(int32_t& premier, int32_t& dernier);
  virtual void Completer() {}
  virtual void Debut();
  virtual void Reinitialiser() {}
  virtual void Fin() {}
  // Moves to the next part of the content after a block.
  virtual void Suivant() = 0;
  virtual bool EstTermine() { return true; }
  virtual bool AvecRenvois() { return false; }
  virtual bool DoitImprimerRenvois();
  // Prints a page heading; may move the content's top down (position, taille).
  virtual void ImprimerEnteteDePage(TBlocImpression& bloc, TPoint& position, TSize& taille);
  virtual void LireProprietes(TProprietes& proprietes);
  virtual void EcrireProprietes(TProprietes& proprietes);
  virtual bool DonnerNomDocument(int32_t page, std::string& nom);

  // The print loop; answers whether at least one block was printed.
  bool Imprimer();
  bool ResteAImprimer();

  void DessinerTexte(TCanvas& canevas, TRect rect, const std::string& texte, uint8_t alignementHorizontal,
                     uint8_t alignementVertical, bool tronquer, const std::string& ellipse);
  void AppliquerMarges(TRect& rect) const { rect = DonnerRectAvecMarges(rect, true, true); }
  // rect less the cell margins; never of negative width or height.
  TRect DonnerRectAvecMarges(const TRect& rect, bool horizontal, bool vertical) const;
  void AjusterHauteurLigne(TBlocImpression& bloc, double facteur) const;

  TRapport* DonnerRapport() const { return rapport_; }
  TOptionsImprimable* DonnerOptions() const { return options_.get(); }
  // The report no longer holds this printable (it is being freed by it).
  void OublierRapport() { rapport_ = nullptr; }

 protected:
  void DefinirOptions(std::unique_ptr<TOptionsImprimable> options) { options_ = std::move(options); }

 private:
  TRapport* rapport_;
  std::unique_ptr<TOptionsImprimable> options_;
};

// ---------------------------------------------------------------- debug frames

class TTraceDebug {
 public:
  TTraceDebug() = delete;
  static void DessinerCadre(TCanvas& canevas, int32_t gauche, int32_t haut, int32_t droite, int32_t bas,
                            TColor couleur);
  static void DessinerLibelle(TCanvas& canevas, const TRect& rect, TColor couleur, const std::string& texte);
  static void DessinerCadreLibelle(TCanvas& canevas, const TRect& rect, TColor couleur, const std::string& texte);
  static void DessinerLigneLibelle(TCanvas& canevas, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                   TColor couleur, const std::string& texte, bool dessous);
};

}  // namespace korvale
