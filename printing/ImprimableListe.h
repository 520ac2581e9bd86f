// Printable lists: a printable whose content is an ordered set of source
// lists (TListe), each a table of rows and columns.
//
// On every page the printable prints its header lines and its title, then,
// block after block, the rows of the current source list that fit; a list that
// does not fit continues on the next page and the next list follows. The
// column layout of a list (TColonnesImprimableListe) is fitted to the width of
// the block; lists may be cut into vertical slices of columns (orders 8 and 16).
// Concrete lists override DefinirColonnes and ImprimerLignes (and the headings).
//
// Each source list records the pages it printed on: they name the documents of
// the run (a list that is not the same document as the one of the page before
// starts a new document) and drive the page numbering pass.
// A block that cannot hold the headings, one row and the footer is skipped and
// ends the page, whatever the list's options (no block is offered twice); on a
// fresh page it raises EExceptionImpressionImpossibleEspace.
// Main thread only.
#pragma once

#include "foundation/text/EnsembleCardinal.h"
#include "printing/Imprimable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

// Column options: the width is not clipped to the available width.
constexpr uint32_t kColonneSansLimite = 2;

class TColonne {
 public:
  virtual ~TColonne() = default;
  int32_t etiquette = 0;
  int32_t largeur = 0;
  uint32_t options = 0;
};

class TColonnesImprimableListe : public TColonnesImprimable {
 public:
  int32_t DonnerNombre() const override { return static_cast<int32_t>(colonnes_.size()); }
  // Sum of the widths of the columns before i (all of them past the end).
  int32_t DonnerDecalage(int32_t i) const override;
  int32_t DonnerLargeur(int32_t i) const override;
  // Tenths of a millimetre to pixels (current converter, horizontal).
  virtual int32_t ConvertirLargeur(int32_t dixiemesMm) const;
  virtual std::unique_ptr<TColonne> CreerColonne() { return std::make_unique<TColonne>(); }
  virtual void Vider() { colonnes_.clear(); }

  // A new last column; unless options hold kColonneSansLimite its width is
  // clipped to what the columns before it leave of the available width.
  TColonne& AjouterColonne(int32_t etiquette, int32_t largeur, uint32_t options);
  TColonne& AjouterColonneDixiemes(int32_t etiquette, uint32_t options, int32_t largeurDixiemesMm) {
    return AjouterColonne(etiquette, ConvertirLargeur(largeurDixiemesMm), options);
  }
  TColonne* DonnerColonne(int32_t i) const;
  int32_t DonnerLargeurTotale() const;

 private:
  std::vector<std::unique_ptr<TColonne>> colonnes_;
};

// List options handed to the print loop as block options: 4 keeps the whole
// block (the default); 8 and 16 choose a column-slicing order.
constexpr uint8_t kListeTrancheParLignes = 8;
constexpr uint8_t kListeTrancheParColonnes = 16;

class TListe {
 public:
  explicit TListe(std::unique_ptr<TColonnesImprimableListe> colonnes);
  virtual ~TListe() = default;

  virtual void Initialiser();
  virtual void RAZColonnes() { premiereColonne = 0; }
  virtual void RAZLignes() { ligneCourante = 0; }
  virtual bool ColonnesTerminees();
  virtual bool LignesTerminees() { return ligneCourante >= nombreLignes + ligneSupplementaire; }
  virtual void Avancer();
  virtual void TrancheSuivante() { premiereColonne += NbColonnesQuiTiennent(); }
  virtual void LigneSuivante() { ++ligneCourante; }
  virtual bool MemeDocument(TListe* autre);
  virtual void DonnerNomDocument(std::string& nom) { nom.clear(); }
  virtual void DonnerTexte(int32_t i, std::string& texte);

  bool EstTerminee() { return abandonnee || (LignesTerminees() && ColonnesTerminees()); }
  // Columns of the current slice that start inside the available width.
  int32_t NbColonnesQuiTiennent() const;
  TColonnesImprimableListe& Colonnes() const { return *colonnes_; }

  uint8_t options = 4;
  bool abandonnee = false;
  TEnsemble<int32_t> pages;
  int32_t premiereColonne = 0;
  int32_t ligneCourante = 0;
  int32_t nombreLignes = 0;
  uint8_t ligneSupplementaire = 0;

 private:
  std::unique_ptr<TColonnesImprimableListe> colonnes_;
};

