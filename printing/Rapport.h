// A report turns its printables into pages.
//
// It computes the page geometry from its options and its target's device,
// hands out rectangular blocks of the current page to the printable that is
// printing, starts a new page when a block no longer fits, draws the header,
// the footer and the watermark of every page, and keeps every finished page as
// a picture (TMetafile) until the target prints them. All coordinates are
// device pixels of the target; the shared current converter (DessinImp.h) is
// the target's for the length of a run.
//
// Invariants:
//  1. At most one block is out at a time (DemanderBloc ... RendreBloc); the
//     block object always belongs to the report.
//  2. Page n (from 1) is DonnerPage(n); its canvas exists until the pages are
//     completed (LibererPages(true)).
//  3. Whatever leaves Lancer, the block is given back, the page canvases are
//     freed and no converter is left current, so a second run starts clean.
// Page mode 0 keeps every page until the end (the only mode targets use);
// other modes handle no page.
// The report owns its printables (a printable registers itself when made and
// unregisters when freed) and its options; it does not own its target.
// Main thread only.
#pragma once

#include "toolkit/ui/Graphics.h"
#include "printing/OptionsImpression.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

class Exception;
class TCibleRapport;
class TColonnesImprimable;
class TGestionnaireExceptionImpression;
class TImprimable;
class TMetafile;
class TMetafileCanvas;
class TProprietes;

// Who follows the progress of a run (a wait window); the report only calls it.
class IProgressionImpression {
 public:
  virtual ~IProgressionImpression() = default;
  // Position and minimum back to 0, the maximum given.
  virtual void Reinitialiser(int32_t maximum) = 0;
  virtual bool EstInterrompu() = 0;
  virtual void Avancer(int32_t pas) = 0;
  virtual void AfficherTexte(const std::string& texte) = 0;
};

// A rectangle of the current page lent to a printable: lines of a common
// height from its top, optionally in columns.
class TBlocImpression {
 public:
  void Initialiser(TCanvas* canevas, const TRect& rect);
  void RAZ();
  // -1: the rest of the block below what is used and reserved.
  void DefinirHauteurLigne(int32_t hauteur);
  void Avancer(int32_t n, bool compter);
  // nbColonnes columns from colonne (< 0: to the block's right edge).
  TRect DonnerRectCellules(int32_t ligne, int32_t colonne, int32_t nbLignes, int32_t nbColonnes) const;
  TRect DonnerRectCellule(int32_t ligne, int32_t colonne) const {
    return DonnerRectCellules(ligne, colonne, 1, 1);
  }
  TRect DonnerRectLignes(int32_t ligne, int32_t nbLignes) const {
    return DonnerRectCellules(ligne, 0, nbLignes, -1);
  }
  int32_t DonnerPositionCourante() const { return rect.Top + hauteurUtilisee; }
  void DefinirColonnes(TColonnesImprimable* colonnes);

  TCanvas* canevas = nullptr;
  TRect rect;
  int32_t largeur = 0, hauteur = 0;
  int32_t hauteurReservee = 0;
  int32_t hauteurLigne = 0;
  int32_t lignesComptees = 0;
  int32_t hauteurUtilisee = 0;
  TColonnesImprimable* colonnes = nullptr;  // not owned
};

// A grid of copies: (smaller count, larger count), swapped when inverser; the
// first value divides widths, the second heights.
struct TGrilleCopies {
  int32_t premier = 1, second = 1;
  bool operator==(const TGrilleCopies&) const = default;
};

class TRepartiteurBloc {
 public:
  virtual ~TRepartiteurBloc() = default;
  virtual TGrilleCopies DonnerGrille(int32_t nombre, bool inverser) const;
  // The counts whose grid is filled exactly.
  virtual std::vector<uint8_t> DonnerNombresComplets() const;
};

// Block options a printable answers with its size (TImprimable::DonnerTailleBloc).
enum : uint32_t {
  kBlocNouvellePage = 1,   // a new page first, unless the page was just started
  kBlocNouvelleLigne = 2,  // a new row
  kBlocHauteurEntiere = 4, // keeps the full requested height
  kBlocColonnesA = 8,      // column slicing orders of the lists
  kBlocColonnesB = 16,
  kBlocRien = 32,          // nothing to print in the current part
};

struct TZoneRapport {
  int32_t gauche = 0, haut = 0, largeur = 0, hauteur = 0;
  bool operator==(const TZoneRapport&) const = default;
};

