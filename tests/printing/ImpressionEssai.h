// Fixtures of the printing engine's tests: a target that prints a report into
// a PDF file at 600 dpi on A4, a printable of text lines, and a report that
// shows its page geometry.
#pragma once

#include "toolkit/print/ModeImprimante.h"
#include "toolkit/print/PDFBelcroft.h"
#include "toolkit/print/PagesParFeuille.h"
#include "toolkit/ui/Images.h"
#include "printing/CibleRapport.h"
#include "printing/DessinImp.h"
#include "printing/Imprimable.h"
#include "printing/OptionsImpression.h"
#include "printing/Rapport.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvale::test {

// A4 at 600 dpi with 5 mm unprintable margins on every side.
inline TCapacitesPeripherique CapacitesA4Essai(int16_t orientation = kOrientationPortrait) {
  return CalculerCapacites(2100, 2970, TMargesPapier{500, 500, 500, 500}, 600, orientation);
}

// Prints the report's pages into one PDF file (chemin); counts its
// preparations and restorations.
class TCibleRapportPdfEssai : public TCibleRapport {
 public:
  TCibleRapportPdfEssai(TRapport* rapport, std::string chemin, TCapacitesPeripherique capacites = CapacitesA4Essai())
      : TCibleRapport(rapport, std::make_unique<TOptionsCibleImprimante>()),
        chemin_(std::move(chemin)),
        capacites_(capacites) {
    TMarges& m = DonnerOptions().MargesNonImprimables;
    const TConvertisseurUnitesImp conv(capacites_);
    m.DefinirGauche(conv.PixelsXVersDixiemesMm(capacites_.decalageX) / 100.0);
    m.DefinirHaut(conv.PixelsYVersDixiemesMm(capacites_.decalageY) / 100.0);
    m.DefinirDroite(m.Gauche());
    m.DefinirBas(m.Haut());
  }

  TSize DonnerTaillePage() override { return {capacites_.largeurPhysique, capacites_.hauteurPhysique}; }
  TSize DonnerTailleImprimable() override { return {capacites_.largeurImprimable, capacites_.hauteurImprimable}; }
  void Restaurer() override { ++restaurations; }
  void Preparer() override { ++preparations; }
  std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override {
    return std::make_unique<TConvertisseurUnitesImp>(capacites_);
  }
  void CreerPage(std::unique_ptr<TMetafile>& image, std::unique_ptr<TMetafileCanvas>& canevas) override {
    image = std::make_unique<TMetafile>(capacites_.largeurImprimable, capacites_.hauteurImprimable);
    canevas = std::make_unique<TMetafileCanvas>(*image);
    TDessinImp::AdapterResolutionPolice(capacites_.resolutionY, canevas->Font);
  }
  // Builds the pages when none exist, then writes them as one PDF.
  bool Imprimer() override {
    struct TFin {
      TRapport& r;
      ~TFin() { r.Terminer(); }
    } fin{*rapport_};
    if (rapport_->DonnerNombrePages() == 0) rapport_->Lancer();
    rapport_->TerminerPages();
    pagesImprimees = rapport_->DonnerNombrePages();
    TPDFBelcroft pdf;
    pdf.titre = rapport_->DonnerOptions().Titre;
    pdf.Commencer(capacites_.largeurPhysique * 72.0 / capacites_.resolutionX,
                  capacites_.hauteurPhysique * 72.0 / capacites_.resolutionY, capacites_.resolutionX,
                  capacites_.resolutionY);
    for (int32_t p = 1; p <= pagesImprimees; ++p) {
      if (p > 1) pdf.NouvellePage();
      DessinerPage(pdf.DonnerContexte(), *rapport_->DonnerPage(p), capacites_.decalageX, capacites_.decalageY);
    }
    return pdf.TerminerDansFichier(chemin_);
  }

  int preparations = 0, restaurations = 0;
  int32_t pagesImprimees = 0;

 private:
  std::string chemin_;
  TCapacitesPeripherique capacites_;
};

// One line of text per block, the width of the content; a line may ask for a
// new page, or print nothing.
struct TLigneEssai {
  std::string texte;
  uint32_t options = 0;
  bool imprime = true;
};

class TImprimableLignesEssai : public TImprimable {
 public:
  TImprimableLignesEssai(TRapport* rapport, std::vector<TLigneEssai> lignes)
      : TImprimable(rapport), lignes_(std::move(lignes)) {}

  bool ImprimerBloc(TBlocImpression& bloc, bool) override {
    const TLigneEssai& l = lignes_[courante_];
    if (avantBloc) avantBloc(bloc);
    if (!l.imprime) return false;
    bloc.canevas->Font.Height = -DonnerOptions()->Police.DonnerHauteurPixels();
    DessinerTexte(*bloc.canevas, bloc.rect, l.texte, alHGauche, alVCentre, true, ".");
    bloc.Avancer(1, true);
    ++blocsImprimes;
    return true;
  }
  void DonnerTailleBloc(bool, bool, uint32_t& options, TSize& taille) override {
    options = lignes_[courante_].options | kBlocNouvelleLigne;
    taille = {DonnerRapport()->DonnerZoneContenu().largeur, DonnerOptions()->DonnerHauteurLigne()};
  }
  void Reinitialiser() override { courante_ = 0; }
  void Suivant() override { ++courante_; }
  bool EstTermine() override { return courante_ >= lignes_.size(); }

  std::function<void(TBlocImpression&)> avantBloc;
  int blocsImprimes = 0;

 private:
  std::vector<TLigneEssai> lignes_;
  size_t courante_ = 0;
};

// A report that lays out its page geometry on demand.
class TRapportEssai : public TRapport {
 public:
  using TRapport::PreparerPage;
  // The device's converter installed and the first page started, as a run does.
  void Demarrer() {
    DefinirConvertisseurCourant(DonnerCible()->CreerConvertisseur());
    NouvellePage(true);
    PreparerPage();
  }
};

}  // namespace korvale::test