class TListeSimple : public TListe {
 public:
  explicit TListeSimple(int32_t nombreLignes);
  bool LignesTerminees() override { return ligneCourante >= nombreLignesSimple_; }

 private:
  int32_t nombreLignesSimple_;
};

class TSourcesListes {
 public:
  void Vider() {
    listes_.clear();
    position_ = -1;
  }
  void Debut() { position_ = 0; }
  bool EstHorsLimites() const { return position_ < 0 || position_ >= static_cast<int32_t>(listes_.size()); }
  TListe* ListeCourante() const { return EstHorsLimites() ? nullptr : listes_[position_].get(); }
  void Suivante() { ++position_; }
  void PasserSiTerminee();
  // The list's position; -1 (the list freed) for a finished one when ignorerSiVide.
  int32_t Ajouter(std::unique_ptr<TListe> liste, bool ignorerSiVide);
  void MarquerPage(int32_t page);
  TListe* ListeDePage(int32_t page) const;
  int32_t DonnerNombre() const { return static_cast<int32_t>(listes_.size()); }

 private:
  std::vector<std::unique_ptr<TListe>> listes_;
  int32_t position_ = -1;
};

// Rectangles reserved for page numbers ("Page j/k" of a document).
class TReservationRectsNumeroPage {
 public:
  struct TReservation {
    int32_t page = 0;
    TRect rect;
  };
  void Vider() { reservations_.clear(); }
  void Reserver(int32_t page, const TRect& rect) { reservations_.push_back({page, rect}); }
  bool Rechercher(int32_t page, int32_t& position) const;
  TRect DonnerRect(int32_t page) const;
  int32_t DonnerNombre() const { return static_cast<int32_t>(reservations_.size()); }

  TPoliceImpression police{"Arial", 8, 3};
  uint8_t alignement = alHDroite;
  TFontStyles style = 0;

 private:
  std::vector<TReservation> reservations_;
};

class TImprimableListe : public TImprimable {
 public:
  explicit TImprimableListe(TRapport* rapport);

  bool ImprimerBloc(TBlocImpression& bloc, bool nouvellePage) override;
  void DonnerTailleBloc(bool nouvellePage, bool passeRenvois, uint32_t& options, TSize& taille) override;
  void Debut() override;
  void Reinitialiser() override;
  void Fin() override;
  void Suivant() override;
  bool EstTermine() override { return sources_.EstHorsLimites(); }
  void ImprimerEnteteDePage(TBlocImpression& bloc, TPoint& position, TSize& taille) override;
  bool DonnerNomDocument(int32_t page, std::string& nom) override;

  // What a concrete list gives.
  virtual void DefinirColonnes(TBlocImpression& bloc);
  virtual bool ImprimerLignes(TBlocImpression& bloc, bool nouvellePage);
  virtual int32_t DonnerHauteurLigne(TBlocImpression& bloc);
  virtual void ImprimerTitres(TBlocImpression&, bool) {}
  virtual int32_t DonnerHauteurTitres(TBlocImpression&, bool) { return 0; }
  virtual void ApresLignes(TBlocImpression&, bool) {}
  virtual int32_t DonnerHauteurPied(TBlocImpression&, bool) { return 0; }
  virtual bool ImprimerTitrePage(TBlocImpression& bloc);
  virtual void ApresTitrePage(TBlocImpression&) {}
  virtual void HarmoniserPolices();

  TListe* ListeCourante() const { return sources_.ListeCourante(); }
  TSourcesListes& Sources() { return sources_; }
  TOptionsImprimableListe& DonnerOptionsListe() const {
    return static_cast<TOptionsImprimableListe&>(*DonnerOptions());
  }
  TReservationRectsNumeroPage& Reservations() { return reservations_; }
  void AppliquerPoliceListe(TBlocImpression& bloc) const;
  bool RestePlace(const TBlocImpression& bloc, int32_t hauteur) const;
  bool PlaceInsuffisante(TBlocImpression& bloc) { return !RestePlace(bloc, DonnerHauteurLigne(bloc)); }
  void AjusterMargesCellules(int32_t taillePoints);

  std::vector<std::string> lignesEntete;

 protected:
  void ImprimerLignesEntete(TBlocImpression& bloc);
  void NumeroterPages();

 private:
  void NumeroterGroupe(const std::vector<int32_t>& groupe);

  TSourcesListes sources_;
  TReservationRectsNumeroPage reservations_;
  bool finDePageDemandee_ = false;
};

}  // namespace korvale