class TRapport {
 public:
  TRapport();
  virtual ~TRapport();
  TRapport(const TRapport&) = delete;
  TRapport& operator=(const TRapport&) = delete;

  virtual void Executer(bool preparationSeule);
  // Named properties under "OptionsRapport" and "Imprimable<i+1>"; writing
  // answers false instead of raising.
  virtual bool LireProprietes(TProprietes& proprietes);
  virtual bool EcrireProprietes(TProprietes& proprietes);

  void DefinirCible(TCibleRapport* cible) { cible_ = cible; }
  TCibleRapport* DonnerCible() const { return cible_; }
  TOptionsRapport& DonnerOptions() { return options_; }
  void DefinirProgression(IProgressionImpression* progression) { progression_ = progression; }

  void AjouterImprimable(TImprimable* imprimable);
  void RetirerImprimable(TImprimable* imprimable);
  TImprimable* DonnerImprimable(int32_t i) const;
  TImprimable* DonnerImprimableCourant() const { return imprimableCourant_; }

  uint8_t DonnerModePage() const { return modePage_; }
  void DefinirModePage(uint8_t mode) { modePage_ = mode; }
  int32_t DonnerNombrePages() const;
  TMetafile* DonnerPage(int32_t n) const;
  TCanvas* DonnerCanevasPage(int32_t n) const;
  TCanvas* DonnerCanevas() const;

  // A block of taille (pixels) on the current row, else on a new row; none
  // when it does not fit on this page. Raises EExceptionImpression while
  // another block is out.
  TBlocImpression* DemanderBloc(TSize taille, const TGouttieres* gouttieres, bool nouvelleLigne);
  // Gives the block back (annuler: the cursor returns to where it was) and
  // clears the caller's reference.
  void RendreBloc(TBlocImpression*& bloc, bool annuler);
  void ValiderHauteurBloc(const TBlocImpression& bloc);
  TSize DonnerTailleCellule(int32_t colonnes, int32_t lignes, const TGouttieres& gouttieres) const;
  bool EstVerrouille() const { return verrouille_; }
  // No block was committed on the current page since it was started (its
  // printable's page heading aside).
  bool EstPageVierge() const { return pageVierge_; }

  void NouvellePage(bool premiere);
  void SupprimerDernierePage();
  void LibererPages(bool canevasSeulement);

  void Lancer();
  void TerminerPages() { LibererPages(true); }
  void Terminer();
  bool Imprimer();
  bool TraiterException(const Exception& e);

  void InitialiserProgression(int32_t maximum);
  void ProgresserEtVerifier(int32_t pas);
  void AfficherEtapeProgression(const std::string& texte);

  // Geometry of the current page.
  const TZoneRapport& DonnerZoneContenu() const { return contenu_; }
  TZoneRapport& ZoneContenu() { return contenu_; }
  TSize DonnerTaillePhysique() const { return taillePhysique_; }
  int32_t DonnerHauteurPied() const { return hauteurPied_; }
  // Bottom of the current row.
  int32_t DonnerBasLigne() const { return curseur_.bas; }
  // The saved row bottom: -1 when there is nothing to restore.
  int32_t DonnerBasLigneSauve() const { return curseurSauve_.bas; }

 protected:
  void PreparerPage();
  void InitialiserPage();
  void DessinerEnteteEtPied();
  void DessinerFiligrane(TCanvas& canevas);
  void DupliquerSousPage();
  void ReinitialiserCurseur();

 private:
  struct TCurseur {
    int32_t x = 0, haut = 0, bas = 0;
  };

  TBlocImpression bloc_;
  bool verrouille_ = false;
  bool pageVierge_ = true;
  std::unique_ptr<TMetafile> sousPage_;
  std::unique_ptr<TMetafileCanvas> canevasSousPage_;
  IProgressionImpression* progression_ = nullptr;
  std::vector<TImprimable*> imprimables_;  // owned: freed with the report
  TRepartiteurBloc repartiteur_;
  TCibleRapport* cible_ = nullptr;
  TOptionsRapport options_;
  TImprimable* imprimableCourant_ = nullptr;
  uint8_t modePage_ = 0;
  std::vector<std::unique_ptr<TMetafile>> pages_;
  std::vector<std::unique_ptr<TMetafileCanvas>> canevasPages_;
  TZoneRapport contenu_;
  TZoneRapport zonePage_;
  TSize taillePhysique_;  // tenths of a millimetre
  int32_t hauteurPied_ = 0;
  TCurseur curseur_;
  TCurseur curseurSauve_{0, 0, -1};
};

}  // namespace korvale
